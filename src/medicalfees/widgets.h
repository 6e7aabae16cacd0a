#pragma once

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

// The controls the clinic-account windows are built of, named as their openers and tests name them.
namespace medicalfees::widgets {

inline QLineEdit* box(QWidget* parent, const char* name, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(width);
    return edit;
}

inline QPushButton* flatButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    return button;
}

inline QPushButton* lookupButton(QWidget* parent, const char* name)
{
    QPushButton* button = flatButton(parent, name, QStringLiteral("..."));
    button->setFlat(false);
    button->setFixedWidth(30);
    return button;
}

// A framed code box, its "..." button and its name box.
inline QGroupBox* codeFrame(QWidget* parent, const QString& caption, QLineEdit* code, QPushButton* find,
                            QLineEdit* name)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(code);
    row->addWidget(find);
    row->addWidget(name, 1);
    return frame;
}

inline QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// A caption the layout check and the tests find by name.
inline QLabel* namedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(QString::fromLatin1(name));
    return caption;
}

// A name box beside a code box: shown, never typed into.
inline QLineEdit* nameBox(QWidget* parent, const char* name, int width)
{
    QLineEdit* edit = box(parent, name, width);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

inline QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QString::fromLatin1(name));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return date;
}

}  // namespace medicalfees::widgets
