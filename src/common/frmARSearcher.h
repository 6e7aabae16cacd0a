#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

namespace Ui {
class frmARSearcher;
}

// The generic modal pick list: it runs its query for the search text, lists the rows, runs it
// again at each change the user types, and lets the user pick a row. The caller sets Query,
// Criteria and SearchCaption, shows the window modally (ui::ShowModal(ui::Form<frmARSearcher>()))
// and then reads Valid and the picked row's columns. The properties outlive the window, which
// unloads when it closes; each showing starts with nothing picked, and only Select picks.
class frmARSearcher : public ui::PickListBase {
    Q_OBJECT

public:
    // The load step: runs the query with Criteria and shows the rows.
    explicit frmARSearcher(QWidget* parent = nullptr);
    ~frmARSearcher() override;

    // The list query: a complete statement with "##" where the search text goes (see
    // picklist::bindSearchText) and `?` for params.
    static void setQuery(const QString& sql, const db::Params& params = {});
    // The search text of the first run of the query.
    static void setCriteria(const QString& text);
    // The window's caption and the text of its title band.
    static void setSearchCaption(const QString& caption);

    // After the showing: whether a row was picked, and its columns 2, 1 and 3 (empty when the
    // query has no such column).
    static bool Valid();
    static QString ResultCode();
    static QString Description();
    static QString code();
    // Nothing in the window fills these.
    static QString CollectorID();
    static QString Barangay();
    static QString CollectorName();
    static QString FunctionType();
    static QString ApprovedByID();

    // Runs the query for searchText and lists its rows; Select is enabled when there are any.
    // Raises db::Error.
    void FillList(const QString& searchText);

    void Form_Activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void cmdSelect_Click();
    void cmdCancel_Click();

    // The text of a grid cell, counted as the callers count: data rows and query columns from 1.
    QString cell(int row, int col) const;
    int topVisibleRow() const;
    void setCurrentRow(int row);

    std::unique_ptr<Ui::frmARSearcher> ui;
    bool m_searchTyped = false;
};
