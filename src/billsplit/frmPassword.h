#pragma once

#include <QString>

#include <memory>

#include "billsplit/packageeditgate.h"
#include "platform/ui/passworddialog.h"

namespace Ui {
class frmPassword;
}

// "Password Entry": asks for the package edit password. OK with the right password closes it
// granted; a wrong one says "Unauthorized access!", empties the entry and moves to Cancel.
class frmPassword : public ui::PasswordDialogBase {
    Q_OBJECT

public:
    explicit frmPassword(QWidget* parent = nullptr);
    ~frmPassword() override;

    bool granted() const { return m_granted; }

protected:
    void confirm(const QString& typed) override;

private:
    std::unique_ptr<Ui::frmPassword> m_ui;
    bool m_granted = false;
};

// The right of one package window to change the amounts and quantities of its actual charges.
// Each window holds its own: asking again takes the right away until the password is given, and
// it ends with the window, so a later package window starts without it.
class PackageEditGrant {
public:
    bool allowed() const { return m_allowed; }
    // Shows frmPassword modally over owner; the right is granted only by the right password.
    bool ask(QWidget* owner);

private:
    bool m_allowed = false;
};
