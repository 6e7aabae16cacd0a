#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmUserPassword;
}

// Whether entry is the receivable password of the site settings: exactly, letter case
// included, compared in constant time. The stored form is read from the hospital-settings row
// for each comparison and dropped after it: never held for the run, shown or logged. Raises
// db::Error when it cannot be read (a Null reads "Invalid use of Null").
bool isReceivablePassword(const QString& entry);

// "User Settings Password": Enter compares the entry with the receivable password; the right
// one closes the window and opens the user-settings editor (FormType "ORVA") modally.
class frmUserPassword : public QDialog, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUserPassword(QWidget* parent = nullptr);
    ~frmUserPassword() override;

    void Form_Activate() override;

private:
    void txtPassword_KeyPressEnter();

    std::unique_ptr<Ui::frmUserPassword> ui;
};
