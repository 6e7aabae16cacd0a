#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace ui {

// Control arrays. An element of an indexed group of like controls, txtAccount(0), is the control
// whose object name is the group's name, "_" and the index: "txtAccount_0". A window gathers
// the group in a member array with controlArray and tells a shared handler which element
// fired with controlIndex.

QString indexedName(const QString& group, int index);

// The index of an element ("txtAccount_1" gives 1); -1 when the name has no index.
int controlIndex(const QObject* control);

// The elements of group in window, by index; an index without a control holds nullptr.
template <class T> QList<T*> controlArray(QWidget* window, const QString& group)
{
    QList<T*> elements;
    const QString prefix = group + QLatin1Char('_');
    for (T* child : window->findChildren<T*>()) {
        if (!child->objectName().startsWith(prefix))
            continue;
        const int index = controlIndex(child);
        if (index < 0 || child->objectName() != indexedName(group, index))
            continue;
        if (elements.size() <= index)
            elements.resize(index + 1, nullptr);
        elements[index] = child;
    }
    return elements;
}

// A box that shows a name the clerk only reads (a clerk's, a company's) and has no room for the
// longest: while it is read-only or disabled and its text does not fit, it shows the text's
// beginning with an ellipsis and the whole text as its tooltip. Its text is untouched.
void elideWhenCut(QLineEdit* box);
template <class... Boxes> void elideWhenCut(QLineEdit* first, Boxes*... rest)
{
    elideWhenCut(first);
    (elideWhenCut(rest), ...);
}

// The whole text of box selected each time it takes the focus, however it came.
void selectAllOnFocus(QLineEdit* box);
// Runs handler each time control takes the focus, with the reason it came.
void onFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler);

}  // namespace ui
