#pragma once

#include <QString>

// Finds a department of the companies' employees: the code as typed is looked up exactly, and
// only when nothing matches does the pick list "List of Departments" open on it.
class clsSearchDepartment {
public:
    // True when the code matched one department, or one was picked; code() and Description()
    // then hold it. False when the exact look-up found several departments, or the pick list
    // was left without a pick; the department held before stays. Raises db::Error.
    bool SearchDepartment(const QString& code);

    QString code() const { return m_code; }
    QString Description() const { return m_description; }

private:
    QString m_code;
    QString m_description;
};
