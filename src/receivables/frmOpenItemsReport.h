#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmOpenItemsReport;
}

namespace statement {
class CertifierField;
}

// The open items of one payer account with its interest and attorney's fee, or the balances of
// one patient's confinements (the ledger's "Confinement Balances").
class frmOpenItemsReport : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString PatientName MEMBER m_patientName)
    Q_PROPERTY(QString PatientAddress MEMBER m_patientAddress)

public:
    explicit frmOpenItemsReport(QWidget* parent = nullptr);
    ~frmOpenItemsReport() override;
    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmOpenItemsReport> m_ui;
    void print();

    QString m_reportType;
    components::AdmissionRef m_admission;  // the patient whose confinements are listed
    QString m_patientName, m_patientAddress;
    QRadioButton *m_all = nullptr, *m_specific = nullptr;
    QLineEdit *m_account = nullptr, *m_signatory = nullptr, *m_rate = nullptr, *m_attyFee = nullptr;
    QWidget* m_find = nullptr;
    QCheckBox* m_exclude = nullptr;
    statement::CertifierField* m_certifier = nullptr;
};
