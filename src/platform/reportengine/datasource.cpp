/*
 * Finds report columns by name, answers queries from rows held in memory, and keeps the one
 * default source shared by the whole program, which is null until it is set.
 */
#include "platform/reportengine/datasource.h"

namespace report {

int RowSet::indexOf(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A key set again keeps its place, and the order decides in fetch(): with "ward" set before
// "ward_bed", a query text holding "ward_bed" gets the rows of "ward".
void MemoryDataSource::setRows(const QString& key, RowSet rows)
{
    for (auto& entry : m_keyed) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(rows);
            return;
        }
    }
    m_keyed.append({key, std::move(rows)});
}

RowSet MemoryDataSource::fetch(const Query& query)
{
    m_requests.append(query);
    for (const auto& entry : m_keyed)
        if (query.text.contains(entry.first, Qt::CaseInsensitive))
            return entry.second;
    return m_default;
}

namespace {
std::shared_ptr<DataSource>& defaultSource()
{
    static std::shared_ptr<DataSource> source;
    return source;
}
}  // namespace

void setDefaultDataSource(std::shared_ptr<DataSource> source)
{
    defaultSource() = std::move(source);
}

std::shared_ptr<DataSource> defaultDataSource()
{
    return defaultSource();
}

}  // namespace report
