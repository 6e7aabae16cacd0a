/*
 * Turns a report layout and the rows its query returns into a Document: bands filled with values,
 * then placed on pages. bindQuery puts parameter values and table locations into the query.
 * buildDocument then uses one Filler, which fetches and orders the rows, finds the groups, totals
 * the aggregates and walks the rows to append bands to the flow. Subreports run through a Filler
 * of their own into the same flow. Pagination comes last and needs the same Filler, because page
 * headers and footers are filled from its rows once the page breaks are known. Cell texts may stay
 * unformatted until they are asked for.
 */
#include "platform/reportengine/engine.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

#include "platform/db/currency.h"
#include "platform/db/numbers.h"
#include "platform/db/sqltext.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/format.h"
#include "platform/reportengine/parameters.h"

namespace report {

// The page number and page count go in only here, because the count is not known until pagination
// has ended and the same flow band can be placed on more than one page.
QString Document::cellText(const BandInstance& band, const Cell& cell, int pageIndex) const
{
    // Pending cells hold a value and no text yet. They come from setText, so they carry no page
    // marks and can skip the replacement below.
    if (cell.pending)
        return formatValue(cell.value, band.element(cell).format);
    if (!band.pageMarks)
        return cell.text;
    // Works on a copy, so the stored text keeps its marks for the next page it is drawn on. With
    // pageIndex 0 in a three-page document the marks become 1 and 3.
    QString text = cell.text;
    text.replace(kPageNumberMark, QString::number(pageIndex + 1));
    text.replace(kTotalPagesMark, QString::number(pageCount()));
    return text;
}

// Covers both places that own bands: the flow and the pages' own headers and footers. Page marks
// stay in the texts, so cellText is still needed for bands that have them.
void Document::makePendingTexts()
{
    if (!hasPendingTexts)
        return;
    auto make = [](BandInstance& band) {
        for (Cell& cell : band.cells)
            if (cell.pending) {
                cell.text = formatValue(cell.value, band.element(cell).format);
                cell.pending = false;
            }
    };
    for (BandInstance& band : flow)
        make(band);
    for (Page& page : pages)
        for (BandInstance& band : page.own)
            make(band);
    // Clearing the flag makes a second call return at once. It also has to match the cells: while
    // it is false, a cell that is still pending would not be formatted here.
    hasPendingTexts = false;
}

namespace {

QString layoutName(const Layout& layout)
{
    const QString file = QFileInfo(layout.fileName).fileName();
    // Both values go into one arg call, so a percent sign followed by a digit in the file name is
    // not taken for a place marker.
    return layout.name.isEmpty() ? file : QStringLiteral("%1 (subreport \"%2\")").arg(file, layout.name);
}

// `locations` runs parallel to the layout's tables, and an entry there replaces the layout's own
// location. The layout's location is used only when the list is too short, so an empty entry still
// counts as a replacement.
QString locationOf(const Layout& layout, const QStringList& locations, const QString& table)
{
    for (int i = 0; i < layout.tables.size(); ++i)
        if (layout.tables[i].name.compare(table, Qt::CaseInsensitive) == 0)
            return locations.value(i, layout.tables[i].location);
    throw Error(QStringLiteral("The report \"%1\" has no table {table:%2}").arg(layoutName(layout), table));
}

// `parameters` runs parallel to layout.parameters. A list that is too short hands boundValue an
// invalid QVariant, whereas an unknown name raises an Error.
QVariant boundParameter(const Layout& layout, const QVariantList& parameters, const QString& name)
{
    const int i = layout.parameterIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("The report \"%1\" has no parameter field {?%2}").arg(layoutName(layout), name));
    return boundValue(layout.parameters[i].type, parameters.value(i));
}

// --- values ----------------------------------------------------------------------------------

bool isWhole(const QVariant& v)
{
    // Whole means any numeric type other than Currency, double and float. The test looks at the
    // type and not the value, so a double holding 3.0 is not whole.
    return isNumeric(v) && v.metaType() != QMetaType::fromType<db::Currency>() && v.typeId() != QMetaType::Double
           && v.typeId() != QMetaType::Float;
}

// Orders two values as the database would: Null first, numbers by value, dates by time,
// texts without regard to case.
int compareValues(const QVariant& a, const QVariant& b)
{
    // Two nulls compare as equal, which keeps neighbouring rows with a null group value in one
    // group.
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumeric(a) && isNumeric(b)) {
        if (a.metaType() == QMetaType::fromType<db::Currency>() || b.metaType() == QMetaType::fromType<db::Currency>()
            || !isWhole(a) || !isWhole(b)) {
            // Once either side may carry a fraction, both are compared as doubles. Two whole
            // values take the qint64 path below, because a double cannot tell all integers beyond
            // 2^53 apart.
            const double x = *numberOf(a), y = *numberOf(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDateValue(a) && isDateValue(b)) {
        const QDateTime x = dateTimeOf(a), y = dateTimeOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// An exact running total: whole numbers stay whole, anything with a fraction is kept in
// ten-thousandths like money.
struct Accumulator {
    explicit Accumulator(AggregateOp o = AggregateOp::Sum)
        : op(o)
    { }
    AggregateOp op;
    qint64 count = 0;
    // Whole numbers and fractions are summed apart and joined only in result(), so a column of
    // integers gives an integer total.
    qint64 wholeSum = 0;
    db::Currency fractionalSum;  // raises Overflow rather than wrap
    bool fractional = false;
    QVariant extreme;

    // Starts over with the same operation, and is used when a running total enters a new group.
    void reset() { *this = Accumulator(op); }

    void add(const QVariant& v, bool countRows)
    {
        const bool null = !v.isValid() || v.isNull();
        // Count is settled before the null test, because a count of rows includes rows whose value
        // is null, while a count of a field does not.
        if (op == AggregateOp::Count) {
            if (countRows || !null)
                ++count;
            return;
        }
        if (null)
            return;
        // Nulls have already returned, so this is the divisor of the average: for 4, null and 8
        // the count is 2 and the average 6.
        ++count;
        if (op == AggregateOp::Min || op == AggregateOp::Max) {
            // The first value that is not null is taken as it is. Later ones must beat it
            // strictly, so among equal values the earliest is kept.
            if (!extreme.isValid()
                || (op == AggregateOp::Min ? compareValues(v, extreme) < 0 : compareValues(v, extreme) > 0))
                extreme = v;
            return;
        }
        if (isWhole(v)) {
            // The builtin reports a sum that does not fit in 64 bits; without the test the total
            // would wrap round unnoticed.
            if (__builtin_add_overflow(wholeSum, v.toLongLong(), &wholeSum))
                db::raiseOverflow(QStringLiteral("Sum"));
        } else if (v.metaType() == QMetaType::fromType<db::Currency>()) {
            fractional = true;
            fractionalSum += v.value<db::Currency>();
        } else if (const auto n = numberOf(v)) {
            fractional = true;
            // Each double becomes a Currency before it is added, so binary rounding errors do not
            // pile up over many rows.
            fractionalSum += db::Currency::fromDouble(*n);
        }
    }

    QVariant result() const
    {
        switch (op) {
        case AggregateOp::Count:
            return count;
        case AggregateOp::Min:
        case AggregateOp::Max:
            return extreme;
        case AggregateOp::Sum:
            // With no values at all this gives a whole 0, whereas Min, Max and Average give an
            // invalid QVariant.
            if (!fractional)
                return wholeSum;
            return QVariant::fromValue(fractionalSum + db::Currency::fromUnits(wholeSum));
        case AggregateOp::Average: {
            if (count == 0)
                return QVariant();
            const db::Currency total = fractionalSum + db::Currency::fromUnits(wholeSum);
            const db::Currency average = db::Currency::fromRaw(total.raw()) / double(count);
            // An average of whole numbers is handed back whole when it comes out even. In
            // ten-thousandths, 2 and 4 average to 30000, which returns 3; 1 and 2 average to
            // 15000, which leaves a remainder and stays a Currency of 1.5.
            if (!fractional && average.raw() % db::Currency::kScale == 0)
                return qint64(average.raw() / db::Currency::kScale);
            return QVariant::fromValue(average);
        }
        }
        return {};
    }
};

// A condition that is not set holds. Text made only of spaces counts as empty, just like null.
bool conditionHolds(const Condition& c, const QVariant& value)
{
    if (!c.isSet())
        return true;
    const bool empty = !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
    switch (c.op) {
    case Condition::Op::Empty:
        return empty;
    case Condition::Op::NotEmpty:
        return !empty;
    case Condition::Op::Equals:
    case Condition::Op::NotEquals: {
        bool equal;
        // The condition's value is text, so the type of the row's value picks the comparison: as
        // numbers if the text parses as one, then as dates, otherwise as trimmed text without
        // regard to case. A numeric 5 therefore equals "5.00".
        if (isNumeric(value) && db::Currency::parse(c.value)) {
            equal = db::Currency::parse(c.value)->toDouble() == *numberOf(value);
        } else if (isDateValue(value) && dateTimeOf(c.value).isValid()) {
            equal = dateTimeOf(value) == dateTimeOf(c.value);
        } else {
            // A Bool goes through formatValue, so the condition is compared with the text the
            // report would print for it and not with Qt's own true or false.
            const QString text = value.typeId() == QMetaType::Bool ? formatValue(value) : value.toString();
            equal = text.trimmed().compare(c.value.trimmed(), Qt::CaseInsensitive) == 0;
        }
        return c.op == Condition::Op::Equals ? equal : !equal;
    }
    }
    return true;
}

// --- filling ----------------------------------------------------------------------------------

class Filler {
public:
    // Keeps references to the input, its layout and the source, so all three must outlive the
    // Filler.
    Filler(const FillInput& input, DataSource& source, int depth, const QDateTime& printTime)
        : m_input(input)
        , m_layout(*input.layout)
        , m_source(source)
        , m_depth(depth)
        , m_printTime(printTime)
    { }

    // The order is fixed, as each step reads what the one before left: columns need the fetched
    // rows, sorting needs the columns, groups need the sorted rows, totals need the group ranges
    // and the walk needs them all. Run it once per Filler, because the group and sort columns are
    // appended without being cleared. `tree` may be null.
    void run(QVector<BandInstance>& flow, QVector<GroupNode>* tree)
    {
        m_flow = &flow;
        m_tree = tree;
        fetch();
        resolveColumns();
        sortRows();
        findGroups();
        computeAggregates();
        walk();
    }

    // Lays the flow out on pages; the fill must have run.
    void paginate(Document& doc);

private:
    // The rows and how the layout's names map onto them.
    void fetch()
    {
        // Without a query there are no rows, so the walk emits only the report header and footer,
        // filled with row -1.
        if (m_layout.query.kind == QueryDef::Kind::None)
            return;
        const Query q = bindQuery(m_layout, m_input.parameters, m_input.locations);
        m_data = m_source.fetch(q);
    }

    // Looks a name up without regard to case and remembers it under its lower-case form. Unlike
    // columnOf, it raises an Error for a name the query does not return.
    int column(const QString& name)
    {
        const auto it = m_columns.constFind(name.toLower());
        if (it != m_columns.constEnd())
            return *it;
        const int i = m_data.indexOf(name);
        if (i < 0) {
            const QString have = m_data.columns.isEmpty() ? QStringLiteral("none")
                                                          : m_data.columns.join(QStringLiteral(", "));
            throw Error(
                QStringLiteral(
                    "The report \"%1\" names the field \"%2\", which its query does not return (it returns: %3)")
                    .arg(layoutName(m_layout), name, have));
        }
        m_columns.insert(name.toLower(), i);
        return i;
    }

    void resolveCondition(const Condition& c)
    {
        if (c.source == Condition::Source::Field)
            column(c.name);
    }

    // Resolves the names before any band is filled, so a wrong one stops the report even if its
    // band would not print or there are no rows. It also fills m_columns, which columnOf relies
    // on: a name left out here would read as null without an error.
    void resolveColumns()
    {
        for (const Group& g : m_layout.groups)
            m_groupColumns.append(column(g.field));
        for (const Condition& c : m_layout.filter)
            resolveCondition(c);
        for (const SortKey& k : m_layout.sort)
            m_sortColumns.append(column(k.field));
        for (const Band* b : allBands(m_layout)) {
            resolveCondition(b->visibleWhen);
            if (!b->subreport.isEmpty()) {
                // A link field written as {?Name} takes a parameter of this report and not a
                // column, so there is nothing to look up.
                for (const Link& l : m_layout.subreport(b->subreport)->links)
                    if (!l.field.startsWith(QLatin1String("{?")))
                        column(l.field);
            }
            for (const Element& e : b->elements) {
                resolveCondition(e.visibleWhen);
                if (e.kind == ElementKind::Field
                    || (e.kind == ElementKind::Aggregate && e.source != QLatin1String("*")))
                    column(e.source);
                for (const TextPart& p : e.parts)
                    if (p.kind == TextPart::Kind::Column)
                        column(p.text);
            }
        }
    }

    // The rows the layout's filter keeps, in the groups' order, then the layout's own.
    void sortRows()
    {
        // m_order receives the indexes of the kept rows and m_data.rows itself is not moved. From
        // here on a print row is a position in m_order.
        m_order.clear();
        for (int i = 0; i < int(m_data.rows.size()); ++i) {
            bool kept = true;
            // All filter conditions must hold; after the first that fails, the others are not
            // evaluated.
            for (const Condition& c : m_layout.filter)
                kept = kept
                       && conditionHolds(c, c.source == Condition::Source::Parameter
                                                ? parameter(c.name)
                                                : m_data.rows[i].value(columnOf(c.name)));
            if (kept)
                m_order.push_back(i);
        }
        bool sorting = !m_layout.sort.isEmpty();
        for (const Group& g : m_layout.groups)
            sorting = sorting || g.sort != Group::Sort::Original;
        // With no sort keys and every group in the query's order, the rows are already as they
        // should print.
        if (!sorting)
            return;
        // A group kept in the query's order holds its runs of rows together: the layout's own
        // sort orders the rows within each run.
        std::vector<std::vector<int>> runs(m_layout.groups.size());
        for (int k = 0; k < m_layout.groups.size(); ++k) {
            if (m_layout.groups[k].sort != Group::Sort::Original || m_layout.sort.isEmpty())
                continue;
            // Indexed by data row and not by print row, since the comparison below receives data
            // rows. For group values A, A, B, A the runs are 0, 0, 1, 2, so the last A stays
            // behind B and forms a group of its own.
            runs[k].assign(m_data.rows.size(), 0);
            int run = 0;
            for (std::size_t i = 1; i < m_order.size(); ++i) {
                const auto& before = m_data.rows[m_order[i - 1]];
                const auto& row = m_data.rows[m_order[i]];
                bool changed = false;
                // A change in an outer group ends the run too, even if this level's own value
                // stays the same.
                for (int outer = 0; outer <= k && !changed; ++outer)
                    changed = compareValues(before.value(m_groupColumns[outer]), row.value(m_groupColumns[outer])) != 0;
                run += changed ? 1 : 0;
                runs[k][m_order[i]] = run;
            }
        }
        // Group keys are compared before the layout's own sort keys, because findGroups only
        // compares neighbouring rows and needs the rows of a group side by side.
        auto before = [this, &runs](int a, int b) {
            for (int k = 0; k < m_layout.groups.size(); ++k) {
                const Group& g = m_layout.groups[k];
                if (g.sort == Group::Sort::Original) {
                    if (!runs[k].empty() && runs[k][a] != runs[k][b])
                        return runs[k][a] < runs[k][b];
                    continue;
                }
                const int c = compareValues(rawValue(a, m_groupColumns[k]), rawValue(b, m_groupColumns[k]));
                if (c != 0)
                    return g.sort == Group::Sort::Ascending ? c < 0 : c > 0;
            }
            for (int k = 0; k < m_layout.sort.size(); ++k) {
                const int c = compareValues(rawValue(a, m_sortColumns[k]), rawValue(b, m_sortColumns[k]));
                if (c != 0)
                    return m_layout.sort[k].descending ? c > 0 : c < 0;
            }
            // Rows equal on all keys must give false in both directions; the standard sorts
            // require it, and it lets the stable sort keep the query's order among them.
            return false;
        };
        // The query mostly hands the rows over in the layout's order already; a stable sort of
        // rows in order leaves them as they are, so one pass over them may spare it.
        if (!std::is_sorted(m_order.begin(), m_order.end(), before))
            std::stable_sort(m_order.begin(), m_order.end(), before);
    }

    // A value of the fetched rows by their own index, not the print order.
    const QVariant& rawValue(int dataRow, int col) const
    {
        // A shared null value makes it possible to return a reference for a missing column or a
        // short row as well.
        static const QVariant none;
        const auto& r = m_data.rows[dataRow];
        return col >= 0 && col < r.size() ? r[col] : none;
    }

    // The column of a name the layout holds (a field, a condition's or a text's column); -1 for
    // none. Looked up by the name's own place in the layout, which lives as long as the fill:
    // each row of a long report asks again for every cell.
    int columnOf(const QString& layoutName) const
    {
        // The key is the string's address, not its text. Pass only strings that live in the
        // layout: a temporary would leave an entry that a later string at the same address would
        // pick up.
        if (const auto it = m_columnOf.constFind(&layoutName); it != m_columnOf.constEnd())
            return *it;
        const int i = m_columns.value(layoutName.toLower(), -1);
        m_columnOf.insert(&layoutName, i);
        return i;
    }

    // Takes a print row and goes through m_order, unlike rawValue. Row -1 gives null, which is how
    // bands of a report without rows are filled.
    const QVariant& value(int row, int col) const
    {
        static const QVariant none;
        if (row < 0 || col < 0)
            return none;
        const auto& r = m_data.rows[m_order[row]];
        return col < r.size() ? r[col] : none;
    }

    // For each level, the first row of each group and, for each row, the group it falls in.
    void findGroups()
    {
        // Two levels with rows (N,a), (N,b), (S,b) give break levels 0, 1, 0. Level 0 gets the
        // ranges 0-2 and 2-3, and level 1 gets 0-1, 1-2 and 2-3, with the ends exclusive. A row
        // that starts no group has the number of levels as its break level.
        const int levels = int(m_layout.groups.size());
        const int rows = int(m_order.size());
        m_breakLevel.assign(rows, levels);  // the outermost level that starts at the row
        m_instance.assign(levels, std::vector<int>(rows, 0));
        m_ranges.assign(levels, {});
        for (int r = 0; r < rows; ++r) {
            int first = levels;
            if (r == 0) {
                first = 0;
            } else {
                for (int k = 0; k < levels; ++k) {
                    if (compareValues(value(r, m_groupColumns[k]), value(r - 1, m_groupColumns[k])) != 0) {
                        first = k;
                        break;
                    }
                }
            }
            m_breakLevel[r] = first;
            for (int k = 0; k < levels; ++k) {
                // A break at one level starts new groups at all levels inside it, so the b under S
                // is a new group although the value b did not change. The levels outside it just
                // grow by one row.
                if (k >= first)
                    m_ranges[k].push_back({r, r + 1});
                else
                    m_ranges[k].back().second = r + 1;
                m_instance[k][r] = int(m_ranges[k].size()) - 1;
            }
        }
    }

    int scopeLevel(const Element& e) const { return e.scope.isEmpty() ? -1 : m_layout.groupIndex(e.scope); }

    QVariant rowValue(const Element& e, int row) const
    {
        // For "*" any value that is not null will do, as the row itself is what counts.
        return e.source == QLatin1String("*") ? QVariant(true) : value(row, columnOf(e.source));
    }

    // Totals print rows from `begin` up to but not including `end`. An empty range gives the
    // result of an accumulator that was fed nothing.
    QVariant aggregateOver(const Element& e, int begin, int end) const
    {
        Accumulator acc(e.op);
        const bool rows = e.source == QLatin1String("*");
        for (int r = begin; r < end; ++r)
            acc.add(rowValue(e, r), rows);
        return acc.result();
    }

    // The full total of every aggregate for each group (or the report) it totals.
    void computeAggregates()
    {
        const int rows = int(m_order.size());
        for (const Band* b : allBands(m_layout)) {
            for (const Element& e : b->elements) {
                if (e.kind != ElementKind::Aggregate)
                    continue;
                // Totals are keyed by the element's address in the layout, which aggregateValue
                // looks up again later. The reference stays good because nothing is inserted into
                // the hash before the next element.
                Totals& t = m_totals[&e];
                const int level = scopeLevel(e);
                t.level = level;
                if (level < 0) {
                    // One entry even when there are no rows, so a report footer can still print a
                    // count of 0.
                    t.values.append(aggregateOver(e, 0, rows));
                } else {
                    for (const auto& range : m_ranges[level])
                        t.values.append(aggregateOver(e, range.first, range.second));
                }
                t.running = Accumulator(e.op);
            }
        }
    }

    // Running totals take each row once, in print order, before the row's bands are filled.
    void advanceRunning(int row)
    {
        for (auto it = m_totals.begin(); it != m_totals.end(); ++it) {
            const Element& e = *it.key();
            if (!e.running)
                continue;
            const int level = it->level;
            // A new group at this level or at one outside it starts the total again, hence less
            // than or equal. A total over the whole report has level -1 and is not reset.
            if (level >= 0 && m_breakLevel[row] <= level)
                it->running.reset();
            it->running.add(rowValue(e, row), e.source == QLatin1String("*"));
        }
    }

    QVariant aggregateValue(const Element& e, int row, bool pageBand) const
    {
        // Dereferenced without a test: computeAggregates must have entered the element, so each
        // band that is filled has to be among those allBands returns.
        const Totals& t = *m_totals.constFind(&e);
        const int level = t.level;
        if (e.running) {
            // During the walk the running total stands at the current row. After it, the total
            // stands at the last row of the report, which is of no use to a page band.
            if (!pageBand)
                return t.running.result();
            // A page band is filled after the walk: total the scope up to its row again.
            const int begin = level < 0 || row < 0 ? 0 : m_ranges[level][m_instance[level][row]].first;
            // For a group that covers rows 2 to 4, a page band on row 3 totals rows 2 and 3. With
            // row -1 the range is empty.
            return aggregateOver(e, begin, row + 1);
        }
        if (level < 0)
            return t.values.value(0);
        // Without a row there is no group to choose, so the result is that of an empty total: 0
        // for Count and Sum, null for the others.
        if (row < 0)
            return Accumulator(e.op).result();
        return t.values.value(m_instance[level][row]);
    }

    // An unknown name, with index -1, or a list that is too short gives an invalid QVariant and no
    // error.
    QVariant parameter(const QString& name) const { return m_input.parameters.value(m_layout.parameterIndex(name)); }

    QVariant conditionValue(const Condition& c, int row) const
    {
        if (c.source == Condition::Source::Parameter)
            return parameter(c.name);
        return value(row, columnOf(c.name));
    }

    // `marks` is only ever set to true here, so one text with a page mark is enough to make
    // cellText do the replacement for the whole band.
    QString textOf(const Element& e, int row, bool& marks) const
    {
        QString out;
        for (const TextPart& p : e.parts) {
            switch (p.kind) {
            case TextPart::Kind::Literal:
                out += p.text;
                break;
            case TextPart::Kind::Parameter:
                out += formatValue(parameter(p.text), p.format);
                break;
            case TextPart::Kind::Column:
                out += formatValue(value(row, columnOf(p.text)), p.format);
                break;
            case TextPart::Kind::Title:
                out += m_input.title;
                break;
            case TextPart::Kind::SubTitle:
                out += m_input.subTitle;
                break;
            case TextPart::Kind::PrintDate:
                out += formatValue(m_printTime, p.format.isEmpty() ? QStringLiteral("mm/dd/yyyy") : p.format);
                break;
            case TextPart::Kind::PrintTime:
                out += formatValue(m_printTime, p.format.isEmpty() ? QStringLiteral("hh:nn AM/PM") : p.format);
                break;
            case TextPart::Kind::PageNumber:
                out += kPageNumberMark;
                marks = true;
                break;
            case TextPart::Kind::TotalPages:
                out += kTotalPagesMark;
                marks = true;
                break;
            }
        }
        return out;
    }

    void setText(Cell& cell, const Element& e) const
    {
        // The value is kept either way. Leaving the text pending puts off the formatting until
        // cellText or makePendingTexts needs it.
        if (m_input.textsWhenDrawn)
            cell.pending = true;
        else
            cell.text = formatValue(cell.value, e.format);
    }

    // `pageBand` matters only to running totals, which must be worked out afresh once the walk is
    // over.
    BandInstance fillBand(const Band& band, Section section, int level, int row, bool pageBand) const
    {
        BandInstance bi;
        bi.band = &band;
        bi.section = section;
        bi.level = level;
        bi.depth = m_depth;
        bi.row = row;
        bi.cells.reserve(band.elements.size());
        for (int i = 0; i < band.elements.size(); ++i) {
            const Element& e = band.elements[i];
            if (e.visibleWhen.isSet() && !conditionHolds(e.visibleWhen, conditionValue(e.visibleWhen, row)))
                continue;
            Cell cell;
            // Hidden elements get no cell, so a cell's position says nothing about its element and
            // the index has to be stored.
            cell.element = i;
            switch (e.kind) {
            case ElementKind::Text:
                cell.text = textOf(e, row, bi.pageMarks);
                cell.value = cell.text;
                break;
            case ElementKind::Field:
                cell.value = value(row, columnOf(e.source));
                setText(cell, e);
                break;
            case ElementKind::Parameter:
                cell.value = parameter(e.source);
                setText(cell, e);
                break;
            case ElementKind::Aggregate:
                cell.value = aggregateValue(e, row, pageBand);
                setText(cell, e);
                break;
            case ElementKind::Line:
            // Lines and boxes get a cell without a value, since having a cell is what tells that
            // the element prints.
            case ElementKind::Box:
                break;
            }
            bi.cells.append(std::move(cell));
        }
        return bi;
    }

    void emitBands(const QVector<Band>& bands, Section section, int level, int row)
    {
        for (const Band& band : bands) {
            if (band.visibleWhen.isSet() && !conditionHolds(band.visibleWhen, conditionValue(band.visibleWhen, row)))
                continue;
            // A band that holds a subreport does not enter the flow itself; the subreport's bands
            // take its place.
            if (!band.subreport.isEmpty()) {
                printSubreport(band, row);
                continue;
            }
            m_flow->append(fillBand(band, section, level, row, false));
        }
    }

    void printSubreport(const Band& band, int row)
    {
        // The index, not just the layout, is needed because the input's subreports run parallel to
        // the layout's. The search has no end test and relies on the band naming a subreport of
        // this layout.
        int index = 0;
        while (m_layout.subreports[index].name.compare(band.subreport, Qt::CaseInsensitive) != 0)
            ++index;
        const Layout& sub = m_layout.subreports[index];
        FillInput input;
        if (std::size_t(index) < m_input.subreports.size())
            input = m_input.subreports[index];
        input.layout = &sub;
        // Must follow the main report: the document has a single hasPendingTexts flag for all its
        // bands.
        input.textsWhenDrawn = m_input.textsWhenDrawn;
        // Fills the list up to the subreport's parameter count, so the links below can assign by
        // index. Linked values then replace whatever stood there.
        while (input.parameters.size() < sub.parameters.size())
            input.parameters.append(emptyValue(sub.parameters[input.parameters.size()], layoutName(sub)));
        for (const Link& link : sub.links) {
            const QVariant v = link.field.startsWith(QLatin1String("{?"))
                                   ? parameter(link.field.mid(2, link.field.size() - 3))
                                   : value(row, columnOf(link.field));
            const int p = sub.parameterIndex(link.parameter);
            input.parameters[p] = parameterValue(sub.parameters[p], v, layoutName(sub));
        }
        // Fetches and fills the subreport anew for each row its band prints on, so one in the
        // details runs its query once per detail row. The null tree keeps its groups out of the
        // group tree.
        Filler filler(input, m_source, m_depth + 1, m_printTime);
        filler.run(*m_flow, nullptr);
    }

    void walk()
    {
        const int levels = int(m_layout.groups.size());
        const int rows = int(m_order.size());
        // The report header reads the first row and the footer the last, or -1 when there are
        // none. Running totals in the header are still empty, as no row has been added yet.
        emitBands(m_layout.reportHeader, Section::ReportHeader, -1, rows > 0 ? 0 : -1);
        QVector<int> openNode(levels, -1);
        for (int r = 0; r < rows; ++r) {
            advanceRunning(r);
            // Runs from the outermost level that breaks inwards, so the parent's entry in openNode
            // is set before its children read it.
            for (int k = m_breakLevel[r]; k < levels; ++k) {
                if (m_tree) {
                    GroupNode node;
                    node.text = formatValue(value(r, m_groupColumns[k]), m_layout.groups[k].format);
                    node.level = k;
                    node.parent = k > 0 ? openNode[k - 1] : -1;
                    m_tree->append(node);
                    openNode[k] = int(m_tree->size()) - 1;
                    // Taken before the header is emitted, so it points at the header's first band,
                    // or at whatever band comes next if the header prints nothing.
                    m_nodeFlow.append(int(m_flow->size()));
                }
                emitBands(m_layout.groups[k].header, Section::GroupHeader, k, r);
            }
            emitBands(m_layout.details, Section::Details, -1, r);
            // Footers close from the inside out, filled with the group's last row. With two
            // levels, a next row that breaks at level 1 closes only the inner group, and the end
            // of the rows closes both.
            const int endLevel = r + 1 < rows ? m_breakLevel[r + 1] : 0;
            for (int k = levels - 1; k >= endLevel; --k)
                emitBands(m_layout.groups[k].footer, Section::GroupFooter, k, r);
        }
        emitBands(m_layout.reportFooter, Section::ReportFooter, -1, rows > 0 ? rows - 1 : -1);
    }

    struct Totals {
        QVector<QVariant> values;  // per group of the scope (one for the report)
        Accumulator running;
        int level = -1;  // the group level of the scope; -1 for the report
    };

    const FillInput& m_input;
    const Layout& m_layout;
    DataSource& m_source;
    int m_depth = 0;
    QDateTime m_printTime;
    RowSet m_data;
    QHash<QString, int> m_columns;
    mutable QHash<const QString*, int> m_columnOf;
    QVector<int> m_groupColumns;
    QVector<int> m_sortColumns;
    // Print row to index in m_data.rows, holding only the rows the filter kept.
    std::vector<int> m_order;
    std::vector<int> m_breakLevel;
    // By level, then print row: the index of the row's group in m_ranges and in Totals::values.
    std::vector<std::vector<int>> m_instance;
    std::vector<std::vector<std::pair<int, int>>> m_ranges;
    QHash<const Element*, Totals> m_totals;
    QVector<BandInstance>* m_flow = nullptr;
    QVector<GroupNode>* m_tree = nullptr;

public:
    QVector<int> m_nodeFlow;  // the flow index of each group-tree node's header
};

// Places the flow bands from top to bottom and fills the page bands on the way. The flow must not
// change here, since pages refer to its bands by index.
void Filler::paginate(Document& doc)
{
    const QRectF body = m_layout.page.bodyPt();
    const int levels = int(m_layout.groups.size());
    const QVector<BandInstance>& flow = doc.flow;
    QVector<int> pageOfFlow(flow.size(), 0);
    // For each level, the flow indexes of the header bands of the group now open, kept so that
    // they can be placed again on a new page.
    QVector<QVector<int>> openHeaders(levels);
    int lastRow = -1;

    Page* page = nullptr;
    double y = 0;
    double bottom = 0;
    bool empty = true;

    auto ownBands = [&](const QVector<Band>& bands, Section section, int row) {
        QVector<BandInstance> out;
        for (const Band& b : bands)
            if (!b.visibleWhen.isSet() || conditionHolds(b.visibleWhen, conditionValue(b.visibleWhen, row)))
                out.append(fillBand(b, section, -1, row, true));
        return out;
    };
    // Returns the position below the last band, which is where the body starts when these are the
    // page headers.
    auto placeOwn = [&](QVector<BandInstance> bands, double top) {
        for (BandInstance& b : bands) {
            const double h = b.height();
            page->own.append(std::move(b));
            page->placed.append({-1, int(page->own.size()) - 1, top});
            top += h;
        }
        return top;
    };
    auto place = [&](int i) {
        page->placed.append({i, -1, y});
        pageOfFlow[i] = int(doc.pages.size()) - 1;
        y += flow[i].height();
        empty = false;
    };
    // Starts a page whose first body band is flow[next]; `leading` report-header bands print
    // above the page header on the first page.
    auto newPage = [&](int next, int leading) {
        doc.pages.append(Page{});
        page = &doc.pages.last();
        // Page bands show the first row of the main report that falls on the page. Subreport bands
        // are passed over because their row numbers count other rows. If no band ahead has a row,
        // the last one placed serves.
        int row = lastRow;
        for (int i = next; i < flow.size(); ++i)
            if (flow[i].depth == 0 && flow[i].row >= 0) {
                row = flow[i].row;
                break;
            }
        // Footers are filled first because their height decides where the body ends: with the
        // body's bottom at 720 points and 36 points of footers, bands may reach down to 684.
        const QVector<BandInstance> footers = ownBands(m_layout.pageFooter, Section::PageFooter, row);
        double footerHeight = 0;
        for (const BandInstance& f : footers)
            footerHeight += f.height();
        bottom = body.bottom() - footerHeight;
        y = body.top();
        empty = true;
        for (int i = 0; i < leading; ++i)
            place(next + i);
        y = placeOwn(ownBands(m_layout.pageHeader, Section::PageHeader, row), y);
        // Footers sit at the foot of the page however short the body turns out. They do not clear
        // `empty`, and neither do page headers.
        placeOwn(footers, bottom);
        return leading;
    };

    int leading = 0;
    while (leading < flow.size() && flow[leading].depth == 0 && flow[leading].section == Section::ReportHeader)
        ++leading;
    int i = newPage(0, leading);
    bool breakPending = false;
    for (; i < flow.size(); ++i) {
        const BandInstance& b = flow[i];
        // The hundredth of a point absorbs rounding in the summed heights, so a band that fits
        // exactly is not pushed to the next page.
        const bool overflow = y + b.height() > bottom + 0.01;
        // A page without a flow band is not left again, so a band taller than the body is placed
        // there anyway and a break asked for at the top of a page leaves no blank one.
        if (!empty && (breakPending || b.band->newPageBefore || overflow)) {
            newPage(i, 0);
            // The open groups' headers again, unless this band starts a group of its own.
            const bool startsGroup = b.depth == 0 && b.section == Section::GroupHeader;
            for (int k = 0; k < levels; ++k) {
                if (!m_layout.groups[k].repeatHeader || openHeaders[k].isEmpty())
                    continue;
                // A band that starts a group at level 1 gets the header of level 0 again but not
                // those of level 1 and deeper, which belong to the group before it.
                if (startsGroup && b.level <= k)
                    break;
                for (int h : openHeaders[k]) {
                    // Placed directly and not through place(), so pageOfFlow keeps the page where
                    // the header first printed, which is the one the group tree should lead to.
                    page->placed.append({h, -1, y});
                    y += flow[h].height();
                }
            }
        }
        breakPending = false;
        if (b.depth == 0 && b.section == Section::GroupHeader) {
            // Several bands of one header follow each other at the same level and are collected;
            // the first of them replaces the previous group's list.
            if (i == 0 || flow[i - 1].section != Section::GroupHeader || flow[i - 1].level != b.level)
                openHeaders[b.level].clear();
            for (int k = b.level + 1; k < levels; ++k)
                openHeaders[k].clear();
            openHeaders[b.level].append(i);
        } else if (b.depth == 0 && b.section == Section::GroupFooter) {
            // Comes after the page break above, so a footer that moves to a new page still gets
            // its group's header there, while bands after it do not.
            openHeaders[b.level].clear();
        } else if (b.depth == 0 && b.section == Section::ReportFooter) {
            for (auto& open : openHeaders)
                open.clear();
        }
        if (b.depth == 0 && b.row >= 0)
            lastRow = b.row;
        place(i);
        // The break waits for the next band, so a band at the end of the report does not leave an
        // empty page behind it.
        if (b.band->newPageAfter && i + 1 < flow.size())
            breakPending = true;
    }

    for (Page& pg : doc.pages)
        std::stable_sort(pg.placed.begin(), pg.placed.end(),
                         [](const Placed& a, const Placed& b) { return a.y < b.y; });
    doc.pageOfFlow = pageOfFlow;
    // A group whose header printed nothing, with no band after it, has an index past the end of
    // the flow and is given the last page.
    for (int n = 0; n < doc.groupTree.size(); ++n)
        doc.groupTree[n].page = m_nodeFlow.value(n) < pageOfFlow.size() ? pageOfFlow[m_nodeFlow[n]]
                                                                        : doc.pageCount() - 1;
}

// Copies an SQL text, handing each token outside literals and comments to `token`.
template <typename Token> QString scanSql(const QString& sql, Token token)
{
    QString out;
    out.reserve(sql.size());
    for (const db::sqltext::Span& span : db::sqltext::scan(sql)) {
        const QStringView text = QStringView(sql).mid(span.begin, span.size());
        // Literals and comments are copied as they are, so a {?Name} inside quotes is not
        // replaced.
        if (span.piece != db::sqltext::Piece::Code) {
            out += text;
            continue;
        }
        for (qsizetype i = 0; i < text.size();) {
            if (text[i] == QLatin1Char('{')) {
                const qsizetype end = text.indexOf(QLatin1Char('}'), i);
                const QString inner = end < 0 ? QString() : text.mid(i + 1, end - i - 1).toString();
                // Only {?...} and {table:...} are tokens. Other braces, and one without a closing
                // brace in the same span, are copied character by character.
                if (end >= 0 && (inner.startsWith(QLatin1Char('?')) || inner.startsWith(QLatin1String("table:")))) {
                    out += token(inner);
                    i = end + 1;
                    continue;
                }
            }
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

Query bindQuery(const Layout& layout, const QVariantList& parameters, const QStringList& locations)
{
    Query q;
    auto token = [&](const QString& inner) -> QString {
        if (inner.startsWith(QLatin1Char('?'))) {
            // Values are appended in the order their marks appear in the text. A parameter named
            // twice gives two question marks and two values, as positional parameters need.
            q.params.append(boundParameter(layout, parameters, inner.mid(1)));
            return QStringLiteral("?");
        }
        return locationOf(layout, locations, inner.mid(6));
    };
    switch (layout.query.kind) {
    case QueryDef::Kind::None:
        throw Error(QStringLiteral("The report \"%1\" has no query").arg(layoutName(layout)));
    case QueryDef::Kind::Sql:
        q.kind = Query::Kind::Sql;
        q.text = scanSql(layout.query.text, token);
        break;
    case QueryDef::Kind::Procedure: {
        q.kind = Query::Kind::Procedure;
        q.text = scanSql(layout.query.text, [&](const QString& inner) -> QString {
            if (inner.startsWith(QLatin1Char('?')))
                throw Error(QStringLiteral(
                                "The report \"%1\" names a parameter in its procedure's name; give it as an argument")
                                .arg(layoutName(layout)));
            return locationOf(layout, locations, inner.mid(6));
        });
        // An argument is taken for a parameter only if the whole string is one {?Name}; with other
        // text around it, it is passed on as it stands.
        static const QRegularExpression whole(QStringLiteral("^\\{\\?([^}]*)\\}$"));
        for (const QVariant& a : layout.query.args) {
            const auto m = whole.match(a.typeId() == QMetaType::QString ? a.toString() : QString());
            if (m.hasMatch()) {
                q.params.append(boundParameter(layout, parameters, m.captured(1)));
            } else if (a.typeId() == QMetaType::Double && a.toDouble() == std::trunc(a.toDouble())
                       && std::abs(a.toDouble()) < 9e15) {
                // A double without a fraction is passed as an integer: 3.0 becomes 3, while 2.5
                // stays a double. The limit lies just below 2^53, up to which doubles hold
                // integers exactly.
                q.params.append(qint64(a.toDouble()));
            } else {
                q.params.append(a);
            }
        }
        break;
    }
    }
    return q;
}

// The result points into input.layout, and at least one page is made even when no band prints.
Document buildDocument(const FillInput& input, DataSource& source)
{
    if (!input.layout)
        throw Error(QStringLiteral("No report layout to fill"));
    Document doc;
    doc.page = input.layout->page;
    doc.title = input.title;
    // Read once and handed down to the subreports, so all bands show the same print time however
    // long the fill takes.
    const QDateTime printTime = input.printTime.isValid() ? input.printTime : QDateTime::currentDateTime();
    Filler filler(input, source, 0, printTime);
    filler.run(doc.flow, &doc.groupTree);
    filler.paginate(doc);
    doc.hasPendingTexts = input.textsWhenDrawn;
    return doc;
}

}  // namespace report
