#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "platform/ui/form.h"

class QAbstractButton;

namespace ui {

// The base of the password windows: one entry that shows "*" for each character typed, an OK
// and a Cancel button. Enter in the entry works as OK; Cancel empties the entry and closes the
// window; the entry gets the focus at each activation and is emptied when the window goes, so a
// typed password never outlives it. What OK checks, says and opens is the window's own (confirm).
//
//   frmThePassword::frmThePassword(QWidget* parent) : PasswordDialogBase(parent) {
//       setUpForm(this, *m_ui, "frmThePassword", ui::FormSetup::plain(flags));
//       setUpPassword(m_ui->txtPassword, m_ui->cmdOK, m_ui->cmdCancel);
//   }
class PasswordDialogBase : public QDialog, public FormBase {
public:
    ~PasswordDialogBase() override;

    // OK: the window's check of what is typed.
    void cmdOK_Click();
    void Form_Activate() override;

protected:
    explicit PasswordDialogBase(QWidget* parent = nullptr);

    // After the window's set-up: the entry and the two buttons.
    void setUpPassword(QLineEdit* entry, QAbstractButton* ok, QAbstractButton* cancel);

    // What OK does with the text typed.
    virtual void confirm(const QString& typed) = 0;

    QLineEdit* entry() const { return m_entry.data(); }
    void clearEntry();

private:
    QPointer<QLineEdit> m_entry;
};

}  // namespace ui
