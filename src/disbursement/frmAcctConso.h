#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmAcctConso;
}

// "Disbursement - Accounting Report (Consolidated)": the doctors' disbursements remitted on one
// date within a period, detailed or summary, with or without grouping by withholding tax. It
// stays open for another print.
class frmAcctConso : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmAcctConso(QWidget* parent = nullptr);
    ~frmAcctConso() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmAcctConso> m_ui;
    void cmdSave_Click();

    QDateEdit* dtpReportDate[3] = {};
    QRadioButton *optDetailed = nullptr, *optSummary = nullptr;
    QCheckBox* chkGroupbyTax = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;
};
