#include "statement/frmStatementOfAccountOptions.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "common/clsHELP.h"
#include "common/reportrunner.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/frmCertification.h"
#include "statement/frmStatementOfAccountViewing.h"
#include "statement/frmStatementOfAccountsRozaFormat.h"
#include "statement/frmSummaryOfUnpaidBills.h"

namespace {

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

struct OptionButton {
    int index;
    const char* caption;
    bool complete;
};
// In the order they stand on the window, each group from the top.
constexpr OptionButton kOptionButtons[] = {
    {0, "Sorted by Date                           F&1", false},
    {2, "Sorted by Department               F&2", false},
    {3, "Sorted by Encoder                     F&3", false},
    {4, "Summary                                   F&4", false},
    {7, "Executive Plan                          F&5", false},
    {13, "Sorted by &Chargeslip                ", false},
    {6, "With Running Balance                F&6", true},
    {9, "Sorted by Department               F&7", true},
    {8, "Sorted by Encoder                     F&8", true},
    {5, "Summary                                   F&9", true},
    {11, "Sorted by &Date                         F10", true},
    {1, "&Executive Plan                          F11", true},
    {10, "&Multiple Company Summary      F12", true},
    {12, "Sorted by &Chargeslip", true},
    {14, "Multiple Company (by Departmental)", true},
    {15, "Multiple Company Summary (Tabular)", true},
    {16, "PHIC Summary ", true},
    {17, "HMO - Detailed", true},
    {18, "PHIC Package", true},
};

QString userName()
{
    return ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
}

// The period of the statement of one department; false when the clerk cancels it.
bool askPeriod(QWidget* parent, QString& start, QString& end)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmReportDateEntry"));
    dialog.setWindowTitle(QStringLiteral("Report Date"));
    auto* form = new QFormLayout(&dialog);
    auto* from = new QDateEdit(QDate::currentDate(), &dialog);
    auto* to = new QDateEdit(QDate::currentDate(), &dialog);
    from->setCalendarPopup(true);
    to->setCalendarPopup(true);
    form->addRow(QStringLiteral("Start Date:"), from);
    form->addRow(QStringLiteral("End Date:"), to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    start = from->date().toString(QStringLiteral("MM/dd/yyyy"));
    end = to->date().toString(QStringLiteral("MM/dd/yyyy"));
    return true;
}

}  // namespace

frmStatementOfAccountOptions::frmStatementOfAccountOptions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatementOfAccountOptions"));
    m_baseCaption = QStringLiteral("Statement of Accounts");
    setWindowTitle(m_baseCaption);
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* format = menuBar->addMenu(QStringLiteral("SOA Summary Format"));
    auto* formats = new QActionGroup(this);
    m_tabular = format->addAction(QStringLiteral("Tabular Format"));
    m_block = format->addAction(QStringLiteral("Block Format"));
    m_original = format->addAction(QStringLiteral("Original Format"));
    for (QAction* a : {m_tabular, m_block, m_original}) {
        a->setCheckable(true);
        formats->addAction(a);
    }
    QMenu* hmo = menuBar->addMenu(QStringLiteral("HMO Allocation"));
    m_hmoMenu = hmo->menuAction();
    m_itemized = hmo->addAction(QStringLiteral("Itemized"), this, [this] { mnuItemized_Click(); });
    hmo->addAction(QStringLiteral("Departmental"), this, [this] { mnuDepartmental_Click(); });

    // The twelve direct prints of the hidden "SOA Options" menu.
    const std::pair<QKeySequence, int> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F1), 0},   {QKeySequence(Qt::CTRL | Qt::Key_F2), 2},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), 3},   {QKeySequence(Qt::CTRL | Qt::Key_F4), 4},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), 7},   {QKeySequence(Qt::CTRL | Qt::Key_F6), 6},
        {QKeySequence(Qt::CTRL | Qt::Key_F7), 9},   {QKeySequence(Qt::CTRL | Qt::Key_F8), 8},
        {QKeySequence(Qt::CTRL | Qt::Key_F9), 5},   {QKeySequence(Qt::CTRL | Qt::Key_F11), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_F12), 10}, {QKeySequence(Qt::CTRL | Qt::Key_D), 11}};
    for (const auto& [keys, option] : shortcuts) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, option = option] {
            selectOption(option);
            cmdOptions_Click(0);
        });
        addAction(action);
    }

    auto* groups = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("Confinement/Consultation Period Only"), this);
    auto* complete = new QGroupBox(QStringLiteral("Complete (From Confinement/Consultation to AR)"), this);
    auto* periodLayout = new QVBoxLayout(period);
    auto* completeLayout = new QVBoxLayout(complete);
    for (const OptionButton& b : kOptionButtons) {
        auto* button = new QRadioButton(QString::fromLatin1(b.caption), b.complete ? complete : period);
        button->setObjectName(QStringLiteral("optOptions(%1)").arg(b.index));
        (b.complete ? completeLayout : periodLayout)->addWidget(button);
        m_options[std::size_t(b.index)] = button;
        connect(button, &QRadioButton::clicked, this, [this] { cmdOptions_Click(2); });
    }
    // One choice over both frames.
    auto* exclusive = new QButtonGroup(this);
    for (QRadioButton* button : m_options)
        exclusive->addButton(button);
    auto* dept = new QToolButton(period);
    dept->setObjectName(QStringLiteral("cmdSpecificDept"));
    dept->setText(QStringLiteral("SOA By Dept"));
    auto* byDept = new QMenu(dept);
    byDept->addAction(QStringLiteral("Maxicare Format"), this, [this] { mnuMaxicare_Click(); });
    byDept->addAction(QStringLiteral("Specific Dept"), this, [this] { mnuSOAByDeptSpecific_Click(); });
    byDept->addAction(QStringLiteral("By OR Date"), this, [this] { mnuORDate_Click(); });
    byDept->addAction(QStringLiteral("Executive Plan"), this, [this] { mnuSOAByDeptPackage_Click(); });
    dept->setMenu(byDept);
    dept->setPopupMode(QToolButton::InstantPopup);
    completeLayout->addWidget(dept);
    m_withPersonalPayment = new QCheckBox(QStringLiteral("With Personal Payment"), complete);
    m_withPersonalPayment->setObjectName(QStringLiteral("chkWIthPersonalPayment"));
    m_withPersonalPayment->setStyleSheet(QStringLiteral("color: red"));
    m_withPersonalPayment->setChecked(true);
    m_withPersonalPayment->hide();
    completeLayout->addWidget(m_withPersonalPayment);
    groups->addWidget(period);
    groups->addWidget(complete);
    layout->addLayout(groups);

    m_accountFrame = new QGroupBox(QStringLiteral("Account Name(Company)"), this);
    auto* accountLayout = new QVBoxLayout(m_accountFrame);
    m_account = new QComboBox(m_accountFrame);
    m_account->setObjectName(QStringLiteral("cboAccount"));
    accountLayout->addWidget(m_account);
    layout->addWidget(m_accountFrame);

    auto* footer = new QGroupBox(QStringLiteral("Footer"), this);
    auto* footerLayout = new QGridLayout(footer);
    for (int i = 0; i < statement::kFooterLines; ++i) {
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), footer);
        number->setObjectName(QStringLiteral("lblNumber(%1)").arg(i));
        m_footers[i] = new QLineEdit(footer);
        m_footers[i]->setObjectName(QStringLiteral("txtFooter(%1)").arg(i));
        m_footers[i]->setMaxLength(80);
        m_users[i] = new QLabel(footer);
        m_users[i]->setObjectName(QStringLiteral("lblUser(%1)").arg(i));
        footerLayout->addWidget(number, i, 0);
        footerLayout->addWidget(m_footers[i], i, 1);
        footerLayout->addWidget(m_users[i], i, 2);
    }
    layout->addWidget(footer);

    auto* ruv = new QGroupBox(QStringLiteral("RUV Computation"), this);
    auto* ruvLayout = new QVBoxLayout(ruv);
    m_ruvText = new QLineEdit(ruv);
    m_ruvText->setObjectName(QStringLiteral("txtRUV"));
    m_ruvText->setReadOnly(true);
    m_ruvModel = new QStandardItemModel(0, 3, this);
    m_ruvModel->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("COMPUTATION"), QStringLiteral("PROCEDURE DONE")});
    m_ruv = new QTableView(ruv);
    m_ruv->setObjectName(QStringLiteral("mshRUV"));
    m_ruv->setModel(m_ruvModel);
    m_ruv->verticalHeader()->hide();
    m_ruv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ruv->setColumnWidth(0, 200 / 15);
    m_ruv->setColumnWidth(1, 7000 / 15);
    m_ruv->setColumnWidth(2, 5000 / 15);
    connect(m_ruv, &QTableView::clicked, this, [this](const QModelIndex& index) {
        m_ruvText->setText(m_ruvModel->index(index.row(), 1).data().toString());
    });
    ruvLayout->addWidget(m_ruvText);
    ruvLayout->addWidget(m_ruv);
    layout->addWidget(ruv);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> commands[] = {{0, "&Print"}, {2, "&View"}, {1, "&Cancel"}};
    for (const auto& [index, caption] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QStringLiteral("cmdOptions(%1)").arg(index));
        connect(button, &QPushButton::clicked, this, [this, index = index] { cmdOptions_Click(index); });
        buttons->addWidget(button);
    }
    auto* next = new QPushButton(QStringLiteral("&Next Patient"), this);
    next->setObjectName(QStringLiteral("cmdSelect"));
    connect(next, &QPushButton::clicked, this, [this] {
        orva::unloadWindow(QStringLiteral("frmPatientsLedger"));
        close();
    });
    buttons->addWidget(next);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("Click one from the options above  or <ESC>/Cancel to exit. Press "
                                                "Function Key assigned for Direct Printing."),
                                 this));
}

frmStatementOfAccountOptions::~frmStatementOfAccountOptions() = default;

void frmStatementOfAccountOptions::Form_Load()
{
    ui::HourGlass hourglass;
    const QString site = ModORVA::gClientName;
    m_options[17]->setVisible(site == QLatin1String("QELT"));
    (ModORVA::gIsSOAColumnar ? m_tabular : m_block)->setChecked(true);
    m_hmoMenu->setVisible(ModORVA::gIsHMOTabular);
    m_itemized->setVisible(ModORVA::gIsHMOItemized);

    m_header = statement::LoadStatementHeader(m_admissionNumber, m_hospNum);
    db::Connection connection = ModORVA::LoginConnection();
    const statement::FooterRecord footers = statement::LoadFooters(connection, m_admissionNumber);
    for (int i = 0; i < statement::kFooterLines; ++i) {
        m_footers[i]->setText(footers.lines[i].text);
        m_loadedFooters[i] = footers.lines[i].loaded;
        m_users[i]->setText(footers.userNames[i]);
        m_users[i]->setProperty("UserID", footers.userIds[i]);
    }
    // The grid grows with the lines, however many the admission has.
    m_ruvModel->removeRows(0, m_ruvModel->rowCount());
    const QList<statement::RUVLine> lines = statement::LoadRUVLines(connection, m_admissionNumber);
    for (int n = 0; n < lines.size(); ++n)
        m_ruvModel->appendRow({new QStandardItem(QString::number(n + 1)), new QStandardItem(lines[n].computation),
                               new QStandardItem(lines[n].procedure)});

    const bool multiple = ModORVA::IsMultipleAccount(m_admissionNumber);
    for (int option : {10, 14, 15})
        m_options[option]->setEnabled(multiple);
    m_options[5]->setEnabled(!multiple);
    m_withPersonalPayment->setEnabled(!multiple);
    m_accountFrame->setVisible(multiple);
    m_account->clear();
    if (multiple) {
        m_account->addItem(m_primaryCompany);
        for (const QString& company : {m_company1, m_company2, m_company3, m_company4, m_company5})
            if (!company.isEmpty())
                m_account->addItem(company.trimmed());
        m_account->setCurrentIndex(0);
    }
    setWindowTitle(m_baseCaption + statement::ConsolidationCaption(connection, m_admissionNumber));
    m_original->setVisible(site == QLatin1String("RUQ"));
    if (site == QLatin1String("KQW"))
        m_withPersonalPayment->show();
    if (site == QLatin1String("JYX"))
        for (int i = 6; i < statement::kFooterLines; ++i)
            findChild<QLabel*>(QStringLiteral("lblNumber(%1)").arg(i))->setStyleSheet(QStringLiteral("color: red"));
    if (site.isEmpty()) {
        m_options[11]->hide();
        m_options[6]->setText(QStringLiteral("Detailed Statement of Account"));
        m_options[1]->setText(QStringLiteral("Package"));
    }
    m_options[6]->setChecked(true);
}

void frmStatementOfAccountOptions::selectOption(int option)
{
    m_options[std::size_t(option)]->setChecked(true);
}

int frmStatementOfAccountOptions::selectedOption() const
{
    for (int i = 0; i < statement::kOptionCount; ++i)
        if (m_options[i]->isChecked())
            return i;
    return 0;
}

std::array<statement::FooterLine, statement::kFooterLines> frmStatementOfAccountOptions::footerLines() const
{
    std::array<statement::FooterLine, statement::kFooterLines> lines;
    for (int i = 0; i < statement::kFooterLines; ++i)
        lines[i] = {m_footers[i]->text(), m_loadedFooters[i]};
    return lines;
}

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
    c.accountBox = m_account->currentText();
    c.withPersonalPayment = m_withPersonalPayment->isChecked();
    c.tabularFormat = m_tabular->isChecked();
    for (int i = 0; i < statement::kFooterLines; ++i)
        c.footers[i] = m_footers[i]->text();
    c.creditLineText = m_creditLineText;
    c.site = ModORVA::gClientName;
    c.hmoTabular = ModORVA::gIsHMOTabular;
    c.hospitalAddress = ModORVA::gAddress1;
    c.tin = ModORVA::gTinNo;
    c.contact = ModORVA::gContactNo;
    c.userName = userName();
    c.userId = ModORVA::CurrentEmployeeCode();
    c.userPosition = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->Position() : QString();
    c.memberAddress = m_header.PatientAddress;
    c.startDate = m_startDate;
    c.endDate = m_endDate;
    return c;
}

void frmStatementOfAccountOptions::run(const statement::LayoutChoice& choice, bool directPrint)
{
    db::Connection connection = ModORVA::LoginConnection();
    if (choice.load)
        connection.Call(choice.load->name, choice.load->args);
    ModORVA::LoadReport(ModORVA::gReportPath + QLatin1Char('/') + choice.file, choice.params);
    for (const auto& [name, values] : choice.subreports)
        ModORVA::LoadSubreport(name, values);
    ModORVA::ShowReport(choice.groupTree, choice.caption, directPrint, true);
}

void frmStatementOfAccountOptions::cmdOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    try {
        std::optional<ui::HourGlass> hourglass(std::in_place);
        db::Connection connection = ModORVA::LoginConnection();
        const QString site = ModORVA::gClientName;
        statement::LoadPrintValues(connection, m_admissionNumber, m_hospNum, site, m_header, m_creditLineText);
        const int option = selectedOption();
        // A line is saved once: what it was saved with becomes its reference.
        auto lines = footerLines();
        statement::SaveFooters(connection, m_admissionNumber, lines, ModORVA::CurrentEmployeeCode());
        for (int i = 0; i < statement::kFooterLines; ++i)
            m_loadedFooters[i] = lines[i].loaded;

        statement::StatementContext c = context();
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
        if (option == 10 || option == 15 || option == 18 || c.tabularFormat)
            c.hmoAmount = statement::HMOAmount(connection, m_admissionNumber);
        if (option == 10 && site == QLatin1String("NUVRA")) {
            db::Recordset split = connection.Call(text("Billing..sp_ORVA_LoadMultipleCompanies"), {m_admissionNumber});
            if (!split.Eof()) {
                statement::PayerSplit s;
                for (int i = 0; i <= statement::kFurtherPayers; ++i) {
                    const QString n = i == 0 ? text("Primary") : QString::number(i);
                    s.profFee[i] = split.Fields(text("ProfFee") + n).toDouble();
                    s.hospBill[i] = split.Fields(text("HospBill") + n).toDouble();
                }
                c.split = s;
            }
            std::optional<double> chosen;
            statement::splitPayerAmounts(c, &chosen);
            if (chosen)
                m_header.ChosenPayerAmount = *chosen;
            c.header.ChosenPayerAmount = m_header.ChosenPayerAmount;
        }
        if (option == 16) {
            if (site == QLatin1String("ZIQ")) {
                db::Recordset member = connection.Call(text("Billing..sp_Billing_GetPHICMemAddress"),
                                                       {m_admissionNumber});
                if (!member.Eof())
                    c.memberAddress = member.Fields(text("MemAddress")).toString();
            }
            if (site == QLatin1String("RUQ"))
                c.footerFlag = ask(QStringLiteral("Do you want to include the FOOTER (Remarks) in the Print-out?"));
        }
        if (site == QLatin1String("VOND") && c.tabularFormat) {
            db::Recordset type = connection.Call(text("Billing..Billing_GetMedicareType"), {m_admissionNumber});
            if (!type.Eof())
                c.medicareType = type.Fields(text("MedicareType")).toString();
        }
        const statement::LayoutChoice choice = statement::statementLayout(option, c);
        if (choice.breakdownFirst) {
            hourglass.reset();
            openPartition(QStringLiteral("frmSOABreakdownPerItem"));
            hourglass.emplace();
        }
        hourglass.reset();
        run(choice, index == 0);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::openPartition(const QString& window)
{
    orva::openWindow({window,
                      {{QStringLiteral("AdmissionNumber"), m_admissionNumber},
                       {QStringLiteral("HospNumber"), m_hospNum},
                       {QStringLiteral("AccountNum"), m_header.AccountNumber.trimmed()},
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
    if (ModORVA::gClientName != QLatin1String("VOND")) {
        openPartition(QStringLiteral("frmSOABreakDownPartition"));
        return;
    }
    openPartition(QStringLiteral("frmSOABreakDownPartitionVer2"));
    try {
        statement::StatementContext c = context();
        run(statement::summaryLayout(statement::Summary::Columnar, true, c), false);
        db::Connection connection = ModORVA::LoginConnection();
        db::Recordset hmo2 = connection.Call(text("Billing..Billing_GetHMO2"), {m_admissionNumber});
        if (hmo2.Eof())
            return;
        c.hmo2Name = hmo2.Fields(text("Company")).toString();
        c.hmo2Account = hmo2.Fields(text("AccountNum")).toString();
        run(statement::summaryLayout(statement::Summary::SecondHMO, true, c), false);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::mnuMaxicare_Click()
{
    try {
        run(statement::departmentLayout(statement::DepartmentItem::Maxicare, context()), false);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::mnuORDate_Click()
{
    try {
        db::Connection connection = ModORVA::LoginConnection();
        statement::StatementContext c = context();
        c.lookedUpAge = statement::LookedUpAge(connection, m_admissionNumber, m_hospNum);
        run(statement::departmentLayout(statement::DepartmentItem::ByORDate, c), false);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::mnuSOAByDeptSpecific_Click()
{
    try {
        db::Connection connection = ModORVA::LoginConnection();
        statement::StatementContext c = context();
        c.lookedUpAge = statement::LookedUpAge(connection, m_admissionNumber, m_hospNum);
        clsHELP search;
        search.setHelpCaption(QStringLiteral("List of Departments"));
        search.setsqlQuery(text("select RevenueID as code, ItemName as Description from Build_File..tbCoRevenueCode "
                                "where RevenueID = ?"),
                           {QString()});
        search.setSQLQuerySearch(text("select RevenueID, ItemName from Build_File..tbCoRevenueCode order by ItemName"));
        if (!search.Help_FindItem(QString(), QString())) {
            ui::MsgBox(QStringLiteral("Please select a Department to View / Print."), ui::OKOnly | ui::Information,
                       QStringLiteral("Information"));
            return;
        }
        c.departmentCode = search.ItemCode();
        c.departmentName = search.ItemDescription();
        // A cancelled period prints nothing.
        if (!askPeriod(this, m_startDate, m_endDate))
            return;
        c.startDate = m_startDate;
        c.endDate = m_endDate;
        run(statement::departmentLayout(statement::DepartmentItem::SpecificDept, c), false);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::mnuSOAByDeptPackage_Click()
{
    try {
        run(statement::departmentLayout(statement::DepartmentItem::ExecutivePlan, context()), false);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}

void frmStatementOfAccountOptions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) {
        const int option = statement::optionOfFunctionKey(event->key() - Qt::Key_F1 + 1);
        selectOption(option);
        cmdOptions_Click(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace statement {

void registerWindows()
{
    orva::registerWindow<frmStatementOfAccountOptions>(QStringLiteral("frmStatementOfAccountOptions"));
    orva::registerWindow<frmCertification>(QStringLiteral("frmCertification"));
    orva::registerWindow<frmSummaryOfUnpaidBills>(QStringLiteral("frmSummaryOfUnpaidBills"));
    orva::registerWindow<frmStatementOfAccountsRozaFormat>(QStringLiteral("frmStatementOfAccountsRozaFormat"));
    orva::registerWindow<frmStatementOfAccountViewing>(QStringLiteral("frmStatementOfAccountViewing"));
}

}  // namespace statement
