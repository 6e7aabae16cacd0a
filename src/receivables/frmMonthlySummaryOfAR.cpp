#include "receivables/frmMonthlySummaryOfAR.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/components/nirvel_user.h"
#include "platform/ui/dialogs.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using namespace receivables;

frmMonthlySummaryOfAR::frmMonthlySummaryOfAR(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Monthly Summary of A/R"));
    // The title and its shadow are named as this window's openers know them.
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setObjectName(QStringLiteral("label2_0"));
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setObjectName(QStringLiteral("label2_1"));
    QGridLayout* grid = section(this, layout, QStringLiteral("Frame1"), QString());
    QLabel* startLabel = label(this, QStringLiteral("Label1_3"), QStringLiteral(" Start Date"));
    QLabel* endLabel = label(this, QStringLiteral("Label1_2"), QStringLiteral(" End Date"));
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(m_start = datePicker(this, QStringLiteral("dtpPeriod_0")), 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(m_end = datePicker(this, QStringLiteral("dtpPeriod_1")), 1, 1);
    for (QWidget* w : {static_cast<QWidget*>(startLabel), static_cast<QWidget*>(endLabel),
                       static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_end)})
        w->hide();
    grid->addWidget(label(this, QStringLiteral("Label1_1"), QStringLiteral("Philheatlth")), 2, 0);
    grid->addWidget(m_philHealth = box(this, QStringLiteral("txtPhilhealth")), 2, 1);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("cmdOptions"));

    // No keys of its own: Enter and Escape do what the controls do.
    applySetup(this, QStringLiteral("frmMonthlySummaryOfAR"), ui::FormSetup::plain(ui::FormSetup().flags));
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmMonthlySummaryOfAR::Form_Load()
{
    findChild<QLabel*>(QStringLiteral("label2_0"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("label2_1"))->setText(m_reportType);
    m_start->setDate(QDate::currentDate());
    m_end->setDate(QDate::currentDate());
}

void frmMonthlySummaryOfAR::print()
{
    // The amount is read whole, its grouping included; an empty box is no amount at all.
    double amount = 0;
    if (!m_philHealth->text().trimmed().isEmpty()) {
        const std::optional<double> typed = wholeAmount(m_philHealth->text());
        if (!typed) {
            ui::MsgBox(QStringLiteral("Invalid number!"), ui::OKOnly | ui::Critical);
            m_philHealth->setFocus(Qt::OtherFocusReason);
            return;
        }
        amount = *typed;
    }
    const QString user = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    frame::launch(this, monthlySummary(m_start->date(), m_end->date(), ModORVA::gAddress1, amount, user), true);
}
