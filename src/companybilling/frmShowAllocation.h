#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QSortFilterProxyModel;
class QTableView;
class QTreeView;
class RecordsetModel;

namespace Ui {
class frmShowAllocation;
}

// The way into the allocation of a company's payment: the remittances of the form type, the
// patients whose accounts the picked one may cover, and the allocation window for the pair.
// Every return from the allocation window lists the remittances again.
class frmShowAllocation : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    explicit frmShowAllocation(QWidget* parent = nullptr);
    ~frmShowAllocation() override;

    void LoadData();
    void LoadPatientList();
    void cmdFindPayment_Click();
    void cmdSelect_Click();

    // The twelve values handed to the allocation window, in their order (tests read them).
    orva::Inputs allocationInputs() const;
    QTreeView* paymentList() const;
    QTableView* patientGrid() const;

protected:
    void Form_FirstActivate() override { activation(); }
    void Form_Reactivate() override { activation(); }

private:
    void activation();
    bool TakeSelectedPayment();
    bool TakeSelectedPatient();
    void paymentClicked();
    QString paymentCell(int column) const;

    QString m_formType;
    QString m_searchAccount, m_paymentAccount, m_companyID, m_amount, m_checkNum, m_orNum, m_collectorID, m_paymentDate;
    QString m_idNum, m_hospNum, m_patientName, m_admDate;

    std::unique_ptr<Ui::frmShowAllocation> m_ui;
    RecordsetModel *m_payments = nullptr, *m_patients = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
};
