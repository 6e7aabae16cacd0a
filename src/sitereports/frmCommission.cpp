/*
 * Drives a commission run as a chain of timed steps, and finds and reprints earlier commissions.
 * Once the pass phrase is accepted, Next marks the first box and starts a single-shot timer; each
 * tick runs the step that follows the last marked box, and that step marks its own and starts the
 * timer again. The steps select the covered transactions, load the fully paid admissions, tag and
 * store them, and print. The boxes are therefore the record of how far the run has come. A step
 * that fails or finds nothing ends the run through reopen.
 */
#include "sitereports/frmCommission.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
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
#include "platform/ui/busyindicator.h"
#include "platform/ui/hourglass.h"
#include "sitereports/optionwidgets.h"
#include "platform/ui/keys.h"
#include "sitereports/sitereports.h"
#include "startup/globals.h"
#include "ui_frmCommission.h"

using sitereports::notify;

frmCommission::frmCommission(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmCommission>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmCommission"));
    modes = m_ui->modes;
    txtPassword = m_ui->txtPassword;
    lbl69 = m_ui->lbl69;
    lblNoPassPhrase = m_ui->lblNoPassPhrase;
    Combo1 = m_ui->Combo1;
    DTPicker1 = m_ui->DTPicker1;
    DTPicker2 = m_ui->DTPicker2;
    cmdNext = m_ui->cmdNext;
    cmdExit = m_ui->cmdExit;
    cmdExams = m_ui->cmdExams;
    grid1 = m_ui->grid1;
    pb1 = m_ui->pb1;
    txtControlNum = m_ui->txtControlNum;
    cmdPrint = m_ui->cmdPrint;
    cmdCancel = m_ui->cmdCancel;
    lblIssueDate = m_ui->lblIssueDate;
    lblIssueTime = m_ui->lblIssueTime;
    lblDateRange = m_ui->lblDateRange;
    lblDepartment = m_ui->lblDepartment;
    Combo2 = m_ui->Combo2;
    DTPicker3 = m_ui->DTPicker3;
    DTPicker4 = m_ui->DTPicker4;
    cmdLook = m_ui->cmdLook;
    cmdExit2 = m_ui->cmdExit2;
    chk[0] = m_ui->chk1;
    chk[1] = m_ui->chk2;
    chk[2] = m_ui->chk3;
    chk[3] = m_ui->chk4;
    chk[4] = m_ui->chk5;
    chk[5] = m_ui->chk6;
    // The message names the command-line option that sets the phrase, which it shares with the program.
    lblNoPassPhrase->setText(QString::fromLatin1(sitereports::CommissionGate::kNoPassPhraseMessage));
    // Up to ten digits, and an empty box passes too, so Enter still reaches cmdPrint_Click when
    // nothing is typed.
    txtControlNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), txtControlNum));
    m_rows = new RecordsetModel(grid1);
    grid1->setModel(m_rows);

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    // The short pause returns control to the event loop between steps, so a newly marked box can
    // be painted before the next step blocks the window.
    tmr1->setInterval(100);
    tmr1->setSingleShot(true);

    // The phrase is compared with its stored hash once it is entered (Enter, or leaving the box),
    // not at every key: the hash takes a noticeable moment to compute.
    on(txtPassword, &QLineEdit::textChanged, [this] {
        // Until the phrase is accepted, any edit takes Next away again until the new text has been
        // checked.
        if (!m_unlocked)
            cmdNext->setEnabled(false);
    });
    on(txtPassword, &QLineEdit::editingFinished, [this] { txtPassword_Change(); });
    ui::installEnterAsTab(txtPassword, ui::Enter::PressThenTab);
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
        // Each time the reprint tab is opened it starts afresh, without the number found before.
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
    // With no phrase set nothing could match, so the box is disabled and the label tells why; Next
    // then stays off.
    const bool set = sitereports::CommissionGate::kPassPhrase.isSet();
    lblNoPassPhrase->setVisible(!set);
    txtPassword->setEnabled(set);
}

bool frmCommission::running() const
{
    // Box 1 is marked when Next is accepted and cleared only by reopen, so it stands for the whole
    // run, the pauses between steps included.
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
    // Clearing and hiding the box below can emit its signals again. The flag is set before both,
    // so a repeated call returns here without computing the hash again.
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
    // Steps count from 1 and the array from 0: step 4 is chk[3].
    QCheckBox* box = chk[step - 1];
    box->setChecked(done);
    QFont font = box->font();
    font.setUnderline(done);
    box->setFont(font);
    box->setStyleSheet(done ? QStringLiteral("color: rgb(0, 0, 128)") : QString());
}

void frmCommission::reopen(int upTo)
{
    // upTo is the last box marked when the run ended. Clearing box 1 also makes running() false,
    // which lets the window close again.
    for (int step = 1; step <= upTo; ++step)
        mark(step, false);
    // Next is enabled without asking for the phrase again, because a run can only have begun after
    // it was accepted.
    for (QWidget* input : std::initializer_list<QWidget*>{DTPicker1, DTPicker2, Combo1, cmdNext})
        input->setEnabled(true);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void frmCommission::cmdNext_Click()
{
    // A period of a single day, with both dates equal, is accepted.
    if (DTPicker2->date() < DTPicker1->date()) {
        notify(QStringLiteral("Ending date should be later than or equal to starting date."));
        return;
    }
    mark(1, true);
    // The dates and the department are read again by a later step, so they are locked to keep the
    // whole run on the same choices.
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
    // The boxes are tested from the last back, since earlier ones stay marked: with 1, 2 and 3
    // marked, chk[2] is met first and tagAndStore runs. Box 4 needs no test, as it is marked
    // together with box 5.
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
    // The copying sign stays until the step is over, its message included.
    const ui::BusyIndicator busy(this);
    sitereports::CommissionRun run(ModORVA::LoginConnection());
    db::Recordset rows;
    {
        // The inner block ends the hourglass before a message can appear.
        ui::HourGlass hourglass;
        rows = run.coveredTransactions(DTPicker1->date(), DTPicker2->date(), Combo1->currentIndex());
    }
    // A recordset that is not open is treated as an empty one, and its count is not asked for.
    if (!rows.IsOpen() || rows.RecordCount() == 0) {
        notify(QStringLiteral("No more transaction to be given commission within the specified date range."));
        reopen(1);
        return;
    }
    // The grid also carries the result to the next step, which reads the admissions back from this
    // model.
    m_rows->setRows(rows);
    mark(2, true);
    tmr1->start();
}

void frmCommission::loadFullyPaidAdmissions()
{
    QStringList admissions;
    // Column 0 of the selected rows holds the admission; a number listed on two rows is passed on
    // twice.
    for (int row = 0; row < m_rows->rowCount(); ++row)
        admissions << m_rows->index(row, 0).data().toString();
    pb1->setRange(0, int(admissions.size()));
    pb1->setValue(0);
    // The bar is shown only for two or more admissions; a single one would have no progress to
    // show.
    pb1->setVisible(admissions.size() > 1);
    int added = 0;
    {
        ui::HourGlass hourglass;
        // The run is kept in the member because tagAndStore goes on with the same object after
        // this step has returned. A new run replaces the one left from before.
        m_run = std::make_unique<sitereports::CommissionRun>(ModORVA::LoginConnection());
        added = m_run->loadFullyPaid(admissions, [this](int done) { pb1->setValue(done); });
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
    // Declared outside the block so that it outlives the busy sign and the hourglass, which are
    // gone before the message below.
    std::optional<qint64> number;
    {
        const ui::BusyIndicator busy(this);
        ui::HourGlass hourglass;
        if (!m_run)
            m_run = std::make_unique<sitereports::CommissionRun>(ModORVA::LoginConnection());
        number = m_run->tagAndStore(DTPicker1->date(), DTPicker2->date(), Combo1->currentIndex());
    }
    if (!number) {
        // Without a last number the run cannot be numbered: it stops, nothing tagged.
        notify(QString::fromLatin1(sitereports::kNoLastNumberMessage));
        reopen(3);
        return;
    }
    // Kept for the print step, which runs on a later tick.
    m_commissionNumber = *number;
    // Tagging and storing are done by one call, so both boxes are marked at once and the next tick
    // goes straight to printing.
    mark(4, true);
    mark(5, true);
    tmr1->start();
}

void frmCommission::printCommission()
{
    const QString number = sitereports::commissionText(m_commissionNumber);
    db::Connection connection = ModORVA::LoginConnection();
    // The header is read back from the database by number, just as a reprint does, so both print
    // from the stored commission.
    const sitereports::CommissionHeader header = sitereports::loadCommissionHeader(connection, number);
    reportkit::run(sitereports::commissionReport(header, number));
    // A finished run is cleared the same way as a failed one, ready for another period. If
    // printing fails, the commission is already stored and can still be printed from the reprint
    // tab by its number.
    reopen(5);
}

void frmCommission::cmdPrint_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString number = txtControlNum->text().trimmed();
    const sitereports::CommissionHeader header = sitereports::loadCommissionHeader(connection, number);
    // The button's caption is the state of this tab: "&Find" looks the number up, "&Reprint"
    // prints it. Changing the caption's text means changing it in each place that sets or compares
    // it.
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
    // The box is locked so that a reprint uses the number whose details are shown.
    txtControlNum->setEnabled(false);
}

void frmCommission::cmdCancel_Click()
{
    // Cancel works in two stages: with a commission found it goes back to finding, and with none
    // it returns to the first tab.
    if (cmdPrint->text() != QLatin1String("&Reprint")) {
        modes->setCurrentIndex(0);
        return;
    }
    resetReprint();
}

void frmCommission::resetReprint()
{
    // The box must be enabled before the focus is set at the end, since a disabled widget cannot
    // take it.
    txtControlNum->setEnabled(true);
    txtControlNum->clear();
    cmdPrint->setText(QStringLiteral("&Find"));
    for (QLabel* label : {lblIssueDate, lblIssueTime, lblDateRange, lblDepartment})
        label->clear();
    txtControlNum->setFocus(Qt::OtherFocusReason);
}
