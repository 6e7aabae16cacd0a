#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "ledger/modrefund.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmRefundVoucher;
}

// The refund voucher of the admission on the ledger: a new voucher numbered, recorded with its
// charge lines and printed; an issued one found by its number, saved again and printed again.
class frmRefundVoucher : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(double HospitalBill READ HospitalBill WRITE setHospitalBill)

public:
    explicit frmRefundVoucher(QWidget* parent = nullptr);
    ~frmRefundVoucher() override;

    QString IDNum() const { return m_passedIDNum; }
    void setIDNum(const QString& value) { m_passedIDNum = value; }
    QString HospNum() const { return m_passedHospNum; }
    void setHospNum(const QString& value) { m_passedHospNum = value; }
    QString AccountNum() const { return m_passedAccountNum; }
    void setAccountNum(const QString& value) { m_passedAccountNum = value; }
    double HospitalBill() const { return m_passedBill; }
    void setHospitalBill(double value) { m_passedBill = value; }

    void InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum, const QString& pstrAccountNum,
                         double pdblHospitalBill);
    // The opened state for the values handed over.
    void Form_Load() override;
    void Form_FirstActivate() override;

    // The voucher record saved again on its own transaction; false (after the message) when it
    // failed.
    bool SaveRefundVoucher(const refund::Voucher& voucher);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdNew_Click();
    void optRefundType_Click(int index);
    void cmdDoctorHelp_Click();
    bool txtAmount_Validate();
    bool txtPayment_Validate();
    bool txtWithHoldingTax_Validate();
    void cmdIssue_Click();
    void cmdSearch_Click();
    void showType(int index);
    void setAmountOpen(bool open);
    void lockAfterSave(const refund::Voucher& saved);
    bool issueNew(refund::Voucher& voucher);
    // What a failed issue or save of the voucher shows.
    static ui::SaveFailure notSaved();
    bool newVoucherAccepted(const refund::Voucher& voucher);
    refund::Voucher voucherOfScreen() const;
    db::Currency amountOf(const QString& text) const;
    void warn(const QString& message) const;

    std::unique_ptr<Ui::frmRefundVoucher> m_ui;
    QString m_passedIDNum, m_passedHospNum, m_passedAccountNum;
    double m_passedBill = 0;
    QString m_idNum, m_hospNum, m_accountNum;
    QString m_refundType;
    bool m_newVoucher = false;
    int m_option = -1;
    QString m_lastDoctorCode, m_lastDoctorName, m_lastPayment, m_lastTax;
};
