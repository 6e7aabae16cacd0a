#include "sitereports/optionwidgets.h"

#include "platform/ui/dialogs.h"
#include "sitereports/sitereports.h"

namespace sitereports {

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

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

}  // namespace sitereports
