#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "platform/ui/passworddialog.h"
#include "startup/maintenancegate.h"

namespace Ui {
class frmTransferPassword;
}

// "Password": asks for the maintenance password, then closes and opens the job's dialog
// modally. Its only ways out are Ok with the right password and Cancel.
class frmTransferPassword : public ui::PasswordDialogBase {
    Q_OBJECT
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)

public:
    explicit frmTransferPassword(QWidget* parent = nullptr);
    ~frmTransferPassword() override;

    QString FormType() const { return m_formType; }
    void setFormType(const QString& formType) { m_formType = formType; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void confirm(const QString& typed) override;

private:
    std::unique_ptr<Ui::frmTransferPassword> ui;
    QString m_formType;
};
