#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failed statement, procedure call or conversion. Description() is the database's own text,
// which the windows show as it stands (titled "Error!").
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description, const QString& source = {}, int nativeError = 0,
                   const QString& sqlState = {});

    const QString& Description() const { return m_description; }
    const QString& Source() const { return m_source; }
    int NativeError() const { return m_nativeError; }
    const QString& SqlState() const { return m_sqlState; }

private:
    QString m_description;
    QString m_source;
    int m_nativeError = 0;
    QString m_sqlState;
};

// The platform's text for reading a Null where a value is required.
inline constexpr const char* kInvalidUseOfNull = "Invalid use of Null";

// The platform's run-time errors the system raises itself, each named here once.
inline constexpr const char* kObjectClosed = "Operation is not allowed when the object is closed.";
inline constexpr const char* kObjectNotSet = "Object variable or With block variable not set";
inline constexpr int kObjectNotSetNumber = 91;
inline constexpr int kNoSuchMemberNumber = 438;  // a control or property the object does not have

// A transaction whose work stopped part way inside it, undone instead of committed.
inline constexpr const char* kSavedInPart = "Part of the changes could not be saved, so none of them were saved.";

// Raises error 91 (an object used before it was set) from source.
[[noreturn]] void raiseObjectNotSet(const QString& source = {});
// Raises "Operation is not allowed when the object is closed."
[[noreturn]] void raiseObjectClosed();

}  // namespace db
