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
class frmAgingOptions;
}

// "Aging Options": the receivable aging of one company account, of the companies of one business
// class or of the personal accounts, summary or detailed, with or without doctors' fees.
class frmAgingOptions : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmAgingOptions(QWidget* parent = nullptr);
    ~frmAgingOptions() override;
    void Form_Load() override;

    QRadioButton* optSummary = nullptr;
    QRadioButton* optDetailed = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QRadioButton* optCompanyRange = nullptr;
    QLineEdit* txtFirstCompany = nullptr;
    QRadioButton* optSpecific = nullptr;
    QLineEdit* txtClassification = nullptr;
    QPushButton* cmdHelp1 = nullptr;
    QPushButton* cmdHelp3 = nullptr;
    QRadioButton* optPersonalOnly = nullptr;
    QCheckBox* chkProfFee = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void Form_FirstActivate() override;

private:
    void accountOption();
    void cmdOk_Click();

    std::unique_ptr<Ui::frmAgingOptions> m_ui;
};
