#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmUpdateLumpsum;
}

// The correction of one lump-sum payment's amount, found by its reference number.
class frmUpdateLumpsum : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUpdateLumpsum(QWidget* parent = nullptr);
    ~frmUpdateLumpsum() override;

    // The search when the focus leaves the reference number: false keeps it there.
    bool txtRefNum_Validate();
    void optOptions_Click(int index);

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmUpdateLumpsum> m_ui;
};
