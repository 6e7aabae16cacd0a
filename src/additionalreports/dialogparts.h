#pragma once

#include <QDate>
#include <QString>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the hub's date dialogs, each named as the dialog's openers name it and put at
// its place (points from the window's top left, as a form designer places them).
namespace additionalreports::parts {

QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h = 22);
// The two heading labels drawn over each other ("label2_0" and "label2_1"): the second is the
// shadow and takes no room of its own.
QLabel* heading(QWidget* parent, const QString& text, int width, const QString& group = QStringLiteral("label2"));
QDateEdit* datePicker(QWidget* parent, const QString& name, int x, int y, int w = 130,
                      const QString& format = QStringLiteral("MM/dd/yyyy"));
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, bool shown = true);
QRadioButton* option(QWidget* parent, const QString& name, const QString& text, int x, int y, int w);
QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, int x, int y, int w, int h,
                 bool shown = true);
QLineEdit* textBox(QWidget* parent, const QString& name, int x, int y, int w);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w = 95, int h = 30);
// A button that closes without its window checking the box it leaves.
QPushButton* cancelButton(QWidget* parent, const QString& name, int x, int y);

}  // namespace additionalreports::parts
