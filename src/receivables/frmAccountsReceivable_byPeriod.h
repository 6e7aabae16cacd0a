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
class QToolButton;

namespace Ui {
class frmAccountsReceivable_byPeriod;
}

namespace statement {
class CertifierField;
}

// The options of the period reports of the receivables: a period, every account or one (for the
// detail also the payer class, for an account's ledger a business class), the signatory and the
// switches the report type calls for. The opener's ReportType chooses the report.
class frmAccountsReceivable_byPeriod : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmAccountsReceivable_byPeriod(QWidget* parent = nullptr);
    ~frmAccountsReceivable_byPeriod() override;
    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmAccountsReceivable_byPeriod> m_ui;
    // The payer class of the detail: every account or the personal ones take no code.
    void payerClass_Click(bool takesCode);
    void optOption_Click(int index);
    void specificAccount();
    void print();

    QString m_reportType;
    QDateEdit *m_beginning = nullptr, *m_ending = nullptr;
    QCheckBox *m_byClass = nullptr, *m_withPF = nullptr;
    QGroupBox *m_payerClass = nullptr, *m_sort = nullptr;
    QRadioButton *m_all = nullptr, *m_businessClass = nullptr, *m_personal = nullptr, *m_company = nullptr;
    QRadioButton* m_scope[2] = {};
    QRadioButton* m_byAdmission = nullptr;
    QLineEdit *m_account = nullptr, *m_accountName = nullptr, *m_signatoryName = nullptr;
    QToolButton* m_find = nullptr;
};
