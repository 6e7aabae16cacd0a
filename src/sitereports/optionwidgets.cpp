#include "sitereports/optionwidgets.h"

#include <QLineEdit>

#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "sitereports/frmUtilities.h"
#include "sitereports/sitereports.h"
#include "startup/modorva.h"

namespace sitereports {

void notify(const QString& text, QWidget* focus)
{
    ui::MsgBox(text, ui::OKOnly, QStringLiteral("Notification"));
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

bool periodAccepted(QDateEdit* start, QDateEdit* end)
{
    if (const std::optional<PeriodProblem> problem = periodProblem(start->date(), end->date())) {
        notify(problem->message, problem->atStart ? start : end);
        return false;
    }
    return true;
}

std::optional<QString> acceptedAccountCode(db::Connection& connection, QLineEdit* box)
{
    if (ModORVA::IsBlank(box->text())) {
        notify(QStringLiteral("You must specify the account code."), box);
        return std::nullopt;
    }
    std::optional<QString> code;
    {
        ui::HourGlass hourglass;
        code = findAccountCode(connection, box->text());
    }
    if (!code)
        notify(QStringLiteral("Account code does not exist."), box);
    return code;
}

bool showList(int mode, const db::Recordset& rows, QLineEdit* box)
{
    if (!rows.IsOpen() || rows.RecordCount() == 0)
        return false;
    auto* list = new frmUtilities(mode, rows, box, box->window());
    list->setAttribute(Qt::WA_DeleteOnClose);
    ui::ShowModal(list, box->window());
    return true;
}

}  // namespace sitereports
