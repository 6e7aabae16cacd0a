#include "sitereports/frmAgingOptions.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/reportkit.h"
#include "dataaccess/clssearchprocedures.h"
#include "platform/ui/hourglass.h"
#include "sitereports/optionwidgets.h"
#include "sitereports/sitereports.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using sitereports::notify;

frmAgingOptions::frmAgingOptions(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Aging Options"));
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Specify the receivable aging start and ending dates. You can also fill-out the text boxes or "
                       "tag the check boxes shown on the screen to narrow down your search/print-out. Click on OK to "
                       "view the results of the query."),
        this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 2);

    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* typeLayout = new QVBoxLayout(type);
    optSummary = new QRadioButton(QStringLiteral("Summary"), type);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), type);
    optDetailed->setObjectName(QStringLiteral("optDetailed"));
    typeLayout->addWidget(optSummary);
    typeLayout->addWidget(optDetailed);
    grid->addWidget(type, 1, 0);

    auto* period = new QGroupBox(QStringLiteral("Cut-Off Date"), this);
    auto* periodLayout = new QFormLayout(period);
    DTPicker1 = sitereports::datePicker(period, "DTPicker1");
    DTPicker2 = sitereports::datePicker(period, "DTPicker2");
    periodLayout->addRow(QStringLiteral("Start"), DTPicker1);
    periodLayout->addRow(QStringLiteral("End"), DTPicker2);
    grid->addWidget(period, 1, 1);

    auto* accounts = new QGroupBox(QStringLiteral("Account Options"), this);
    auto* accountsLayout = new QFormLayout(accounts);
    optCompanyRange = new QRadioButton(QStringLiteral("Specific Account"), accounts);
    optCompanyRange->setObjectName(QStringLiteral("optCompanyRange"));
    txtFirstCompany = new QLineEdit(accounts);
    txtFirstCompany->setObjectName(QStringLiteral("txtFirstCompany"));
    txtFirstCompany->setMaxLength(100);
    optSpecific = new QRadioButton(QStringLiteral("Specific Classification"), accounts);
    optSpecific->setObjectName(QStringLiteral("optSpecific"));
    txtClassification = new QLineEdit(accounts);
    txtClassification->setObjectName(QStringLiteral("txtClassification"));
    optPersonalOnly = new QRadioButton(QStringLiteral("Personal Only"), accounts);
    optPersonalOnly->setObjectName(QStringLiteral("optPersonalOnly"));
    cmdHelp1 = new QPushButton(QStringLiteral("..."), accounts);
    cmdHelp1->setObjectName(QStringLiteral("cmdHelp1"));
    cmdHelp3 = new QPushButton(QStringLiteral("..."), accounts);
    cmdHelp3->setObjectName(QStringLiteral("cmdHelp3"));
    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(txtFirstCompany);
    companyRow->addWidget(cmdHelp1);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(txtClassification);
    classRow->addWidget(cmdHelp3);
    accountsLayout->addRow(optCompanyRange, companyRow);
    accountsLayout->addRow(optSpecific, classRow);
    accountsLayout->addRow(optPersonalOnly);
    grid->addWidget(accounts, 2, 0, 1, 2);

    chkProfFee = new QCheckBox(QStringLiteral("Include PF"), this);
    chkProfFee->setObjectName(QStringLiteral("chkProfFee"));
    grid->addWidget(chkProfFee, 3, 0);

    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 4, 0, 1, 2);

    applySetup(this, QStringLiteral("frmAgingOptions"));
    for (QRadioButton* option : {optCompanyRange, optSpecific, optPersonalOnly})
        onClick(option, [this] { accountOption(); });
    onClick(cmdHelp1, [this] {
        db::Connection connection = ModORVA::LoginConnection();
        if (!sitereports::showList(14000, clsSearchProcedures(connection).Accounts(QString(), 3), txtFirstCompany))
            notify(QStringLiteral("The company build file has no record. You may contact your local EDP for support."));
    });
    onClick(cmdHelp3, [this] {
        db::Connection connection = ModORVA::LoginConnection();
        if (!sitereports::showList(14200,
                                   clsSearchProcedures(connection).Business_Class(QString(), QStringLiteral("1")),
                                   txtClassification)) {
            notify(QStringLiteral("The company business class build file has no record. Please contact your local "
                                  "EDP for support."));
            close();
        }
    });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdExit, [this] { close(); });
}

void frmAgingOptions::Form_Load()
{
    optDetailed->setChecked(true);
    optCompanyRange->setChecked(true);
    accountOption();
    const auto [start, end] = sitereports::previousMonth();
    DTPicker1->setDate(start);
    DTPicker2->setDate(end);
}

void frmAgingOptions::Form_FirstActivate()
{
    optCompanyRange->setFocus(Qt::OtherFocusReason);
}

// The boxes of the options not chosen keep their texts.
void frmAgingOptions::accountOption()
{
    txtFirstCompany->setEnabled(optCompanyRange->isChecked());
    txtClassification->setEnabled(optSpecific->isChecked());
    cmdHelp1->setEnabled(optCompanyRange->isChecked());
    cmdHelp3->setEnabled(optSpecific->isChecked());
}

void frmAgingOptions::cmdOk_Click()
{
    if (!sitereports::periodAccepted(DTPicker1, DTPicker2))
        return;
    db::Connection connection = ModORVA::LoginConnection();
    sitereports::AgingValues v;
    v.summary = optSummary->isChecked();
    v.withPF = chkProfFee->isChecked();
    v.start = DTPicker1->date();
    v.end = DTPicker2->date();
    if (optCompanyRange->isChecked()) {
        v.account = sitereports::AgingAccount::Company;
        if (ModORVA::IsBlank(txtFirstCompany->text())) {
            notify(QStringLiteral("You must specify the account code."), txtFirstCompany);
            return;
        }
        std::optional<QString> code;
        {
            ui::HourGlass hourglass;
            code = sitereports::findAccountCode(connection, txtFirstCompany->text());
        }
        if (!code) {
            notify(QStringLiteral("Account code does not exist."), txtFirstCompany);
            return;
        }
        v.code = *code;
    } else if (optSpecific->isChecked()) {
        v.account = sitereports::AgingAccount::Classification;
        if (ModORVA::IsBlank(txtClassification->text())) {
            notify(QStringLiteral("You must enter a company classification."), txtClassification);
            return;
        }
        // A class of one character that is not found is refused as a longer one is, rather than
        // printing every class under an empty code.
        const std::optional<QString> code = sitereports::findBusinessClassCode(connection, txtClassification->text());
        if (!code) {
            notify(QStringLiteral("Business class does not exist."), txtClassification);
            return;
        }
        v.code = *code;
    } else {
        v.account = sitereports::AgingAccount::Personal;
    }
    reportkit::run(*sitereports::agingTable().request(QString(), ModORVA::gClientName, v));
}
