/*
 * Gives windows their common behaviour: set-up, guarded handlers, focus hooks, activation and the
 * save step. applySetup has to run first, because it records the window in m_self, which the
 * connections, validation and activation rely on. Signals then reach a window's handlers through
 * runGuarded, which turns an exception into a message box, while the focus hooks are event filters
 * that call the same guard. Saving goes through runStep, which has its own messages and answers
 * false on failure so that the window can stay open.
 */
#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include <exception>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/formrules.h"
#include "platform/ui/hourglass.h"

namespace ui {

// A database error is caught first so that its Description() is shown rather than what(). The
// answer false comes back after the user has closed the message.
bool runGuarded(const std::function<void()>& handler, const QString& title)
{
    try {
        handler();
        return true;
    } catch (const db::Error& error) {
        MsgBox(error.Description(), OKOnly | Critical, title);
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), OKOnly | Critical, title);
    }
    return false;
}

// Putting the cursor at 0 scrolls a long text back to its start. The search goes through nested
// children too, so boxes inside frames and tabs are included.
void showBeginnings(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

void centreOverOpener(QWidget* window)
{
    centreOver(window, window->parentWidget());
}

namespace {

// The LostFocus of one box.
class GotFocusHook : public QObject {
public:
    // Owned by the box and deleted with it. The handler runs before the box itself handles the
    // FocusIn, because a filter sees the event first.
    GotFocusHook(QWidget* box, std::function<void()> handler)
        : QObject(box)
        , m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::FocusIn)
            runGuarded(m_handler);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

// Runs the handler when the focus leaves its box, provided movedInside accepts the reason and the
// destination. The event is passed on afterwards, so the box still does its own focus handling.
class LostFocusHook : public QObject {
public:
    LostFocusHook(QWidget* box, std::function<void()> handler)
        : QObject(box)
        , m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::FocusOut && movedInside(static_cast<QFocusEvent*>(event)))
            runGuarded(m_handler);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool movedInside(const QFocusEvent* event)
    {
        // A list or message the look-up opens takes the window's focus too, and must not start
        // the look-up again.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Clicking a Cancel or "..." button runs nothing, as Validate does: the button's own
        // handler decides. Tab always leaves the box through its look-up.
        const QWidget* entered = QApplication::focusWidget();
        // Relies on focusWidget() already naming the control being entered while FocusOut is
        // delivered. The destination counts just for a mouse click: a click on Cancel skips the
        // handler, a Tab to Cancel runs it, and so does a click that leaves no focus widget.
        return reason != Qt::MouseFocusReason || !entered || causesValidation(entered);
    }

    std::function<void()> m_handler;
};

}  // namespace

FormBase::FormBase() = default;
FormBase::~FormBase() = default;

// Compares the whole caption without its mnemonic, ignoring case: "E&xit" matches, "Cancel Order"
// does not.
bool leavesWithoutValidation(const QAbstractButton* button)
{
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    return caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0
           || caption.compare(QLatin1String("Exit"), Qt::CaseInsensitive) == 0
           || caption.compare(QLatin1String("Reject"), Qt::CaseInsensitive) == 0;
}

// Works on the children that exist at the time of the call, so the form must be built before it; a
// Cancel button added later keeps its validation.
void FormBase::applySetup(QWidget* self, const QString& name, const FormSetup& setup)
{
    m_self = self;
    if (!name.isEmpty())
        self->setObjectName(name);
    // What the form itself says (its Designer properties) wins over the window's set-up.
    const QVariant closeBox = self->property(kControlBoxProperty);
    const QVariant escape = self->property(kEscapeClosesProperty);
    // Without flags the window keeps those it has, and the form's close box property is then not
    // applied. setWindowFlags hides a window already shown, so this belongs before the first show.
    if (setup.flags) {
        Qt::WindowFlags flags = *setup.flags;
        if (closeBox.isValid())
            flags.setFlag(Qt::WindowCloseButtonHint, closeBox.toBool())
                .setFlag(Qt::WindowSystemMenuHint, closeBox.toBool());
        self->setWindowFlags(flags);
    }
    if (setup.enterAsTab)
        installEnterAsTab(self);
    // A property set on the form decides either way; an unset one is invalid and leaves the choice
    // to setup.
    if (escape.isValid() ? escape.toBool() : setup.escapeCloses)
        installEscapeCloses(self);
    // Leaving a window never waits on a box's check: its Cancel, Exit and Reject buttons do not
    // validate, whatever the form says.
    for (QAbstractButton* button : self->findChildren<QAbstractButton*>())
        if (leavesWithoutValidation(button))
            setCausesValidation(button, false);
    if (setup.letters == LetterCase::Upper || setup.apostrophe != Apostrophe::Keep)
        installTyping(self, setup.letters, setup.apostrophe);
    if (setup.centreOverOpener)
        centreOnShow(self);
}

// The lambda takes no arguments, so guarded drops the checked flag that clicked sends. The pending
// check runs inside the guard too, so an exception from it is shown in the same way.
QMetaObject::Connection FormBase::onClick(QAbstractButton* button, std::function<void()> handler)
{
    // A command that causes validation acts only after the check its box still owes.
    return on(button, &QAbstractButton::clicked, [button, handler = std::move(handler), this] {
        if (causesValidation(button) && !validatePending(m_self))
            return;
        handler();
    });
}

void FormBase::onValidate(QWidget* box, std::function<bool()> handler)
{
    setValidateHandler(box, std::move(handler));
}

void FormBase::onLostFocus(QWidget* box, std::function<void()> handler)
{
    setLostFocusHandler(box, std::move(handler));
}

// A second call for the same box adds another hook beside the first instead of replacing it.
void FormBase::onGotFocus(QWidget* box, std::function<void()> handler)
{
    new GotFocusHook(box, std::move(handler));
}

void setLostFocusHandler(QWidget* box, std::function<void()> handler)
{
    new LostFocusHook(box, std::move(handler));
}

void FormBase::Form_Activate()
{
    if (firstActivation())
        Form_FirstActivate();
    else
        Form_Reactivate();
}

// The flag is set before the first activation handler runs, so if a message opened there activates
// the window again, that counts as a later activation.
bool FormBase::firstActivation()
{
    if (m_activated)
        return false;
    m_activated = true;
    showBeginnings(m_self);
    return true;
}

// The style names no default button, so the first one, Yes, is the default.
bool FormBase::confirmExitWithoutSaving(const QString& title)
{
    return MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), YesNo | Question, title) == Yes;
}

void FormBase::cancelWithQuestion(const QString& title)
{
    if (confirmExitWithoutSaving(title))
        m_self->close();
}

// The cases are tried in order: descriptionInLine wins even when text is empty, then an empty text
// gives the bare description. With withDescription, "Not saved" and "Disk full" are shown with a
// blank line between them.
QString SaveFailure::message(const QString& description) const
{
    if (descriptionInLine)
        return text + description + after;
    if (text.isEmpty())
        return description;
    return withDescription ? text + QStringLiteral("\n\n") + description : text;
}

// The commit is inside the step, so a commit that fails is reported like a failed write. When
// writes throws, the transaction goes out of scope uncommitted before runStep shows its message,
// so it is not held open while the user reads.
bool FormBase::save(db::Connection& connection, const std::function<void()>& writes, const SaveFailure& failure)
{
    return runStep(
        [&] {
            db::Transaction transaction(connection);
            writes();
            transaction.commit();
        },
        failure);
}

bool FormBase::runStep(const std::function<void()>& step, const SaveFailure& failure)
{
    // Declared outside the try so that the catch can end it before a message appears; on success
    // it ends as the function returns.
    std::optional<HourGlass> hourglass;
    if (failure.hourglass)
        hourglass.emplace();
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        hourglass.reset();
        const auto* dbError = dynamic_cast<const db::Error*>(&error);
        const QString description = dbError ? dbError->Description() : QString::fromUtf8(error.what());
        // Shows two boxes one after the other: the bare description, then the window's own words
        // in its own style and title.
        if (failure.descriptionFirst)
            MsgBox(description, OKOnly | Critical, QStringLiteral("Error!"));
        MsgBox(failure.message(description), failure.style, failure.title);
        return false;
    }
}

}  // namespace ui
