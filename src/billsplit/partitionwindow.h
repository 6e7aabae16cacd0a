#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "billsplit/modpartition.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class CodeLookupField;
class ctlGrid;

namespace Ui {
class frmPartition;
}

// The bill partition of one admission's statement between its primary account and a secondary
// account: the hospital charges and the doctors' fees, each line with the share the primary pays,
// the totals of both payers, and the save of the lines and the split. One window for the three
// partitions; each is a layout of billsplit::partition (its columns and switches), and each
// window class below names its own.
class PartitionWindow : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString AccountName MEMBER m_accountName)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)
    Q_PROPERTY(bool Estimated READ Estimated)

public:
    ~PartitionWindow() override;

    void Form_Load() override;
    void Refresh_Data();
    void ComputeTotal();
    void ComputeTotalPersonal();
    bool PrintSOA() const { return m_printSOA; }
    bool Estimated() const { return m_estimated; }

    // The grids' rows from row 1, as the save reads them.
    billsplit::partition::Rows hospitalRows() const;
    billsplit::partition::Rows feeRows() const;
    void optOptions_Click(int index);

protected:
    PartitionWindow(billsplit::partition::Kind kind, QWidget* parent);
    void Form_FirstActivate() override;

private:
    void setupGrids();
    void chkMultipleCompany_Click();
    void tick();
    void hospitalEdited();
    void feeEdited();
    void incrementalChanged();
    billsplit::partition::Totals currentTotals() const;
    void showTotals(const billsplit::partition::Totals& totals);
    void saveClicked(int index);
    bool personalPrimary() const;

    const billsplit::partition::Layout& m_layout;
    std::unique_ptr<Ui::frmPartition> m_ui;
    CodeLookupField* m_account = nullptr;
    components::AdmissionRef m_admission;
    QString m_accountName;
    billsplit::partition::StoredSplit m_stored;
    bool m_printSOA = false;
    bool m_estimated = false;
};

// The departmental partition: hospital charges grouped by the health insurer's groups.
class frmSOABreakDownPartition : public PartitionWindow {
    Q_OBJECT

public:
    explicit frmSOABreakDownPartition(QWidget* parent = nullptr)
        : PartitionWindow(billsplit::partition::Kind::Departmental, parent)
    { }
};

// The itemized partition: one hospital-charge row per charged item.
class frmSOABreakdownPerItem : public PartitionWindow {
    Q_OBJECT

public:
    explicit frmSOABreakdownPerItem(QWidget* parent = nullptr)
        : PartitionWindow(billsplit::partition::Kind::PerItem, parent)
    { }
};

// The partition between two HMOs, each with its share column and incremental cost.
class frmSOABreakDownPartitionVer2 : public PartitionWindow {
    Q_OBJECT

public:
    explicit frmSOABreakDownPartitionVer2(QWidget* parent = nullptr)
        : PartitionWindow(billsplit::partition::Kind::TwoHmo, parent)
    { }
};
