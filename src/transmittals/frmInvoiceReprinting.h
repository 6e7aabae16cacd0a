#pragma once

#include <QString>

#include <memory>

#include "transmittals/invoicelistwindow.h"

namespace Ui {
class frmInvoiceReprinting;
}
namespace ui {
class CellEditor;
}

// The transmittals of an account, or one by its number: reprinted in the layout they were
// generated in, their receipt data kept in the list's cells. With ReportType "UNPAID BILLS" it
// is the invoice picker of the unpaid bills by invoice: a choice prints nothing, leaves the row
// in AccountNum, AccountName and InvoiceNum (kept for the rest of the run, whatever later
// openings do until the next choice) and closes the window.
class frmInvoiceReprinting : public transmittals::InvoiceListWindow {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString AccountNum READ AccountNum)
    Q_PROPERTY(QString AccountName READ AccountName)
    Q_PROPERTY(QString InvoiceNum READ InvoiceNum)

public:
    explicit frmInvoiceReprinting(QWidget* parent = nullptr);
    ~frmInvoiceReprinting() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    QString AccountNum() const;
    QString AccountName() const;
    QString InvoiceNum() const;

    void ReprintInvoice();
    void PrintUpdatedStatement();
    // The receipt cell editor over the current cell, and its save (Enter).
    void ShowCellEditor();
    void saveReceiptCell();

protected:
    void Form_FirstActivate() override;
    void listAction() override { ReprintInvoice(); }

private:
    bool pickerMode() const;
    void hideEditor();

    QString m_reportType;
    ui::CellEditor* m_cells = nullptr;  // the editor over a receipt cell
    std::unique_ptr<Ui::frmInvoiceReprinting> m_ui;
};
