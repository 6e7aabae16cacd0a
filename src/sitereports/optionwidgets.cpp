/*
 * Checks what is entered in the report options windows and shows the look-up list. A refused
 * period or account code ends in one message box, after which the focus goes to the control
 * concerned, so a caller only has to stop. One key filter shared by both date pickers moves the
 * focus between them and drops characters other than digits and the slash.
 */
#include "sitereports/optionwidgets.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"
#include "sitereports/frmUtilities.h"
#include "sitereports/sitereports.h"
#include "startup/modcompany.h"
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
        // This inner scope ends the hourglass before the message below can open.
        ui::HourGlass hourglass;
        code = findAccountCode(connection, box->text());
    }
    if (!code)
        notify(QStringLiteral("Account code does not exist."), box);
    return code;
}

namespace {

class PeriodKeys : public QObject {
public:
    PeriodKeys(QDateEdit* start, QDateEdit* end)
        : QObject(start)
        , m_start(start)
        , m_end(end)
    { }

    // Returning true consumes the key, so the picker never receives it. Up in the start picker is
    // not linked and is passed on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
        if (watched == m_start && (enter || code == Qt::Key_Down)) {
            m_end->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == m_end && (enter || code == Qt::Key_Down || code == Qt::Key_Up)) {
            m_start->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        // Keys that carry no single printable character, such as Backspace, Tab and the arrows,
        // pass unfiltered.
        if (key->text().size() != 1 || !key->text().at(0).isPrint())
            return false;
        int ascii = key->text().at(0).unicode();
        return ModCompany::FilterKeyAscii(ModCompany::NumericChars() + QStringLiteral("/"), ascii) == 0;
    }

private:
    QDateEdit* m_start;
    QDateEdit* m_end;
};

}  // namespace

void linkPeriodPickers(QDateEdit* start, QDateEdit* end)
{
    // The start picker is the filter's parent and deletes it; the one object serves both pickers.
    auto* keys = new PeriodKeys(start, end);
    for (QDateEdit* picker : {start, end}) {
        // Enter is the pickers' own, not a Tab.
        ui::installEnterAsTab(picker, ui::Enter::Press);
        picker->installEventFilter(keys);
    }
}

// True means that the list was shown, not that a row was picked.
bool showList(int mode, const db::Recordset& rows, QLineEdit* box)
{
    if (!rows.IsOpen() || rows.RecordCount() == 0)
        return false;
    auto* list = new frmUtilities(mode, rows, box, box->window());
    // The list deletes itself on closing, so it must not be touched after ShowModal.
    list->setAttribute(Qt::WA_DeleteOnClose);
    ui::ShowModal(list, box->window());
    return true;
}

}  // namespace sitereports
