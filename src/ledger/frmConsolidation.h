#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "ledger/modposting.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class RecordsetModel;

namespace Ui {
class frmConsolidation;
}

// The consolidation of one out-patient consultation's charges with a confinement of the same
// patient: the confinement's bill, the consultation picked with its bill and lines, and the
// consolidation procedure.
class frmConsolidation : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)

public:
    explicit frmConsolidation(QWidget* parent = nullptr);
    ~frmConsolidation() override;

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }

    void Form_Load() override;

private:
    bool OpenConfinement();
    void ShowConfinement();
    void LoadPatientMaster();
    void cmdSearch_Click();
    void ListConsultationCharges();
    void LoadConsultationBill();
    void EnableConsolidate();
    void cmdOptions_Click(int index);

    std::unique_ptr<Ui::frmConsolidation> m_ui;
    RecordsetModel* m_charges = nullptr;
    QString m_admissionNumber;
    QString m_hospNum;
    // The confinement the window opened, and the consultation picked: a consolidation needs both.
    bool m_confinementOpen = false;
    bool m_consultationPicked = false;
    db::Currency m_hospitalBillBalance;
    db::Currency m_profFee;
};
