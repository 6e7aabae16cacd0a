#pragma once

#include <memory>

#include "sitereports/optionsform.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmAgingOptions;
}

// "Aging Options": the receivable aging of one company account, of the companies of one business
// class or of the personal accounts, summary or detailed, with or without doctors' fees.
class frmAgingOptions : public sitereports::OptionsForm {
    Q_OBJECT

public:
    explicit frmAgingOptions(QWidget* parent = nullptr);
    ~frmAgingOptions() override;
    void Form_Load() override;

    QRadioButton* optCompanyRange = nullptr;
    QRadioButton* optSpecific = nullptr;
    QLineEdit* txtClassification = nullptr;
    QPushButton* cmdHelp3 = nullptr;
    QRadioButton* optPersonalOnly = nullptr;

protected:
    void Form_FirstActivate() override;

private:
    void accountOption();
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmAgingOptions> m_ui;
};
