#include "sitereports/frmCommission.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "platform/ui/hourglass.h"
#include "sitereports/optionwidgets.h"
#include "sitereports/sitereports.h"
#include "startup/globals.h"

using sitereports::notify;

namespace {

const char* const kSteps[6] = {
    "1. Specify commission revenue center and date range.",
    "2. Selecting transactions with commission.",
    "3. Loading patients' balances.",
    "4. Tagging transactions with commission.",
    "5. Updating Commission Database.",
    "6. View Commission Report.",
};

QComboBox* centres(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems({QStringLiteral("X-Ray (XR)"), QStringLiteral("Ultrasound (US)"), QStringLiteral("CT-Scan (CT)")});
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(160);
    return label;
}

}  // namespace

frmCommission::frmCommission(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Doctors' Commission"));
    auto* outer = new QVBoxLayout(this);
    modes = new QTabWidget(this);
    modes->setObjectName(QStringLiteral("modes"));
    outer->addWidget(modes);

    // New
    auto* pic1 = new QWidget(modes);
    pic1->setObjectName(QStringLiteral("pic1"));
    auto* newLayout = new QGridLayout(pic1);
    lbl69 = new QLabel(QStringLiteral("Password"), pic1);
    lbl69->setObjectName(QStringLiteral("lbl69"));
    txtPassword = new QLineEdit(pic1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblNoPassPhrase = new QLabel(QString::fromLatin1(sitereports::CommissionGate::kNoPassPhraseMessage), pic1);
    lblNoPassPhrase->setObjectName(QStringLiteral("lblNoPassPhrase"));
    lblNoPassPhrase->setWordWrap(true);
    Combo1 = centres(pic1, "Combo1");
    DTPicker1 = sitereports::datePicker(pic1, "DTPicker1");
    DTPicker2 = sitereports::datePicker(pic1, "DTPicker2");
    cmdNext = button(pic1, "cmdNext", "&Process");
    cmdExit = button(pic1, "cmdExit", "&Exit");
    cmdExams = button(pic1, "cmdExams", "Exams W/O Commission");
    newLayout->addWidget(lbl69, 0, 0);
    newLayout->addWidget(txtPassword, 0, 1);
    newLayout->addWidget(lblNoPassPhrase, 1, 0, 1, 4);
    newLayout->addWidget(new QLabel(QStringLiteral("Revn. Ctr."), pic1), 2, 0);
    newLayout->addWidget(Combo1, 2, 1);
    newLayout->addWidget(new QLabel(QStringLiteral("From"), pic1), 3, 0);
    newLayout->addWidget(DTPicker1, 3, 1);
    newLayout->addWidget(new QLabel(QStringLiteral("to"), pic1), 3, 2);
    newLayout->addWidget(DTPicker2, 3, 3);
    newLayout->addWidget(new QLabel(QStringLiteral("Steps:"), pic1), 4, 0);
    for (int i = 0; i < 6; ++i) {
        chk[i] = new QCheckBox(QString::fromLatin1(kSteps[i]), pic1);
        chk[i]->setObjectName(QStringLiteral("chk%1").arg(i + 1));
        chk[i]->setEnabled(false);
        newLayout->addWidget(chk[i], 5 + i, 0, 1, 4);
    }
    grid1 = new QTableView(pic1);
    grid1->setObjectName(QStringLiteral("grid1"));
    m_rows = new RecordsetModel(grid1);
    grid1->setModel(m_rows);
    newLayout->addWidget(grid1, 11, 0, 1, 4);
    pb1 = new QProgressBar(pic1);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setVisible(false);
    newLayout->addWidget(pb1, 12, 0, 1, 4);
    auto* newButtons = new QHBoxLayout;
    newButtons->addWidget(cmdExams);
    newButtons->addStretch();
    newButtons->addWidget(cmdNext);
    newButtons->addWidget(cmdExit);
    newLayout->addLayout(newButtons, 13, 0, 1, 4);
    modes->addTab(pic1, QStringLiteral("   New"));

    // Reprint
    auto* pic2 = new QWidget(modes);
    pic2->setObjectName(QStringLiteral("pic2"));
    auto* reprint = new QFormLayout(pic2);
    txtControlNum = new QLineEdit(pic2);
    txtControlNum->setObjectName(QStringLiteral("txtControlNum"));
    txtControlNum->setMaxLength(10);
    txtControlNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), txtControlNum));
    cmdPrint = button(pic2, "cmdPrint", "&Find");
    cmdCancel = button(pic2, "cmdCancel", "&Cancel");
    lblIssueDate = valueLabel(pic2, "lblIssueDate");
    lblIssueTime = valueLabel(pic2, "lblIssueTime");
    lblDateRange = valueLabel(pic2, "lblDateRange");
    lblDepartment = valueLabel(pic2, "lblDepartment");
    reprint->addRow(QStringLiteral("Control No."), txtControlNum);
    reprint->addRow(QStringLiteral("Issue Date"), lblIssueDate);
    reprint->addRow(QStringLiteral("Issue Time"), lblIssueTime);
    reprint->addRow(QStringLiteral("Date Range"), lblDateRange);
    reprint->addRow(QStringLiteral("Department"), lblDepartment);
    auto* reprintButtons = new QHBoxLayout;
    reprintButtons->addStretch();
    reprintButtons->addWidget(cmdPrint);
    reprintButtons->addWidget(cmdCancel);
    reprint->addRow(reprintButtons);
    modes->addTab(pic2, QStringLiteral("   Reprint"));

    // Unpaid
    auto* pic3 = new QWidget(modes);
    pic3->setObjectName(QStringLiteral("pic3"));
    auto* unpaid = new QFormLayout(pic3);
    Combo2 = centres(pic3, "Combo2");
    DTPicker3 = sitereports::datePicker(pic3, "DTPicker3");
    DTPicker4 = sitereports::datePicker(pic3, "DTPicker4");
    cmdLook = button(pic3, "cmdLook", "&Find");
    cmdExit2 = button(pic3, "cmdExit2", "&Exit");
    unpaid->addRow(QStringLiteral("Revn. Ctr."), Combo2);
    unpaid->addRow(QStringLiteral("From"), DTPicker3);
    unpaid->addRow(QStringLiteral("to"), DTPicker4);
    auto* unpaidButtons = new QHBoxLayout;
    unpaidButtons->addStretch();
    unpaidButtons->addWidget(cmdLook);
    unpaidButtons->addWidget(cmdExit2);
    unpaid->addRow(unpaidButtons);
    modes->addTab(pic3, QStringLiteral("   Unpaid"));

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(100);
    tmr1->setSingleShot(true);

    applySetup(this, QStringLiteral("frmCommission"));
    on(txtPassword, &QLineEdit::textChanged, [this] { txtPassword_Change(); });
    onClick(cmdNext, [this] { cmdNext_Click(); });
    on(tmr1, &QTimer::timeout, [this] { tmr1_Timer(); });
    onClick(cmdExams, [] { reportkit::run(sitereports::examsWithoutCommissionReport()); });
    onClick(cmdExit, [this] { close(); });
    onClick(cmdExit2, [this] { close(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    on(txtControlNum, &QLineEdit::returnPressed, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdLook, [this] {
        reportkit::run(
            sitereports::unpaidCommissionReport(Combo2->currentIndex(), DTPicker3->date(), DTPicker4->date()));
    });
    on(modes, &QTabWidget::currentChanged, [this] {
        if (modes->currentIndex() == 1)
            resetReprint();
    });
}

frmCommission::~frmCommission() = default;

void frmCommission::Form_Load()
{
    const auto [start, end] = sitereports::previousMonth();
    for (QDateEdit* picker : {DTPicker1, DTPicker3})
        picker->setDate(start);
    for (QDateEdit* picker : {DTPicker2, DTPicker4})
        picker->setDate(end);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    cmdNext->setEnabled(false);
    const bool set = sitereports::CommissionGate::kPassPhrase.isSet();
    lblNoPassPhrase->setVisible(!set);
    txtPassword->setEnabled(set);
}

bool frmCommission::running() const
{
    return chk[0]->isChecked();
}

void frmCommission::closeEvent(QCloseEvent* event)
{
    if (running()) {
        notify(QStringLiteral("A commission run is under way. Close the window when it is done."));
        event->ignore();
        return;
    }
    tmr1->stop();
    QWidget::closeEvent(event);
}

void frmCommission::txtPassword_Change()
{
    if (m_unlocked)
        return;
    if (sitereports::CommissionGate::matches(txtPassword->text())) {
        // Open for as long as the window is; the phrase is not kept in the box.
        m_unlocked = true;
        txtPassword->clear();
        txtPassword->setVisible(false);
        lbl69->setVisible(false);
        cmdNext->setEnabled(true);
    } else {
        cmdNext->setEnabled(false);
    }
}

void frmCommission::mark(int step, bool done)
{
    QCheckBox* box = chk[step - 1];
    box->setChecked(done);
    QFont font = box->font();
    font.setUnderline(done);
    box->setFont(font);
    box->setStyleSheet(done ? QStringLiteral("color: rgb(0, 0, 128)") : QString());
}

void frmCommission::reopen(int upTo)
{
    for (int step = 1; step <= upTo; ++step)
        mark(step, false);
    for (QWidget* input : std::initializer_list<QWidget*>{DTPicker1, DTPicker2, Combo1, cmdNext})
        input->setEnabled(true);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void frmCommission::cmdNext_Click()
{
    if (DTPicker2->date() < DTPicker1->date()) {
        notify(QStringLiteral("Ending date should be later than or equal to starting date."));
        return;
    }
    mark(1, true);
    for (QWidget* input : std::initializer_list<QWidget*>{DTPicker1, DTPicker2, Combo1, cmdNext})
        input->setEnabled(false);
    tmr1->start();
}

void frmCommission::tmr1_Timer()
{
    tmr1->stop();
    // An error of a step gives the run up where it stands: what steps 4 and 5 write is written
    // whole or not at all.
    const auto step = [this](void (frmCommission::*work)(), int upTo) {
        if (!ui::runGuarded([&] { (this->*work)(); }))
            reopen(upTo);
    };
    if (chk[5]->isChecked())
        return;
    if (chk[4]->isChecked())
        step(&frmCommission::printCommission, 5);
    else if (chk[2]->isChecked())
        step(&frmCommission::tagAndStore, 3);
    else if (chk[1]->isChecked())
        step(&frmCommission::loadFullyPaidAdmissions, 2);
    else if (chk[0]->isChecked())
        step(&frmCommission::selectCoveredTransactions, 1);
}

void frmCommission::selectCoveredTransactions()
{
    sitereports::CommissionRun run(ModORVA::LoginConnection());
    db::Recordset rows;
    {
        ui::HourGlass hourglass;
        rows = run.coveredTransactions(DTPicker1->date(), DTPicker2->date(), Combo1->currentIndex());
    }
    if (!rows.IsOpen() || rows.RecordCount() == 0) {
        notify(QStringLiteral("No more transaction to be given commission within the specified date range."));
        reopen(1);
        return;
    }
    m_rows->setRows(rows);
    mark(2, true);
    tmr1->start();
}

void frmCommission::loadFullyPaidAdmissions()
{
    QStringList admissions;
    for (int row = 0; row < m_rows->rowCount(); ++row)
        admissions << m_rows->index(row, 0).data().toString();
    pb1->setRange(0, int(admissions.size()));
    pb1->setValue(0);
    pb1->setVisible(admissions.size() > 1);
    int added = 0;
    {
        ui::HourGlass hourglass;
        added = sitereports::CommissionRun(ModORVA::LoginConnection()).loadFullyPaid(admissions, [this](int done) {
            pb1->setValue(done);
        });
    }
    pb1->setVisible(false);
    if (added == 0) {
        notify(QStringLiteral("No transaction with commission is fully paid."));
        reopen(2);
        return;
    }
    mark(3, true);
    tmr1->start();
}

void frmCommission::tagAndStore()
{
    std::optional<qint64> number;
    {
        ui::HourGlass hourglass;
        number = sitereports::CommissionRun(ModORVA::LoginConnection())
                     .tagAndStore(DTPicker1->date(), DTPicker2->date(), Combo1->currentIndex());
    }
    if (!number) {
        // Without a last number the run cannot be numbered: it stops, nothing tagged.
        notify(QString::fromLatin1(sitereports::kNoLastNumberMessage));
        reopen(3);
        return;
    }
    m_commissionNumber = *number;
    mark(4, true);
    mark(5, true);
    tmr1->start();
}

void frmCommission::printCommission()
{
    const QString number = sitereports::commissionText(m_commissionNumber);
    db::Connection connection = ModORVA::LoginConnection();
    const sitereports::CommissionHeader header = sitereports::loadCommissionHeader(connection, number);
    reportkit::run(sitereports::commissionReport(header, number));
    reopen(5);
}

void frmCommission::cmdPrint_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString number = txtControlNum->text().trimmed();
    const sitereports::CommissionHeader header = sitereports::loadCommissionHeader(connection, number);
    if (cmdPrint->text() == QLatin1String("&Reprint")) {
        reportkit::run(sitereports::commissionReport(header, number));
        return;
    }
    if (!header.found())
        notify(QStringLiteral("Control No. does not exist."));
    lblIssueDate->setText(header.issueDate);
    lblIssueTime->setText(header.issueTime);
    lblDateRange->setText(header.dateRange);
    lblDepartment->setText(header.department);
    if (!header.found()) {
        txtControlNum->setFocus(Qt::OtherFocusReason);
        return;
    }
    cmdPrint->setText(QStringLiteral("&Reprint"));
    txtControlNum->setEnabled(false);
}

void frmCommission::cmdCancel_Click()
{
    if (cmdPrint->text() != QLatin1String("&Reprint")) {
        modes->setCurrentIndex(0);
        return;
    }
    resetReprint();
}

void frmCommission::resetReprint()
{
    txtControlNum->setEnabled(true);
    txtControlNum->clear();
    cmdPrint->setText(QStringLiteral("&Find"));
    for (QLabel* label : {lblIssueDate, lblIssueTime, lblDateRange, lblDepartment})
        label->clear();
    txtControlNum->setFocus(Qt::OtherFocusReason);
}
