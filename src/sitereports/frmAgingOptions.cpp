/*
 * Gathers the choices of the receivable aging report and prints it. The three account options
 * share accountOption, which enables only the box and help button of the chosen one. On OK the
 * period is checked first, then the code of the chosen account kind, and a refusal leaves the form
 * open with nothing printed. Accepted choices go as one AgingValues to the aging table, which
 * gives the request to run.
 */
#include "sitereports/frmAgingOptions.h"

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
#include "ui_frmAgingOptions.h"

using sitereports::notify;

frmAgingOptions::frmAgingOptions(QWidget* parent)
    : OptionsForm(parent)
    , m_ui(std::make_unique<Ui::frmAgingOptions>())
{
    // The widgets exist only after this call, so the pointers are copied from m_ui after it.
    setUpOptions(*m_ui, QStringLiteral("frmAgingOptions"));
    optCompanyRange = m_ui->optCompanyRange;
    optSpecific = m_ui->optSpecific;
    txtClassification = m_ui->txtClassification;
    cmdHelp3 = m_ui->cmdHelp3;
    optPersonalOnly = m_ui->optPersonalOnly;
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
            // Without a business class list the form closes, whereas a missing company list leaves
            // it open for the other options.
            close();
        }
    });
}

// Defined here because unique_ptr needs the complete Ui::frmAgingOptions to delete it, and the
// header only declares that class.
frmAgingOptions::~frmAgingOptions() = default;

void frmAgingOptions::Form_Load()
{
    optDetailed->setChecked(true);
    optCompanyRange->setChecked(true);
    // Checking an option in code emits no click, so the boxes are set for the first option by
    // hand.
    accountOption();
    showPreviousMonth();
}

void frmAgingOptions::Form_FirstActivate()
{
    optCompanyRange->setFocus(Qt::OtherFocusReason);
}

// The boxes of the options not chosen keep their texts.
void frmAgingOptions::accountOption()
{
    // With the personal accounts chosen both tests are false, so both boxes and both help buttons
    // are off.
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
        const std::optional<QString> code = sitereports::acceptedAccountCode(connection, txtFirstCompany);
        if (!code)
            return;
        v.code = *code;
    } else if (optSpecific->isChecked()) {
        v.account = sitereports::AgingAccount::Classification;
        // A blank box is caught before the search, so it gets its own message and not the one for
        // a class that does not exist.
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
        // Personal accounts have no code to check, so v.code keeps its initial value.
        v.account = sitereports::AgingAccount::Personal;
    }
    // The result is dereferenced untested, so the aging table must have a row for every
    // combination of choices this method can build.
    reportkit::run(*sitereports::agingTable().request(QString(), ModORVA::gClientName, v));
}
