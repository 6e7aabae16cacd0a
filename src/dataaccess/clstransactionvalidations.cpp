/*
 * Turns an examination revenue code into a department name and a table type, and asks the billing
 * status procedure whether one item is fixed. Both static look-ups go through examCode, so they
 * agree on which codes are listed. The lock check sends the table type along with the code and the
 * item, on the object's own connection if it has one, else on the login connection.
 */
#include "dataaccess/clstransactionvalidations.h"

#include "dataaccess/binder.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace {

struct ExamCode {
    const char* code;
    const char* department;  // "" for a code without a department name
    int tableType;
};

const ExamCode kExamCodes[] = {
    {"LB", "LABORATORY DEPARTMENT", 1},
    {"XR", "XRAY DEPARTMENT", 2},
    {"CT", "CT-SCAN DEPARTMENT", 3},
    {"US", "ULTRASCAN DEPARTMENT", 4},
    {"PA", "PULMONARY DEPARTMENT", 5},
    {"HS", "HEART STATION DEPARTMENT", 6},
    {"AU", "AUDIOMETRY DEPARTMENT", 7},
    {"NU", "NUCLEAR MEDICINE DEPARTMENT", 8},
    {"PT", "PHYSICAL THERAPY DEPARTMENT", 9},
    {"MD", "", 10},
    {"FP", "", 10},
    {"09", "", 10},
    {"MF", "", 10},
    {"FD", "", 10},
    {"WD", "", 10},
    {"FS", "", 10},
    {"CP", "", 13},
    {"PH", "", 14},
    {"CS", "", 14},
    {"FF", "", 15},
    {"OS", "", 16},
    {"DS", "", 17},
    {"IO", "", 18},
    {"CC", "", 20},
};
constexpr int kOtherTableType = 11;

// Null means that the code is not listed, so callers must test the result before using it.
const ExamCode* examCode(const QString& RevenueID)
{
    const QString code = ModORVA::UpperTrim(RevenueID);
    for (const ExamCode& exam : kExamCodes)
        if (code == QLatin1String(exam.code))
            return &exam;
    return nullptr;
}

// Named without a database: the status procedure of the connection's default database.
const dataaccess::Statement kExamStatus{"sp_billing_see_exam_status", "UUN"};

}  // namespace

QString clsTransactionValidations::ReturnRevenueCenterName(const QString& RevenueID)
{
    // MD and an unlisted code both end in empty text, so the name can't tell whether a code is
    // listed.
    const ExamCode* exam = examCode(RevenueID);
    return exam ? QString::fromLatin1(exam->department) : QString();
}

int clsTransactionValidations::ExamTableType(const QString& RevenueID)
{
    // CS gives 14 from its row, while a code without a row gives 11.
    const ExamCode* exam = examCode(RevenueID);
    return exam ? exam->tableType : kOtherTableType;
}

bool clsTransactionValidations::ReturnExamLocking(const QString& strParamRevenueID, const QString& strParamItemID)
{
    db::Connection connection = m_connection ? *m_connection : ModORVA::LoginConnection();
    db::Recordset status = dataaccess::send(connection, kExamStatus,
                                            {strParamRevenueID, strParamItemID, ExamTableType(strParamRevenueID)});
    // The field is read only from an open recordset with a row; no answer counts as not locked.
    const bool locked = status.IsOpen() && status.RecordCount() > 0
                        && ModORVA::UpperTrim(status.Fields(QStringLiteral("fixed")).toString()) == QLatin1String("Y");
    status.Close();
    return locked;
}
