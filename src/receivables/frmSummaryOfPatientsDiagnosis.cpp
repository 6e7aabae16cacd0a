/*
 * Runs the diagnosis summary for a chosen month and account. The lookup field checks the account
 * code against the companies, except for codes that personalAccount lets through as typed. The
 * month starts at today's date, and the OK button builds the request straight from the two
 * widgets.
 */
#include "receivables/frmSummaryOfPatientsDiagnosis.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/codelookupfield.h"
#include "common/reportkit.h"
#include "patients/modpatients.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmSummaryOfPatientsDiagnosis.h"

using namespace receivables;

namespace {

// A personal account: more than four characters whose first six are a number.
bool personalAccount(const QString& text)
{
    // left(6) gives the whole text when it is shorter: "12345" passes on its five digits, "1234"
    // fails on length, and "123456-A" passes because just "123456" is tested.
    return text.size() > 4 && ModORVA::IsNumeric(text.left(6));
}

}  // namespace

frmSummaryOfPatientsDiagnosis::frmSummaryOfPatientsDiagnosis(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmSummaryOfPatientsDiagnosis)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, QStringLiteral("frmSummaryOfPatientsDiagnosis"), setup);
    m_account = m_ui->txtAccount_0;
    m_month = m_ui->dtpReportDate;

    CodeLookupField::Options options;
    options.forcedListsAll = false;
    // An empty code passes, for every account.
    options.takenAsIs = personalAccount;
    options.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind, patients::companyByCode, options);
    onClick(m_ui->cmdOptions_0, [this] {
        // The request is complete before the dialog closes, so the report no longer depends on
        // these widgets.
        const report::Request request = diagnosisOfTheMonth(m_month->date(), m_account->text(), ModORVA::gAddress1);
        reportkit::runFromDialog(this, request, true);
    });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
}

frmSummaryOfPatientsDiagnosis::~frmSummaryOfPatientsDiagnosis() = default;

void frmSummaryOfPatientsDiagnosis::Form_Load()
{
    m_month->setDate(QDate::currentDate());
}

void frmSummaryOfPatientsDiagnosis::Form_FirstActivate()
{
    m_account->setFocus(Qt::OtherFocusReason);
}
