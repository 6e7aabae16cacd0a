/*
 * Gathers the options of a receivables print for one account, checks them and starts the report.
 * Construction wires the option buttons and the account lookup, Form_Load sets the starting
 * values, and cmdOk_Click turns the widgets into one MovementValues record that the report request
 * carries. The checks come before the account's name and address are read, so a refused entry
 * never reaches that lookup.
 */
#include "sitereports/frmMovementOptions.h"

#include <QCheckBox>
#include <QDateEdit>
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
#include "ui_frmMovementOptions.h"

using sitereports::notify;

namespace {

QString field(db::Recordset& rows, const char* name)
{
    return ModORVA::UpperTrim(rows.Fields(QString::fromLatin1(name)).toString());
}

}  // namespace

frmMovementOptions::frmMovementOptions(QWidget* parent)
    : OptionsForm(parent)
    , m_ui(std::make_unique<Ui::frmMovementOptions>())
{
    setUpOptions(*m_ui, QStringLiteral("frmMovementOptions"));
    chkDebit = m_ui->chkDebit;
    chkCredit = m_ui->chkCredit;
    // Detailed ticks chkProfFee and locks it, so the user cannot clear it for such a print.
    // Summary ticks it again but leaves it open to change.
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
}

frmMovementOptions::~frmMovementOptions() = default;

void frmMovementOptions::Form_Load()
{
    optSummary->setChecked(true);
    chkDebit->setChecked(true);
    chkCredit->setChecked(true);
    chkProfFee->setChecked(true);
    showPreviousMonth();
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
    const std::optional<QString> code = sitereports::acceptedAccountCode(connection, txtFirstCompany);
    // No value ends the print here. An empty value passes, and ends it without a message further
    // down, after the debit and credit boxes have been tested.
    if (!code)
        return;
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
        // The inner block limits the hourglass to the lookups: it is gone before the report
        // starts.
        ui::HourGlass hourglass;
        clsSearchProcedures search(connection);
        // A code that begins with a digit is a patient's own account (a hospital number).
        const bool personal = code->at(0).isDigit();
        // Reading at(0) relies on the return for an empty code above. A code such as 10452 goes to
        // HospitalNumber and its name comes from PatientName; a code such as ABC goes to Accounts
        // and its name comes from Company.
        db::Recordset who = personal ? search.HospitalNumber(*code, QString(), QString(), QStringLiteral("99"))
                                     : search.Accounts(*code, 1);
        QString zip;
        if (who.IsOpen() && !who.Eof()) {
            v.accountName = field(who, personal ? "PatientName" : "Company");
            v.address = field(who, "Housestreet") + QStringLiteral(", ") + field(who, "Barangay");
            zip = field(who, "ZipCode");
        }
        // A blank zip code leaves townProvince empty. One that finds no row is printed itself in
        // place of the town and province.
        if (!ModORVA::IsBlank(zip)) {
            db::Recordset town = search.ZipCode(zip, QString(), 3);
            v.townProvince = town.IsOpen() && !town.Eof()
                                 ? field(town, "Town") + QStringLiteral(", ") + field(town, "Province")
                                 : zip;
        }
    }
    reportkit::run(*sitereports::movementTable().request(QString(), ModORVA::gClientName, v));
}
