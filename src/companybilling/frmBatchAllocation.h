#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

#include "companybilling/batchallocation.h"
#include "platform/ui/form.h"

namespace Ui {
class frmBatchAllocation;
}

// One company receipt spent over every patient of one billing statement: the statement's
// patients are copied into the clerk's work list and listed, the receipt checked, each row's
// hospital-bill payment, discount and tax set (and through the fee window the doctors' fees), and
// everything posted at once.
class frmBatchAllocation : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmBatchAllocation(QWidget* parent = nullptr);
    ~frmBatchAllocation() override;

    // The doctors'-fee totals of the admission last settled in the fee window.
    double FP() const { return m_fp; }
    double FD() const { return m_fd; }
    double ProfTax() const { return m_profTax; }
    void setProfTotals(double fp, double fd, double profTax);

    void InitializeTable();
    bool CheckInvoice();
    void LoadPatientList(const QString& patientType);
    void ClearGrid();
    void GetTotal();
    bool ValidateEntries();

    void cmdLoad_Click();
    void cmdReceipt_Click();
    void cmdApply_Click();
    void cmdAllocate_Click();
    void cmdCancel_Click();

    // The grid's rows as the module reads them, and back.
    QList<companybilling::BatchRow> rows() const;
    void setRows(const QList<companybilling::BatchRow>& rows);

protected:
    void Form_FirstActivate() override;

private:
    companybilling::BatchPercents percents() const;
    QString patientType() const;
    void listType(const QString& patientType);
    void browse();
    void recomputeFromGrid();
    QList<companybilling::BatchRow> rowsFrom(int firstRow) const;
    // The totals pass over these rows, which become the grid's, and the total boxes.
    void showTotals(QList<companybilling::BatchRow> all);
    void enableList(bool enabled);

    std::unique_ptr<Ui::frmBatchAllocation> m_ui;
    double m_fp = 0, m_fd = 0, m_profTax = 0;
    bool m_receiptAccepted = false;
};
