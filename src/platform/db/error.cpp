/*
 * Builds the exception for database failures and throws two fixed run-time errors.
 */
#include "platform/db/error.h"

namespace db {

// The base class gets a UTF-8 copy, so what() also gives the description.
Error::Error(const QString& description, const QString& source, int nativeError, const QString& sqlState)
    : std::runtime_error(description.toStdString())
    , m_description(description)
    , m_source(source)
    , m_nativeError(nativeError)
    , m_sqlState(sqlState)
{ }

void raiseObjectNotSet(const QString& source)
{
    throw Error(QString::fromLatin1(kObjectNotSet), source, kObjectNotSetNumber);
}

void raiseObjectClosed()
{
    // Source stays empty and NativeError() is 0, so only the text identifies this error.
    throw Error(QString::fromLatin1(kObjectClosed));
}

}  // namespace db
