/*
 * Asks for a period and an optional amount and runs the monthly summary of the receivables with
 * them. The report type only titles the window, since print() builds the same monthlySummary
 * request whatever it says. An amount that cannot be read stops the print before a request is
 * built.
 */
#include "receivables/frmMonthlySummaryOfAR.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/dialogs.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmMonthlySummaryOfAR.h"

using namespace receivables;

frmMonthlySummaryOfAR::frmMonthlySummaryOfAR(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmMonthlySummaryOfAR)
{
    // No keys of its own: Enter and Escape do what the controls do.
    setUpForm(this, *m_ui, QStringLiteral("frmMonthlySummaryOfAR"), ui::FormSetup::plain(ui::FormSetup().flags));
    m_start = m_ui->dtpPeriod_0;
    m_end = m_ui->dtpPeriod_1;
    m_philHealth = m_ui->txtPhilhealth;
    onClick(m_ui->cmdOptions_0, [this] { print(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
}

frmMonthlySummaryOfAR::~frmMonthlySummaryOfAR() = default;

void frmMonthlySummaryOfAR::Form_Load()
{
    // The labels are found by object name and used at once, so renaming one in the form breaks
    // loading.
    findChild<QLabel*>(QStringLiteral("label2_0"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("label2_1"))->setText(m_reportType);
    m_start->setDate(QDate::currentDate());
    m_end->setDate(QDate::currentDate());
}

void frmMonthlySummaryOfAR::print()
{
    // The amount is read whole, its grouping included; an empty box is no amount at all.
    double amount = 0;
    // Blanks alone count as empty and leave the amount at 0; other text has to be readable.
    if (!m_philHealth->text().trimmed().isEmpty()) {
        const std::optional<double> typed = wholeAmount(m_philHealth->text());
        if (!typed) {
            ui::MsgBox(QStringLiteral("Invalid number!"), ui::OKOnly | ui::Critical);
            // The dialog stays open with the focus on the amount, ready for correction.
            m_philHealth->setFocus(Qt::OtherFocusReason);
            return;
        }
        amount = *typed;
    }
    const QString user = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    reportkit::runFromDialog(this, monthlySummary(m_start->date(), m_end->date(), ModORVA::gAddress1, amount, user), true);
}
