/*
 * Builds a charge slip report from the typed reference number and the global address line, and
 * runs it.
 */
#include "ledger/frmReprintSlip.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/reportkit.h"
#include "ledger/modposting.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmReprintSlip.h"

frmReprintSlip::frmReprintSlip(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmReprintSlip>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmReprintSlip"));
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmReprintSlip::~frmReprintSlip() = default;

void frmReprintSlip::Form_FirstActivate()
{
    m_ui->txtRefNum->setFocus(Qt::OtherFocusReason);
}

// Both buttons land here: 1 closes the window and returns before a report is built, while 0 goes
// on to print. The number is handed over exactly as typed.
void frmReprintSlip::optOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    reportkit::run(posting::chargeSlipReport(m_ui->txtRefNum->text(), ModORVA::gAddress1));
}
