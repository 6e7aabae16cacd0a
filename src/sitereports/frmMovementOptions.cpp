#include "sitereports/frmMovementOptions.h"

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

namespace {

QString field(db::Recordset& rows, const char* name)
{
    return ModORVA::UpperTrim(rows.Fields(QString::fromLatin1(name)).toString());
}

}  // namespace

frmMovementOptions::frmMovementOptions(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Receivable Movement Options"));
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Specify the beginning and ending discharge dates. You can also fill-out the text boxes or tag "
                       "the check boxes shown on the screen to narrow down your search/print-out. Click on OK to view "
                       "the results of the query."),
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
    DTPicker1->setMinimumDate(QDate(2000, 1, 1));
    DTPicker2 = sitereports::datePicker(period, "DTPicker2");
    periodLayout->addRow(QStringLiteral("Start"), DTPicker1);
    periodLayout->addRow(QStringLiteral("End"), DTPicker2);
    grid->addWidget(period, 1, 1);

    auto* account = new QGroupBox(QStringLiteral("Account"), this);
    auto* accountLayout = new QHBoxLayout(account);
    txtFirstCompany = new QLineEdit(account);
    txtFirstCompany->setObjectName(QStringLiteral("txtFirstCompany"));
    accountLayout->addWidget(txtFirstCompany);
    cmdHelp1 = new QPushButton(QStringLiteral("..."), account);
    cmdHelp1->setObjectName(QStringLiteral("cmdHelp1"));
    accountLayout->addWidget(cmdHelp1);
    grid->addWidget(account, 2, 0, 1, 2);

    auto* options = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    chkDebit = new QCheckBox(QStringLiteral("Debit"), options);
    chkDebit->setObjectName(QStringLiteral("chkDebit"));
    chkCredit = new QCheckBox(QStringLiteral("Credit"), options);
    chkCredit->setObjectName(QStringLiteral("chkCredit"));
    chkProfFee = new QCheckBox(QStringLiteral("Include PF"), options);
    chkProfFee->setObjectName(QStringLiteral("chkProfFee"));
    optionsLayout->addWidget(chkDebit);
    optionsLayout->addWidget(chkCredit);
    optionsLayout->addWidget(chkProfFee);
    grid->addWidget(options, 3, 0, 1, 2);

    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 4, 0, 1, 2);

    applySetup(this, QStringLiteral("frmMovementOptions"));
    onClick(optDetailed, [this] {
        chkProfFee->setChecked(true);
        chkProfFee->setEnabled(false);
    });
    onClick(optSummary, [this] {
        chkProfFee->setChecked(true);
        chkProfFee->setEnabled(true);
    });
    onClick(cmdHelp1, [this] {
        db::Connection connection = ModORVA::LoginConnection();
        const db::Recordset rows = clsSearchProcedures(connection).Accounts(txtFirstCompany->text().trimmed(), 3);
        if (!sitereports::showList(20005, rows, txtFirstCompany))
            notify(QStringLiteral("The company build file has no record. You may contact your local EDP for support."));
    });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdExit, [this] { close(); });
}

void frmMovementOptions::Form_Load()
{
    optSummary->setChecked(true);
    chkDebit->setChecked(true);
    chkCredit->setChecked(true);
    chkProfFee->setChecked(true);
    const auto [start, end] = sitereports::previousMonth();
    DTPicker1->setDate(start);
    DTPicker2->setDate(end);
}

void frmMovementOptions::Form_FirstActivate()
{
    txtFirstCompany->setFocus(Qt::OtherFocusReason);
}

void frmMovementOptions::cmdOk_Click()
{
    if (!sitereports::periodAccepted(DTPicker1, DTPicker2))
        return;
    db::Connection connection = ModORVA::LoginConnection();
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
    if (!chkDebit->isChecked() && !chkCredit->isChecked()) {
        notify(QStringLiteral("You must toggle at least one of the check boxes on the Print Options frame."), chkDebit);
        return;
    }
    if (code->isEmpty())
        return;

    sitereports::MovementValues v;
    v.detailed = optDetailed->isChecked();
    v.withPF = chkProfFee->isChecked();
    v.debit = chkDebit->isChecked();
    v.credit = chkCredit->isChecked();
    v.accountCode = *code;
    v.start = DTPicker1->date();
    v.end = DTPicker2->date();
    {
        ui::HourGlass hourglass;
        clsSearchProcedures search(connection);
        // A code that begins with a digit is a patient's own account (a hospital number).
        const bool personal = code->at(0).isDigit();
        db::Recordset who = personal ? search.HospitalNumber(*code, QString(), QString(), QStringLiteral("99"))
                                     : search.Accounts(*code, 1);
        QString zip;
        if (who.IsOpen() && !who.Eof()) {
            v.accountName = field(who, personal ? "PatientName" : "Company");
            v.address = field(who, "Housestreet") + QStringLiteral(", ") + field(who, "Barangay");
            zip = field(who, "ZipCode");
        }
        if (!ModORVA::IsBlank(zip)) {
            db::Recordset town = search.ZipCode(zip, QString(), 3);
            v.townProvince = town.IsOpen() && !town.Eof()
                                 ? field(town, "Town") + QStringLiteral(", ") + field(town, "Province")
                                 : zip;
        }
    }
    reportkit::run(*sitereports::movementTable().request(QString(), ModORVA::gClientName, v));
}
