#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace Ui {
class frmListOfPostedTransactions;
}

// The options of the transactions posted in a period (by a user, of a patient type, of a
// department and one of its sections) and of the refund vouchers issued in a period (of a refund
// type). The opener's ReportType chooses the report.
class frmListOfPostedTransactions : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmListOfPostedTransactions(QWidget* parent = nullptr);
    ~frmListOfPostedTransactions() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmListOfPostedTransactions> m_ui;
    void optOption_Click(int index);
    // The department as the billing component holds it, and its sections.
    bool txtRevenueID_Validate();
    void print();

    QString m_reportType;
    QRadioButton* m_user[2] = {};
    QLineEdit *m_userId = nullptr, *m_department = nullptr;
    QRadioButton* m_patientType[3] = {};
    QComboBox *m_section = nullptr, *m_refundType = nullptr;
    QWidget *m_departmentLabel = nullptr, *m_sectionLabel = nullptr;
    QDateEdit* m_date[2] = {};
};
