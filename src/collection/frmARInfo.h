#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmARInfo;
}

// The credit-and-collection head's name and title, printed on the office's documents.
class frmARInfo : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmARInfo(QWidget* parent = nullptr);
    ~frmARInfo() override;

    void Form_Load() override;
    void Form_FirstActivate() override;
    void cmdOptions_Click(int index);

private:
    std::unique_ptr<Ui::frmARInfo> m_ui;
};
