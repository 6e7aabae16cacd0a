/*
 * Lets the salary deduction tests open their windows by name in the session of the receivables
 * fixture, and read single values back from the database.
 */
#pragma once

#include <QDateEdit>

#include "salarydeduction/salarydeduction.h"
#include "tst_receivablesfixture.h"

namespace salarydeductiontest {

using receivablestest::box;
using receivablestest::choose;
using receivablestest::Shown;

inline QDateEdit* datePicker(QWidget* window, const QString& name)
{
    return testsupport::findControl<QDateEdit>(window, name);
}

// The receivable dialogs' session, with the employees' windows registered as well.
class SalaryDeductionTest : public receivablestest::ReceivablesTest {
    Q_OBJECT

protected:
    QWidget* openWindow(const QString& name)
    {
        salarydeduction::registerWindows();
        return m_session->open(name);
    }
    static QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        db::Recordset rs = ModORVA::LoginConnection().Execute(sql, params);
        // No row and a stored null look alike to a caller that uses toString, which gives an empty
        // string for both.
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }
};

}  // namespace salarydeductiontest
