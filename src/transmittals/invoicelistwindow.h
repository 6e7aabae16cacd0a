#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "platform/ui/form.h"

class QAbstractButton;
class QLineEdit;
class QTableView;
class RecordsetModel;

namespace transmittals {

// What the reprint and the cancellation share: the search box (a company code or name, or an
// invoice number), the company's name, the Find button and the one list of invoices, with the
// selection of a row. A double click or a character key on the list runs the window's action.
class InvoiceListWindow : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    // The cells of the current row, by position (0 the hidden column); empty without one.
    QStringList currentCells() const;
    QTableView* invoiceList() const { return m_list; }

protected:
    explicit InvoiceListWindow(QWidget* parent);

    struct ListSetUp {
        QLineEdit* code;
        QLineEdit* name;
        QAbstractButton* find;
        QTableView* list;
        QVector<int> widths;      // twips, from the hidden column
        bool findRefusesEmpty;    // the reprint's Find says so; the cancellation's does nothing
        bool escapeOnListCloses;  // Escape on the list closes the window (else it is a key press)
    };
    void setUpInvoiceList(const ListSetUp& setUp);

    // The search of the boxes' Validate: false keeps the focus in the code box.
    bool searchInvoices();
    // The selected row's invoice number and account number (and its patient type and date
    // received): false, with the message, when no search listed rows.
    bool TakeSelectedInvoice(QString& invoiceNum, QString& accountNum);
    // The window's own action on the selected row.
    virtual void listAction() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    RecordsetModel* m_invoices = nullptr;

private:
    void prepareList();
    bool loadInvoices(const QString& text);

    ListSetUp m_setUp{};
    QTableView* m_list = nullptr;
};

}  // namespace transmittals
