#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmStatementOfAccounts;
}

namespace statement {
class CertifierField;
}

// The reports of the payer companies: the overall statement of accounts of one company (or of all)
// in the layout the site and switches choose, the agings of one company, the agings in reports
// format, and the transmittal summaries and details of a period for every user or one. The
// opener's ReportType chooses the report; the dialog stays for another print, except after a
// transmittal report.
class frmStatementOfAccounts : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmStatementOfAccounts(QWidget* parent = nullptr);
    ~frmStatementOfAccounts() override;

    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmStatementOfAccounts> m_ui;
    bool txtUserID_Validate();
    void print();

    QString m_reportType;
    QDateEdit *m_beginning = nullptr, *m_ending = nullptr;
    QRadioButton *m_all = nullptr, *m_specific = nullptr, *m_allUsers = nullptr, *m_oneUser = nullptr;
    QLineEdit *m_account = nullptr, *m_accountName = nullptr, *m_signatory = nullptr, *m_user = nullptr,
              *m_userName = nullptr;
    QWidget *m_findAccount = nullptr, *m_findUser = nullptr;
    QCheckBox *m_cutOff = nullptr, *m_sdSummary = nullptr, *m_ruqFormat = nullptr, *m_marvek = nullptr,
              *m_marvekDetails = nullptr;
    QGroupBox *m_userFrame = nullptr, *m_optionsFrame = nullptr;
    statement::CertifierField* m_certifier = nullptr;
};
