#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

namespace Ui {
class frmSearchCompany;
}

// A pick list over any query that returns the fields Company and code. The caller sets
// SearchCaption, Criteria and Query, shows it modally and reads Valid and ResultCode afterwards;
// those outlive the window, which unloads when it closes. Each showing starts with nothing
// picked, and only Select (on a listed row) picks.
class frmSearchCompany : public ui::PickListBase, public ui::SearchPickValues<frmSearchCompany> {
    Q_OBJECT

public:
    // The load step: the captions and the first list.
    explicit frmSearchCompany(QWidget* parent = nullptr);
    ~frmSearchCompany() override;

    // Lists the rows of Query for Criteria. Raises db::Error.
    void LoadList();

    void Form_Activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtSearchStr_Change();
    void cmdSelect_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmSearchCompany> ui;
    bool m_typed = false;
};
