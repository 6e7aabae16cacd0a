#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmListOfLumpsumPayments;
}

// The list of lump-sum payments in one of four layouts, ascending or descending.
class frmListOfLumpsumPayments : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmListOfLumpsumPayments(QWidget* parent = nullptr);
    ~frmListOfLumpsumPayments() override;

    void optOptions_Click(int index);

private:
    std::unique_ptr<Ui::frmListOfLumpsumPayments> m_ui;
};
