/*
 * Supplies the receivable windows with new numbers, writes, look-ups and small text, date and name
 * helpers. Database work goes over ModORVA::LoginConnection(), except that TakeChargeSlipNumber
 * uses the connection it is given and ValidatePatientName asks gPatientClass. Errors are handled
 * in two ways: outputNumber and runWriter turn an exception into a message box and an empty or
 * false answer, while the charge-slip counter and the company and zip code look-ups let it reach
 * the caller. The writers open no transaction, so a caller that groups several must stop and roll
 * back itself when one answers false.
 */
#include "startup/modar.h"

#include <QProgressBar>

#include <exception>

#include "platform/components/ostrine.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace ModAR {

namespace {

// A number procedure with one output parameter; the message and "" on any error, a Null
// value included.
QString outputNumber(const QString& procedure, const QString& parameter, int size, const char* failure)
{
    try {
        const QVariant value = ModORVA::LoginConnection().CallOutput(procedure, parameter, size);
        // Thrown inside the try so that a Null output ends in the same handler as a failed call:
        // one message, and "" for the caller.
        if (value.isNull())
            throw db::Error(QString::fromLatin1(db::kInvalidUseOfNull), procedure);
        return value.toString();
    } catch (const std::exception&) {
        ui::MsgBox(QString::fromLatin1(failure), ui::OKOnly | ui::Critical, QStringLiteral("Error"));
        return {};
    }
}

// Runs a writer's procedure: true, or the error shown titled "Error!" and false.
bool runWriter(const QString& procedure, const db::Params& args)
{
    try {
        ModORVA::LoginConnection().Call(procedure, args);
        return true;
    } catch (const db::Error& e) {
        // Handled apart from other exceptions because the text for the user comes from
        // Description() here and from what() below.
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
    return false;
}

}  // namespace

// ---- numbers --------------------------------------------------------------------------------

QString GetNewHospNum()
{
    return outputNumber(QStringLiteral("Patient_Data..sp_adm_GetNewHospNum"), QStringLiteral("@HospNum"), 8,
                        "Unable to assign a new hospnum");
}

QString GetNewOPDID()
{
    const QString number = outputNumber(QStringLiteral("Patient_Data..sp_aopd_GetNewOPDID"), QStringLiteral("@IdNum"),
                                        10, "Unable to assign a new OPD Number");
    // The prefix is added only to a real number; a failed call must stay "", or callers testing
    // for an empty result would take a bare "P" as an ID.
    return number.isEmpty() ? number : QStringLiteral("P") + number;
}

QString GetTempIDNum()
{
    return outputNumber(QStringLiteral("Patient_Data..sp_adm_GetTempIDNum"), QStringLiteral("@IdNum"), 10,
                        "Unable to assign a new Admission Number");
}

QString ChargeSlipText(qint64 number, qint16 SlipType, const QString& clientName)
{
    const QString digits = QString::number(number);
    // Number 1523 becomes B1523 for SlipType 0 and PK1523 for SlipType 1 at this site; elsewhere
    // it becomes C1523AR, whatever the SlipType.
    if (clientName == QLatin1String("PELDOR"))
        return (SlipType == 0 ? QStringLiteral("B") : QStringLiteral("PK")) + digits;
    return QStringLiteral("C") + digits + QStringLiteral("AR");
}

qint64 TakeChargeSlipNumber(db::Connection& connection)
{
    qint64 number = 0;
    {
        // The advance, the read-back and the possible first insert share this transaction. The
        // inner block ends the transaction object before the number is returned.
        db::Transaction transaction(connection);
        // The advance holds the row's lock until the transaction ends, so the number read back
        // is this call's own.
        connection.Execute(QStringLiteral(
            "UPDATE BILLING..tbBillChargeSlip SET LastChargeSlipNumber = IsNull(LastChargeSlipNumber, 0) + 1"));
        db::Recordset counter = connection.Execute(
            QStringLiteral("select top 1 LastChargeSlipNumber from BILLING..tbBillChargeSlip"));
        // No row here means the update above had nothing to advance, so the counter is started at
        // 1 and the next call gets 2. A row holding Null needs no such step: IsNull makes it 0 and
        // the update has already raised it to 1.
        if (counter.Eof()) {
            number = 1;
            connection.Execute(
                QStringLiteral("INSERT INTO BILLING..tbBillChargeSlip (LastChargeSlipNumber) VALUES (?)"), {number});
        } else {
            number = counter.Fields(QStringLiteral("LastChargeSlipNumber")).toLongLong();
        }
        transaction.commit();
    }
    return number;
}

QString GetNextChargeSlipNumber(qint16 SlipType)
{
    // Kept in a named variable because TakeChargeSlipNumber needs a non-const reference, which
    // cannot bind to the temporary that LoginConnection() returns.
    db::Connection connection = ModORVA::LoginConnection();
    return ChargeSlipText(TakeChargeSlipNumber(connection), SlipType, ModORVA::gClientName);
}

// ---- receivable writers ---------------------------------------------------------------------

bool SaveManualPosting(const QString& HospNum, const QString& IDNum, const QString& DischargeDate,
                       const QString& BillingDate, const QString& AccountNum, const QString& DueDate,
                       const QString& GuarantorName, const QString& GuarantorAddress, const QString& GuarantorEmployer,
                       const QString& GuarantorTelNum, const QString& EmployerAddress, const QString& UserID,
                       const QString& AdmissionDate, const QString& Age)
{
    // The values are matched to the procedure by position, so their order here must change
    // together with its parameters.
    return runWriter(QStringLiteral("Billing..sp_Orva_ManualPosting"),
                     {HospNum.trimmed(), IDNum, DischargeDate, BillingDate, AccountNum.trimmed(), DueDate,
                      GuarantorName, GuarantorAddress, GuarantorEmployer, GuarantorTelNum, EmployerAddress, UserID,
                      AdmissionDate, Age});
}

bool UpdateMasterFile(const QString& HospNum, const QString& LastName, const QString& FirstName,
                      const QString& MiddleName, const QString& HouseStreet, const QString& Barangay,
                      const QString& ZipCode, const QString& Sex, const QString& BirthDate, const QString& Age,
                      const QString& CivilStatus, const QString& SSSNum)
{
    return runWriter(QStringLiteral("Billing..sp_ORVA_UpdateMasterFile"),
                     {HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, Sex, BirthDate, Age,
                      CivilStatus, SSSNum});
}

bool SaveCharges(const QString& PatientType, const QString& IDNum, const QString& HospNum, const QString& RefNum,
                 const QString& RevenueID, const QString& ItemID, const QString& Quantity, const QString& Amount,
                 const QString& UserID, const QString& RoomID, const QString& DrCr, const QString& AccountNum)
{
    return runWriter(
        QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
        {PatientType, IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, AccountNum});
}

// ---- look-ups -------------------------------------------------------------------------------

QString GetCompanyClass(const QString& AccountNum)
{
    db::Recordset rs = ModORVA::LoginConnection().Execute(
        QStringLiteral("Select Class from Build_File..tbCoCompany Where AccountNum = ?"), {AccountNum});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Class")).toString();
}

QString GetClerkName(const QString& ClerkID)
{
    // Unlike the two look-ups beside it, this one fails silently: the caller cannot tell an
    // unknown clerk from a database error.
    try {
        db::Recordset rs = ModORVA::LoginConnection().Call(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"),
                                                           {ClerkID});
        return rs.Eof() ? QString() : rs.Fields(QStringLiteral("employeename")).toString();
    } catch (const std::exception&) {
        return {};
    }
}

QString GetZipCodeDesc(const QString& ZipCode)
{
    db::Recordset rs = ModORVA::LoginConnection().Execute(
        QStringLiteral("Select Town, Province from Build_File..tbcoAddress Where ZipCode = ?"), {ZipCode});
    if (rs.Eof())
        return {};
    // Both fields are read before the recordset is closed. The comma is added even when a field is
    // empty.
    const QString text = rs.Fields(QStringLiteral("Town")).toString() + QStringLiteral(", ")
                         + rs.Fields(QStringLiteral("Province")).toString();
    rs.Close();
    return text;
}

// ---- text helpers ---------------------------------------------------------------------------

QString PadLeft(const QString& Text, const QString& PadChar, qint16 Length)
{
    // A negative Length counts as 0 and gives "".
    const int length = qMax<int>(0, Length);
    // Text that is too long loses its end, not its front: "12345" at Length 3 gives "123".
    if (Text.size() >= length)
        return Text.left(length);
    // An empty PadChar pads with blanks; front() may not be called on an empty string.
    const QChar pad = PadChar.isEmpty() ? QLatin1Char(' ') : PadChar.front();
    // "42" padded with "0" to Length 5 gets 5 - 2 = 3 zeros and becomes "00042".
    return QString(length - Text.size(), pad) + Text;
}

QString ProperCase(const QString& Text)
{
    QString result = Text;
    // Starts at the second character, which leaves the first as typed and makes the look back at i
    // - 1 valid, also for empty text. An apostrophe does not start a word: "O'NEIL CRUZ" gives
    // "O'neil Cruz".
    for (int i = 1; i < result.size(); ++i) {
        const QChar before = result.at(i - 1);
        const bool startsWord = before == QLatin1Char(',') || before == QLatin1Char('-') || before == QLatin1Char(' ');
        result[i] = startsWord ? result.at(i).toUpper() : result.at(i).toLower();
    }
    return result;
}

bool IsFirstCharLetter(QString& Text)
{
    // Text is a reference, so the caller's own string is shortened, also when the answer is false.
    Text = Text.left(1);
    if (Text.isEmpty())
        return false;
    // Only the 26 unaccented letters pass; a name starting with "Ñ" answers false.
    const QChar c = Text.front().toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// ---- dates ----------------------------------------------------------------------------------

QDate ToDate(const QString& Text)
{
    return db::readDate(Text);
}

QString ToSqlDate(const QDate& date)
{
    // An invalid date gives "", so callers check the date before they build a statement from it.
    return date.toString(QLatin1String(db::kDateForm));
}

QString ToSqlPeriodEnd(const QDate& date)
{
    // A date without a time means its midnight, so a period ending there would miss what was
    // entered later that day. The date must be valid, or the time alone is returned.
    return ToSqlDate(date) + QStringLiteral(" 23:59:59.99");
}

QString GetDaysInMonth(qint16 Month, qint16 Year)
{
    switch (Month) {
    case 2:
        // Asking whether February 29 exists leaves the leap-year rule to QDate: 2024 gives "29",
        // 2023 and 1900 give "28".
        return QDate::isValid(Year, 2, 29) ? QStringLiteral("29") : QStringLiteral("28");
    case 4:
    case 6:
    case 9:
    case 11:
        return QStringLiteral("30");
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return QStringLiteral("31");
    default:
        return {};
    }
}

qint16 ComputeAge(const QString& BirthDate, const QString& AsOfDate)
{
    const QDate birth = ToDate(BirthDate);
    const QDate asOf = ToDate(AsOfDate);
    // The 0 for an unreadable date looks the same as the age of a child under 365 days; a caller
    // that must tell them apart checks the dates first.
    if (!birth.isValid() || !asOf.isValid())
        return 0;
    // Years are counted as flat 365-day blocks, without regard to leap days: 364 days give 0, 365
    // give 1. Integer division cuts toward zero, so negative spans are made positive, raised by
    // 364 and negated again: -1 gives -(365 / 365) = -1, -365 gives -(729 / 365) = -1, and -366
    // gives -(730 / 365) = -2.
    const qint64 days = birth.daysTo(asOf);
    // Rounded down, also for a birth date after the as-of date.
    const qint64 years = days >= 0 ? days / 365 : -((-days + 364) / 365);
    return qint16(years);
}

// ---- keys and controls ----------------------------------------------------------------------

int UpperCaseKey(int KeyAscii)
{
    // Only a to z are shifted; accented letters and control keys such as Backspace pass through
    // unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        return KeyAscii - 'a' + 'A';
    if (KeyAscii == '\'')
        return '`';
    return KeyAscii;
}

void InitProgressBar(QProgressBar* Bar, qint16 First, qint16 Last)
{
    Bar->setMinimum(0);
    // The 1 added counts both ends: 1 to 10 gives 10 steps. The bar's current value is not set
    // here.
    Bar->setMaximum(int(Last) - int(First) + 1);
    // With a single step or an empty range the bar's visibility stays as the caller left it.
    if (Last > First)
        Bar->setVisible(true);
}

// ---- names ----------------------------------------------------------------------------------

bool ValidatePatientName(const QString& Name, bool AllowBlank, bool IsLastName)
{
    // Blank names are settled first, without a message and without needing the patient component.
    if (Name.trimmed().isEmpty())
        return AllowBlank;
    // The added blanks let a suffix match at the very end of the name: "CRUZ JR" becomes " CRUZ JR
    // ", which holds " JR ". " II" has no closing blank, so it finds " III" as well.
    const QString padded = QStringLiteral(" ") + Name + QStringLiteral(" ");
    for (const char* suffix : {" SR ", " JR ", " II", " IV"}) {
        if (padded.contains(QLatin1String(suffix))) {
            ui::MsgBox(QString::fromLatin1(kNameSuffixMessage), ui::OKOnly | ui::Critical);
            return false;
        }
    }
    // Checked before the pointer is used, since gPatientClass is empty until it has been set.
    // Blank names and names with a suffix have been answered by now and do not get this far.
    if (!ModORVA::gPatientClass)
        db::raiseObjectNotSet(QStringLiteral("ValidatePatientName"));
    db::Recordset known = ModORVA::gPatientClass->ExecuteCommand(
        QStringLiteral("EXEC Patient_Data..sp_Adm_ValidateLastName ?"), {Name.trimmed()});
    // One returned row is enough to accept the name; its contents are not read.
    if (!known.Eof())
        return true;
    // IsLastName affects only this wording; last and middle names go through the same spelling
    // check. The name is shown with its added blanks inside the quotes.
    const QString question =
        QStringLiteral("The ") + (IsLastName ? QStringLiteral("last name") : QStringLiteral("middle name"))
        + QStringLiteral(" '") + padded
        + QStringLiteral("' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' botton if not...");
    // An answer other than Yes refuses the name.
    return ui::MsgBox(question, ui::YesNo | ui::Critical) == ui::Yes;
}

}  // namespace ModAR
