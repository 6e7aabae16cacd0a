#pragma once

#include <QGroupBox>
#include <QHBoxLayout>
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

}  // namespace medicalfees::widgets
