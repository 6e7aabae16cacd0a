#pragma once

#include <memory>

#include "sitereports/optionsform.h"

class QCheckBox;

namespace Ui {
class frmMovementOptions;
}

// "Receivable Movement Options": the movement of one payer account's receivables over a period
// of discharge dates, summary or detailed, debit, credit or both. It stays open for another print.
class frmMovementOptions : public sitereports::OptionsForm {
    Q_OBJECT

public:
    explicit frmMovementOptions(QWidget* parent = nullptr);
    ~frmMovementOptions() override;
    void Form_Load() override;

    QCheckBox* chkDebit = nullptr;
    QCheckBox* chkCredit = nullptr;

protected:
    void Form_FirstActivate() override;

private:
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmMovementOptions> m_ui;
};
