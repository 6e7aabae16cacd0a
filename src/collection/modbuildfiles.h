#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

// The credit-and-collection office's own lists without their windows: collectors and section
// heads (one list each, told apart by their texts, procedures and check table), the head of the
// office, and the credit-investigation remark of an admission with its approver.
namespace collection {

// What tells one build-file list from the other.
struct BuildList {
    const char* window;
    const char* title;
    const char* frame;
    const char* thirdLabel;  // the short name or the title
    const char* load;
    const char* save;
    const char* check;  // the code's row in the table the codes are kept in, any row
    QStringList headings;
};
const BuildList& collectorsList();
const BuildList& sectionHeadsList();

// The list's rows: code, name, short name or title, "Y" for active.
db::Recordset LoadList(db::Connection& connection, const BuildList& list);
// Whether a row is stored under the code as typed.
bool CodeExists(db::Connection& connection, const BuildList& list, const QString& code);
// Adds the row, or changes the one stored under the code, in one unit.
void SaveListRow(db::Connection& connection, const BuildList& list, const QString& code, const QString& name,
                 const QString& third, bool active);

// The credit-and-collection head's name and title, trimmed, stored in one unit.
void SaveHeadInfo(db::Connection& connection, const QString& head, const QString& title);

// The approver stored with an admission's remark: code and name (none when none is stored).
struct Approver {
    QString code, name;
};
std::optional<Approver> StoredApprover(db::Connection& connection, const QString& admission);
// The remark and its approver, in one unit.
void SaveRemarks(db::Connection& connection, const QString& admission, const QString& remark, const QString& approver);

// One line of the credit-and-collection report kept for upload, amounts shown
// "###,###,###,###,##0.00", the ending balance the sum of the three.
struct UploadLine {
    QString accountName, accountNum, accountClass, beginning, ar, collection, ending;
};
QList<UploadLine> LoadUploadLines(db::Connection& connection);

}  // namespace collection
