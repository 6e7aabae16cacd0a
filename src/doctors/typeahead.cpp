/*
 * Answers type-ahead searches from two tables built by setNames: the sorted names and the lowest
 * row of each power-of-two run of them. Names sharing a prefix stand together when sorted, so a
 * search finds that range and takes its lowest row. The key functions at the end are plain
 * arithmetic and use neither table.
 */
#include "doctors/typeahead.h"

#include <algorithm>

namespace doctors {

void TypeAhead::setNames(const QStringList& names)
{
    m_sorted.clear();
    m_sorted.reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_sorted.emplace_back(names.at(i), i + 1);
    std::sort(m_sorted.begin(), m_sorted.end());
    // The lowest row of every run of 2^k sorted names, so that the first row of any range of
    // names is two look-ups.
    m_lowest.clear();
    std::vector<int> level;
    level.reserve(m_sorted.size());
    for (const auto& entry : m_sorted)
        level.push_back(entry.second);
    m_lowest.push_back(level);
    for (size_t width = 1; width * 2 <= m_sorted.size(); width *= 2) {
        // Five names give levels of 5, 4 and 2 entries. push_back may move the levels and end this
        // reference, so next is filled first.
        const std::vector<int>& below = m_lowest.back();
        std::vector<int> next(below.size() - width);
        for (size_t i = 0; i < next.size(); ++i)
            next[i] = std::min(below[i], below[i + width]);
        m_lowest.push_back(std::move(next));
    }
}

int TypeAhead::firstRowStartingWith(const QString& prefix) const
{
    // The names that begin with prefix stand together from the first name not below it.
    const auto from = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::make_pair(prefix, 0));
    const auto to = std::partition_point(from, m_sorted.end(),
                                         [&](const std::pair<QString, int>& e) { return e.first.startsWith(prefix); });
    if (from == to)
        return 0;
    const size_t lo = size_t(from - m_sorted.begin());
    const size_t length = size_t(to - from);
    size_t k = 0;
    // For 5 names from position 2, k becomes 2, and the runs of four from 2 and from 3 cover them;
    // the overlap does not change a minimum.
    while ((size_t(2) << k) <= length)
        ++k;
    const std::vector<int>& level = m_lowest[k];
    return std::min(level[lo], level[lo + length - (size_t(1) << k)]);
}

int rowAfterDown(int current, int count)
{
    return current < count ? current + 1 : current;
}

int rowAfterUp(int current, int count)
{
    if (count < 1)
        return current;
    return current >= 3 ? current - 1 : 1;
}

int rowAfterPageUp(int current, int count)
{
    if (count < 1)
        return current;
    // Row 12 goes to 3, but row 11 goes to 1, not 2.
    return current - 10 > 1 ? current - 9 : 1;
}

int rowAfterPageDown(int current, int count)
{
    if (count < 1)
        return current;
    // In a list of 20, row 5 goes to 14 and row 12 to the last.
    return count < current + 10 ? count : current + 9;
}

}  // namespace doctors
