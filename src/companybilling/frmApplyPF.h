#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

#include "companybilling/moddeposit.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmApplyPF;
}

// A patient's deposit applied to the doctors' fees of one admission: one grid row per doctor
// with the open fee and the payment (the whole fee at first); Save posts each payment against
// the deposit and to the doctor under the typed document number.
class frmApplyPF : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString HospitalBill MEMBER m_hospitalBill)
    Q_PROPERTY(QString Deposit MEMBER m_deposit)
    Q_PROPERTY(QString ProfFee MEMBER m_profFee)
    Q_PROPERTY(QString PxName MEMBER m_pxName)

public:
    explicit frmApplyPF(QWidget* parent = nullptr);
    ~frmApplyPF() override;

    void Form_Load() override;

    // What the save reads from the window.
    companybilling::DepositApplication application() const;
    void cmdIssue_Click();

private:
    void setupGrid();
    bool validateEntry();

    components::AdmissionRef m_admission;
    QString m_hospitalBill, m_deposit, m_profFee, m_pxName;
    std::unique_ptr<Ui::frmApplyPF> m_ui;
};
