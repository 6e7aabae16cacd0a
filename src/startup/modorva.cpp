/*
 * Starts the session and holds the shared helpers that windows call afterwards. StartSession logs
 * in, then fills the globals with the site settings, the components and the report path; the later
 * queries run on the login connection and several depend on those globals. GetSelectedPatient
 * copies the chosen row into the gPick globals, from which the window openers build their input.
 * New share and billing-statement numbers go through takeNumber, driven by a Series that describes
 * the counter. The conversions at the end turn text and variants into amounts, numbers and display
 * text.
 */
#include "startup/modorva.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <exception>

#include "hospitaldb/datafolder.h"
#include "platform/components/admission.h"
#include "platform/components/factory.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/components/scripting.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/windowcatalog.h"

namespace ModORVA {

// StartSession hands this to the login component before the login is shown, so it has to be set
// before StartSession runs.
QString gStartupDataFolder;
// When not empty, it replaces the client name read from the site settings, but only on a
// connection that IsDemoFolder accepts.
QString gDemoSite;

namespace {

// The function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
SelectedPatientSource& selectedPatientSource()
{
    static SelectedPatientSource source;
    return source;
}

// One counter of the share and billing-statement series: the advancing procedure, the column of
// its result row that holds the number it gave, and the read-back of the counter table for a
// procedure that returns no row.
struct Series {
    QString procedure;
    db::Params args;
    QString resultColumn;
    QString readBack;
    // May differ from resultColumn: the OB share procedure returns OBShareNum, while its read-back
    // query names the column OBShare.
    QString readBackField;
    // A minimum width; a number with more digits is not cut.
    int digits = 8;
};

// Advances the counter and returns its number padded with zeros. The advance and the read-back
// share one transaction, and each way out commits, since returning without a commit would not keep
// the advance. The result is empty when the procedure gives no number and the counter table has no
// row, so callers must be ready for an empty string.
QString takeNumber(db::Connection& connection, const Series& series)
{
    QString number;
    {
        db::Transaction transaction(connection);
        db::Recordset advanced = connection.Call(series.procedure, series.args);
        if (advanced.IsOpen() && !advanced.Eof() && advanced.HasField(series.resultColumn)
            && !advanced.Fields(series.resultColumn).IsNull()) {
            number = ZeroPad(advanced.Fields(series.resultColumn).toLongLong(), series.digits);
            transaction.commit();
            return number;
        }
        // Reached when the procedure gave no open recordset, no row, no such column or a Null. The
        // query turns a Null counter into 0, which comes back as "00000000" at eight digits.
        db::Recordset counter = connection.Execute(series.readBack);
        if (!counter.Eof())
            number = ZeroPad(counter.Fields(series.readBackField).toLongLong(), series.digits);
        transaction.commit();
    }
    return number;
}

QString takeNumber(const Series& series)
{
    db::Connection connection = LoginConnection();
    return takeNumber(connection, series);
}

Series bsSeries()
{
    // The width depends on gClientName at the time of the call, so the site settings must be
    // loaded first: 1234 becomes "001234" for VOND and "00001234" for other clients.
    return {QStringLiteral("Billing..sp_ORVA_GetNewBSNum"),
            {},
            QStringLiteral("BSNum"),
            QStringLiteral("Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbOrvaBSNum"),
            QStringLiteral("BSNum"),
            gClientName == QLatin1String("VOND") ? 6 : 8};
}

Series bsSeriesByType(const QString& PatientType)
{
    // The comparison is exact, so each value other than "IPD" reads the BSOPDNum column. The
    // procedure still receives PatientType unchanged.
    const QString column = PatientType == QLatin1String("IPD") ? QStringLiteral("BSIPDNum")
                                                               : QStringLiteral("BSOPDNum");
    return {QStringLiteral("Billing..sp_ORVA_GetNewBSNum"),
            {PatientType},
            column,
            QStringLiteral("Select top 1 cast(isnull(BSIPDNum,0) as varchar) as BSIPDNum, "
                           "cast(isnull(BSOPDNum,0) as varchar) as BSOPDNum from Billing..tbOrvaBSNum"),
            column,
            8};
}

}  // namespace

// ---- start-up -------------------------------------------------------------------------------

void ReadSiteSettings(db::Connection& connection)
{
    // GetDate() travels in the same row, so the server's clock is read without a second query.
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo"));
    // Holds rs by reference and reads its current row, so it can be used only until rs.Close().
    // The globals are filled one by one; a required column that is Null stops the reading and
    // leaves the earlier ones already set.
    auto field = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)); };
    gCompany = field("Company").requireString();
    gAddress1 = field("Address1").requireString();
    gTinNo = field("TinNo").toString();
    gContactNo = field("ContactNo").toString();
    gFinanceOfficer = field("FinanceOfficer").toString();
    const db::Field curDate = field("CurDate");
    const QDateTime serverNow = curDate.toDateTime();
    // This is the server's time, unlike gLoginDate, which is the workstation's. A value that does
    // not convert to a date is kept as its text.
    gCurDate = serverNow.isValid() ? serverNow.toString(QString::fromLatin1(kGeneralDateTimeFormat))
                                   : curDate.toString();
    gMTSServerName = field("MTSServerName").requireString();
    // The receivable password keeps its rule (a Null stops the start) but is not held for the
    // run: the user-settings gate reads it again when it compares.
    field("ReceivablePassword").requireString();
    gMIRTOLimit = field("MIRTOLimit").toDouble();
    gClientName = field("ClientName").toString();
    gIsChargeUnusedPackageItems = field("isChargeUnusedPackageItems").requireBool();
    gIsHMOItemized = field("isHMOItemized").requireBool();
    gIsHMOTabular = field("isHMOTabular").requireBool();
    gIsLoyaltyCard = field("isLoyaltyCard").requireBool();
    gIsSOAColumnar = field("isSOAColumnar").toBool();
    gActivatePHICPNF = field("ActivatePHICPNF").requireBool();
    rs.Close();
}

bool IsDemoFolder(const QString& connectionString)
{
    const QString source = QStringLiteral("Data Source=");
    const qsizetype at = connectionString.indexOf(source);
    if (!connectionString.startsWith(QStringLiteral("Provider=ORVA.Embedded;")) || at < 0)
        return false;
    // Canonical paths resolve links and relative parts, so two spellings of one folder compare
    // equal. A folder that does not exist gives an empty path; the isEmpty test below keeps two
    // missing folders from counting as a match.
    const QString demo = QFileInfo(hospitaldb::defaultDemoFolder()).canonicalFilePath();
    // Everything after "Data Source=" up to the end of the string is taken as the path, so that
    // entry has to come last in the connection string.
    return !demo.isEmpty() && QFileInfo(connectionString.mid(at + source.size())).canonicalFilePath() == demo;
}

QString ReportPathFor(const QString& clientName)
{
    // Client VOND gives the folder REPORTS_VOND beside the program.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/REPORTS_") + clientName;
}

QVariant GetNextLogSequence()
{
    // Max over an empty table is Null, and so is the sum, so the first login yields a null
    // variant; WriteLoginRow passes that on as an empty proposal.
    db::Recordset rs = LoginConnection().Execute(
        QStringLiteral("Select Max(logsequence) + 1  as LogSequence from Billing..tbBilling_UserLogin"));
    if (rs.Eof())
        return {};
    return rs.Fields(QStringLiteral("LogSequence")).Value();
}

// Returns the logsequence reported by the procedure, not the proposal, or 0 when no such value
// comes back. The employee code and login date are taken from the globals, so StartSession must
// have filled them.
qint64 WriteLoginRow(const QVariant& proposedSequence)
{
    const QString proposal = proposedSequence.isNull() ? QString() : db::Field({}, proposedSequence).toString();
    db::Recordset row = LoginConnection().Call(QStringLiteral("Billing..SP_Billing_UserLogin"),
                                               {proposal, gEmployeeCode, gLoginLogText, gLoginDate, QString()});
    if (!row.IsOpen() || row.Eof() || !row.HasField(QStringLiteral("logsequence")))
        return 0;
    return row.Fields(QStringLiteral("logsequence")).toLongLong();
}

namespace {
// The run ended at the login: cancelled or refused, nothing failed.
bool& loginEndedRun()
{
    static bool ended = false;
    return ended;
}
}  // namespace

int startupExitCode()
{
    // Tells a login that was cancelled or refused from a failure, and is meaningful only after
    // StartSession returned false: after a successful start it gives 1 as well.
    return loginEndedRun() ? 0 : 1;
}

// Runs the numbered steps in a fixed order, as later ones use globals that earlier ones fill.
// Returns false on a login that did not connect, on a failed InitConnection of the patient search,
// or on an exception, which is shown in a message box. Globals set before the failure keep their
// values. The login row is written last, so an attempt that stops earlier leaves none, and an
// error in writing it still fails the start.
bool StartSession()
{
    // Cleared first so that a new attempt does not inherit the exit code of an earlier cancelled
    // login.
    loginEndedRun() = false;
    ui::setAppTitle(QStringLiteral("ORVA"));
    registerStartupWindows();
    try {
        // 1. The login time is the workstation's, taken before anything else.
        gLoginDate = QDateTime::currentDateTime().toString(QString::fromLatin1(kGeneralDateTimeFormat));
        gLoginLogText = QString::fromLatin1(kLoginLogText);

        // 2. The outside components, by class name, in this order.
        gCurrentUser = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(
            QStringLiteral("Nirvel_User.clsCurrentUser"));
        gCodeSearch = components::CreateObjectAs<Pelvarn::clsCodeSearch>(QStringLiteral("Pelvarn.clsCodeSearch"));
        gPatientSearch = components::CreateObjectAs<Ostrine::clsPatientSearch>(
            QStringLiteral("Ostrine.clsPatientSearch"));
        gBilling = components::CreateObjectAs<prjTamsel::clsBilling>(QStringLiteral("prjTamsel.clsBilling"));
        gFileSystem = components::CreateObjectAs<Scripting::FileSystemObject>(
            QStringLiteral("Scripting.FileSystemObject"));

        // 3, 4. The login; refused or cancelled ends the program without a word.
        gCurrentUser->setPasswordDeptCode(QString::fromLatin1(kPasswordDeptCode));
        // The department code and the data folder have to be in place before ShowMain runs the
        // login.
        gCurrentUser->setDefaultDataFolder(gStartupDataFolder);
        gCurrentUser->ShowMain();
        // ShowMain's outcome is read from Connected(); the flag set here makes startupExitCode
        // give 0.
        if (!gCurrentUser->Connected()) {
            loginEndedRun() = true;
            return false;
        }

        // 5 to 7.
        gEmployeeCode = gCurrentUser->employeecode();
        ui::DoEvents();
        db::Connection connection = gCurrentUser->SQLCONNECTION();
        // Set before ReadSiteSettings, whose query is the first one this function runs on the
        // connection.
        connection.setCommandTimeout(kCommandTimeoutSeconds);

        // 8, 9. The site settings.
        ReadSiteSettings(connection);
        gConnectionString = connection.ConnectionString();
        // Has to follow ReadSiteSettings, which would overwrite the name, and precede
        // ReportPathFor, so that the report folder follows the demo site: " vond " becomes "VOND"
        // and leads to REPORTS_VOND.
        if (!gDemoSite.isEmpty() && IsDemoFolder(gConnectionString))
            gClientName = gDemoSite.trimmed().toUpper();

        // 10 to 12. The components work on the login connection.
        gCodeSearch->setMTS_Server(gMTSServerName);
        gBilling->setConnection(connection);
        gBilling->InitConnection(gConnectionString);
        gCodeSearch->setSearchMode(true);
        gCodeSearch->Initialize_Classes();
        gCodeSearch->setConnection(connection);
        gCodeSearch->setCompanyName(gCompany);
        gPatientSearch->setConnection(connection);
        // No message is shown here, and the login flag stays false, so the exit code is 1.
        if (!gPatientSearch->InitConnection(gConnectionString, gMTSServerName))
            return false;
        // Taken from the patient search only after its InitConnection has succeeded.
        gPatientClass = gPatientSearch->PatientClass();
        gAdmission = gPatientSearch->Admission();

        // 13. The report folder; whether it exists is the report runner's concern.
        gReportPath = ReportPathFor(gClientName);

        // 14. The login row of the audit log.
        WriteLoginRow(GetNextLogSequence());
    } catch (const db::Error& e) {
        // Handlers are tried in order, so this one comes before the general one in order to show
        // the error's own Description.
        ui::MsgBox(e.Description(), ui::OKOnly);
        return false;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::OKOnly);
        return false;
    }
    return true;
}

// ---- selected patient -----------------------------------------------------------------------

void setSelectedPatientSource(SelectedPatientSource source)
{
    // Replaces the source set before. With an empty one, GetSelectedPatient acts as if no patient
    // were selected.
    selectedPatientSource() = std::move(source);
}

// Asks the registered source for the chosen row and copies it into the gPick globals. The three
// keys are cleared first, so a failed call cannot leave the previous patient's keys behind. The
// two discharge globals are written only on success, so read them only after a true result.
bool GetSelectedPatient()
{
    gPickHospNum.clear();
    gPickAdmissionNumber.clear();
    gPickAccountNum.clear();
    std::optional<SelectedPatient> row;
    try {
        // A missing source, an empty result and an exception from the source all end in the same
        // "select a patient" message.
        if (const SelectedPatientSource& source = selectedPatientSource())
            row = source();
    } catch (const std::exception&) {
        row.reset();
    }
    if (!row) {
        ui::MsgBox(QString::fromLatin1(kSelectPatientMessage), ui::OKOnly | ui::Information);
        return false;
    }
    gPickHospNum = row->hospNum;
    gPickAdmissionNumber = row->admissionNumber;
    gPickAccountNum = row->accountNum;
    const QString discharge = row->dischargeDate.trimmed();
    const QDate dischargeDate = ModAR::ToDate(discharge);
    // A readable date is rewritten in the SQL form; other text is kept as it stands, trimmed.
    gPickDcrDate = dischargeDate.isValid() ? ModAR::ToSqlDate(dischargeDate) : discharge;
    // Tests the text and not the parsed date, so an unreadable discharge date still sets the flag.
    gPickHasDcrDate = !discharge.isEmpty();
    return true;
}

components::AdmissionRef SelectedAdmission()
{
    // Built from the globals at each call, so it is meaningful only after GetSelectedPatient has
    // returned true.
    return components::AdmissionRef::of(gPickAdmissionNumber, gPickHospNum, gPickAccountNum);
}

void OpenPatientsLedger()
{
    gPickHospNum.clear();
    gPickAdmissionNumber.clear();
    gPickAccountNum.clear();
    if (!GetSelectedPatient())
        return;
    // Taken before the window opens, so the window's input is fixed even if the gPick globals
    // change while it is shown.
    const components::AdmissionRef picked = SelectedAdmission();
    orva::openWindow({QStringLiteral("frmPatientsLedger"), {orva::admissionInput(picked)}, {}, orva::ShowMode::Modal});
}

void OpenManualPosting(const QString& Mode)
{
    gPickHospNum.clear();
    gPickAdmissionNumber.clear();
    if (!GetSelectedPatient())
        return;
    const components::AdmissionRef picked = SelectedAdmission();
    // Only the exact text "NEW" replaces the admission number; with another Mode the picked number
    // is used. The account number is left empty in both cases, while the hospital number is passed
    // on.
    const QString admission = Mode == QLatin1String("NEW") ? QStringLiteral("NEW") : picked.number;
    orva::openWindow({QStringLiteral("frmManualPosting"),
                      {orva::admissionInput(components::AdmissionRef::of(admission, picked.hospNum, {}))},
                      {},
                      orva::ShowMode::Modal});
}

// ---- account checks and signatories ---------------------------------------------------------

bool IsMultipleAccount(const QString& IDNum)
{
    // The form of the number decides the table: confinements are looked up in tbPatient, the
    // others in tbOutPatient. A number found in neither case gives false, the same answer as an
    // account that is not multiple.
    const QString sql =
        components::isConfinement(IDNum)
            ? QStringLiteral("Select ISNULL( isMultiple, 0) as isMultiple FROM PATIENT_DATA..tbPatient WHERE IDNum = ?")
            : QStringLiteral(
                "Select ISNULL( isMultiple, 0) as isMultiple FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?");
    db::Recordset rs = LoginConnection().Execute(sql, {IDNum});
    return !rs.Eof() && rs.Fields(QStringLiteral("isMultiple")).toBool();
}

bool IsInvoiced(const QString& IDNum, const QString& AccountNum)
{
    db::Recordset rs = LoginConnection().Execute(
        QStringLiteral("Select Billing.dbo.fnGetInvoiceNum(?, ?) as InvoiceNum"), {IDNum, AccountNum});
    // No row and a blank invoice number both read as not invoiced.
    return !rs.Eof() && !rs.Fields(QStringLiteral("InvoiceNum")).toString().trimmed().isEmpty();
}

bool IsAccountActive(const QString& AccountNum)
{
    db::Recordset rs = LoginConnection().Call(QStringLiteral("Billing..sp_Orva_GetAccountName"), {AccountNum});
    // An account the procedure does not know gives no row and counts as inactive, like a Status
    // other than exactly "A".
    return !rs.Eof() && rs.Fields(QStringLiteral("Status")).toString() == QLatin1String("A");
}

bool HasPendingRequest(const QString& OPDID)
{
    db::Recordset rs = LoginConnection().Call(QStringLiteral("Billing..sp_BILLING_RepListOfPendingRequest"), {OPDID});
    // One row is enough; its contents are not read.
    return !rs.Eof();
}

void LoadCollectors()
{
    db::Recordset rs = LoginConnection().Call(QStringLiteral("Billing..sp_Orva_GetCollectors"));
    // Without a row each name becomes empty, so the globals do not keep collectors from an earlier
    // call. Only the first row is used.
    auto column = [&rs](const char* name) {
        return rs.Eof() ? QString() : rs.Fields(QString::fromLatin1(name)).toString();
    };
    gCollector1 = column("Firstcollector");
    gCollector2 = column("SecondCollector");
    gCollector3 = column("ThirdCollector");
    gCollector4 = column("FourthCollector");
    gCollector5 = column("FifthCollector");
}

void LoadHeadInfo()
{
    db::Recordset rs = LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_GetHeadInfo"));
    auto column = [&rs](const char* name) {
        return rs.Eof() ? QString() : rs.Fields(QString::fromLatin1(name)).toString();
    };
    gCollectionHead = column("CollectionHead");
    gCollectionHeadTitle = column("Title");
    // For other clients gHeadName keeps whatever it held. The test needs gClientName, so the site
    // settings must be loaded first.
    if (gClientName == QLatin1String("NUVRA"))
        gHeadName = column("HeadName");
    rs.Close();
}

qint16 GetAgingBucket(const QString& DateText)
{
    // Counts up to the workstation's date, not the server's gCurDate; the other overload lets the
    // caller choose the day.
    return GetAgingBucket(DateText, QDate::currentDate());
}

qint16 GetAgingBucket(const QString& DateText, const QDate& today)
{
    const QDate date = ModAR::ToDate(DateText.trimmed());
    if (!date.isValid())
        return 0;
    // Counted from the given date to today, so a future date is negative and gives 0, as an
    // unreadable one does. From 1 March to 31 March is 30 days, which misses the first limit and
    // gives 2; 29 days give 1 and 120 days give 5.
    const qint64 days = date.daysTo(today);
    if (days < 0)
        return 0;
    if (days < 30)
        return 1;
    if (days < 60)
        return 2;
    if (days < 90)
        return 3;
    if (days < 120)
        return 4;
    return 5;
}

// ---- share and billing-statement numbers ----------------------------------------------------

QString ZeroPad(qint64 number, int digits)
{
    // ZeroPad(42, 8) gives "00000042". The width is a minimum, so 123456789 at eight digits stays
    // whole.
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

QString GetNewOBShareNum()
{
    db::Connection connection = LoginConnection();
    return GetNewOBShareNum(connection);
}

// Takes the number on the caller's connection. Calling it just to look at the number still
// advances the series.
QString GetNewOBShareNum(db::Connection& connection)
{
    return takeNumber(
        connection,
        {QStringLiteral("Billing..sp_ORVA_GetNewOBShareNum"),
         {},
         QStringLiteral("OBShareNum"),
         QStringLiteral("Select top 1 cast(isnull(OBShareNum,0) as varchar) as OBShare from Billing..tbOrvaLastNumber"),
         QStringLiteral("OBShare"),
         8});
}

QString GetNewERShareNum()
{
    db::Connection connection = LoginConnection();
    return GetNewERShareNum(connection);
}

// Works as the OB share version does, on its own procedure and its own column of the same
// tbOrvaLastNumber table.
QString GetNewERShareNum(db::Connection& connection)
{
    return takeNumber(
        connection,
        {QStringLiteral("Billing..sp_ORVA_GetNewERShareNum"),
         {},
         QStringLiteral("ERShareNum"),
         QStringLiteral("Select top 1 cast(isnull(ERShareNum,0) as varchar) as ERShare from Billing..tbOrvaLastNumber"),
         QStringLiteral("ERShare"),
         8});
}

QString GetNewBSNum()
{
    // The series is built anew at each call, so the number of digits follows the current
    // gClientName.
    return takeNumber(bsSeries());
}

QString GetNewBSNum(db::Connection& connection)
{
    return takeNumber(connection, bsSeries());
}

QString GetNewBSNumByType(const QString& PatientType)
{
    return takeNumber(bsSeriesByType(PatientType));
}

// Calls the same procedure as GetNewBSNum but passes the patient type, and reads the number from
// the column for that type. The width is eight digits for each client, VOND included.
QString GetNewBSNumByType(db::Connection& connection, const QString& PatientType)
{
    return takeNumber(connection, bsSeriesByType(PatientType));
}

// ---- text and amount conversions ------------------------------------------------------------

qint16 TrimLen(const QString& Text)
{
    return qint16(Text.trimmed().size());
}

bool IsBlank(const QString& Text)
{
    return Text.trimmed().isEmpty();
}

QString UpperTrim(const QString& Text)
{
    return Text.trimmed().toUpper();
}

QString ReplaceApostrophe(const QString& Text)
{
    // replace() changes the string in place, so it works on a copy and the caller's text stays as
    // it was.
    QString result = Text;
    return result.replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString QuoteSql(const QString& Text)
{
    QString result = Text;
    // Doubles each apostrophe, so "it's" becomes "it''s", where ReplaceApostrophe would change the
    // character itself. The quotes around the literal are left to the caller.
    return result.replace(QStringLiteral("'"), QStringLiteral("''"));
}

bool IsNumeric(const QString& Text)
{
    return db::IsNumeric(Text);
}

QString FormatAmount(const QString& Amount, qint16 Style)
{
    // Only a truly empty text becomes "0.00"; text that is not a number comes back unchanged, so
    // the result is not sure to be numeric.
    if (Amount.isEmpty())
        return QStringLiteral("0.00");
    if (!db::IsNumeric(Amount))
        return Amount;
    const db::Currency amount = ToCurrency(Amount);
    // Style 1 gives the plain form with two decimals; each other value gives the display form.
    return Style == 1 ? amount.toPlain(2) : amount.toDisplay();
}

db::Currency ToCurrency(const QString& Text)
{
    // The direct parse is tried first, so an amount it can read does not pass through a double and
    // its rounding.
    if (const std::optional<db::Currency> amount = db::Currency::parse(Text))
        return *amount;
    // A number beyond the range of an amount raises Overflow rather than reading 0.
    const std::optional<double> number = db::readNumber(Text);
    // Text that cannot be read as a number gives a default Currency, without an error.
    return number ? db::Currency::fromDouble(*number) : db::Currency();
}

double ToNumber(const QString& Text)
{
    // Unreadable text and a real zero both give 0.0; use IsNumeric first where the difference
    // matters.
    return db::readNumber(Text).value_or(0.0);
}

// Gives one text form for values of differing types: a null becomes empty, integers and
// floating-point values go through their own number conversions, and the rest are read as a
// database field would be.
QString ToText(const QVariant& Value)
{
    if (Value.isNull())
        return {};
    switch (Value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(Value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return db::numberText(Value.toDouble());
    default:
        break;
    }
    // The type id of Currency is assigned at run time, so it cannot be a case label in the switch
    // above.
    if (Value.metaType() == QMetaType::fromType<db::Currency>())
        return Value.value<db::Currency>().toString();
    const QString text = db::Field({}, Value).toString();
    if (text.trimmed().isEmpty())
        return {};
    // Blanks are removed only around numbers: " 12 " becomes "12", while " AB " keeps its blanks.
    // Text of blanks alone has already returned as empty.
    return IsNumeric(text) ? text.trimmed() : text;
}

}  // namespace ModORVA
