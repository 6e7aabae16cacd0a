/*
 * Looks up a lump-sum payment by its reference number and saves a corrected amount. Leaving the
 * number box runs txtRefNum_Validate, which fills both boxes from the stored record. The first
 * button reduces the amount to a plain number, asks for confirmation and writes through
 * UpdateLumpsum inside save(); the second closes without writing.
 */
#include "transmittals/frmUpdateLumpsum.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "platform/components/nirvel_user.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "transmittals/modtransmittal.h"
#include "ui_frmUpdateLumpsum.h"

using db::text;

frmUpdateLumpsum::frmUpdateLumpsum(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUpdateLumpsum)
{
    setUpForm(this, *m_ui, text("frmUpdateLumpsum"));
    // Digits and the decimal point only.
    m_ui->txtAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_ui->txtAmount));
    setTabOrder(m_ui->txtRefNum, m_ui->optOptions_0);
    setTabOrder(m_ui->optOptions_0, m_ui->optOptions_1);
    setTabOrder(m_ui->optOptions_1, m_ui->txtAmount);
    onValidate(m_ui->txtRefNum, [this] { return txtRefNum_Validate(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    // Going to the closing button must not start the search, or an unknown number would hold the
    // focus and block the way out.
    m_ui->optOptions_1->setProperty("CausesValidation", false);
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmUpdateLumpsum::~frmUpdateLumpsum() = default;

void frmUpdateLumpsum::Form_FirstActivate()
{
    m_ui->txtRefNum->setFocus(Qt::OtherFocusReason);
}

// An unknown number returns false and holds the focus; a database error is shown but returns true,
// so the user can still leave the box.
bool frmUpdateLumpsum::txtRefNum_Validate()
{
    std::optional<transmittals::Lumpsum> found;
    try {
        ui::HourGlass wait;
        db::Connection connection = ModORVA::LoginConnection();
        found = transmittals::SearchLumpsum(connection, m_ui->txtRefNum->text());
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::Critical, text("Error"));
        return true;
    }
    if (!found) {
        ui::MsgBox(text("Document doesn't exist!"), ui::Information, text("Notification"));
        return false;
    }
    m_ui->txtRefNum->setText(found->refNum);
    m_ui->txtAmount->setText(found->amount);
    return true;
}

void frmUpdateLumpsum::optOptions_Click(int index)
{
    if (index != 0) {
        close();
        return;
    }
    const QString refNum = m_ui->txtRefNum->text();
    // Converted before the question, so the user confirms the number that is then written, not the
    // raw text of the box.
    const QString amount = transmittals::lumpsumAmount(m_ui->txtAmount->text());
    if (ui::MsgBox(text("Save the amount of OR # ") + refNum.trimmed() + text(" as ") + amount.trimmed() + text("?"),
                   ui::YesNo | ui::Question)
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    // Without a current user object the log entry is made under gEmployeeCode.
    const QString userId = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : ModORVA::gEmployeeCode;
    ui::SaveFailure failure;
    failure.hourglass = true;
    // When save() returns false the window stays open with the typed values.
    if (!save(
            connection, [&] { transmittals::UpdateLumpsum(connection, refNum, amount, userId); }, failure))
        return;
    ui::MsgBox(text("Data successfully saved!"), ui::Information);
    close();
}
