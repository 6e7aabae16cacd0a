#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QSortFilterProxyModel;
class QTreeView;
class RecordsetModel;

namespace Ui {
class frmShowAllocationPF;
}

// The way into applying a patient's deposit to the doctors' fees: the admissions with a deposit
// whose last name the clerk typed, and the application window for the one picked. Every return
// from that window lists them again, so the balances shown are current.
class frmShowAllocationPF : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    explicit frmShowAllocationPF(QWidget* parent = nullptr);
    ~frmShowAllocationPF() override;

    void LoadData();
    void cmdFind_Click();
    void cmdSelect_Click();

    // The values handed to the application window, in their order (tests read them).
    orva::Inputs applyInputs() const;
    QTreeView* depositList() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_FirstActivate() override { activation(); }
    void Form_Reactivate() override { activation(); }

private:
    void activation();
    bool takeSelected();
    QString cell(int column) const;

    QString m_formType;
    QString m_idNum, m_hospNum, m_account, m_patientName, m_profFee, m_deposit, m_hospBill;

    std::unique_ptr<Ui::frmShowAllocationPF> m_ui;
    RecordsetModel* m_deposits = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
};
