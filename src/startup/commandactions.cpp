/*
 * Carries out the main window commands that need more than opening a window: confirmations, checks
 * on the selected patient, and printed reports. runCommand calls these functions after it has
 * checked the right and, where the entry asks for it, had a patient selected, so they read
 * SelectedAdmission() without asking again. Those that open a window do so from the target they
 * are given; those that print pass a description of the report to the kit set by setReportKit(). A
 * refused check ends the function before its work starts.
 */
#include "startup/commandactions.h"
#include "platform/components/admission.h"
#include "startup/exportfile.h"

#include <QAction>
#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/components/scripting.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/moderrorhandling.h"
#include "startup/modorva.h"
#include "startup/userrights.h"

namespace orva {

using namespace ::ModORVA;

namespace {

// Created on first use with default contents, so reportKit() can be called before setReportKit();
// runCommand asks isComplete() before it starts a command marked as a report.
ReportKit& kitSetting()
{
    static ReportKit kit;
    return kit;
}

// The sites that are asked whether the main window's printed reports are exported.
const QStringList kExportSites{QStringLiteral("ZIQ")};

// A local static rather than a global, because a QPrinter may be constructed only once the Qt
// application object exists. The same printer is passed to each printer setup.
QPrinter& programPrinter()
{
    static QPrinter printer;
    return printer;
}

}  // namespace

namespace commandactions {

void blocklistPatient(const CommandEntry&, const Target&)
{
    db::Connection connection = LoginConnection();
    // This answer decides the wording of the question and is compared again once the clerk has
    // replied, so it must be kept as it was read.
    const bool blocklisted = isBlocklisted(connection, SelectedAdmission().hospNum);
    if (ui::MsgBox(blocklistQuestion(blocklisted), ui::YesNo | ui::Question, QStringLiteral("Warning")) != ui::Yes)
        return;
    bool changedMeanwhile = false;
    {
        ui::HourGlass hourGlass;
        // The procedure switches whatever state it finds. Another workstation may have changed
        // the patient while the question was open, so it runs only on the state the clerk
        // answered for, read again in the same transaction; a state changed meanwhile is left
        // as it is and reported, never turned back over.
        db::Transaction transaction(connection);
        changedMeanwhile = isBlocklisted(connection, SelectedAdmission().hospNum) != blocklisted;
        if (!changedMeanwhile)
            connection.Call(QStringLiteral("Billing..sp_Orva_BlockListOrRevokeBlocklisting"),
                            {SelectedAdmission().hospNum});
        // The commit comes in both cases; the closing brace then ends the transaction and the
        // hourglass before a message box waits for the user.
        transaction.commit();
    }
    if (changedMeanwhile) {
        ui::MsgBox(blocklisted ? QStringLiteral(
                       "The blocklisting of the patient has already been revoked at another workstation.")
                               : QStringLiteral("The patient has already been blocklisted at another workstation."),
                   ui::Exclamation, QStringLiteral("Notification"));
        return;
    }
    ui::MsgBox(blocklisted ? QStringLiteral("Revoke blocklisting successfull")
                           : QStringLiteral("The patient has been successfully blocklisted"),
               ui::Information, QStringLiteral("Notification"));
}

void printConsolidatedAR(const CommandEntry&, const Target&)
{
    reportKit().run({.file = QStringLiteral("ConsolidatedARPatients.rpt"),
                     .caption = QStringLiteral("Consolidated AR Patients"),
                     .params = {gAddress1},
                     .load = report::LoadProcedure{QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR"),
                                                   {SelectedAdmission().hospNum}}});
}

// The window for the new number is opened once neither an invoice nor a second account stands in
// the way. Both checks use the same copy of the selected admission.
void updateAccountNumber(const CommandEntry&, const Target& target)
{
    // An invoiced account is refused first, even when the admission is also split.
    const components::AdmissionRef picked = SelectedAdmission();
    if (IsInvoiced(picked.number, picked.account)) {
        ui::MsgBox(
            QStringLiteral("You cannot update primary account number \r\nPatient's account has already been invoiced."),
            ui::Exclamation, QStringLiteral("WARNING!"));
        return;
    }
    if (IsMultipleAccount(picked.number)) {
        ui::MsgBox(
            QStringLiteral("You cannot update primary account number because this patient has multiple accounts."),
            ui::Critical, QStringLiteral("Warning!"));
        return;
    }
    openWindow({target.window, inputsOf(target), target.settings, target.mode,
                CommandBoard::current() ? CommandBoard::current()->window() : nullptr});
}

void inquireGuarantor(const CommandEntry&, const Target&)
{
    // This is a probe: one row is enough to know that there are guarantors, so the search is not
    // opened on an empty table.
    db::Recordset guarantors = LoginConnection().Execute(
        QStringLiteral("select top 1 * From Patient_Data..tbPatientGuarantor"));
    if (guarantors.Eof()) {
        ui::MsgBox(QStringLiteral("No data to print."), ui::Information);
        return;
    }
    guarantors.Close();
    if (!gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::Searches& search = gBilling->clsSearch();
    if (!search.SearchGuarantor(QStringLiteral(" ")))
        return;
    const QString guarantor = search.ResultCode();
    reportKit().run({.file = QStringLiteral("InquiryByGuarantor.rpt"),
                     .caption = QStringLiteral("Inquiry By Guarantor"),
                     .params = {guarantor, gAddress1}});
}

void printReceivablesWithoutAccount(const CommandEntry&, const Target&)
{
    reportKit().run({.file = QStringLiteral("ReceivableWithNoAccountNumber.rpt"),
                     .caption = QStringLiteral("Recevables W/ no Account #"),
                     .params = {gAddress1}});
}

void openUserSettings(const CommandEntry&, const Target& target)
{
    // A missing user is refused with the same message as one without the right, because
    // gCurrentUser is tested before it is asked.
    if (!(gCurrentUser && gCurrentUser->CheckUserSettings())) {
        ui::MsgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."), ui::Information,
                   QStringLiteral("Message"));
        return;
    }
    openWindow({target.window, inputsOf(target), target.settings, target.mode, nullptr});
}

void setUpPrinter(const CommandEntry&, const Target&)
{
    // Cancelling, or any failure of the dialog, ends the command without a word.
    try {
        ui::PrinterSetup(programPrinter(), QStringLiteral("Page Setup"));
    } catch (...) { }
}

void exitProgram(const CommandEntry&, const Target&)
{
    if (CommandBoard* board = CommandBoard::current(); board && board->window())
        ui::closeWindow(board->window());
}

void openForInPatient(const CommandEntry&, const Target& target)
{
    // The kind of admission is tested before the window opens; openForOutPatient makes the
    // opposite test on the same flag.
    if (!SelectedAdmission().isConfinement()) {
        ui::MsgBox(QStringLiteral("This option is only allowed for In-Patients"), ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    openWindow({target.window, inputsOf(target), target.settings, target.mode,
                CommandBoard::current() ? CommandBoard::current()->window() : nullptr});
}

void openForOutPatient(const CommandEntry&, const Target& target)
{
    if (SelectedAdmission().isConfinement()) {
        ui::MsgBox(QStringLiteral("This option is only allowed for Out-Patients"), ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    openWindow({target.window, inputsOf(target), target.settings, target.mode,
                CommandBoard::current() ? CommandBoard::current()->window() : nullptr});
}

void printQuarterlyWithholdingTax(const CommandEntry&, const Target& target)
{
    const QString layout = QStringLiteral("WTaxQuarter.rpt");
    // The layout file is looked for first, so the user is not asked for a quarter that could not
    // be printed.
    const QString file = reportKit().file(layout);
    const bool exists = gFileSystem ? gFileSystem->FileExists(file) : Scripting::FileSystemObject().FileExists(file);
    if (!exists) {
        ui::MsgBox(QStringLiteral("Cannot load Quarterly Withholding Tax Report because the file '") + file
                       + QStringLiteral("' does not exists. Please contact EDP."),
                   ui::Critical);
        return;
    }
    // The quarter dialog hides itself when the user is done, so that its answer can be read.
    if (!openWindow({target.window, inputsOf(target), target.settings, ShowMode::Modal,
                     CommandBoard::current() ? CommandBoard::current()->window() : nullptr}))
        return;
    QWidget* dialog = loadedWindow(target.window);
    if (!dialog)
        return;
    // The three answers are read while the hidden dialog still exists; after closeWindow below,
    // the pointer must not be used.
    const bool valid = dialog->property("Valid").toBool();
    // The year arrives as text and is trimmed first, so 2024 with spaces round it gives 2024; text
    // that is not a number gives 0.
    const qint16 year = qint16(dialog->property("Year").toString().trimmed().toInt());
    const qint16 quarter = qint16(dialog->property("Quarter").toInt());
    ui::closeWindow(dialog);
    if (!valid)
        return;
    reportKit().run({.file = layout,
                     .caption = QStringLiteral("Quarterly Withholding Tax Report"),
                     .params = {QVariant::fromValue(year), QVariant::fromValue(quarter), gCompany, gAddress1},
                     .groupTree = true});
}

void printCoMakers(const CommandEntry&, const Target&)
{
    if (!gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::Searches& search = gBilling->clsSearch();
    // A false result is reported as no data. After a true one, the code and the description are
    // read from this same search object.
    if (!search.SearchCoMaker(QString())) {
        ui::MsgBox(QStringLiteral("No data to print."), ui::Critical);
        return;
    }
    reportKit().run({.file = QStringLiteral("CoMakerReport.rpt"),
                     .caption = QStringLiteral("Co-Maker Report"),
                     .params = {search.CoMakerCode(), gCompany, gAddress1, search.CoMakerDesc().toUpper()},
                     .exportRule = report::ExportRule::AskReport,
                     .exportSites = kExportSites});
}

void printBlocklistedPatients(const CommandEntry&, const Target&)
{
    reportKit().run({.file = QStringLiteral("BlockListedPatients.rpt"),
                     .caption = QStringLiteral("Blocklisted Patients"),
                     .exportRule = report::ExportRule::AskReport,
                     .exportSites = kExportSites});
}

// The income dialog reads its report from a global, set even when the dialog is still open.
CommandAction incomeReport(const char* selector)
{
    // Returns one function per selector, so the three income entries can share a window. The
    // captured pointer is used when the command runs, later than this call, so selector has to
    // point to text that lasts, as the literals 1, 2 and 3 in the table do.
    return [selector](const CommandEntry&, const Target& target) {
        // The selector belongs to the dialog: it is left alone while there is none.
        if (!isWindowRegistered(target.window)) {
            showNotAvailable();
            return;
        }
        gRepPeriodReportType = QString::fromLatin1(selector);
        openWindow({target.window, inputsOf(target), target.settings, target.mode, nullptr});
    };
}

}  // namespace commandactions

// Replaces the whole kit. The printing functions look it up through reportKit() when they run, so
// the new kit counts from the next report on.
void setReportKit(ReportKit kit)
{
    kitSetting() = std::move(kit);
}

const ReportKit& reportKit()
{
    return kitSetting();
}

bool isBlocklisted(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset status = connection.Execute(
        QStringLiteral("SELECT PatientStatus FROM Patient_Data..tbMaster WHERE HospNum = ?"), {hospNum});
    // A patient without a row counts as not blocklisted. The comparison is exact, so B matches and
    // b does not.
    return !status.Eof() && status[QStringLiteral("PatientStatus")].toString() == QLatin1String("B");
}

// One sentence serves both directions: true asks whether to revoke blocklisting of the patient,
// false whether to blocklist the patient.
QString blocklistQuestion(bool blocklisted)
{
    return QStringLiteral("Are you sure you want to ")
           + (blocklisted ? QStringLiteral("revoke blocklisting of ") : QStringLiteral("blocklist "))
           + QStringLiteral("the patient?");
}

}  // namespace orva
