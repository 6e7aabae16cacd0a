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
class frmPaymentSummary;
}

// The options of the payments of one company or of every payer, and of the four overall
// collection reports (detail, summary, by year, by month) with their kinds of report period. The
// opener's ReportType chooses the report.
class frmPaymentSummary : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmPaymentSummary(QWidget* parent = nullptr);
    ~frmPaymentSummary() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmPaymentSummary> m_ui;
    void optOption_Click(int index);
    void specificAccount();
    // The period the kind presets ("1" yearly to "5" any), remembered as the report's period code.
    void PresetReportPeriod(const QString& code);
    bool ValidateReportPeriod(const QString& code);
    void print();

    QString m_reportType;
    QString m_periodCode;
    QCheckBox *m_current = nullptr, *m_previous = nullptr, *m_withPF = nullptr;
    QRadioButton* m_scope[2] = {};
    QLineEdit* m_account = nullptr;
    QToolButton* m_find = nullptr;
    QGroupBox* m_periodKinds = nullptr;
    QDateEdit *m_beginning = nullptr, *m_ending = nullptr;
};
