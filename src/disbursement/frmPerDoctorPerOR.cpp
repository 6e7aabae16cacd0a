/*
 * Drives the disbursement window: a main tab for a whole period, and a card and a check tab that
 * each list single fees before posting them. m_reportType decides whether a view button prints a
 * report from a table, makes the bank file or its supporting copy, or, on the main tab, unposts.
 * Each posting reads the controls first, then looks for an earlier posting and writes inside one
 * save, and shows its result only afterwards. The exports pass their report through the shared
 * ModORVA::gReport, so loading, exporting and showing must keep that order.
 */
#include "disbursement/frmPerDoctorPerOR.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

#include "common/ctlGrid.h"
#include "common/reportkit.h"
#include "common/reportrunner.h"
#include "platform/components/pelvarn.h"
#include "platform/components/scripting.h"
#include "platform/reportengine/report.h"
#include "platform/ui/hourglass.h"
#include "startup/exportfile.h"
#include "startup/globals.h"
#include "ui_frmPerDoctorPerOR.h"

using namespace disbursement;

namespace {

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kCaption = QStringLiteral("P. S. Disbursements");

// A failed posting: its message alone, the error icon, the program's title.
ui::SaveFailure failure(const char* message)
{
    return {.text = text(message), .title = QString(), .style = ui::OKOnly | ui::Critical, .hourglass = true};
}

QList<ListRow> listRows(const ctlGrid* grid)
{
    // Row 0 holds the headings and column 0 is no part of a fee, so both are skipped: grid column
    // 1 becomes index 0 and column 14 index 13. Blank rows are kept here; the posting sorts them
    // out.
    QList<ListRow> rows;
    for (int row = 1; row < grid->Rows(); ++row) {
        ListRow texts;
        for (int col = 1; col < 15; ++col)
            texts << grid->GetText(row, col);
        rows << texts;
    }
    return rows;
}

void showReport()
{
    ModORVA::ShowReport(false, kCaption, false, true);
}

void exportedMessage(const QString& path)
{
    ui::MsgBox(text("Report was successfully exported to ") + path, ui::OKOnly | ui::Information, text("Information"));
}

// The loaded report written to path as plain text, the engine's further switch on.
void exportText(const QString& path)
{
    // The option is set on the loaded report itself, so gReport must be filled before this is
    // called and the option must come before the export.
    ModORVA::gReport->ExportOptions().setUseReportNumberFormat(true);
    ModORVA::ExportReport(path, report::kFormatText);
}

// The exported diskette made into the bank's records: refused whole with its reason, or written
// and said so, the doctors whose names lost a letter named first.
void bankFileWritten(const QString& path)
{
    // The file on disk is rewritten in place, or removed when refused, so the early return below
    // leaves no bank file behind and skips the success message.
    const BankFile file = CleanExportFile(path);
    if (!file.refusal.isEmpty()) {
        ui::MsgBox(file.refusal, ui::OKOnly | ui::Critical);
        return;
    }
    if (!file.replaced.isEmpty())
        ui::MsgBox(text("The bank's code page cannot hold every letter of these doctors' names; they were "
                        "written with \"?\" in their place: ")
                       + file.replaced.join(text(", ")) + text("."),
                   ui::OKOnly | ui::Exclamation);
    exportedMessage(path);
}

bool askExport()
{
    return ui::MsgBox(text("Do you want to export the file?"), ui::YesNo | ui::Information) == ui::Yes;
}

}  // namespace

frmPerDoctorPerOR::frmPerDoctorPerOR(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmPerDoctorPerOR)
{
    // Enter is not made a Tab for the whole form: the date pickers get that one by one below,
    // while the doctor code box uses Enter for its lookup in eventFilter.
    setUpForm(this, *m_ui, QStringLiteral("frmPerDoctorPerOR"),
              {.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, .enterAsTab = false});
    SSTab1 = m_ui->SSTab1;
    dtpReportDate[0] = m_ui->dtpReportDate_0;
    dtpReportDate[1] = m_ui->dtpReportDate_1;
    dtpReportDate[2] = m_ui->dtpReportDate_2;
    dtpReportDate[3] = m_ui->dtpReportDate_3;
    dtpReportDate[4] = m_ui->dtpReportDate_4;
    dtpReportDate[5] = m_ui->dtpReportDate_5;
    dtpReportDate[6] = m_ui->dtpReportDate_6;
    optInPatient = m_ui->optInPatient;
    optOutPatient = m_ui->optOutPatient;
    optCash = m_ui->optCash;
    optAR = m_ui->optAR;
    Frame3 = m_ui->Frame3;
    txtDoctorID = m_ui->txtDoctorID;
    txtDoctorName = m_ui->txtDoctorName;
    optAllDoctors = m_ui->optReportOption_2;
    optPerDoctor = m_ui->optReportOption_3;
    optLocal = m_ui->optLocal;
    optBank = m_ui->optBank;
    optAll = m_ui->optAll;
    fraGroupType = m_ui->fraGroupType;
    optCashNone = m_ui->optCashNone;
    optGroupWTax = m_ui->optGroupWTax;
    optGroupDate = m_ui->optGroupDate;
    fraReportType = m_ui->fraReportType;
    optDetailed = m_ui->optDetailed;
    optSummary = m_ui->optSummary;
    fraTransType = m_ui->fraTransType;
    optCC = m_ui->optCC;
    optCheck = m_ui->optCheck;
    optCard = m_ui->optCard;
    chkCheck = m_ui->chkCheck;
    Frame10 = m_ui->Frame10;
    cmdView = m_ui->cmdView;
    cmdPost = m_ui->cmdPost;
    cmdCancel = m_ui->cmdCancel;
    cmdUpdate = m_ui->cmdUpdate;

    optInPatientCard = m_ui->optInPatientCard;
    OptOutPatientCard = m_ui->OptOutPatientCard;
    optCardLocal = m_ui->optCardLocal;
    optCardBank = m_ui->optCardBank;
    optCardAll = m_ui->optCardAll;
    fraCard = m_ui->fraCard;
    optCardNone = m_ui->optCardNone;
    optCardDate = m_ui->optCardDate;
    optCardWTax = m_ui->optCardWTax;
    ctlCard = m_ui->ctlCard;
    cmdGenerate = m_ui->cmdGenerate;
    cmdOption3 = m_ui->cmdOption3;
    cmdCardPost = m_ui->cmdCardPost;
    cmdViewCard = m_ui->cmdViewCard;

    optInPatientCheck = m_ui->optInPatientCheck;
    optOutPatientCheck = m_ui->optOutPatientCheck;
    Frame5 = m_ui->Frame5;
    optLocalCheck = m_ui->optLocalCheck;
    optBankCheck = m_ui->optBankCheck;
    optAllCheck = m_ui->optAllCheck;
    fraCheck = m_ui->fraCheck;
    optCheckNone = m_ui->optCheckNone;
    optCheckDate = m_ui->optCheckDate;
    optCheckWTax = m_ui->optCheckWTax;
    ctlCheck = m_ui->ctlCheck;
    cmdGenerateCheck = m_ui->cmdGenerateCheck;
    cmdExcude = m_ui->cmdExcude;
    cmdPostCheck = m_ui->cmdPostCheck;
    cmdCheckView = m_ui->cmdCheckView;

    for (QDateEdit* picker : dtpReportDate)
        ui::installEnterAsTab(picker);
    // The filter sees the key before the line edit does, which lets Enter start the lookup.
    txtDoctorID->installEventFilter(this);

    // The interlocks of the main tab's patient type and doctor choice.
    const auto noCheck = [this](bool on) {
        // A change of choice toggles two radio buttons, the one switched off and the one switched
        // on. Only the latter may set the interlocks, or the button being left would apply its own
        // as well.
        if (!on)
            return;
        chkCheck->setEnabled(false);
        fraTransType->setVisible(false);
    };
    on(optAR, &QRadioButton::toggled, noCheck);
    on(optCash, &QRadioButton::toggled, noCheck);
    on(optOutPatient, &QRadioButton::toggled, [this](bool on) {
        if (!on)
            return;
        chkCheck->setEnabled(true);
        fraTransType->setVisible(false);
    });
    on(optInPatient, &QRadioButton::toggled, [this](bool on) {
        // The transaction type frame belongs to the accounting report, type 6; for the other types
        // choosing in-patients changes neither control.
        if (!on || m_reportType != 6)
            return;
        chkCheck->setEnabled(true);
        fraTransType->setVisible(true);
    });
    on(optAllDoctors, &QRadioButton::toggled, [this](bool on) {
        if (!on)
            return;
        // Code and name are emptied together, so no single doctor stays in the boxes while all
        // doctors are chosen.
        txtDoctorID->clear();
        txtDoctorName->clear();
    });

    onClick(cmdView, [this] { cmdView_Click(); });
    onClick(cmdPost, [this] { cmdPost_Click(); });
    onClick(cmdCancel, [this] { close(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdGenerate, [this] {
        InitCashGrid();
        Refresh_Card();
    });
    onClick(cmdGenerateCheck, [this] {
        InitCheckGrid();
        Refresh_Check();
    });
    onClick(cmdOption3, [this] { excludeRow(ctlCard); });
    onClick(cmdExcude, [this] { excludeRow(ctlCheck); });
    onClick(cmdCardPost, [this] { postList(ListKind::Card); });
    onClick(cmdPostCheck, [this] { postList(ListKind::Check); });
    onClick(cmdViewCard, [this] { viewCard(); });
    onClick(cmdCheckView, [this] { viewCheck(); });
}

frmPerDoctorPerOR::~frmPerDoctorPerOR() = default;

// The grids only get their columns and headings here; no list is read from the database until one
// is generated.
void frmPerDoctorPerOR::Form_Load()
{
    const QDate today = QDate::currentDate();
    for (QDateEdit* picker : dtpReportDate)
        picker->setDate(today);
    SSTab1->setCurrentIndex(0);
    InitCashGrid();
    InitCheckGrid();
}

bool frmPerDoctorPerOR::eventFilter(QObject* watched, QEvent* event)
{
    // Every key pressed in the code box switches the search mode on, but only Enter from the main
    // block or the keypad looks the doctor up. Returning true then consumes the key; other keys go
    // on to the box as usual.
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        if (ModORVA::gCodeSearch)
            ModORVA::gCodeSearch->setSearchMode(true);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { lookUpDoctor(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPerDoctorPerOR::lookUpDoctor()
{
    // The null test comes first, so without a search object the lookup counts as not found. In
    // that case both boxes are cleared, and a code that was not found is not left to be sent with
    // a report or posting.
    if (ModORVA::gCodeSearch
        && ModORVA::gCodeSearch->SearchListing(txtDoctorID->text(), Pelvarn::clsCodeSearch::kDoctor)) {
        const auto& doctor = ModORVA::gCodeSearch->DoctorRecord();
        // The typed text is replaced by the code of the record found, and the name box shows it as
        // "DR. <last name>, <first name>".
        txtDoctorID->setText(doctor.ResultCode());
        txtDoctorName->setText(text("DR. ") + doctor.LastName() + text(", ") + doctor.FirstName());
        return;
    }
    txtDoctorID->clear();
    txtDoctorName->clear();
}

// ---- the lists ---------------------------------------------------------------------------------

void frmPerDoctorPerOR::Clear_Values()
{
    // Both grids are cut down to the heading and one blank row, so generating either list empties
    // the other too. The headings in row 0 stay.
    for (ctlGrid* grid : {ctlCheck, ctlCard}) {
        grid->setRows(2);
        grid->setRow(1);
        for (int col = 1; col < grid->Cols(); ++col)
            grid->SetText(1, col, QString());
    }
}

// Prepares 15 columns from the widths and headings of the kind. The headings are indexed by grid
// column, so entry 0 is passed over and the list must reach index 14.
void frmPerDoctorPerOR::initGrid(ctlGrid* grid, ListKind kind)
{
    grid->setCols(15);
    const QStringList headers = listHeaders(kind);
    for (int col = 0; col < 15; ++col) {
        grid->SetColWidth(col, kListWidths[col]);
        if (col > 0)
            grid->SetText(0, col, headers.at(col));
    }
    // The posting reads its keys back from these cells, so columns 1 to 14 are locked.
    for (int col = 1; col < grid->Cols(); ++col)
        grid->SetColumnLock(col, true);
}

void frmPerDoctorPerOR::InitCashGrid()
{
    initGrid(ctlCard, ListKind::Card);
}

void frmPerDoctorPerOR::InitCheckGrid()
{
    initGrid(ctlCheck, ListKind::Check);
}

void frmPerDoctorPerOR::Refresh_Card()
{
    refreshList(ListKind::Card);
}

void frmPerDoctorPerOR::Refresh_Check()
{
    refreshList(ListKind::Check);
}

// Clears the grids, reads the period's unposted fees with the tab's own dates and patient button,
// and fills the grid from row 1. The card tab uses pickers 2 and 3, the check tab 4 and 5.
void frmPerDoctorPerOR::refreshList(ListKind kind)
{
    ui::HourGlass hourglass;
    Clear_Values();
    const bool card = kind == ListKind::Card;
    ctlGrid* grid = card ? ctlCard : ctlCheck;
    const bool out = card ? OptOutPatientCard->isChecked() : optOutPatientCheck->isChecked();
    db::Connection connection = ModORVA::LoginConnection();
    const QList<QStringList> rows = loadList(connection, kind, date(card ? 2 : 4), date(card ? 3 : 5),
                                             out ? text("O") : text("I"));
    grid->setRows(2);
    // With no fees the grid keeps its one blank row, which isBlankRow later recognises when the
    // list is posted.
    if (rows.isEmpty()) {
        grid->setRow(1);
        return;
    }
    // One row more than the fees, for the headings: 5 fees give 6 rows. Text 0 of fee 0 goes to
    // row 1, column 1, the shift that listRows takes back.
    grid->setRows(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows.at(row).size(); ++col)
            grid->SetText(row + 1, col + 1, rows.at(row).at(col));
}

// Takes the current row off the grid only; nothing is written to the database. As the posting
// sends what the grid still holds, the fee is left out of it, and generating the list again brings
// it back while it is unposted.
void frmPerDoctorPerOR::excludeRow(ctlGrid* grid)
{
    const int row = grid->Row();
    // Row 0 is the headings, which must not be removed.
    if (row <= 0)
        return;
    if (ui::MsgBox(text("Do you really wish to delete row?"), ui::YesNo | ui::Question, text("Warning!")) == ui::Yes)
        grid->RemoveRow(row);
}

// Posts the fees left in the grid of one tab. The outcome is told apart in a fixed order: refused,
// failed, already posted by someone, posted.
void frmPerDoctorPerOR::postList(ListKind kind)
{
    m_postSuccess = false;
    const bool card = kind == ListKind::Card;
    const QDate start = date(card ? 2 : 4);
    const QDate end = date(card ? 3 : 5);
    const QString letter = card || !optOutPatient->isChecked() ? text("I") : text("O");
    // The same button that refreshList read, because the posting reads the list again with this
    // letter and the dates above. They are taken as they stand now: if changed since the list was
    // generated, listed fees missing from the new reading make the posting refuse.
    const bool outList = card ? OptOutPatientCard->isChecked() : optOutPatientCheck->isChecked();
    const QList<ListRow> listed = listRows(card ? ctlCard : ctlCheck);
    // This also holds for a list with no rows at all, so an empty grid stops here before a
    // connection is opened.
    if (std::all_of(listed.begin(), listed.end(), isBlankRow)) {
        ui::MsgBox(text(kPostFailedMessage), ui::OKOnly | ui::Critical);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const QString user = ModORVA::CurrentEmployeeCode();
    std::optional<PostedBy> posted;
    // The check and the posting are one transaction, so two workstations cannot both post the period.
    bool saved = false;
    try {
        saved = save(
            connection,
            [&] {
                // The result is kept outside the lambda. An earlier posting is no error: the
                // lambda then writes nothing, save still succeeds, and the message waits until the
                // transaction is over. The call below needs its namespace, as plain postList would
                // find this class's own method.
                posted = postedBy(connection, start, end, user, card ? text("CD") : text("CH"), letter);
                if (!posted)
                    disbursement::postList(connection, kind, listed, start, end, user,
                                           outList ? text("O") : text("I"), letter);
            },
            failure(kPostFailedMessage));
    } catch (const Refusal& refusal) {
        // A Refusal is no std::exception, so it passes through save's failure handling and arrives
        // here after the rollback, with its own message as the only one shown.
        ui::MsgBox(refusal.message, ui::OKOnly | ui::Exclamation);
        return;
    }
    if (!saved)
        return;
    // Must be tested before success is reported, since saved is also true when the period was
    // found already posted.
    if (posted) {
        ui::MsgBox(alreadyPostedMessage(start, end, *posted), ui::OKOnly | ui::Information);
        return;
    }
    m_postSuccess = true;
    ui::MsgBox(text("Charges successfully updated!"), ui::OKOnly | ui::Information);
    // Reads the list again so that the fees just posted leave the grid and cannot be sent a second
    // time from it.
    refreshList(kind);
}

// ---- the main tab ------------------------------------------------------------------------------

QDate frmPerDoctorPerOR::date(int index) const
{
    return dtpReportDate[index]->date();
}

// Out-patient is the fallback: it is returned whenever none of the other three buttons is checked.
PatientType frmPerDoctorPerOR::patient() const
{
    if (optInPatient->isChecked())
        return PatientType::In;
    if (optCash->isChecked())
        return PatientType::Cash;
    if (optAR->isChecked())
        return PatientType::AR;
    return PatientType::Out;
}

// Posting and unposting both take their values from here, so the same choices on the window lead
// both to the same period, code and document number.
FinalPosting frmPerDoctorPerOR::finalPosting() const
{
    FinalPosting posting;
    posting.start = date(0);
    posting.end = date(1);
    posting.patient = patient();
    // The box can be disabled and still ticked. That does no harm to cash and AR, whose codes
    // postingCode settles before it considers the box.
    posting.checkTransaction = chkCheck->isChecked();
    posting.doctor = txtDoctorID->text().trimmed();
    posting.copy = copyOption(optLocal->isChecked(), optBank->isChecked());
    return posting;
}

// Takes the main tab as it stands for its reports; cmdUpdate_Click uses the same values to form
// the document number. The doctor code is passed untrimmed, unlike in finalPosting.
ViewValues frmPerDoctorPerOR::viewValues() const
{
    ViewValues v;
    v.reportType = m_reportType;
    v.start = date(0);
    v.end = date(1);
    v.doctor = txtDoctorID->text();
    v.perDoctor = optPerDoctor->isChecked();
    v.patient = patient();
    v.copy = copyOption(optLocal->isChecked(), optBank->isChecked());
    // Grouping by day is tested first, then by withholding tax; with neither checked there is no
    // grouping. The type below falls back to cash in the same way.
    v.group = optGroupDate->isChecked() ? Group::Day : optGroupWTax->isChecked() ? Group::WTax : Group::None;
    v.detailed = optDetailed->isChecked();
    v.type = optCheck->isChecked() ? TransType::Check : optCard->isChecked() ? TransType::Card : TransType::Cash;
    return v;
}

// Collects the choices of the card or check tab from that tab's own controls, except the report
// type, which the whole window shares, and the doctor code, which stands on the main tab.
ListViewValues frmPerDoctorPerOR::listValues(ListKind kind) const
{
    const bool card = kind == ListKind::Card;
    ListViewValues v;
    v.reportType = m_reportType;
    v.start = date(card ? 2 : 4);
    v.end = date(card ? 3 : 5);
    v.doctor = txtDoctorID->text();
    v.copy = card ? copyOption(optCardLocal->isChecked(), optCardBank->isChecked())
                  : copyOption(optLocalCheck->isChecked(), optBankCheck->isChecked());
    v.outPatient = card ? OptOutPatientCard->isChecked() : optOutPatientCheck->isChecked();
    const bool byDay = card ? optCardDate->isChecked() : optCheckDate->isChecked();
    const bool byTax = card ? optCardWTax->isChecked() : optCheckWTax->isChecked();
    v.group = byDay ? Group::Day : byTax ? Group::WTax : Group::None;
    return v;
}

// Types 3, 4 and 7 are handled apart from the report table. Type 7 is no view at all: it unposts
// the period and so changes the database from the view button.
void frmPerDoctorPerOR::cmdView_Click()
{
    switch (m_reportType) {
    case 3:
        ExportDiskette();
        return;
    case 4:
        ExportSupportingCopy();
        return;
    case 7:
        unpost();
        return;
    default:
        break;
    }
    if (const auto request = viewTable().request(QString::number(m_reportType), ModORVA::gClientName, viewValues()))
        reportkit::run(*request);
}

void frmPerDoctorPerOR::cmdPost_Click()
{
    const FinalPosting posting = finalPosting();
    db::Connection connection = ModORVA::LoginConnection();
    const QString user = ModORVA::CurrentEmployeeCode();
    std::optional<PostedBy> posted;
    m_postSuccess = false;
    // The check and the posting are one transaction, so two workstations cannot both post the period.
    bool saved = false;
    try {
        saved = save(
            connection,
            [&] {
                // Looks for the period under the same code and letter the posting will use.
                // In-patients with the check box ticked are looked up as "CH" and "I", so a period
                // posted as "CC" does not block them.
                posted = postedBy(connection, posting.start, posting.end, user,
                                  postingCode(posting.patient, posting.checkTransaction),
                                  patientLetter(posting.patient));
                // Throws a Refusal when the period held no fee to post; save then rolls back and
                // the handler below shows the reason.
                if (!posted)
                    PostFinalTransaction(connection, posting, user);
            },
            failure(kPostFailedMessage));
    } catch (const Refusal& refusal) {
        ui::MsgBox(refusal.message, ui::OKOnly | ui::Information);
        return;
    }
    if (!saved)
        return;
    if (posted) {
        ui::MsgBox(alreadyPostedMessage(posting.start, posting.end, *posted), ui::OKOnly | ui::Information);
        return;
    }
    m_postSuccess = true;
    ui::MsgBox(text("Disbursement successfully posted!"), ui::OKOnly | ui::Information);
}

void frmPerDoctorPerOR::unpost()
{
    const FinalPosting posting = finalPosting();
    db::Connection connection = ModORVA::LoginConnection();
    const QString user = ModORVA::CurrentEmployeeCode();
    // The result of save is kept as the window's posting result; on failure save has shown the
    // message passed here, so only success is reported below.
    m_postSuccess = save(
        connection, [&] { UnpostDisbursement(connection, posting, user); },
        failure("An error occurred while unposting the transactions!"));
    if (m_postSuccess)
        ui::MsgBox(text("Transaction successfully unposted!"), ui::OKOnly | ui::Information);
}

void frmPerDoctorPerOR::cmdUpdate_Click()
{
    const ViewValues v = viewValues();
    // The number is built from the period's end and the accounting choices, not from the check
    // box. In-patients, card and an end of 31 March 2024 give "I240331CD"; out-patients with the
    // same end give "O240331CC" whatever the type.
    const QString docNumber = documentNumber(v.patient, v.type, v.end);
    db::Connection connection = ModORVA::LoginConnection();
    // Separate from saved, because a transaction can succeed without finding a header of that
    // number. Only when both are true was a date written.
    bool changed = false;
    m_postSuccess = false;
    const bool saved = save(
        connection,
        [&] { changed = UpdateRemittanceDate(connection, docNumber, date(6), ModORVA::CurrentEmployeeCode()); },
        failure(kPostFailedMessage));
    if (!saved)
        return;
    if (!changed) {
        ui::MsgBox(text("No disbursement was posted as ") + docNumber + text("; nothing was updated."),
                   ui::OKOnly | ui::Critical);
        return;
    }
    m_postSuccess = true;
    ui::MsgBox(text("Remittance Date successfully updated!"), ui::OKOnly | ui::Information);
}

// Types 3 and 4 make the bank file or its supporting copy, then offer a spreadsheet of the same
// report and show it. The helpers leave the report loaded even when the user declines the text
// export, so it is still shown.
void frmPerDoctorPerOR::viewCard()
{
    if (m_reportType == 3 || m_reportType == 4) {
        if (m_reportType == 3)
            ExportDiskette_List(BankTab::Card);
        else
            ExportSupportingCopy_List(BankTab::Card);
        if (!ModORVA::gReport)
            return;
        // The spreadsheet export of the report just made, named after it.
        report::Request loaded;
        // The request carries just the file name and export rule of the report already loaded; it
        // is used for the offer and is not run.
        loaded.file = ModORVA::gReport->FileName();
        loaded.exportRule = report::ExportRule::AskReport;
        loaded.exportSites = QStringList{text("ZIQ")};
        reportkit::offerExport(loaded);
        showReport();
        return;
    }
    if (const auto request = cardTable().request(QString::number(m_reportType), ModORVA::gClientName,
                                                 listValues(ListKind::Card)))
        reportkit::run(*request);
}

// Works as viewCard does with the check tab's values, but shows the bank report without offering a
// spreadsheet first.
void frmPerDoctorPerOR::viewCheck()
{
    if (m_reportType == 3 || m_reportType == 4) {
        if (m_reportType == 3)
            ExportDiskette_List(BankTab::Check);
        else
            ExportSupportingCopy_List(BankTab::Check);
        if (ModORVA::gReport)
            showReport();
        return;
    }
    if (const auto request = checkTable().request(QString::number(m_reportType), ModORVA::gClientName,
                                                  listValues(ListKind::Check)))
        reportkit::run(*request);
}

// ---- the bank copies ---------------------------------------------------------------------------

void frmPerDoctorPerOR::ExportDiskette()
{
    const Diskette source = diskette(BankTab::Main, patient());
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        // The procedure prepares the lines that the report lays out, so it must finish before the
        // report is loaded. The block ends the hourglass and the connection before the user is
        // asked anything.
        connection.Call(source.procedure, {dateText(date(0)), dateText(date(1))});
        ModORVA::LoadReport(reportkit::reportFile(source.report), {});
    }
    const QString path = bankFilePath();
    if (askExport()) {
        if (!bankFolderPresent(path)) {
            ui::MsgBox(text("Please insert Diskette."), ui::OKOnly | ui::Information, text("MESSAGE"));
            // Drops the loaded report, so on this path nothing is exported or shown.
            ModORVA::gReport.reset();
            return;
        }
        // An earlier bank file is removed first, so its records cannot be taken for this period's.
        QFile::remove(path);
        exportText(path);
        bankFileWritten(path);
    }
    // Reached after a declined export and after a refused bank file too, so the user can still
    // look at the lines.
    showReport();
}

void frmPerDoctorPerOR::ExportDiskette_List(BankTab tab)
{
    const bool card = tab == BankTab::Card;
    // The card and check tabs have diskettes of their own, so the patient type is passed only to
    // fill the parameter.
    const Diskette source = diskette(tab, PatientType::In);
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        connection.Call(source.procedure, {dateText(date(card ? 2 : 4)), dateText(date(card ? 3 : 5))});
        ModORVA::LoadReport(reportkit::reportFile(source.report), {});
    }
    const QString path = bankFilePath();
    // Every return here leaves the report loaded; showing it is up to viewCard or viewCheck.
    if (!askExport())
        return;
    if (!bankFolderPresent(path)) {
        ui::MsgBox(text("Please insert Diskette."), ui::OKOnly | ui::Information, text("MESSAGE"));
        return;
    }
    // The bank gets the same fixed records from every tab.
    exportText(path);
    bankFileWritten(path);
}

void frmPerDoctorPerOR::ExportSupportingCopy()
{
    reportkit::run(supportingCopy(BankTab::Main, date(0), date(1), patient()));
}

// Loads the tab's supporting copy and, if wanted, writes it as text under the name ExportFileName
// gives. It is not made of bank records, so it skips the rewriting in bankFileWritten and is
// reported as exported at once.
void frmPerDoctorPerOR::ExportSupportingCopy_List(BankTab tab)
{
    const bool card = tab == BankTab::Card;
    const report::Request request = supportingCopy(tab, date(card ? 2 : 4), date(card ? 3 : 5), PatientType::In);
    {
        ui::HourGlass hourglass;
        ModORVA::LoadReport(reportkit::reportFile(request.file), request.params);
    }
    const QString path = ModORVA::ExportFileName(reportkit::reportFile(request.file), report::kFormatText);
    if (!askExport())
        return;
    exportText(path);
    exportedMessage(path);
}
