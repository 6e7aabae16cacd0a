#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLineEdit;

namespace Ui {
class frmMonthlySummaryOfAR;
}

// The monthly summary of the receivables of a period with the national health insurer's amount.
class frmMonthlySummaryOfAR : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmMonthlySummaryOfAR(QWidget* parent = nullptr);
    ~frmMonthlySummaryOfAR() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmMonthlySummaryOfAR> m_ui;
    void print();

    QString m_reportType;
    QDateEdit *m_start = nullptr, *m_end = nullptr;
    QLineEdit* m_philHealth = nullptr;
};
