/*
 * Checks that a reference number exists and then prints its verification. The OK button and Enter
 * share one guarded handler, which looks the number up, tells the clerk when nothing is found, and
 * otherwise chooses between the allocation and charge slip layouts by report type.
 */
#include "additionalreports/frmVerification.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/reportkit.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmVerification.h"

frmVerification::frmVerification(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmVerification)
{
    setUpForm(this, *m_ui, QStringLiteral("frmVerification"));
    txtRefNum = m_ui->txtRefNum;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    // A failed look-up or print is told titled "Error"; the window stays open.
    const auto print = [this] { ui::runGuarded([this] { cmdOK_Click(); }, QStringLiteral("Error")); };
    onClick(cmdOK, print);
    onClick(cmdCancel, [this] { close(); });
    // Enter in the reference box prints at once.
    on(txtRefNum, &QLineEdit::returnPressed, print);
}

frmVerification::~frmVerification() = default;

void frmVerification::Form_FirstActivate()
{
    // The box takes the focus with its text selected, so the first key typed replaces what was
    // there.
    txtRefNum->setFocus();
    txtRefNum->selectAll();
}

void frmVerification::cmdOK_Click()
{
    const QString reference = txtRefNum->text().trimmed();
    bool found = false;
    {
        // The inner block ends the hourglass before any message or report appears. Only the
        // presence of a row matters; its fields are not read.
        ui::HourGlass hourglass;
        found = !ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_SearchRefNum"), {reference}).Eof();
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Document does not exist."), ui::Information, QStringLiteral("Notification"));
        txtRefNum->setFocus();
        return;
    }
    // Any other type, an empty one included, prints the charge slip verification. The comparison
    // ignores case.
    const bool allocation = m_reportType.toUpper() == QLatin1String("ALLOCATION VERIFICATION");
    report::Request request;
    request.file = allocation ? QStringLiteral("AllocationVerification.rpt") : QStringLiteral("Verification.rpt");
    request.caption = allocation ? QStringLiteral("Payment Allocation Verification")
                                 : QStringLiteral("Charge Slip Verification");
    request.params = {reference, ModORVA::gAddress1};
    reportkit::run(request);
}
