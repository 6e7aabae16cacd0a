#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmSummaryOfUnpaidBills;
}

namespace statement {
class AccountField;
class CertifierField;
}  // namespace statement

// The summary of the unpaid bills of every payer account, of one company or of one business
// class, for in-patients, out-patients or both, with an interest rate and a certifying head;
// exported to a spreadsheet at ZIQ. It stays open for another print with other options.
class frmSummaryOfUnpaidBills : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString PatientType MEMBER m_patientType)
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmSummaryOfUnpaidBills(QWidget* parent = nullptr);
    ~frmSummaryOfUnpaidBills() override;

    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    // 0 All, 1 Specific, 2 Business Class.
    void optOption_Click(int index);
    // 0 OK (print), 1 Cancel.
    void optOptions_Click(int index);
    void PrintReport();

    std::unique_ptr<Ui::frmSummaryOfUnpaidBills> m_ui;
    statement::AccountField* m_account = nullptr;
    statement::CertifierField* m_certifier = nullptr;
    QString m_patientType, m_reportType;
};
