/*
 * Gathers one admission's header, payers, footer lines and RUV lines, and turns the chosen option
 * or menu command into a statement report. Each print follows one path: a queued reload is brought
 * in, the window's state is copied into a StatementContext, the values that command needs are
 * added, the statement table picks a layout, and the report runner shows or prints it. The catalog
 * runs Form_Load only on a new instance, so a window reused for another admission queues its own
 * reload from setAdmission. Clicking an option previews it, while the function keys and the Ctrl
 * shortcuts go straight to the default printer.
 */
#include "statement/frmStatementOfAccountOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "common/clsHELP.h"
#include "common/frmReportDateEntry.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/frmCertification.h"
#include "statement/frmStatementOfAccountViewing.h"
#include "statement/frmStatementOfAccountsRozaFormat.h"
#include "statement/frmSummaryOfUnpaidBills.h"
#include "statement/reporttables.h"
#include "ui_frmStatementOfAccountOptions.h"

namespace {

using db::text;

QString userName()
{
    // With no current user the name is empty, so a statement can still be built.
    return ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
}

}  // namespace

frmStatementOfAccountOptions::frmStatementOfAccountOptions(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmStatementOfAccountOptions>())
{
    ui::FormSetup setup;
    setup.flags = Qt::Window;
    setUpForm(this, *ui, QStringLiteral("frmStatementOfAccountOptions"), setup);
    // Kept before Form_Load appends the consolidation caption. Each load starts again from this
    // text, so captions do not pile up when the window is reused.
    m_baseCaption = windowTitle();
    // The footer lines take what the clerk types: apostrophes, small letters and Enter.
    for (QLineEdit* line : controls<QLineEdit>(QStringLiteral("txtFooter"))) {
        ui::installTyping(line, ui::LetterCase::Keep, ui::Apostrophe::Keep);
        ui::installEnterAsTab(line, ui::Enter::Press);
    }

    m_tabular = ui->mnuTabular;
    m_block = ui->mnuBlock;
    m_original = ui->mnuOriginal;
    // A submenu is shown or hidden in its parent through its menuAction; setVisible on the QMenu
    // itself would act on the popup.
    m_hmoMenu = ui->mnuHMOAllocation->menuAction();
    m_itemized = ui->mnuItemized;
    on(m_itemized, &QAction::triggered, [this] { mnuItemized_Click(); });
    on(ui->mnuDepartmental, &QAction::triggered, [this] { mnuDepartmental_Click(); });

    // The twelve direct prints of the hidden "SOA Options" menu.
    const std::pair<QKeySequence, int> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F1), 0},   {QKeySequence(Qt::CTRL | Qt::Key_F2), 2},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), 3},   {QKeySequence(Qt::CTRL | Qt::Key_F4), 4},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), 7},   {QKeySequence(Qt::CTRL | Qt::Key_F6), 6},
        {QKeySequence(Qt::CTRL | Qt::Key_F7), 9},   {QKeySequence(Qt::CTRL | Qt::Key_F8), 8},
        {QKeySequence(Qt::CTRL | Qt::Key_F9), 5},   {QKeySequence(Qt::CTRL | Qt::Key_F11), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_F12), 10}, {QKeySequence(Qt::CTRL | Qt::Key_D), 11}};
    // The option numbers do not follow the key order: Ctrl+F5 prints option 7 and Ctrl+F9 prints
    // option 5. Change a pair in the table, not by arithmetic on the key.
    for (const auto& [keys, index] : shortcuts) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The init-capture copies index, because a structured binding cannot be captured by name
        // in C++17. Passing 0 to cmdOptions_Click prints directly, without a preview.
        on(action, &QAction::triggered, [this, index = index] {
            selectOption(index);
            cmdOptions_Click(0);
        });
        // The action sits in no visible menu, so it must be added to the window for its shortcut
        // to work.
        addAction(action);
    }

    // One choice over both frames; a click previews.
    auto* exclusive = new QButtonGroup(this);
    // Radio buttons exclude one another by themselves only within one parent. The shared group
    // extends that over both frames, which selectedOption() relies on when it returns the first
    // checked button.
    for (int i = 0; i < statement::kOptionCount; ++i) {
        exclusive->addButton(option(i));
        onClick(option(i), [this] { cmdOptions_Click(2); });
    }
    auto* byDept = new QMenu(ui->cmdSpecificDept);
    on(byDept->addAction(QStringLiteral("Maxicare Format")), &QAction::triggered, [this] { mnuMaxicare_Click(); });
    on(byDept->addAction(QStringLiteral("Specific Dept")), &QAction::triggered,
       [this] { mnuSOAByDeptSpecific_Click(); });
    on(byDept->addAction(QStringLiteral("By OR Date")), &QAction::triggered, [this] { mnuORDate_Click(); });
    on(byDept->addAction(QStringLiteral("Executive Plan")), &QAction::triggered,
       [this] { mnuSOAByDeptPackage_Click(); });
    ui->cmdSpecificDept->setMenu(byDept);
    // Hidden until Form_Load shows it at the one site that uses it. context() reads its tick
    // whether it is visible or not.
    ui->chkWIthPersonalPayment->hide();

    m_ruvModel = new QStandardItemModel(0, 3, this);
    m_ruvModel->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("COMPUTATION"), QStringLiteral("PROCEDURE DONE")});
    ui->mshRUV->setModel(m_ruvModel);
    ui->mshRUV->verticalHeader()->hide();
    // Widths are given in twips, 15 to a pixel, and divided as integers: 200 gives 13 pixels, 7000
    // gives 466 and 5000 gives 333.
    ui->mshRUV->setColumnWidth(0, 200 / 15);
    ui->mshRUV->setColumnWidth(1, 7000 / 15);
    ui->mshRUV->setColumnWidth(2, 5000 / 15);
    // A click in any column copies the computation, column 1 of that row, into the text box.
    on(ui->mshRUV, &QTableView::clicked,
       [this] { ui->txtRUV->setText(m_ruvModel->index(ui->mshRUV->currentIndex().row(), 1).data().toString()); });

    for (int index : {0, 1, 2})
        onClick(control<QPushButton>(QStringLiteral("cmdOptions"), index), [this, index] { cmdOptions_Click(index); });
    onClick(ui->cmdSelect, [this] {
        orva::unloadWindow(QStringLiteral("frmPatientsLedger"));
        close();
    });
}

frmStatementOfAccountOptions::~frmStatementOfAccountOptions() = default;

QRadioButton* frmStatementOfAccountOptions::option(int index) const
{
    return control<QRadioButton>(QStringLiteral("optOptions"), index);
}

QLineEdit* frmStatementOfAccountOptions::footer(int index) const
{
    return control<QLineEdit>(QStringLiteral("txtFooter"), index);
}

// The opener must write the admission before the payers, because a change of admission clears the
// payers held here. Writing them the other way round would lose them on a reused window.
void frmStatementOfAccountOptions::setAdmission(const components::AdmissionRef& admission)
{
    m_hospNum = admission.hospNum;
    m_admissionNumber = admission.number;
    m_accountNum = admission.account;
    reloadIfOpenedForAnother();
}

void frmStatementOfAccountOptions::reloadIfOpenedForAnother()
{
    // Before the first load there is nothing to replace, since the catalog runs Form_Load itself.
    // A reload already queued will pick up the newest values, and the same admission and hospital
    // number need none. The account number alone does not cause a reload.
    if (!m_loaded || m_reloadQueued || (m_admissionNumber == m_loadedAdmission && m_hospNum == m_loadedHospNum))
        return;
    // The payers of the admission shown were not this one's: the opener writes this one's, if
    // it has them, after the admission. Load once they are all in.
    m_primaryCompany.clear();
    for (QString* company : {&m_company1, &m_company2, &m_company3, &m_company4, &m_company5})
        company->clear();
    m_primaryAmount = 0;
    for (QString* amount : {&m_amount1, &m_amount2, &m_amount3, &m_amount4, &m_amount5})
        amount->clear();
    m_reloadQueued = true;
    // A zero timer fires only when control is back in the event loop, after the opener has written
    // its remaining inputs. The flag is tested again because loadPending() may have done the load
    // in the meantime, and passing this as context drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, this, ui::guarded([this] {
                           if (m_reloadQueued)
                               Form_Load();
                       }));
}

// Called at the start of each command that reads admission data, so that none works with the
// previous admission's header or footers while the timer is still waiting. It does nothing when no
// reload is queued.
void frmStatementOfAccountOptions::loadPending()
{
    if (m_reloadQueued)
        Form_Load();
}

void frmStatementOfAccountOptions::Form_Load()
{
    // Cleared first, so a timer still waiting finds nothing left to do and the load does not run
    // twice.
    m_reloadQueued = false;
    ui::HourGlass hourglass;
    const QString site = ModORVA::gClientName;
    option(17)->setVisible(site == QLatin1String("QELT"));
    (ModORVA::gIsSOAColumnar ? m_tabular : m_block)->setChecked(true);
    m_hmoMenu->setVisible(ModORVA::gIsHMOTabular);
    m_itemized->setVisible(ModORVA::gIsHMOItemized);

    m_header = statement::LoadStatementHeader(m_admissionNumber, m_hospNum);
    db::Connection connection = ModORVA::LoginConnection();
    const statement::FooterRecord footers = statement::LoadFooters(connection, m_admissionNumber);
    for (int i = 0; i < statement::kFooterLines; ++i) {
        footer(i)->setText(footers.lines[i].text);
        // The loaded value is kept beside the displayed text; footerLines() pairs the two again
        // when the footers are saved.
        m_loadedFooters[i] = footers.lines[i].loaded;
        control<QLabel>(QStringLiteral("lblUser"), i)->setText(footers.userNames[i]);
        control<QLabel>(QStringLiteral("lblUser"), i)->setProperty("UserID", footers.userIds[i]);
    }
    // The grid grows with the lines, however many the admission has.
    m_ruvModel->removeRows(0, m_ruvModel->rowCount());
    const QList<statement::RUVLine> lines = statement::LoadRUVLines(connection, m_admissionNumber);
    for (int n = 0; n < lines.size(); ++n)
        m_ruvModel->appendRow({new QStandardItem(QString::number(n + 1)), new QStandardItem(lines[n].computation),
                               new QStandardItem(lines[n].procedure)});

    // Options 10, 14 and 15 are open only to an admission with several accounts; option 5 and the
    // personal payment box only to one with a single account.
    const bool multiple = ModORVA::IsMultipleAccount(m_admissionNumber);
    for (int index : {10, 14, 15})
        option(index)->setEnabled(multiple);
    option(5)->setEnabled(!multiple);
    ui->chkWIthPersonalPayment->setEnabled(!multiple);
    ui->fraAccount->setVisible(multiple);
    // Emptied for single accounts too, otherwise context() would pass on an account left from the
    // previous admission.
    ui->cboAccount->clear();
    if (multiple) {
        // The primary company always takes the first place, even when blank, and is the one
        // selected. The other five are added only when filled: with company 1 and company 3 set,
        // the box holds three entries.
        ui->cboAccount->addItem(m_primaryCompany);
        for (const QString& company : {m_company1, m_company2, m_company3, m_company4, m_company5})
            if (!company.isEmpty())
                ui->cboAccount->addItem(company.trimmed());
        ui->cboAccount->setCurrentIndex(0);
    }
    setWindowTitle(m_baseCaption + statement::ConsolidationCaption(connection, m_admissionNumber));
    m_original->setVisible(site == QLatin1String("RUQ"));
    if (site == QLatin1String("KQW"))
        ui->chkWIthPersonalPayment->show();
    if (site == QLatin1String("JYX"))
        for (int i = 6; i < statement::kFooterLines; ++i)
            control<QLabel>(QStringLiteral("lblNumber"), i)->setStyleSheet(QStringLiteral("color: red"));
    if (site.isEmpty()) {
        option(11)->hide();
        option(6)->setText(QStringLiteral("Detailed Statement of Account"));
        option(1)->setText(QStringLiteral("Package"));
    }
    // Each load returns to option 6. Setting the button in code does not emit clicked, so nothing
    // is previewed.
    option(6)->setChecked(true);
    // Recorded last. A load that throws does not get this far, so the pair still names the last
    // admission loaded in full, which is what reloadIfOpenedForAnother() compares with.
    m_loaded = true;
    m_loadedAdmission = m_admissionNumber;
    m_loadedHospNum = m_hospNum;
}

void frmStatementOfAccountOptions::selectOption(int index)
{
    option(index)->setChecked(true);
}

int frmStatementOfAccountOptions::selectedOption() const
{
    for (int i = 0; i < statement::kOptionCount; ++i)
        if (option(i)->isChecked())
            return i;
    // Option 0 also stands in when no button is checked.
    return 0;
}

std::array<statement::FooterLine, statement::kFooterLines> frmStatementOfAccountOptions::footerLines() const
{
    std::array<statement::FooterLine, statement::kFooterLines> lines;
    for (int i = 0; i < statement::kFooterLines; ++i)
        lines[i] = {footer(i)->text(), m_loadedFooters[i]};
    return lines;
}

// Returns a copy of the window's state at this moment. Later changes to m_header or to the period
// do not reach a context already taken, so callers that change them must write the context as
// well. Values such as the letterhead answer, the HMO amount and the looked-up age are left for
// the caller to add.
statement::StatementContext frmStatementOfAccountOptions::context() const
{
    statement::StatementContext c;
    c.admissionNumber = m_admissionNumber;
    c.hospNum = m_hospNum;
    c.header = m_header;
    c.payers.primaryCompany = m_primaryCompany;
    c.payers.companies = {m_company1, m_company2, m_company3, m_company4, m_company5};
    c.payers.primaryAmount = m_primaryAmount;
    c.payers.amounts = {m_amount1, m_amount2, m_amount3, m_amount4, m_amount5};
    c.accountBox = ui->cboAccount->currentText();
    c.withPersonalPayment = ui->chkWIthPersonalPayment->isChecked();
    c.tabularFormat = m_tabular->isChecked();
    for (int i = 0; i < statement::kFooterLines; ++i)
        c.footers[i] = footer(i)->text();
    c.creditLineText = m_creditLineText;
    c.site = ModORVA::gClientName;
    c.hmoTabular = ModORVA::gIsHMOTabular;
    c.hospitalAddress = ModORVA::gAddress1;
    c.tin = ModORVA::gTinNo;
    c.contact = ModORVA::gContactNo;
    c.userName = userName();
    c.userId = ModORVA::CurrentEmployeeCode();
    c.userPosition = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->Position() : QString();
    // The patient's address is the default; cmdOptions_Click replaces it for option 16 at one site
    // when a member address is found.
    c.memberAddress = m_header.PatientAddress;
    c.startDate = m_startDate;
    c.endDate = m_endDate;
    return c;
}

// Only picks the layout; nothing is shown or printed before run(). The command must be one the
// statement table answers, since the result is dereferenced without a check. Options are asked for
// by their number as text, such as "6", and menu commands by name.
statement::LayoutChoice frmStatementOfAccountOptions::print(const QString& command,
                                                            const statement::StatementContext& c)
{
    return *statement::statementTable().request(command, ModORVA::gClientName, c);
}

void frmStatementOfAccountOptions::run(statement::LayoutChoice choice, bool directPrint)
{
    // Overrides the show mode the table chose. The choice is taken by value, so the caller's copy
    // keeps its own.
    if (directPrint)
        choice.show = reportkit::ShowMode::DefaultPrinter;
    reportkit::run(choice);
}

// Index 0 prints to the default printer, 1 closes the window and 2 previews. Printing and
// previewing differ only in the last call: both read the values afresh, save the footers and ask
// the same questions.
void frmStatementOfAccountOptions::cmdOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    loadPending();
    // Held in an optional so the wait cursor can be dropped around message boxes and windows and
    // then put back.
    std::optional<ui::HourGlass> hourglass(std::in_place);
    db::Connection connection = ModORVA::LoginConnection();
    const QString site = ModORVA::gClientName;
    // Must come before context(), which copies the header and the credit line text handed over
    // here.
    statement::LoadPrintValues(connection, m_admissionNumber, m_hospNum, site, m_header, m_creditLineText);
    const int option = selectedOption();
    // A line is saved once: what it was saved with becomes its reference.
    auto lines = footerLines();
    statement::SaveFooters(connection, m_admissionNumber, lines, ModORVA::CurrentEmployeeCode());
    for (int i = 0; i < statement::kFooterLines; ++i)
        m_loadedFooters[i] = lines[i].loaded;

    statement::StatementContext c = context();
    // Returns "Y" or "N" as the layouts take it. No is the default button, and anything but Yes
    // counts as "N".
    const auto ask = [&](const QString& question) {
        hourglass.reset();
        const bool yes = ui::MsgBox(question, ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes;
        hourglass.emplace();
        return yes ? text("Y") : text("N");
    };
    if (statement::asksLetterhead(option, site))
        c.letterhead = ask(QStringLiteral("Are you using paper with letter head?"));
    // The summaries ask the letterhead question themselves at the one site that prints it.
    const bool tabularSummary = (option == 4 || option == 5 || option == 7 || option == 1) && c.tabularFormat;
    if (site == QLatin1String("RUQ") && (tabularSummary || option == 18))
        c.letterhead = ask(QStringLiteral("Are you using paper with letter head?"));
    // The HMO amount is fetched only for options 10, 15 and 18, or for whichever option is chosen
    // while the tabular format is ticked.
    if (option == 10 || option == 15 || option == 18 || c.tabularFormat)
        c.hmoAmount = statement::HMOAmount(connection, m_admissionNumber);
    if (option == 10 && site == QLatin1String("NUVRA")) {
        c.split = statement::LoadPayerSplit(connection, m_admissionNumber);
        // Stays empty unless splitPayerAmounts settles on a payer, and then the header keeps the
        // amount it had. The value is written to m_header for later prints and copied into
        // c.header, because c was taken before the split.
        std::optional<double> chosen;
        statement::splitPayerAmounts(c, &chosen);
        if (chosen)
            m_header.ChosenPayerAmount = *chosen;
        c.header.ChosenPayerAmount = m_header.ChosenPayerAmount;
    }
    if (option == 16) {
        if (site == QLatin1String("ZIQ")) {
            // When no address is found, the patient's address set by context() stays.
            if (const auto address = statement::PHICMemberAddress(connection, m_admissionNumber))
                c.memberAddress = *address;
        }
        if (site == QLatin1String("RUQ"))
            c.footerFlag = ask(QStringLiteral("Do you want to include the FOOTER (Remarks) in the Print-out?"));
    }
    if (statement::readsMedicareType(option, c.tabularFormat, site))
        c.medicareType = statement::MedicareType(connection, m_admissionNumber);
    if (statement::isBlockSummary(option, c.tabularFormat)) {
        // The package name is put into c before c is handed to blockRemarks. The remarks then go
        // to both headers, so this print and later contexts carry the same text.
        c.packageName = statement::GetPackageName(connection, m_admissionNumber);
        m_header.Remarks = c.header.Remarks = statement::blockRemarks(c);
    }
    const statement::LayoutChoice choice = print(QString::number(option), c);
    // The breakdown window is modal, so the clerk has closed it before the report is run.
    if (choice.breakdownFirst) {
        hourglass.reset();
        openPartition(QStringLiteral("frmSOABreakdownPerItem"));
        hourglass.emplace();
    }
    hourglass.reset();
    run(choice, index == 0);
}

// Opens a breakdown window for this admission, with this window as the opener whose activation
// handler runs on closing. The account comes from the loaded header, not from m_accountNum, which
// is why a queued reload must finish first. Only leading blanks are cut from the account name: "
// ABC " is passed as "ABC ".
void frmStatementOfAccountOptions::openPartition(const QString& window)
{
    loadPending();
    orva::openWindow({window,
                      {orva::admissionInput(components::AdmissionRef::of(m_admissionNumber, m_hospNum,
                                                                         m_header.AccountNumber.trimmed())),
                       {QStringLiteral("AccountName"),
                        QString(m_header.AccountName).remove(QRegularExpression(QStringLiteral("^\\s+")))}},
                      {},
                      orva::ShowMode::Modal,
                      this});
}

void frmStatementOfAccountOptions::mnuItemized_Click()
{
    openPartition(QStringLiteral("frmSOABreakdownPerItem"));
}

void frmStatementOfAccountOptions::mnuDepartmental_Click()
{
    loadPending();
    // Elsewhere the command only opens the partition window. At this site the clerk first closes
    // the modal window, then one statement is run, and a second one when the admission has a
    // second HMO.
    if (ModORVA::gClientName != QLatin1String("VOND")) {
        openPartition(QStringLiteral("frmSOABreakDownPartition"));
        return;
    }
    openPartition(QStringLiteral("frmSOABreakDownPartitionVer2"));
    statement::StatementContext c = context();
    db::Connection connection = ModORVA::LoginConnection();
    c.medicareType = statement::MedicareType(connection, m_admissionNumber);
    run(print(QStringLiteral("mnuDepartmental"), c), false);
    const auto hmo2 = statement::LoadSecondHMO(connection, m_admissionNumber);
    if (!hmo2)
        return;
    // The same context is used again with just the second HMO added, so both statements share the
    // header, payers and Medicare type.
    c.hmo2Name = hmo2->company;
    c.hmo2Account = hmo2->accountNum;
    run(print(QStringLiteral("mnuDepartmental.SecondHMO"), c), false);
}

void frmStatementOfAccountOptions::mnuMaxicare_Click()
{
    loadPending();
    run(print(QStringLiteral("mnuMaxicare"), context()), false);
}

void frmStatementOfAccountOptions::mnuORDate_Click()
{
    loadPending();
    db::Connection connection = ModORVA::LoginConnection();
    statement::StatementContext c = context();
    // The age is not part of context() and has to be looked up before the layout is requested.
    c.lookedUpAge = statement::LookedUpAge(connection, m_admissionNumber, m_hospNum);
    run(print(QStringLiteral("mnuORDate"), c), false);
}

void frmStatementOfAccountOptions::mnuSOAByDeptSpecific_Click()
{
    loadPending();
    db::Connection connection = ModORVA::LoginConnection();
    statement::StatementContext c = context();
    c.lookedUpAge = statement::LookedUpAge(connection, m_admissionNumber, m_hospNum);
    clsHELP search;
    search.setHelpCaption(QStringLiteral("List of Departments"));
    search.setsqlQuery(text("select RevenueID as code, ItemName as Description from Build_File..tbCoRevenueCode "
                            "where RevenueID = ?"),
                       {QString()});
    search.setSQLQuerySearch(text("select RevenueID, ItemName from Build_File..tbCoRevenueCode order by ItemName"));
    // Without a department chosen there is nothing to filter by, so the command ends with a
    // message and asks for no period.
    if (!search.Help_FindItem(QString(), QString())) {
        ui::MsgBox(QStringLiteral("Please select a Department to View / Print."), ui::OKOnly | ui::Information,
                   QStringLiteral("Information"));
        return;
    }
    c.departmentCode = search.ItemCode();
    c.departmentName = search.ItemDescription();
    // A cancelled period prints nothing: the dialog wrote no dates.
    const int writes = m_periodWrites;
    frmReportDateEntry::askPeriod(this);
    // The count of writes tells a cancelled dialog from a period entered again with the same
    // dates, which comparing the dates could not do.
    if (m_periodWrites == writes)
        return;
    // c was taken before the dialog opened and still holds the earlier period, so the new dates
    // are copied in.
    c.startDate = m_startDate;
    c.endDate = m_endDate;
    run(print(QStringLiteral("mnuSOAByDeptSpecific"), c), false);
}

void frmStatementOfAccountOptions::mnuSOAByDeptPackage_Click()
{
    loadPending();
    run(print(QStringLiteral("mnuSOAByDeptPackage"), context()), false);
}

void frmStatementOfAccountOptions::keyPressEvent(QKeyEvent* event)
{
    // Only bare function keys are handled here; the Ctrl combinations belong to the shortcuts set
    // up in the constructor. The key is turned into its number, so F1 gives 1 and F12 gives 12,
    // and optionOfFunctionKey maps that to an option, which is printed directly.
    if (event->modifiers() == Qt::NoModifier && event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) {
        const int index = statement::optionOfFunctionKey(event->key() - Qt::Key_F1 + 1);
        ui::runGuarded([this, index] {
            selectOption(index);
            cmdOptions_Click(0);
        });
        // The key is consumed here and does not reach the base class.
        return;
    }
    QWidget::keyPressEvent(event);
}
