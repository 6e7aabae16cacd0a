#include "additionalreports/frmVerification.h"

#include <QLineEdit>
#include <QPushButton>

#include "additionalreports/dialogparts.h"
#include "common/reportkit.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"

using namespace additionalreports;

frmVerification::frmVerification(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmVerification"));
    setWindowTitle(QStringLiteral("Verification"));
    label(this, QStringLiteral("lblRefNum"), QStringLiteral("Reference #: "), 16, 16, 90);
    txtRefNum = textBox(this, QStringLiteral("txtRefNum"), 110, 16, 150);
    txtRefNum->setMaxLength(10);
    label(this, QStringLiteral("lblHint"), QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), 16, 48,
          360);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 120, 80);
    cmdCancel = cancelButton(this, QStringLiteral("cmdCancel"), 221, 80);
    setFixedSize(392, 124);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
    // Enter in the reference box prints at once.
    on(txtRefNum, &QLineEdit::returnPressed, [this] { cmdOK_Click(); });
}

void frmVerification::Form_FirstActivate()
{
    txtRefNum->setFocus();
    txtRefNum->selectAll();
}

void frmVerification::cmdOK_Click()
{
    const QString reference = txtRefNum->text().trimmed();
    bool found = false;
    {
        ui::HourGlass hourglass;
        found = !ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_SearchRefNum"), {reference}).Eof();
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Document does not exist."), ui::Information, QStringLiteral("Notification"));
        txtRefNum->setFocus();
        return;
    }
    const bool allocation = m_reportType.toUpper() == QLatin1String("ALLOCATION VERIFICATION");
    report::Request request;
    request.file = allocation ? QStringLiteral("AllocationVerification.rpt") : QStringLiteral("Verification.rpt");
    request.caption = allocation ? QStringLiteral("Payment Allocation Verification")
                                 : QStringLiteral("Charge Slip Verification");
    request.params = {reference, ModORVA::gAddress1};
    reportkit::run(request);
}
