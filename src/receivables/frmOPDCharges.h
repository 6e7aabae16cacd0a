#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class frmOPDCharges;
}

namespace statement {
class CertifierField;
}

// The options of the daily charges of a period (of a payer account or a business class, of a
// patient type), of the out-patient account status and of the detailed receivables of a business
// class. The opener's ReportType chooses the report and its settings shape the window; the dialog
// stays open for another print.
class frmOPDCharges : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmOPDCharges(QWidget* parent = nullptr);
    ~frmOPDCharges() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmOPDCharges> m_ui;
    // Between the account mode and the business-class mode.
    void chkBC_Click(bool byClass);
    void print();

    QString m_reportType;
    QDateEdit *m_beginning = nullptr, *m_end = nullptr;
    QLineEdit *m_account = nullptr, *m_accountName = nullptr, *m_class = nullptr, *m_className = nullptr;
    QToolButton *m_find = nullptr, *m_findClass = nullptr;
    QLineEdit* m_signatoryName = nullptr;
    statement::CertifierField* m_signatory = nullptr;
    QCheckBox *m_byClass = nullptr, *m_newFormat = nullptr;
    QRadioButton *m_inPatient = nullptr, *m_outPatient = nullptr;
};
