#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLineEdit;

namespace Ui {
class frmSummaryOfPatientsDiagnosis;
}

// The monthly summary of the patients with their diagnosis, of every payer account or one.
class frmSummaryOfPatientsDiagnosis : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmSummaryOfPatientsDiagnosis(QWidget* parent = nullptr);
    ~frmSummaryOfPatientsDiagnosis() override;
    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmSummaryOfPatientsDiagnosis> m_ui;
    QLineEdit* m_account = nullptr;
    QDateEdit* m_month = nullptr;
};
