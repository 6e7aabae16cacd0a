/*
 * Builds the child widgets of a dialog at fixed pixel positions, with no layouts. Each builder
 * creates its Qt widget under the given parent, which then owns and deletes it, and passes it
 * through one shared helper that sets its object name and geometry. The returned pointers are for
 * further setup, not for deleting.
 */
#include "additionalreports/dialogparts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace additionalreports::parts {

namespace {

// Returns the same pointer with its concrete type kept, so callers can go on to set type-specific
// properties without a cast.
template <class T> T* placed(T* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

}  // namespace

QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    return placed(new QLabel(text, parent), name, x, y, w, h);
}

QLabel* heading(QWidget* parent, const QString& text, int width, const QString& group)
{
    // The margins are 10 pixels a side: a width of 400 gives a label from x 10 to 390.
    QLabel* top = label(parent, group + QStringLiteral("_0"), text, 10, 8, width - 20, 24);
    top->setAlignment(Qt::AlignCenter);
    QFont font = top->font();
    font.setBold(true);
    top->setFont(font);
    // A second copy, one pixel right and down, stays hidden; callers get only the top label, so
    // this one is reached by its name, the group plus "_1".
    QLabel* shadow = label(parent, group + QStringLiteral("_1"), text, 11, 9, width - 20, 24);
    shadow->setAlignment(Qt::AlignCenter);
    shadow->setProperty("overlay", true);
    shadow->hide();
    return top;
}

QDateEdit* datePicker(QWidget* parent, const QString& name, int x, int y, int w, const QString& format)
{
    auto* picker = placed(new QDateEdit(parent), name, x, y, w, 24);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(format);
    picker->setDate(QDate::currentDate());
    return picker;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, bool shown)
{
    auto* box = placed(new QCheckBox(text, parent), name, x, y, w, 22);
    // An explicit hide survives the parent being shown, so a box made with shown false stays
    // hidden until code shows it.
    box->setVisible(shown);
    return box;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& text, int x, int y, int w)
{
    return placed(new QRadioButton(text, parent), name, x, y, w, 22);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, int x, int y, int w, int h, bool shown)
{
    auto* box = placed(new QGroupBox(title, parent), name, x, y, w, h);
    box->setVisible(shown);
    return box;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int x, int y, int w)
{
    return placed(new QLineEdit(parent), name, x, y, w, 24);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* b = placed(new QPushButton(text, parent), name, x, y, w, h);
    // In a QDialog push buttons are auto-default, so Enter could press one that merely has the
    // focus.
    b->setAutoDefault(false);
    return b;
}

QPushButton* cancelButton(QWidget* parent, const QString& name, int x, int y)
{
    QPushButton* b = button(parent, name, QStringLiteral("&Cancel"), x, y);
    // A dynamic property that Qt itself ignores; it matters only to code that reads it.
    b->setProperty("CausesValidation", false);
    return b;
}

}  // namespace additionalreports::parts
