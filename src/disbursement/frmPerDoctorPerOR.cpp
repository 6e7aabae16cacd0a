#include "disbursement/frmPerDoctorPerOR.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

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

using namespace disbursement;

namespace {

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kCaption = QStringLiteral("P. S. Disbursements");

QRadioButton* option(QWidget* parent, const char* name, const char* caption, QLayout* layout)
{
    auto* button = new QRadioButton(text(caption), parent);
    button->setObjectName(text(name));
    layout->addWidget(button);
    return button;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QLayout* layout)
{
    auto* b = new QPushButton(text(caption), parent);
    b->setObjectName(text(name));
    layout->addWidget(b);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, bool vertical = false)
{
    auto* box = new QGroupBox(text(caption), parent);
    box->setObjectName(text(name));
    if (vertical)
        new QVBoxLayout(box);
    else
        new QHBoxLayout(box);
    return box;
}

QLabel* label(QWidget* parent, const char* caption, QLayout* layout, const char* name = nullptr)
{
    auto* l = new QLabel(text(caption), parent);
    if (name)
        l->setObjectName(text(name));
    layout->addWidget(l);
    return l;
}

QLabel* reminder(QWidget* parent, const char* caption)
{
    auto* l = new QLabel(text(caption), parent);
    l->setWordWrap(true);
    return l;
}

// The period row of a tab: "Report Date:" start "to" end.
QHBoxLayout* periodRow(QWidget* parent, QDateEdit* pickers[], int first, const char* toName = nullptr)
{
    auto* row = new QHBoxLayout;
    label(parent, "Report Date:", row);
    for (int i = first; i < first + 2; ++i) {
        pickers[i] = new QDateEdit(parent);
        pickers[i]->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        pickers[i]->setCalendarPopup(true);
        pickers[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row->addWidget(pickers[i]);
        if (i == first)
            label(parent, "to", row, toName);
    }
    row->addStretch();
    return row;
}

// A failed posting: its message alone, the error icon, the program's title.
ui::SaveFailure failure(const char* message)
{
    return {.text = text(message), .title = QString(), .style = ui::OKOnly | ui::Critical, .hourglass = true};
}

QList<ListRow> listRows(const ctlGrid* grid)
{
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
    ModORVA::gReport->ExportOptions().setUseReportNumberFormat(true);
    ModORVA::ExportReport(path, report::kFormatText);
}

// The exported diskette made into the bank's records: refused whole with its reason, or written
// and said so, the doctors whose names lost a letter named first.
void bankFileWritten(const QString& path)
{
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
{
    setObjectName(QStringLiteral("frmPerDoctorPerOR"));
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    SSTab1->addTab(tab0, text("DETAILED"));
    SSTab1->addTab(tab1, text("Card"));
    SSTab1->addTab(tab2, text("Check"));
    buildMainTab(tab0);
    buildCardTab(tab1);
    buildCheckTab(tab2);

    // The tax criterion: never shown, always "With Tax".
    QGroupBox* fraCriteria = frame(this, "fraCriteria", "Report Criteria");
    option(fraCriteria, "optOptions_0", "With Tax", fraCriteria->layout())->setChecked(true);
    option(fraCriteria, "optOptions_1", "Without Tax", fraCriteria->layout());
    fraCriteria->setEnabled(false);
    fraCriteria->setVisible(false);
    outer->addWidget(fraCriteria);

    applySetup(this, QStringLiteral("frmPerDoctorPerOR"),
               {.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                .enterAsTab = false,
                .escapeCloses = false});
    for (QDateEdit* picker : dtpReportDate)
        ui::installEnterAsTab(picker);
    txtDoctorID->installEventFilter(this);

    // The interlocks of the main tab's patient type and doctor choice.
    const auto noCheck = [this](bool on) {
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
        if (!on || m_reportType != 6)
            return;
        chkCheck->setEnabled(true);
        fraTransType->setVisible(true);
    });
    on(optAllDoctors, &QRadioButton::toggled, [this](bool on) {
        if (!on)
            return;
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

void frmPerDoctorPerOR::buildMainTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(periodRow(tab, dtpReportDate, 0, "Label2"));

    auto* middle = new QHBoxLayout;
    QGroupBox* patients = frame(tab, "fraPatientType", "", true);
    optInPatient = option(patients, "optInPatient", "In - Patient", patients->layout());
    optOutPatient = option(patients, "optOutPatient", "Out - Patient", patients->layout());
    optCash = option(patients, "optCash", "Cash Patient", patients->layout());
    optAR = option(patients, "optAR", "AR Patient", patients->layout());
    optInPatient->setChecked(true);
    middle->addWidget(patients);

    Frame3 = frame(tab, "Frame3", "Report Options", true);
    auto* doctorRow = new QHBoxLayout;
    txtDoctorID = new QLineEdit(Frame3);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(90);
    txtDoctorName = new QLineEdit(Frame3);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    txtDoctorName->setReadOnly(true);
    txtDoctorName->setMinimumWidth(260);
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(txtDoctorName);
    static_cast<QVBoxLayout*>(Frame3->layout())->addLayout(doctorRow);
    auto* doctorChoice = new QWidget(Frame3);
    auto* choiceRow = new QHBoxLayout(doctorChoice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    optAllDoctors = option(doctorChoice, "optReportOption_2", "All Doctors", choiceRow);
    optPerDoctor = option(doctorChoice, "optReportOption_3", "Per Doctor", choiceRow);
    optAllDoctors->setChecked(true);
    Frame3->layout()->addWidget(doctorChoice);
    QGroupBox* copies = frame(Frame3, "Frame4", "");
    optLocal = option(copies, "optLocal", "LOCAL COPY", copies->layout());
    optBank = option(copies, "optBank", "BANK COPY", copies->layout());
    optAll = option(copies, "optAll", "ALL", copies->layout());
    optAll->setChecked(true);
    Frame3->layout()->addWidget(copies);
    middle->addWidget(Frame3);
    layout->addLayout(middle);

    auto* options = new QHBoxLayout;
    fraGroupType = frame(tab, "fraGroupType", "Group Type");
    optCashNone = option(fraGroupType, "optCashNone", "None", fraGroupType->layout());
    optGroupWTax = option(fraGroupType, "optGroupWTax", "by WTax", fraGroupType->layout());
    optGroupDate = option(fraGroupType, "optGroupDate", "by Day", fraGroupType->layout());
    optCashNone->setChecked(true);
    fraReportType = frame(tab, "fraReportType", "Report Type");
    optDetailed = option(fraReportType, "optDetailed", "Detailed", fraReportType->layout());
    optSummary = option(fraReportType, "optSummary", "Summary", fraReportType->layout());
    optSummary->setChecked(true);
    fraTransType = frame(tab, "fraTransType", "Transaction Type");
    optCC = option(fraTransType, "optCC", "Cash", fraTransType->layout());
    optCheck = option(fraTransType, "optCheck", "Check", fraTransType->layout());
    optCard = option(fraTransType, "optCard", "Card", fraTransType->layout());
    optCC->setChecked(true);
    for (QGroupBox* box : {fraGroupType, fraReportType, fraTransType}) {
        options->addWidget(box);
        box->setVisible(false);
    }
    options->addStretch();
    layout->addLayout(options);

    chkCheck = new QCheckBox(text("Check Transaction"), tab);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    chkCheck->setVisible(false);
    layout->addWidget(chkCheck);

    Frame10 = frame(tab, "Frame10", "");
    label(Frame10, "Remittance Date", Frame10->layout());
    dtpReportDate[6] = new QDateEdit(Frame10);
    dtpReportDate[6]->setObjectName(QStringLiteral("dtpReportDate_6"));
    dtpReportDate[6]->setCalendarPopup(true);
    dtpReportDate[6]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    Frame10->layout()->addWidget(dtpReportDate[6]);
    cmdUpdate = button(Frame10, "cmdUpdate", "&Update", Frame10->layout());
    Frame10->setVisible(false);
    layout->addWidget(Frame10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = button(tab, "cmdView", "&View Report", buttons);
    cmdPost = button(tab, "cmdPost", "&Post Final Report", buttons);
    cmdCancel = button(tab, "cmdCancel", "&Cancel", buttons);
    layout->addLayout(buttons);
    layout->addWidget(reminder(tab, "Reminder: Be sure to post the final doctor's disbursement for accounting  "
                                    "                            purposes."));
    layout->addStretch();
}

namespace {

// The names of a card or check tab's controls.
struct ListTabNames {
    const char *patients, *in, *out, *copies, *local, *bank, *all, *group, *none, *day, *wtax, *grid, *generate,
        *exclude, *post, *postCaption, *view;
};

struct ListTab {
    QRadioButton *in, *out, *local, *bank, *all, *none, *day, *wtax;
    QGroupBox *copies, *group;
    ctlGrid* grid;
    QPushButton *generate, *exclude, *post, *view;
};

// A list tab: its period, in- or out-patients (out-patients never enabled), copy option, group
// (hidden), the list and its buttons.
ListTab buildListTab(QWidget* tab, QDateEdit* pickers[], int first, const ListTabNames& n)
{
    ListTab t{};
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(periodRow(tab, pickers, first));
    auto* choices = new QHBoxLayout;
    QGroupBox* patients = frame(tab, n.patients, "");
    t.in = option(patients, n.in, "In - Patient", patients->layout());
    t.out = option(patients, n.out, "Out - Patient", patients->layout());
    t.in->setChecked(true);
    t.out->setEnabled(false);
    t.copies = frame(tab, n.copies, "");
    t.local = option(t.copies, n.local, "LOCAL COPY", t.copies->layout());
    t.bank = option(t.copies, n.bank, "BANK COPY", t.copies->layout());
    t.all = option(t.copies, n.all, "ALL", t.copies->layout());
    t.all->setChecked(true);
    t.group = frame(tab, n.group, "Group Type");
    t.none = option(t.group, n.none, "None", t.group->layout());
    t.day = option(t.group, n.day, "by Day", t.group->layout());
    t.wtax = option(t.group, n.wtax, "by WTax", t.group->layout());
    t.none->setChecked(true);
    t.group->setVisible(false);
    choices->addWidget(patients);
    choices->addWidget(t.copies);
    choices->addWidget(t.group);
    choices->addStretch();
    layout->addLayout(choices);
    t.grid = new ctlGrid(tab);
    t.grid->setObjectName(text(n.grid));
    t.grid->setMinimumSize(900, 260);
    layout->addWidget(t.grid);
    auto* buttons = new QHBoxLayout;
    t.generate = button(tab, n.generate, "Generate", buttons);
    t.exclude = button(tab, n.exclude, "&Exclude Row", buttons);
    t.post = button(tab, n.post, n.postCaption, buttons);
    buttons->addStretch();
    t.view = button(tab, n.view, "&View Posted Transaction", buttons);
    layout->addLayout(buttons);
    return t;
}

}  // namespace

void frmPerDoctorPerOR::buildCardTab(QWidget* tab)
{
    const ListTab t = buildListTab(tab, dtpReportDate, 2,
                                   {"fraCardPatient", "optInPatientCard", "OptOutPatientCard", "Frame6", "optCardLocal",
                                    "optCardBank", "optCardAll", "fraCard", "optCardNone", "optCardDate", "optCardWTax",
                                    "ctlCard", "cmdGenerate", "cmdOption3", "cmdCardPost", "&Post Card Transaction",
                                    "cmdViewCard"});
    optInPatientCard = t.in;
    OptOutPatientCard = t.out;
    optCardLocal = t.local;
    optCardBank = t.bank;
    optCardAll = t.all;
    fraCard = t.group;
    optCardNone = t.none;
    optCardDate = t.day;
    optCardWTax = t.wtax;
    ctlCard = t.grid;
    cmdGenerate = t.generate;
    cmdOption3 = t.exclude;
    cmdCardPost = t.post;
    cmdViewCard = t.view;
    tab->layout()->addWidget(reminder(tab, "Reminder: Be sure to post the final doctor's fee for accounting purposes. "
                                           "Both Local and Bank Copy will be automatically saved upon posting the card "
                                           "transactions."));
}

void frmPerDoctorPerOR::buildCheckTab(QWidget* tab)
{
    const ListTab t = buildListTab(tab, dtpReportDate, 4,
                                   {"fraCheckPatient", "optInPatientCheck", "optOutPatientCheck", "Frame5",
                                    "optLocalCheck", "optBankCheck", "optAllCheck", "fraCheck", "optCheckNone",
                                    "optCheckDate", "optCheckWTax", "ctlCheck", "cmdGenerateCheck", "cmdExcude",
                                    "cmdPostCheck", "&Post Check Transaction", "cmdCheckView"});
    optInPatientCheck = t.in;
    optOutPatientCheck = t.out;
    Frame5 = t.copies;
    optLocalCheck = t.local;
    optBankCheck = t.bank;
    optAllCheck = t.all;
    fraCheck = t.group;
    optCheckNone = t.none;
    optCheckDate = t.day;
    optCheckWTax = t.wtax;
    ctlCheck = t.grid;
    cmdGenerateCheck = t.generate;
    cmdExcude = t.exclude;
    cmdPostCheck = t.post;
    cmdCheckView = t.view;
}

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
    if (ModORVA::gCodeSearch
        && ModORVA::gCodeSearch->SearchListing(txtDoctorID->text(), Pelvarn::clsCodeSearch::kDoctor)) {
        const auto& doctor = ModORVA::gCodeSearch->DoctorRecord();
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
    for (ctlGrid* grid : {ctlCheck, ctlCard}) {
        grid->setRows(2);
        grid->setRow(1);
        for (int col = 1; col < grid->Cols(); ++col)
            grid->SetText(1, col, QString());
    }
}

void frmPerDoctorPerOR::initGrid(ctlGrid* grid, ListKind kind)
{
    grid->setCols(15);
    const QStringList headers = listHeaders(kind);
    for (int col = 0; col < 15; ++col) {
        grid->SetColWidth(col, kListWidths[col]);
        if (col > 0)
            grid->SetText(0, col, headers.at(col));
    }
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
    if (rows.isEmpty()) {
        grid->setRow(1);
        return;
    }
    grid->setRows(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows.at(row).size(); ++col)
            grid->SetText(row + 1, col + 1, rows.at(row).at(col));
}

void frmPerDoctorPerOR::excludeRow(ctlGrid* grid)
{
    const int row = grid->Row();
    if (row <= 0)
        return;
    if (ui::MsgBox(text("Do you really wish to delete row?"), ui::YesNo | ui::Question, text("Warning!")) == ui::Yes)
        grid->RemoveRow(row);
}

void frmPerDoctorPerOR::postList(ListKind kind)
{
    m_postSuccess = false;
    const bool card = kind == ListKind::Card;
    const QDate start = date(card ? 2 : 4);
    const QDate end = date(card ? 3 : 5);
    const QString letter = card || !optOutPatient->isChecked() ? text("I") : text("O");
    const bool outList = card ? OptOutPatientCard->isChecked() : optOutPatientCheck->isChecked();
    const QList<ListRow> listed = listRows(card ? ctlCard : ctlCheck);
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
                posted = postedBy(connection, start, end, user, card ? text("CD") : text("CH"), letter);
                if (!posted)
                    disbursement::postList(connection, kind, listed, start, end, user,
                                           outList ? text("O") : text("I"), letter);
            },
            failure(kPostFailedMessage));
    } catch (const Refusal& refusal) {
        ui::MsgBox(refusal.message, ui::OKOnly | ui::Exclamation);
        return;
    }
    if (!saved)
        return;
    if (posted) {
        ui::MsgBox(alreadyPostedMessage(start, end, *posted), ui::OKOnly | ui::Information);
        return;
    }
    m_postSuccess = true;
    ui::MsgBox(text("Charges successfully updated!"), ui::OKOnly | ui::Information);
    refreshList(kind);
}

// ---- the main tab ------------------------------------------------------------------------------

QDate frmPerDoctorPerOR::date(int index) const
{
    return dtpReportDate[index]->date();
}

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

FinalPosting frmPerDoctorPerOR::finalPosting() const
{
    FinalPosting posting;
    posting.start = date(0);
    posting.end = date(1);
    posting.patient = patient();
    posting.checkTransaction = chkCheck->isChecked();
    posting.doctor = txtDoctorID->text().trimmed();
    posting.copy = copyOption(optLocal->isChecked(), optBank->isChecked());
    return posting;
}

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
    v.group = optGroupDate->isChecked() ? Group::Day : optGroupWTax->isChecked() ? Group::WTax : Group::None;
    v.detailed = optDetailed->isChecked();
    v.type = optCheck->isChecked() ? TransType::Check : optCard->isChecked() ? TransType::Card : TransType::Cash;
    return v;
}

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
                posted = postedBy(connection, posting.start, posting.end, user,
                                  postingCode(posting.patient, posting.checkTransaction),
                                  patientLetter(posting.patient));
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
    m_postSuccess = save(
        connection, [&] { UnpostDisbursement(connection, posting, user); },
        failure("An error occurred while unposting the transactions!"));
    if (m_postSuccess)
        ui::MsgBox(text("Transaction successfully unposted!"), ui::OKOnly | ui::Information);
}

void frmPerDoctorPerOR::cmdUpdate_Click()
{
    const ViewValues v = viewValues();
    const QString docNumber = documentNumber(v.patient, v.type, v.end);
    db::Connection connection = ModORVA::LoginConnection();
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
        connection.Call(source.procedure, {dateText(date(0)), dateText(date(1))});
        ModORVA::LoadReport(reportkit::reportFile(source.report), {});
    }
    const QString path = bankFilePath();
    if (askExport()) {
        if (!bankFolderPresent(path)) {
            ui::MsgBox(text("Please insert Diskette."), ui::OKOnly | ui::Information, text("MESSAGE"));
            ModORVA::gReport.reset();
            return;
        }
        QFile::remove(path);
        exportText(path);
        bankFileWritten(path);
    }
    showReport();
}

void frmPerDoctorPerOR::ExportDiskette_List(BankTab tab)
{
    const bool card = tab == BankTab::Card;
    const Diskette source = diskette(tab, PatientType::In);
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        connection.Call(source.procedure, {dateText(date(card ? 2 : 4)), dateText(date(card ? 3 : 5))});
        ModORVA::LoadReport(reportkit::reportFile(source.report), {});
    }
    const QString path = bankFilePath();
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
