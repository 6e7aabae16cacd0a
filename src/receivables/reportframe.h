#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

#include "platform/reportengine/request.h"

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

// The frame every receivable report dialog is made of: its controls, named as the openers name
// them ("optOption(0)" is optOption_0), laid out in frames down the window, and the launch of
// its report.
namespace receivables::frame {

// The window's column of frames, with the title and its shadow on top.
QVBoxLayout* column(QWidget* window, const QString& title);
// The line under the title that says how to choose a company or leave (Label3(2)).
void accountHint(QWidget* window, QVBoxLayout* column);
// A frame of the column with a grid inside.
QGridLayout* section(QWidget* window, QVBoxLayout* column, const QString& name, const QString& caption);

QLabel* label(QWidget* parent, const QString& name, const QString& text);
QLineEdit* box(QWidget* parent, const QString& name, bool locked = false);
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& format = QStringLiteral("MM/dd/yyyy"));
QCheckBox* check(QWidget* parent, const QString& name, const QString& text, bool ticked = false);
QRadioButton* option(QWidget* parent, const QString& name, const QString& text, bool chosen = false);
QToolButton* findButton(QWidget* parent, const QString& name);
// OK and Cancel at the bottom of the column: name(0) and name(1); Cancel causes no validation.
std::pair<QPushButton*, QPushButton*> okCancel(QWidget* window, QVBoxLayout* column, const QString& name);

// The whole text of box selected each time it takes the focus.
void selectOnFocus(QLineEdit* box);
// Runs handler each time control takes the focus, with the reason it came.
void onFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler);

// The program's date (the server's, read at start-up; the workstation's when it has none).
QDate programDate();
// Each picker on the program's date, which is also the last it takes.
void startAtProgramDate(std::initializer_list<QDateEdit*> pickers);

// A code box, its locked name box and its find button in one row of grid.
struct Picker {
    QLineEdit* code;
    QLineEdit* name;
    QToolButton* find;
};
Picker picker(QWidget* parent, QGridLayout* grid, int row, const QString& caption, const QString& boxes,
              const QString& button, int first = 0);

// The scope options "All", "Company" and "Business class" (index 0, 1, 2): the chosen one's code
// box and find button open and take the focus, the others close and lose their code and name.
struct ScopePickers {
    QLineEdit *account, *accountName;
    QAbstractButton* findAccount;
    QLineEdit *businessClass, *className;
    QAbstractButton* findClass;
};
void chooseScope(int index, const ScopePickers& pickers);
// The look-ups of the scope's pickers: the account as a company, the class only while classOption
// is chosen.
void scopeFields(QWidget* window, const ScopePickers& pickers, QRadioButton* classOption);

// The frame of the scope: the three options (captions[i] as optOption(i), chosen the one open at
// first), the account picker (txtAccount, cmdFind) and the business-class picker (txtClass,
// cmdClass), both closed until their option is chosen. The account is looked up as a company,
// the class only while its option is chosen; the window runs chooseScope on a click of an option.
struct ScopeSection {
    QGridLayout* grid;
    QRadioButton* options[3];
    ScopePickers pickers;
};
ScopeSection scopeSection(QWidget* window, QVBoxLayout* column, const QString& name, const QStringList& captions,
                          int chosen, const QString& accountCaption);

// Runs request: the report loads under the hourglass, then (closeFirst) the dialog closes, then
// the export question where the request asks it, then the modal viewer.
void launch(QWidget* dialog, const report::Request& request, bool closeFirst);

}  // namespace receivables::frame
