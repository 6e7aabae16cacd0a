#include "platform/ui/windows.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

#include <vector>

#include "platform/ui/dialogs.h"

namespace ui {

namespace {

struct Entry {
    std::type_index type;
    QPointer<QWidget> window;
};

std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

QList<std::type_index>& loading()
{
    static QList<std::type_index> types;
    return types;
}

QPointer<QWidget>& defaultParentSetting()
{
    static QPointer<QWidget> parent;
    return parent;
}

// Qt clears Qt::WA_DeleteOnClose when it closes a window and schedules its deletion, so a window
// of the registry without it has been closed: unloaded, though not yet destroyed.
bool isUnloaded(const QWidget* window)
{
    return !window || !window->testAttribute(Qt::WA_DeleteOnClose);
}

bool isRegistered(const QWidget* window)
{
    for (const Entry& entry : registry())
        if (entry.window == window)
            return true;
    return false;
}

void prune()
{
    auto& entries = registry();
    std::erase_if(entries, [](const Entry& entry) { return isUnloaded(entry.window); });
}

// The handlers running now: a modal window opened from an activation handler does not run that
// handler again when it closes.
QSet<QWidget*>& activating()
{
    static QSet<QWidget*> windows;
    return windows;
}

void activate(QWidget* window)
{
    auto* activatable = dynamic_cast<Activatable*>(window);
    if (!activatable || activating().contains(window))
        return;
    activating().insert(window);
    struct Done {
        QWidget* window;
        ~Done() { activating().remove(window); }
    } done{window};
    activatable->Form_Activate();
}

QWidget* openerAtFocus()
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    for (; widget; widget = widget->parentWidget()) {
        if (dynamic_cast<Activatable*>(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void showAndActivate(QWidget* window)
{
    // A window shown now comes up on top; one already open is brought forward.
    if (window->isVisible())
        window->raise();
    else
        window->show();
    window->activateWindow();
}

}  // namespace

void ShowModal(QWidget* window, QWidget* opener)
{
    if (!window)
        return;
    QPointer<QWidget> openerGuard(opener ? opener : openerAtFocus());
    QPointer<QWidget> guard(window);
    const bool deleteOnClose = window->testAttribute(Qt::WA_DeleteOnClose);

    // Modality takes effect when a window is shown; a window open modeless is shown again.
    if (window->windowModality() != Qt::ApplicationModal) {
        if (window->isVisible())
            window->hide();
        window->setWindowModality(Qt::ApplicationModal);
    }
    showAndActivate(window);
    activate(window);
    if (guard && guard->isVisible())
        dialogProvider().runModal(guard);

    // A closed window goes now rather than at the next turn of the event loop, so that the
    // opener's handler, which may open it again, finds it unloaded.
    if (guard && deleteOnClose && !guard->testAttribute(Qt::WA_DeleteOnClose))
        delete guard.data();

    if (openerGuard && openerGuard.data() != window) {
        // The desktop gives the focus back to the program's main window; the window that opened
        // this one comes forward again instead of dropping behind it.
        QWidget* top = openerGuard->window();
        QWidget* modal = QApplication::activeModalWidget();
        if (top->isVisible() && !top->isMinimized() && (!modal || modal == top)) {
            top->raise();
            top->activateWindow();
        }
        activate(openerGuard);
    }
}

void ShowModeless(QWidget* window)
{
    if (!window)
        return;
    if (window->windowModality() != Qt::NonModal) {
        if (window->isVisible())
            window->hide();
        window->setWindowModality(Qt::NonModal);
    }
    showAndActivate(window);
    activate(window);
}

bool closeWindow(QWidget* window)
{
    if (!window)
        return true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->widget() == window)
        return sub->close();
    return window->close();
}

QWidget* defaultParent()
{
    return defaultParentSetting();
}

void setDefaultParent(QWidget* parent)
{
    defaultParentSetting() = parent;
}

bool Unload(QWidget* window)
{
    if (!window || !isRegistered(window) || isUnloaded(window))
        return true;
    return closeWindow(window);
}

QList<QWidget*> loadedForms()
{
    prune();
    QList<QWidget*> windows;
    for (const Entry& entry : registry())
        windows.append(entry.window);
    return windows;
}

bool UnloadAll()
{
    const QList<QWidget*> windows = loadedForms();
    QList<QPointer<QWidget>> guards(windows.begin(), windows.end());
    bool all = true;
    for (auto it = guards.rbegin(); it != guards.rend(); ++it)
        if (*it && !Unload(*it))
            all = false;
    return all;
}

namespace detail {

QWidget* loadedForm(std::type_index type)
{
    prune();
    for (const Entry& entry : registry())
        if (entry.type == type)
            return entry.window;
    return nullptr;
}

void registerForm(std::type_index type, QWidget* window)
{
    if (!window->parentWidget() && defaultParent())
        window->setParent(defaultParent(), window->windowFlags() | Qt::Window);
    else if (!window->isWindow())
        window->setWindowFlag(Qt::Window, true);
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    prune();
    registry().push_back({type, window});
}

LoadScope::LoadScope(std::type_index type)
    : m_type(type)
{
    if (loading().contains(type))
        qFatal("ui::Form<%s>(): the window's load step asked for its own instance", type.name());
    loading().append(type);
}

LoadScope::~LoadScope()
{
    loading().removeOne(m_type);
}

}  // namespace detail

}  // namespace ui
