/*
 * Wires a password entry and its OK and Cancel buttons for a derived window, which calls
 * setUpPassword once its widgets exist and supplies confirm to act on the text.
 */
#include "platform/ui/passworddialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

PasswordDialogBase::PasswordDialogBase(QWidget* parent)
    : QDialog(parent)
{ }

PasswordDialogBase::~PasswordDialogBase()
{
    // Child widgets are deleted by the base destructor, after this body, so the entry can still be
    // emptied here.
    clearEntry();
}

void PasswordDialogBase::setUpPassword(QLineEdit* entry, QAbstractButton* ok, QAbstractButton* cancel)
{
    m_entry = entry;
    entry->setEchoMode(QLineEdit::Password);
    // Enter reaches the dialog's default button, and only it: OK runs once.
    if (auto* button = qobject_cast<QPushButton*>(ok))
        button->setDefault(true);
    // A push button in a dialog is auto-default: without this, Enter would press Cancel while it
    // holds the focus.
    if (auto* button = qobject_cast<QPushButton*>(cancel))
        button->setAutoDefault(false);
    setCausesValidation(cancel, false);
    onClick(ok, [this] { cmdOK_Click(); });
    onClick(cancel, [this] {
        clearEntry();
        close();
    });
}

void PasswordDialogBase::cmdOK_Click()
{
    confirm(m_entry ? m_entry->text() : QString());
}

void PasswordDialogBase::Form_Activate()
{
    if (m_entry)
        m_entry->setFocus();
}

void PasswordDialogBase::clearEntry()
{
    if (m_entry)
        m_entry->clear();
}

}  // namespace ui
