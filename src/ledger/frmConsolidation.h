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
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)

public:
    explicit frmConsolidation(QWidget* parent = nullptr);
    ~frmConsolidation() override;

    // The confinement consolidated into.
    components::AdmissionRef Admission() const
    {
        return components::AdmissionRef::of(m_admissionNumber, m_hospNum, {});
    }
    void setAdmission(const components::AdmissionRef& admission)
    {
        m_admissionNumber = admission.number;
        m_hospNum = admission.hospNum;
    }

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
