#include "receivables/frmSummaryOfPatientsDiagnosis.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/codelookupfield.h"
#include "patients/modpatients.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using namespace receivables;

namespace {

// A personal account: more than four characters whose first six are a number.
bool personalAccount(const QString& text)
{
    return text.size() > 4 && ModORVA::IsNumeric(text.left(6));
}

}  // namespace

frmSummaryOfPatientsDiagnosis::frmSummaryOfPatientsDiagnosis(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Monthly Summary of Patients With Diagnosis"));
    QGridLayout* grid = section(this, layout, QStringLiteral("Frame1"), QString());
    const Picker account = picker(this, grid, 0, QStringLiteral("Account #:"), QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdFind"));
    m_account = account.code;
    grid->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral("Month:")), 1, 0);
    grid->addWidget(m_month = datePicker(this, QStringLiteral("dtpReportDate"), QStringLiteral("MM/yyyy")), 1, 1);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("cmdOptions"));

    ui::FormSetup setup;
    setup.escapeCloses = false;
    applySetup(this, QStringLiteral("frmSummaryOfPatientsDiagnosis"), setup);

    CodeLookupField::Options options;
    options.forcedListsAll = false;
    // An empty code passes, for every account.
    options.takenAsIs = personalAccount;
    options.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, account.code, account.name, account.find, patients::companyByCode, options);
    onClick(ok, [this] {
        const report::Request request = diagnosisOfTheMonth(m_month->date(), m_account->text(), ModORVA::gAddress1);
        frame::launch(this, request, true);
    });
    onClick(cancel, [this] { close(); });
}

void frmSummaryOfPatientsDiagnosis::Form_Load()
{
    m_month->setDate(QDate::currentDate());
}

void frmSummaryOfPatientsDiagnosis::Form_FirstActivate()
{
    m_account->setFocus(Qt::OtherFocusReason);
}
