#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmReprintSlip;
}

// Prints a charge slip again from its reference number; stays open for the next slip.
class frmReprintSlip : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmReprintSlip(QWidget* parent = nullptr);
    ~frmReprintSlip() override;

protected:
    void Form_FirstActivate() override;

private:
    void optOptions_Click(int index);

    std::unique_ptr<Ui::frmReprintSlip> m_ui;
};
