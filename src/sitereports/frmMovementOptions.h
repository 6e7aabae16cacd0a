#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmMovementOptions;
}

// "Receivable Movement Options": the movement of one payer account's receivables over a period
// of discharge dates, summary or detailed, debit, credit or both. It stays open for another print.
class frmMovementOptions : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmMovementOptions(QWidget* parent = nullptr);
    ~frmMovementOptions() override;
    void Form_Load() override;

    QRadioButton* optSummary = nullptr;
    QRadioButton* optDetailed = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QLineEdit* txtFirstCompany = nullptr;
    QPushButton* cmdHelp1 = nullptr;
    QCheckBox* chkDebit = nullptr;
    QCheckBox* chkCredit = nullptr;
    QCheckBox* chkProfFee = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void Form_FirstActivate() override;

private:
    void cmdOk_Click();

    std::unique_ptr<Ui::frmMovementOptions> m_ui;
};
