#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace doctors {

// The list's type-ahead: the first row from the top whose name begins with a text, found through
// an index of the names in sorted order rather than a walk down the list. Rows count from 1, as
// the list's data rows do; 0 is no row.
class TypeAhead {
public:
    // names: the shown name of each row, top to bottom, as the list compares it (trimmed, in
    // capitals).
    void setNames(const QStringList& names);
    int count() const { return int(m_sorted.size()); }
    // The first row whose name begins with prefix (exact case); 0 when none does.
    int firstRowStartingWith(const QString& prefix) const;

private:
    std::vector<std::pair<QString, int>> m_sorted;  // (name, row), by name, then row
    std::vector<std::vector<int>> m_lowest;         // level k: the lowest row of 2^k names from i
};

// Where the search box's keys move the selection in a list of count rows from row current (0:
// none): the list's own arithmetic, which pages by nine rows and keeps rows 1 and count as ends.
int rowAfterDown(int current, int count);
int rowAfterUp(int current, int count);
int rowAfterPageUp(int current, int count);
int rowAfterPageDown(int current, int count);

}  // namespace doctors
