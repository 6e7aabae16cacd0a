#include "platform/ui/keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyleHints>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <exception>

#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"

namespace ui {

namespace {

constexpr const char* kEnter = "orvaEnterKey";
constexpr const char* kEscape = "orvaEscapeCloses";
constexpr const char* kTyping = "orvaTyping";
constexpr const char* kAllowedKeys = "orvaAllowedKeys";
constexpr const char* kCausesValidation = "CausesValidation";

// The Validate handler lives as a child of its control, so it goes when the control goes.
class ValidateHandler : public QObject {
public:
    explicit ValidateHandler(QWidget* control)
        : QObject(control)
    { }
    std::function<bool()> handler;
    bool running = false;
};

ValidateHandler* handlerOf(const QWidget* control)
{
    if (!control)
        return nullptr;
    for (QObject* child : control->children())
        if (auto* handler = dynamic_cast<ValidateHandler*>(child))
            return handler;
    return nullptr;
}

// The nearest widget at or above widget, within its window, that carries property.
QWidget* holderOf(QWidget* widget, const char* property)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(property).isValid())
            return w;
    return nullptr;
}

QWidget* deepestFocusProxy(QWidget* widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The control a user sees: the spin box or combo box, not the line edit inside it.
QWidget* logicalControl(QWidget* widget)
{
    while (widget && !widget->isWindow()) {
        QWidget* parent = widget->parentWidget();
        if (!parent || parent->isWindow() || parent->windowType() == Qt::SubWindow)
            break;
        if (parent->focusProxy() != widget && !qobject_cast<QAbstractSpinBox*>(parent)
            && !qobject_cast<QComboBox*>(parent))
            break;
        widget = parent;
    }
    return widget;
}

// Where Tab moves within: the window, or the MDI sub-window.
QWidget* focusRoot(QWidget* widget)
{
    while (widget && !widget->isWindow() && widget->windowType() != Qt::SubWindow)
        widget = widget->parentWidget();
    return widget;
}

// The widget that Tab (forward) or Shift+Tab would give the focus to from `from`, by the rules
// Qt's own focus chain follows; null when the focus would stay.
QWidget* nextFocusTarget(QWidget* from, bool forward)
{
    QWidget* toplevel = focusRoot(from);
    if (!toplevel)
        return nullptr;
    const Qt::FocusPolicy flag = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
                                     ? Qt::TabFocus
                                     : Qt::StrongFocus;
    QWidget* chosen = from;
    for (QWidget* test = from->nextInFocusChain(); test && test != from; test = test->nextInFocusChain()) {
        QWidget* proxy = test->focusProxy() ? deepestFocusProxy(test) : nullptr;
        const bool canTakeFocus = ((proxy ? proxy->focusPolicy() : test->focusPolicy()) & flag) == flag;
        const bool composite = proxy && (forward ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        if (canTakeFocus && !composite && test->isVisibleTo(toplevel) && test->isEnabled()
            && !(chosen->windowType() == Qt::SubWindow && !chosen->isAncestorOf(test))
            && (toplevel->windowType() != Qt::SubWindow || toplevel->isAncestorOf(test)) && from != proxy) {
            chosen = test;
            if (forward)
                break;
        }
    }
    return chosen == from ? nullptr : chosen;
}

// Whether Tab in control leaves it (some controls keep Tab for themselves).
bool tabLeaves(QWidget* control, bool forward)
{
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return text->tabChangesFocus();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->tabChangesFocus();
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return !view->tabKeyNavigation();
    if (auto* date = qobject_cast<QDateTimeEdit*>(control))
        return forward ? date->currentSectionIndex() >= date->sectionCount() - 1 : date->currentSectionIndex() <= 0;
    return true;
}

// The widget a mouse press at `local` in `hit` gives the focus to, as Qt decides it; null when
// the focus stays where it is.
QWidget* clickFocusTarget(QWidget* hit, QPoint local)
{
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        QWidget* proxy = deepestFocusProxy(w);
        const bool takes = (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus
                           && (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
        if (w->isEnabled() && w->rect().contains(local) && takes)
            return proxy;
        if (w->isWindow() || proxy->hasFocus())
            break;
        local += w->pos();
    }
    return nullptr;
}

bool takesEnterAsTab(QWidget* control)
{
    return qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
           || qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QCheckBox*>(control)
           || qobject_cast<QRadioButton*>(control);
}

bool insideItemView(QWidget* control)
{
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

bool runValidate(ValidateHandler* validate)
{
    // A handler that opens a message box moves the focus itself; that must not validate again.
    if (validate->running || !validate->handler)
        return true;
    QPointer<ValidateHandler> guard(validate);
    validate->running = true;
    bool passed = false;
    try {
        passed = validate->handler();
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), Critical, QStringLiteral("Error!"));
    }
    if (guard)
        guard->running = false;
    return passed;
}

// The control whose Validate was skipped because the focus went from it to a control that does
// not cause validation (a "..." or Cancel button). Its check still stands: it runs when the focus
// next moves to a control that causes validation, or a command asks for it. One at a time: only
// one control has the focus.
QPointer<QWidget>& pendingControl()
{
    static QPointer<QWidget> pending;
    return pending;
}

// The pending control of the window (or MDI sub-window) of `inside`, taken off the record; null
// when there is none or its check no longer applies (hidden, disabled, handler gone).
QWidget* takePending(QWidget* inside)
{
    QPointer<QWidget>& pending = pendingControl();
    if (!pending || !inside || focusRoot(pending) != focusRoot(inside))
        return nullptr;
    QWidget* control = pending;
    pending = nullptr;
    if (!handlerOf(control) || !control->isVisible() || !control->isEnabled())
        return nullptr;
    return control;
}

bool hasPending(QWidget* inside)
{
    const QPointer<QWidget>& pending = pendingControl();
    return pending && inside && focusRoot(pending) == focusRoot(inside);
}

// Runs the pending check of the window of `inside` unless the focus goes to that very control; a
// cancel puts the focus back into it.
bool runPending(QWidget* inside, QWidget* entered)
{
    QPointer<QWidget> control = takePending(inside);
    if (!control || control == entered)
        return true;
    if (runValidate(handlerOf(control)))
        return true;
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

// Whether the focus may go from `focus` to `target`: the Validate of the control left runs when
// the control entered causes validation, after the check left pending earlier in the window;
// otherwise the control left becomes the pending one.
bool validationAllows(QWidget* focus, QWidget* target)
{
    QWidget* control = logicalControl(focus);
    QWidget* entered = logicalControl(deepestFocusProxy(target));
    if (entered == control)
        return true;
    ValidateHandler* validate = handlerOf(control);
    if (!causesValidation(entered)) {
        if (validate && !hasPending(control))
            pendingControl() = control;
        return true;
    }
    if (!runPending(control, entered))
        return false;
    return !validate || runValidate(validate);
}

bool moveFocusOn(QWidget* focus, bool forward)
{
    QWidget* target = nextFocusTarget(focus, forward);
    if (!target || !validationAllows(focus, target))
        return false;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The widget holding the focus in receiver's window: where Tab and Enter start from.
QWidget* focusFor(QWidget* receiver)
{
    QWidget* focus = receiver->window()->focusWidget();
    return focus ? focus : receiver;
}

class KeyFilter : public QObject {
public:
    explicit KeyFilter(QObject* parent)
        : QObject(parent)
    { }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event == m_forwarded)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (object->isWidgetType())
                return keyPress(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
            break;
        case QEvent::Shortcut:
            if (object->isWidgetType())
                return mnemonic(static_cast<QWidget*>(object));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Qt gives the focus to the pressed control before any filter on the control sees
            // the press, so the press is judged where it enters: at the window.
            if (object->isWindowType())
                return windowPress(static_cast<QWindow*>(object), static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            if (object->isWindowType() && object == m_refusedPress) {
                m_refusedPress = nullptr;
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool keyPress(QWidget* receiver, QKeyEvent* key)
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        switch (key->key()) {
        case Qt::Key_Escape:
            if (QWidget* window = holderOf(receiver, kEscape); plain && window && window->property(kEscape).toBool()) {
                key->accept();
                closeWindow(window);
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return plain && enter(receiver, key);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && tabRefused(receiver, key)) {
                key->accept();
                return true;
            }
            return false;
        default:
            return plain && typing(receiver, key);
        }
    }

    bool enter(QWidget* receiver, QKeyEvent* key)
    {
        QWidget* focus = focusFor(receiver);
        QWidget* control = logicalControl(focus);
        QWidget* holder = holderOf(focus, kEnter);
        if (!holder)
            return false;
        const auto mode = Enter(holder->property(kEnter).toInt());
        if (mode == Enter::Press)
            return false;
        // A rule installed on the control itself applies whatever the control is; a window's rule
        // leaves Enter to the controls that have a use for it.
        const bool onControl = holder == control || control->isAncestorOf(holder);
        if (!onControl) {
            if (insideItemView(control))
                return false;
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && !takesEnterAsTab(control)) {
                key->accept();
                button->click();
                return true;
            }
            if (!takesEnterAsTab(control))
                return false;
        }
        key->accept();
        if (mode == Enter::PressThenTab) {
            QPointer<QWidget> window(receiver->window());
            forward(receiver, key);
            key->accept();
            QWidget* now = window ? window->focusWidget() : nullptr;
            if (now && window->isVisible())
                moveFocusOn(now, true);
            return true;
        }
        moveFocusOn(focus, true);
        return true;
    }

    bool tabRefused(QWidget* receiver, QKeyEvent* key)
    {
        QWidget* focus = focusFor(receiver);
        QWidget* control = logicalControl(focus);
        if (!handlerOf(control) && !hasPending(control))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (!tabLeaves(control, forward))
            return false;
        QWidget* target = nextFocusTarget(focus, forward);
        return target && !validationAllows(focus, target);
    }

    bool typing(QWidget* receiver, QKeyEvent* key)
    {
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        if (QWidget* allowing = holderOf(receiver, kAllowedKeys);
            allowing && text.at(0) >= QLatin1Char(' ') && !allowing->property(kAllowedKeys).toString().contains(text)) {
            key->accept();
            return true;
        }
        QWidget* holder = holderOf(receiver, kTyping);
        if (!holder)
            return false;
        const int rule = holder->property(kTyping).toInt();
        const bool upper = rule & 1;
        const auto apostrophe = Apostrophe(rule >> 1);
        const QChar typed = text.at(0);
        if (typed == QLatin1Char('\'')) {
            switch (apostrophe) {
            case Apostrophe::Keep:
                return false;
            case Apostrophe::Refuse:
                key->accept();
                return true;
            case Apostrophe::ReplaceWithBackQuote:
                return replace(receiver, key, Qt::Key_QuoteLeft, QStringLiteral("`"));
            }
        }
        if (upper && typed.isLower()) {
            const QString capital = text.toUpper();
            if (capital.size() == 1)
                return replace(receiver, key, key->key(), capital);
        }
        return false;
    }

    bool mnemonic(QWidget* owner)
    {
        QWidget* target = owner;
        if (auto* label = qobject_cast<QLabel*>(owner))
            target = label->buddy();
        QWidget* focus = QApplication::focusWidget();
        if (!target || !focus || focusRoot(target) != focusRoot(focus))
            return false;
        target = deepestFocusProxy(target);
        return target != focus && !validationAllows(focus, target);
    }

    bool windowPress(QWindow* window, QMouseEvent* press)
    {
        if (QApplication::activePopupWidget())
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (!handlerOf(logicalControl(focus)) && !hasPending(focus)))
            return false;
        QWidget* top = focus->window();
        if (top->windowHandle() != window)
            return false;
        const QPoint position = press->position().toPoint();
        QWidget* hit = top->childAt(position);
        if (!hit)
            hit = top;
        QWidget* target = clickFocusTarget(hit, hit->mapFrom(top, position));
        if (!target || target == focus || focusRoot(target) != focusRoot(focus))
            return false;
        if (validationAllows(focus, target))
            return false;
        m_refusedPress = window;
        return true;
    }

    // Delivers key to receiver (and, when ignored, its parents) past this filter.
    void forward(QWidget* receiver, QKeyEvent* key)
    {
        QEvent* previous = m_forwarded;
        m_forwarded = key;
        QCoreApplication::sendEvent(receiver, key);
        m_forwarded = previous;
    }

    bool replace(QWidget* receiver, QKeyEvent* key, int code, const QString& text)
    {
        QKeyEvent replaced(QEvent::KeyPress, code, key->modifiers(), text, key->isAutoRepeat(), ushort(key->count()));
        forward(receiver, &replaced);
        key->accept();
        return true;
    }

    QEvent* m_forwarded = nullptr;
    QObject* m_refusedPress = nullptr;
};

void ensureFilter()
{
    static QPointer<KeyFilter> filter;
    if (filter || !qApp)
        return;
    filter = new KeyFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

void installEnterAsTab(QWidget* target, Enter mode)
{
    ensureFilter();
    target->setProperty(kEnter, int(mode));
}

void installEscapeCloses(QWidget* window)
{
    ensureFilter();
    window->setProperty(kEscape, true);
}

void installUpperCase(QWidget* target, Apostrophe apostrophe)
{
    installTyping(target, LetterCase::Upper, apostrophe);
}

void installTyping(QWidget* target, LetterCase letters, Apostrophe apostrophe)
{
    ensureFilter();
    target->setProperty(kTyping, (letters == LetterCase::Upper ? 1 : 0) | (int(apostrophe) << 1));
}

void installAllowedKeys(QWidget* target, const QString& allowed)
{
    ensureFilter();
    target->setProperty(kAllowedKeys, allowed);
}

void setValidateHandler(QWidget* control, std::function<bool()> handler)
{
    ensureFilter();
    ValidateHandler* validate = handlerOf(control);
    if (!handler) {
        delete validate;
        return;
    }
    if (!validate)
        validate = new ValidateHandler(control);
    validate->handler = std::move(handler);
}

void setCausesValidation(QWidget* control, bool causes)
{
    control->setProperty(kCausesValidation, causes);
}

bool causesValidation(const QWidget* control)
{
    const QVariant value = control->property(kCausesValidation);
    return !value.isValid() || value.toBool();
}

bool validateNow(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (window && window != focus && !window->isAncestorOf(focus)))
        return true;
    QWidget* control = logicalControl(focus);
    if (!runPending(control, control))
        return false;
    ValidateHandler* validate = handlerOf(control);
    return !validate || runValidate(validate);
}

bool validatePending(QWidget* window)
{
    const QPointer<QWidget>& pending = pendingControl();
    if (!pending || (window && window != pending && !window->isAncestorOf(pending)))
        return true;
    return runPending(pending, nullptr);
}

void focusPast(QWidget* control)
{
    if (QWidget* target = nextFocusTarget(control, true))
        target->setFocus(Qt::TabFocusReason);
}

bool sendTab()
{
    QWidget* focus = QApplication::focusWidget();
    return focus && moveFocusOn(focus, true);
}

}  // namespace ui
