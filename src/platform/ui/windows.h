#pragma once

#include <QList>
#include <QWidget>

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace ui {

// A window with an activation handler. It runs when the window is shown through ShowModal or
// ShowModeless, and when a modal window that it opened closes; never on a mere focus change.
class Activatable {
public:
    virtual ~Activatable() = default;
    virtual void Form_Activate() = 0;
};

// Shows window application-modal and returns once it is closed (or hidden by its own code).
// The window's activation handler runs once it is shown; after it closes the opener's runs. The
// opener defaults to the window holding the focus, or the active window: the nearest Activatable
// at or above the focus, within its window. A window closed while modal is destroyed before
// ShowModal returns, so a result the caller reads afterwards must be kept outside the window, or
// the window hides itself instead of closing and the caller unloads it.
void ShowModal(QWidget* window, QWidget* opener = nullptr);

// Shows window (modeless) and runs its activation handler; returns at once.
void ShowModeless(QWidget* window);

// Closes window as its close box would (an MDI child through its sub-window); false when the
// window refused. A window of the registry is unloaded by it.
bool closeWindow(QWidget* window);

// The parent given to every window the registry creates (the main window, once there is one).
QWidget* defaultParent();
void setDefaultParent(QWidget* parent);

// The window registry: each window class has one instance. Form<T>() gives it, creating it on
// first use; T's constructor is the window's load step. Closing the window unloads it: it is
// destroyed (deferred, as Qt deletes a closed window), and the next Form<T>() creates a new one,
// so the load step runs again. T is constructed with defaultParent() when it takes a parent and
// is always a window of its own; the registry sets Qt::WA_DeleteOnClose, which T must keep.
template <class T> T* Form();
template <class T> bool IsLoaded();
// Closes T's instance when it is loaded; false when the window refused to close.
template <class T> bool Unload();
bool Unload(QWidget* window);
// Every loaded window, oldest first.
QList<QWidget*> loadedForms();
// Unloads every loaded window, newest first; false when one refused.
bool UnloadAll();

namespace detail {

QWidget* loadedForm(std::type_index type);
void registerForm(std::type_index type, QWidget* window);

// Catches a load step that asks for its own instance, which would load the window again.
class LoadScope {
public:
    explicit LoadScope(std::type_index type);
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    std::type_index m_type;
};

}  // namespace detail

template <class T> T* Form()
{
    static_assert(std::is_base_of_v<QWidget, T>, "a window of the registry is a QWidget");
    if (QWidget* loaded = detail::loadedForm(typeid(T)))
        return static_cast<T*>(loaded);
    detail::LoadScope scope(typeid(T));
    T* window;
    if constexpr (std::is_constructible_v<T, QWidget*>)
        window = new T(defaultParent());
    else
        window = new T();
    detail::registerForm(typeid(T), window);
    return window;
}

template <class T> bool IsLoaded()
{
    return detail::loadedForm(typeid(T)) != nullptr;
}

template <class T> bool Unload()
{
    QWidget* loaded = detail::loadedForm(typeid(T));
    return !loaded || closeWindow(loaded);
}

}  // namespace ui
