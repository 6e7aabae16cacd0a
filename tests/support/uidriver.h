#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace testsupport {

// Driving a real window as a user would. Controls are found by name: a single control by its
// object name ("cmdSave"), an element of a control array by its group and index, written
// "txtAccount(0)", "txtAccount[0]" or as its object name "txtAccount_0" (ui::indexedName).
// A helper that cannot do what it is asked (no such control, a window not shown) fails the
// running test and returns null or false, so the caller can stop: QVERIFY(click(form, "cmdSave")).

// The object name a control is given: "txtAccount(0)" becomes "txtAccount_0".
QString controlObjectName(const QString& name);

void failDriver(const QString& problem);

QWidget* findControl(QWidget* window, const QString& name);
template <class T> T* findControl(QWidget* window, const QString& name)
{
    T* control = qobject_cast<T*>(findControl(window, name));
    if (!control && window && window->findChild<QWidget*>(controlObjectName(name)))
        failDriver(
            QStringLiteral("control %1 is not a %2").arg(name, QString::fromLatin1(T::staticMetaObject.className())));
    return control;
}

// Shows window, makes it the active window and waits until the window system agrees: focus and
// keys only work in the active window.
bool showActive(QWidget* window);

// Gives control the focus as code would (no Validate runs for the control left).
bool focusOn(QWidget* control);
// The control that has the focus: the spin box or combo box, not the line edit inside it.
QWidget* focusedControl();
QString focusedName();

// Types text into control: it is given the focus (focusOn) and the keys go through the window's
// key handling, so Enter-as-Tab, upper-casing and the apostrophe rule apply.
bool type(QWidget* control, const QString& text);
bool type(QWidget* window, const QString& name, const QString& text);
// One key into control, or into the control that has the focus.
bool press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A mouse click (at position within control, its centre by default) delivered through the window,
// as the user's click arrives: the focus moves and the Validate of the control left runs first.
// (QTest::mouseClick on a widget skips the window and with it Validate and modal blocking.)
bool click(QWidget* control, QPoint position = {});
bool click(QWidget* window, const QString& name);
bool doubleClick(QWidget* control, QPoint position = {});

// Destroys every window of the registry at once, without asking them (no close events), for a
// test's cleanup().
void unloadAll();

}  // namespace testsupport
