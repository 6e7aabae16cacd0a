#pragma once

class QAbstractButton;
class QLineEdit;
class QRadioButton;
class QWidget;

// What the receivable report dialogs do alike beyond their forms: the scope of a report (every
// account, one company, one business class).
namespace receivables::frame {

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

}  // namespace receivables::frame
