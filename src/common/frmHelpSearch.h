#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

namespace Ui {
class frmHelpSearch;
}

// The pick list of clsHELP: it lists the rows of its query, moves the highlight to the first
// row whose description begins with what is typed, and returns the chosen row's code and
// description. The caller sets GetCaption, SQL_Command and SearchString, shows it modally and
// reads isSelectOk, code and Description afterwards; those outlive the window, which unloads on
// Select and Cancel. Each showing starts with nothing picked.
class frmHelpSearch : public ui::PickListBase {
    Q_OBJECT

public:
    // The load step: the title, the rows of SQL_Command, and the first search text.
    explicit frmHelpSearch(QWidget* parent = nullptr);
    ~frmHelpSearch() override;

    static QString GetCaption();
    static void setGetCaption(const QString& caption);
    // The list query: the code as its first field, the description as its second.
    static QString SQL_Command();
    static void setSQL_Command(const QString& sql, const db::Params& params = {});
    static QString SearchString();
    static void setSearchString(const QString& text);
    // The picked row's first and second column, trimmed and in capitals.
    static QString code();
    static void setcode(const QString& value);
    static QString Description();
    static void setDescription(const QString& value);
    // True after the last showing ended with Select, False otherwise.
    static bool isSelectOk();

    // The rows of SQL_Command; none when it has no row. Raises db::Error.
    std::optional<db::Recordset> Load_GridRecord();
    // Moves the highlight to the first row whose description matches the search box's text
    // followed by "*" (see picklist::likeMatches); leaves it where it was when none does.
    void FindGridRecord();

    void Form_Activate() override;

protected:

private:
    void cmdSelect_Click();
    void cmdCancel_Click();
    void highlightRow(int row);

    std::unique_ptr<Ui::frmHelpSearch> ui;
    std::optional<db::Recordset> m_rows;
};
