/*
 * Collects an account, an optional date range and a sort choice, and runs the refund report from
 * them. The constructor wires the fields and buttons, the first activation fills in today's dates,
 * and print reads the widgets anew each time, so the dialog can serve several prints in a row.
 */
#include "receivables/frmRefund.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmRefund.h"

using namespace receivables;

frmRefund::frmRefund(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmRefund)
{
    // Enter as Tab, capitals and the refused apostrophe in the boxes and find buttons only.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmRefund"), setup);
    m_account = m_ui->txtAccount_0;
    m_sort = m_ui->chkSort;
    m_dateRange = m_ui->chkDateRange;
    m_start = m_ui->dtpPeriod_0;
    m_end = m_ui->dtpPeriod_1;
    // With the form-wide handling switched off above, these four widgets get the key handling one
    // by one.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->txtAccount_0), static_cast<QWidget*>(m_ui->txtCollector_0),
                       static_cast<QWidget*>(m_ui->cmdFind), static_cast<QWidget*>(m_ui->cmdBuild_0)}) {
        ui::installEnterAsTab(w);
        ui::installUpperCase(w, ui::Apostrophe::Refuse);
    }

    new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    on(m_dateRange, &QCheckBox::clicked, [this] {
        // The pickers are flipped, not set from the box, so they must start in the state that
        // matches it: disabled while it is clear.
        m_start->setEnabled(!m_start->isEnabled());
        m_end->setEnabled(!m_end->isEnabled());
    });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmRefund::~frmRefund() = default;

void frmRefund::Form_FirstActivate()
{
    m_start->setDate(QDate::currentDate());
    m_end->setDate(QDate::currentDate());
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmRefund::print()
{
    RefundValues v;
    v.account = m_account->text().trimmed();
    v.hospitalAddress = ModORVA::gAddress1;
    v.byDischargeDate = m_sort->isChecked();
    // With the box clear v.period stays unset, whatever dates the pickers show.
    if (m_dateRange->isChecked())
        v.period = std::make_pair(m_start->date(), m_end->date());
    {
        // The inner block ends the hourglass and the connection before the report is run.
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        v.company = accountInfo(connection, v.account);
    }
    reportkit::runFromDialog(this, refundReport(v), false);
}
