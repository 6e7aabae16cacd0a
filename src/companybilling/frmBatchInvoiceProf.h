#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

#include "companybilling/batchallocation.h"
#include "platform/ui/form.h"

namespace Ui {
class frmBatchInvoiceProf;
}

// The doctors' fees of one admission of a batch allocation: one row per doctor of the work list
// with his open fee; the clerk sets the discount and tax percentages and each payment, and Save
// keeps them in the work list. Whichever way the window closes, the batch window gets the three
// totals of what the work list holds for the admission.
class frmBatchInvoiceProf : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)

public:
    explicit frmBatchInvoiceProf(QWidget* parent = nullptr);
    ~frmBatchInvoiceProf() override;

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum);
    void setPatientName(const QString& name);

    void InitGrid();
    void LoadList();
    void GetTotalDeduction();

    void cmdApply_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    QList<companybilling::DoctorFeeRow> rows() const;
    void setRows(const QList<companybilling::DoctorFeeRow>& rows);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void handBack();
    void recomputeFromGrid();

    std::unique_ptr<Ui::frmBatchInvoiceProf> m_ui;
    QString m_idNum;
    bool m_handedBack = false;
};
