#pragma once

#include <QWidget>

#include <memory>

#include "additionalreports/reporttables.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmRepPeriod;
}

// The income, rebate and payment-per-OR period dialog: the report is the one gRepPeriodReportType
// names when OK is clicked; a company or business class narrows four of them.
class frmRepPeriod : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmRepPeriod(QWidget* parent = nullptr);
    ~frmRepPeriod() override;
    void Form_Load() override;

    additionalreports::IncomeValues values() const;

    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optCompany = nullptr;
    QRadioButton* optBusinessClass = nullptr;
    QLineEdit* txtCode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmRepPeriod> m_ui;
    void cmdOK_Click();

    QGroupBox* m_codeFrame = nullptr;
};
