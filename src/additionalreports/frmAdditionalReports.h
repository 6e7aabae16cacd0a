#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

class QAction;

namespace Ui {
class frmAdditionalReports;
}

namespace additionalreports {
struct HubEntry;
}

// The additional-reports hub: three menu bars, all captioned "Reports", switched by the site.
// Each command opens one report dialog modally (through the window catalog, after handing it
// its values and control settings) or prints its own report; seven close the hub after their
// dialog has closed.
class frmAdditionalReports : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmAdditionalReports(QWidget* parent = nullptr);
    ~frmAdditionalReports() override;

    // The menu or command named as in the hub's table.
    QAction* menuAction(const QString& name) const;

private:
    std::unique_ptr<Ui::frmAdditionalReports> m_ui;
    void run(const additionalreports::HubEntry& entry);
};
