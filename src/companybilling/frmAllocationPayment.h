#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "companybilling/modallocation.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;

namespace Ui {
class frmAllocationPayment;
}

// The allocation of one company remittance over one patient's admission: a part to the hospital
// bill with its discount and withholding tax, and parts to the doctors' fees, one grid row per
// doctor; its save posts the allocation lines. FormType "P" allocates a payment, "A" adjusts or
// corrects an allocation.
class frmAllocationPayment : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString CompanyID MEMBER m_companyID)
    Q_PROPERTY(QString PxName MEMBER m_pxName)
    Q_PROPERTY(QString AdmDate MEMBER m_admDate)
    Q_PROPERTY(QString Remittance MEMBER m_remittance)
    Q_PROPERTY(QString CheckNum MEMBER m_checkNum)
    Q_PROPERTY(QString DocNum MEMBER m_docNum)
    Q_PROPERTY(QString FormType MEMBER m_formType)
    Q_PROPERTY(QString CollectorID MEMBER m_collectorID)
    Q_PROPERTY(QString PaymentDate MEMBER m_paymentDate)

public:
    explicit frmAllocationPayment(QWidget* parent = nullptr);
    ~frmAllocationPayment() override;

    void Form_Load() override;

    // The grid's columns 1 to 8 of its data rows (the title row left out).
    QList<companybilling::FeeRow> feeRows() const;
    double accountBalance() const { return m_accountBalance; }
    // What the save reads from the window.
    companybilling::AllocationEntry entry() const;

    void txtAmount3_Enter();
    void txtNetAmount_Enter();
    bool txtPaymentFor_Enter();
    void chkVAT_Click();
    void cmdExclude_Click();
    void cmdSave_Click();

private:
    // A refusal's message, then the focus on the row or box to correct.
    void showRefusal(const companybilling::AllocationRefusal& refusal);
    void setupGrid();
    void showFeeRows(const QList<companybilling::FeeRow>& rows);
    void computeHospitalBill();
    bool validateEntry();
    bool lookUpDoctor(const QString& code);

    components::AdmissionRef m_admission;  // its account is the payment's
    QString m_companyID, m_pxName, m_admDate, m_remittance, m_checkNum, m_docNum, m_formType, m_collectorID,
        m_paymentDate;
    double m_accountBalance = 0;

    std::unique_ptr<Ui::frmAllocationPayment> m_ui;
    // txtAmount_0 to txtAmount_3 by index.
    std::array<QLineEdit*, 4> m_txtAmount = {};
};
