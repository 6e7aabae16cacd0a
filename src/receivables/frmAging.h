#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "receivables/reportframe.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmAging;
}

// The options of the receivable agings (detailed, hospital, summary, employees), the schedule by
// age, the summary of patients with diagnosis and the summary of accounts of one report date with
// its remarks and payment cut-off. The opener's ReportType chooses the report.
class frmAging : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmAging(QWidget* parent = nullptr);
    ~frmAging() override;

    void Form_Load() override;

protected:
    void Form_FirstActivate() override;
    void Form_Reactivate() override;

private:
    void activated();
    // 0 All, 1 Company, 2 Class.
    void optOption_Click(int index);
    bool txtBalance_Validate();
    void endDateChanged();
    void print();

    std::unique_ptr<Ui::frmAging> m_ui;
    QString m_reportType;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    QCheckBox *m_newFormat = nullptr, *m_withAddress = nullptr, *m_withCutoff = nullptr, *m_withPF = nullptr;
    QRadioButton* m_scope[3] = {};
    receivables::frame::ScopePickers m_pickers{};
    QWidget* m_balanceLabel = nullptr;
    QLineEdit* m_balance = nullptr;
    QRadioButton *m_payment = nullptr, *m_none = nullptr, *m_transaction = nullptr;
    QGroupBox* m_remarksFrame = nullptr;
    QLineEdit* m_remarks = nullptr;
};
