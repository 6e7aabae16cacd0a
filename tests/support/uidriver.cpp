/*
 * Turns a control, given by pointer or by name, into the key and mouse events a user would cause,
 * and reports what it cannot do as a failure of the running test. Names are resolved by
 * findControl; keys go to a widget, while clicks go to the top-level window's handle in window
 * coordinates. Call showActive before the other helpers: they check that a control is shown but do
 * not show it.
 */
#include "uidriver.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "platform/ui/controls.h"
#include "platform/ui/windows.h"

namespace testsupport {

namespace {

// Climbs from an inner part to the control a test would name: a widget gives way to its parent
// when it is the parent's focus proxy or the parent is a spin box or combo box. The climb repeats
// for nested parts and stops at a window; null gives null.
QWidget* logical(QWidget* widget)
{
    // The line edit inside a spin box or combo box hands its focus on to its owner.
    while (widget && !widget->isWindow() && widget->parentWidget()
           && (widget->parentWidget()->focusProxy() == widget || widget->parentWidget()->inherits("QAbstractSpinBox")
               || widget->parentWidget()->inherits("QComboBox")))
        widget = widget->parentWidget();
    return widget;
}

bool windowReady(QWidget* control, const char* action)
{
    if (!control) {
        failDriver(QStringLiteral("%1: no control").arg(QString::fromLatin1(action)));
        return false;
    }
    // A widget has no window handle until its window is created natively, and the mouse helpers
    // send their events to that handle.
    if (!control->isVisible() || !control->window()->windowHandle()) {
        failDriver(QStringLiteral("%1: %2 is not shown").arg(QString::fromLatin1(action), control->objectName()));
        return false;
    }
    return true;
}

}  // namespace

void failDriver(const QString& problem)
{
    // qFail records the failure and returns, so each helper must still leave by itself. The
    // location reported is this line, which is why the message has to name the control or window.
    QTest::qFail(problem.toUtf8().constData(), __FILE__, __LINE__);
}

QString controlObjectName(const QString& name)
{
    // Spaces around the brackets and the index are allowed: "txtAccount [ 2 ]" yields txtAccount
    // and 2, hence "txtAccount_2". A name that does not match is used as it stands, trimmed.
    static const QRegularExpression element(QStringLiteral("^(\\w+)\\s*[\\(\\[]\\s*(\\d+)\\s*[\\)\\]]$"));
    const QRegularExpressionMatch match = element.match(name.trimmed());
    if (!match.hasMatch())
        return name.trimmed();
    return ui::indexedName(match.captured(1), match.captured(2).toInt());
}

QWidget* findControl(QWidget* window, const QString& name)
{
    if (!window) {
        failDriver(QStringLiteral("no window to find %1 in").arg(name));
        return nullptr;
    }
    const QString objectName = controlObjectName(name);
    QWidget* control = window->objectName() == objectName ? window : window->findChild<QWidget*>(objectName);
    if (!control)
        failDriver(QStringLiteral("window %1 has no control %2 (object name \"%3\")")
                       .arg(window->objectName(), name, objectName));
    return control;
}

bool showActive(QWidget* window)
{
    if (!window) {
        failDriver(QStringLiteral("showActive: no window"));
        return false;
    }
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        failDriver(QStringLiteral("window %1 did not become active").arg(window->objectName()));
        return false;
    }
    return true;
}

bool focusOn(QWidget* control)
{
    if (!windowReady(control, "focusOn"))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    if (!control->hasFocus() && QApplication::focusWidget() != control->focusProxy()) {
        failDriver(QStringLiteral("%1 cannot take the focus (is its window active?)").arg(control->objectName()));
        return false;
    }
    return true;
}

QWidget* focusedControl()
{
    return logical(QApplication::focusWidget());
}

QString focusedName()
{
    QWidget* control = focusedControl();
    return control ? control->objectName() : QString();
}

bool type(QWidget* control, const QString& text)
{
    if (!windowReady(control, "type"))
        return false;
    // A control that already has the focus is not focused again, so a second call types on from
    // where the first one ended.
    if (focusedControl() != logical(control) && !focusOn(control))
        return false;
    // When control passes its focus to a proxy, the proxy is the widget that must get the keys.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClicks(target, text);
    return true;
}

bool type(QWidget* window, const QString& name, const QString& text)
{
    QWidget* control = findControl(window, name);
    return control && type(control, text);
}

bool press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!windowReady(control, "press"))
        return false;
    // Unlike type(), this does not give control the focus first; the key is sent to it directly.
    QTest::keyClick(control, key, modifiers);
    return true;
}

bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        failDriver(QStringLiteral("pressKey: no control has the focus"));
        return false;
    }
    QTest::keyClick(focus, key, modifiers);
    return true;
}

bool click(QWidget* control, QPoint position)
{
    if (!windowReady(control, "click"))
        return false;
    QWidget* top = control->window();
    // QPoint(0, 0) is null as well, so it also means the centre; the nearest corner point that can
    // be asked for is (1, 0) or (0, 1).
    if (position.isNull())
        position = control->rect().center();
    // Qt picks the receiver by position, so a widget lying over control at that point gets the
    // click instead.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(top, position));
    return true;
}

bool click(QWidget* window, const QString& name)
{
    QWidget* control = findControl(window, name);
    return control && click(control);
}

bool doubleClick(QWidget* control, QPoint position)
{
    if (!windowReady(control, "doubleClick"))
        return false;
    QWidget* top = control->window();
    if (position.isNull())
        position = control->rect().center();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(top, position));
    return true;
}

void unloadAll()
{
    const QList<QWidget*> windows = ui::loadedForms();
    // Deleting an owner also deletes its children; their guards then turn null, and deleting null
    // does nothing. Plain pointers would be deleted twice.
    QList<QPointer<QWidget>> guards(windows.begin(), windows.end());
    // Newest first, and a window may own another (the main window its children).
    for (auto it = guards.rbegin(); it != guards.rend(); ++it)
        delete it->data();
    // Carries out pending deleteLater() calls now, since processEvents() may leave them for an
    // outer event loop and so for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
