#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmCertification;
}

// The certification of one admission's charges: an editable closing text, then the
// certification with the bill and the fees, signed by the credit-and-collection head.
class frmCertification : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString PatientName MEMBER m_patientName)
    Q_PROPERTY(QString Address MEMBER m_address)
    Q_PROPERTY(QString AdmDate MEMBER m_admDate)
    Q_PROPERTY(QString dcrDate MEMBER m_dcrDate)
    Q_PROPERTY(QString Sex MEMBER m_sex)

public:
    explicit frmCertification(QWidget* parent = nullptr);
    ~frmCertification() override;
    void Form_Load() override;
    // 0 OK (print), 1 Cancel.
    void cmdOptions_Click(int index);

private:
    std::unique_ptr<Ui::frmCertification> ui;
    components::AdmissionRef m_admission;
    QString m_patientName, m_address, m_admDate, m_dcrDate, m_sex;
};
