#pragma once

#include <QString>

#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

class RecordsetModel;

namespace Ui {
class frmSearchVend;
}

// The vendors' pick list: the caller sets SearchCaption, Query (with "##" where the search text
// goes) and Criteria, shows it modally and reads Valid and ResultCode (the picked row's second
// field) after it closed. Each showing starts with nothing picked.
class frmSearchVend : public ui::PickListBase, public ui::SearchPickValues<frmSearchVend> {
    Q_OBJECT

public:
    explicit frmSearchVend(QWidget* parent = nullptr);
    ~frmSearchVend() override;

    // Lists the rows of Query for Criteria. Raises db::Error.
    void LoadList();

    void Form_Activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtSearchStr_Change();
    void showCurrentName();
    void cmdSelect_Click();

    std::unique_ptr<Ui::frmSearchVend> m_ui;
    RecordsetModel* m_rows = nullptr;
    bool m_typed = false;
};
