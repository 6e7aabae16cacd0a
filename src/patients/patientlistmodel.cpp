#include "patients/patientlistmodel.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <array>

namespace patients {

PatientListModel::PatientListModel(QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_headerIcons(m_columns.size())
{ }

void PatientListModel::clear()
{
    beginResetModel();
    m_text.clear();
    m_text.squeeze();
    m_starts = {};
    m_inPatient = {};
    m_order = {};
    m_changed.clear();
    endResetModel();
}

void PatientListModel::load(const db::Recordset& rows, const QIcon& inIcon, const QIcon& outIcon,
                            const std::function<void(int)>& progress, const std::function<void()>& firstScreen)
{
    Filler filler(*this, inIcon, outIcon, progress, firstScreen);
    if (!rows.IsOpen())
        return;
    filler.columns(rows.FieldNames());
    for (int r = 0; r < rows.RecordCount(); ++r)
        filler.row(rows.row(r));
    filler.finish();
}

namespace {
constexpr int kFirstScreen = 100;
}

PatientListModel::Filler::Filler(PatientListModel& model, const QIcon& inIcon, const QIcon& outIcon,
                                 std::function<void(int)> progress, std::function<void()> firstScreen)
    : m_model(model)
    , m_progress(std::move(progress))
    , m_firstScreen(std::move(firstScreen))
{
    m_model.m_inIcon = inIcon;
    m_model.m_outIcon = outIcon;
}

PatientListModel::Filler::~Filler()
{
    stop();
}

void PatientListModel::Filler::stop()
{
    if (m_resetting)
        finish();
    m_finished = true;
}

void PatientListModel::Filler::columns(const QStringList& names)
{
    if (m_resetting || m_finished)
        return;
    m_resetting = true;
    m_model.beginResetModel();
    m_model.m_text.clear();
    m_model.m_text.squeeze();
    m_model.m_starts = {};
    m_model.m_inPatient = {};
    m_model.m_order = {};
    m_model.m_changed = {};
    m_model.m_text.reserve(qsizetype(kFirstScreen) * 64);
    // The fields are found once, not by name on every row.
    const db::Recordset shape(names, {});
    m_fields.clear();
    for (const Column& c : std::as_const(m_model.m_columns))
        m_fields.push_back(shape.FieldIndex(c.field));
    m_typeField = shape.FieldIndex(QStringLiteral("PatientType"));
}

void PatientListModel::Filler::row(const db::Row& values)
{
    if (!m_resetting || m_finished)
        return;
    m_model.appendRow(values, m_fields, m_typeField);
    ++m_count;
    if (m_count == kFirstScreen) {
        // The first screen shows while the rest come in; those are added in one insertion.
        for (int r = 0; r < m_count; ++r)
            m_model.m_order.push_back(r);
        m_model.endResetModel();
        if (m_firstScreen)
            m_firstScreen();
    }
    if (m_progress && m_count % 8192 == 0)
        m_progress(m_count);
}

void PatientListModel::Filler::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_resetting) {
        m_model.clear();
        return;
    }
    const int shown = int(m_model.m_order.size());
    if (m_count < kFirstScreen) {
        for (int r = 0; r < m_count; ++r)
            m_model.m_order.push_back(r);
        m_model.endResetModel();
        if (m_firstScreen && m_count > 0)
            m_firstScreen();
    } else if (m_count > shown) {
        m_model.beginInsertRows({}, shown, m_count - 1);
        m_model.m_order.reserve(size_t(m_count));
        for (int r = shown; r < m_count; ++r)
            m_model.m_order.push_back(r);
        m_model.endInsertRows();
    }
    m_model.m_text.squeeze();
    m_model.m_starts.shrink_to_fit();
    if (m_progress)
        m_progress(m_count);
}

void PatientListModel::appendRow(const db::Row& row, const std::vector<int>& fields, int typeField)
{
    const int columns = int(m_columns.size());
    for (int c = 0; c < columns; ++c) {
        m_starts.push_back(quint32(m_text.size()));
        if (fields[size_t(c)] < 0)
            continue;
        const QVariant& value = row.at(fields[size_t(c)]);
        if (value.typeId() == QMetaType::QString)  // most cells: the text as it came
            m_text += *static_cast<const QString*>(value.constData());
        else
            m_text += db::Field(QString(), value).toString();
    }
    m_starts.push_back(quint32(m_text.size()));
    bool in = false;
    if (typeField >= 0) {
        const QVariant& type = row.at(typeField);
        in = !type.isNull() && type.toString() == QLatin1String("IN");
    }
    m_inPatient.push_back(in);
}

QStringView PatientListModel::cell(int storedRow, int column) const
{
    const size_t at = size_t(storedRow) * size_t(m_columns.size() + 1) + size_t(column);
    if (!m_changed.empty()) {
        const auto changed = m_changed.find(at);
        if (changed != m_changed.end())
            return changed->second;
    }
    return QStringView(m_text).mid(m_starts[at], m_starts[at + 1] - m_starts[at]);
}

void PatientListModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    const size_t at = size_t(m_order[size_t(row)]) * size_t(m_columns.size() + 1) + size_t(column);
    m_changed[at] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QString PatientListModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return cell(m_order[size_t(row)], column).toString();
}

QStringList PatientListModel::widestTexts(int column, int count, const std::function<int(QStringView)>& width,
                                          int& widest) const
{
    std::vector<std::pair<int, int>> widths;
    widths.reserve(m_order.size());
    widest = 0;
    for (int r = 0; r < int(m_order.size()); ++r) {
        widths.emplace_back(width(cell(r, column)), r);
        widest = std::max(widest, widths.back().first);
    }
    const size_t keep = std::min(widths.size(), size_t(std::max(0, count)));
    std::partial_sort(widths.begin(), widths.begin() + qsizetype(keep), widths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    for (size_t i = 0; i < keep; ++i)
        out << cell(widths[i].second, column).toString();
    return out;
}

namespace {

// A text's sort key: the first eight characters packed in two numbers settle most comparisons
// without reading the text (shorter texts padded with zeros, which keeps the order of the texts
// themselves).
struct Keyed {
    quint64 head[2];
    QStringView text;
    int item;  // a row, or one of the column's distinct texts
};

Keyed keyOf(QStringView text, int item)
{
    Keyed k{{0, 0}, text, item};
    for (qsizetype i = 0; i < 8; ++i)
        k.head[i / 4] = (k.head[i / 4] << 16) | (i < text.size() ? text[i].unicode() : 0u);
    return k;
}

bool keyLess(const Keyed& a, const Keyed& b)
{
    if (a.head[0] != b.head[0])
        return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1])
        return a.head[1] < b.head[1];
    if (a.text.size() <= 8 && b.text.size() <= 8)
        return a.text.size() < b.text.size();  // the same characters, padding aside
    return a.text < b.text;
}

}  // namespace

std::vector<int> PatientListModel::sortedOrder(int column, Qt::SortOrder order) const
{
    // The texts are read in the order they are stored, one after another in memory, not in the
    // order shown: after a sort by another column that order jumps all over the block.
    const size_t n = m_order.size();
    std::vector<QStringView> texts(n);
    for (size_t stored = 0; stored < n; ++stored)
        texts[stored] = cell(int(stored), column);
    // A column of few distinct texts (names, dates, types) is ordered by sorting its distinct
    // texts once and placing each row by the place of its text, in one pass that keeps rows of
    // the same text in their order: the same order as a stable sort of every row, at a fraction
    // of the comparisons. A column of mostly distinct texts (numbers) is sorted row by row.
    constexpr size_t kSample = 4096;
    QHash<QStringView, int> distinct;
    std::vector<int> textOf(n);
    bool few = true;
    for (size_t stored = 0; stored < n; ++stored) {
        if (stored > 0 && texts[stored] == texts[stored - 1]) {  // rows come in runs of a name
            textOf[stored] = textOf[stored - 1];
            continue;
        }
        auto known = distinct.constFind(texts[stored]);
        if (known == distinct.cend())
            known = distinct.insert(texts[stored], int(distinct.size()));
        textOf[stored] = *known;
        if (stored < kSample && size_t(distinct.size()) * 2 > std::min(n, kSample)) {
            few = false;
            break;
        }
    }
    const auto before = [order](const Keyed& a, const Keyed& b) {
        return order == Qt::AscendingOrder ? keyLess(a, b) : keyLess(b, a);
    };
    std::vector<int> sorted(n);
    if (few) {
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(distinct.size()));
        for (auto it = distinct.cbegin(); it != distinct.cend(); ++it)
            keyed.push_back(keyOf(it.key(), it.value()));
        std::sort(keyed.begin(), keyed.end(), before);  // distinct texts: no two equal
        std::vector<size_t> placeOf(keyed.size());
        for (size_t p = 0; p < keyed.size(); ++p)
            placeOf[size_t(keyed[p].item)] = p;
        std::vector<size_t> firstOf(keyed.size() + 1, 0);  // by a text's place: where its rows start
        for (size_t stored = 0; stored < n; ++stored)
            ++firstOf[placeOf[size_t(textOf[stored])] + 1];
        for (size_t p = 1; p < firstOf.size(); ++p)
            firstOf[p] += firstOf[p - 1];
        for (const int stored : m_order)
            sorted[firstOf[placeOf[size_t(textOf[size_t(stored)])]]++] = stored;
        return sorted;
    }
    // Texts of at most eight characters, each of one byte but not zero (admission and hospital
    // numbers): each text is one 64-bit number that orders as the text, and the rows are placed
    // by its bytes, last byte first, which keeps rows of the same text in their order. Bytes every
    // row shares are skipped.
    bool bytes = true;
    for (size_t stored = 0; stored < n && bytes; ++stored) {
        const QStringView text = texts[stored];
        bytes = text.size() <= 8;
        for (qsizetype i = 0; bytes && i < text.size(); ++i)
            bytes = text[i].unicode() != 0 && text[i].unicode() < 256;
    }
    if (bytes) {
        struct Packed {
            quint64 key;
            int stored;
        };
        std::vector<Packed> rows(n), spare(n);
        const bool ascending = order == Qt::AscendingOrder;
        for (size_t r = 0; r < n; ++r) {
            const QStringView text = texts[size_t(m_order[r])];
            quint64 key = 0;
            for (qsizetype i = 0; i < 8; ++i)
                key = (key << 8) | (i < text.size() ? text[i].unicode() : 0u);
            rows[r] = {ascending ? key : ~key, m_order[r]};
        }
        std::array<std::array<size_t, 256>, 8> counts{};
        for (const Packed& row : rows)
            for (int b = 0; b < 8; ++b)
                ++counts[size_t(b)][(row.key >> (8 * b)) & 0xff];
        for (int b = 0; b < 8; ++b) {
            std::array<size_t, 256>& count = counts[size_t(b)];
            if (std::find(count.begin(), count.end(), n) != count.end())
                continue;  // every row has the same byte here
            size_t at = 0;
            for (size_t& c : count)
                at += std::exchange(c, at);
            for (const Packed& row : rows)
                spare[count[(row.key >> (8 * b)) & 0xff]++] = row;
            rows.swap(spare);
        }
        for (size_t r = 0; r < n; ++r)
            sorted[r] = rows[r].stored;
        return sorted;
    }
    // Row by row: each row's packed beginning beside it, the text read only where two share
    // their first eight characters; rows of the same text keep their order (the place they are
    // shown at breaks the tie), as a stable sort keeps them.
    struct Row {
        quint64 head[2];
        int stored;
        int shown;
    };
    std::vector<Row> rows(n);
    for (size_t r = 0; r < n; ++r) {
        const Keyed k = keyOf(texts[size_t(m_order[r])], m_order[r]);
        rows[r] = {{k.head[0], k.head[1]}, k.item, int(r)};
    }
    const bool ascending = order == Qt::AscendingOrder;
    const auto rowBefore = [&](const Row& a, const Row& b) {
        if (a.head[0] != b.head[0])
            return ascending == (a.head[0] < b.head[0]);
        if (a.head[1] != b.head[1])
            return ascending == (a.head[1] < b.head[1]);
        const QStringView x = texts[size_t(a.stored)], y = texts[size_t(b.stored)];
        const int c = x.size() <= 8 && y.size() <= 8 ? int(x.size() > y.size()) - int(x.size() < y.size())
                                                     : x.compare(y);
        if (c != 0)
            return ascending == (c < 0);
        return a.shown < b.shown;
    };
    // A list already in that order (a search comes sorted by its number) is left as it is.
    if (!std::is_sorted(rows.begin(), rows.end(), rowBefore))
        std::sort(rows.begin(), rows.end(), rowBefore);
    for (size_t r = 0; r < n; ++r)
        sorted[r] = rows[r].stored;
    return sorted;
}

void PatientListModel::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> storedOf;
    for (const QModelIndex& i : before)
        storedOf.push_back(m_order[size_t(i.row())]);
    m_order = sortedOrder(column, order);
    if (!before.isEmpty()) {
        std::vector<int> shownOf(m_order.size());
        for (size_t r = 0; r < m_order.size(); ++r)
            shownOf[size_t(m_order[r])] = int(r);
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i)
            after << index(shownOf[size_t(storedOf[size_t(i)])], before[i].column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PatientListModel::setHeaderIcon(int column, const QIcon& icon)
{
    if (column < 0 || column >= m_headerIcons.size())
        return;
    m_headerIcons[column] = icon;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void PatientListModel::clearHeaderIcons()
{
    for (QIcon& icon : m_headerIcons)
        icon = QIcon();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int PatientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int stored = m_order[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return cell(stored, index.column()).toString();
    if (role == Qt::DecorationRole && index.column() == 0)
        return m_inPatient[size_t(stored)] ? m_inIcon : m_outIcon;
    return {};
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    if (role == Qt::DecorationRole && !m_headerIcons[section].isNull())
        return m_headerIcons[section];
    return {};
}

namespace {

// A text's width as the sum of its characters' advances, each character shaped once: a cheap
// stand-in for shaping the whole text, within a pixel or two of it for the names and numbers of
// the list.
class Advances {
public:
    explicit Advances(const QFontMetrics& metrics)
        : m_metrics(metrics)
    {
        m_latin1.fill(-1);
    }
    int width(QStringView text)
    {
        int sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

private:
    int advance(QChar c)
    {
        const ushort u = c.unicode();
        if (u < m_latin1.size()) {
            int& known = m_latin1[u];
            if (known < 0)
                known = m_metrics.horizontalAdvance(c);
            return known;
        }
        auto it = m_other.constFind(u);
        if (it == m_other.constEnd())
            it = m_other.insert(u, m_metrics.horizontalAdvance(c));
        return *it;
    }

    const QFontMetrics& m_metrics;
    std::array<int, 256> m_latin1;
    QHash<ushort, int> m_other;
};

}  // namespace

void fitColumns(QTreeView& view, const PatientListModel& model, const QVector<int>& least)
{
    const QFontMetrics headerMetrics(view.header()->font());
    const QFontMetrics cellMetrics(view.font());
    const int headerMargin = 2 * view.style()->pixelMetric(QStyle::PM_HeaderMargin) + 16;  // text and sort picture
    const int cellMargin = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const int icon = view.iconSize().width() + 4;
    constexpr int kShaped = 8;
    Advances advances(cellMetrics);
    const auto estimate = [&](QStringView text) { return advances.width(text); };
    for (int c = 0; c < model.columnCount(); ++c) {
        int width = std::max(least.value(c), headerMetrics.horizontalAdvance(
                                                 model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                                                 + headerMargin);
        // The estimate counts as well as the shaped few, so that a text they leave out still fits.
        int widest = 0;
        const QStringList texts = model.widestTexts(c, kShaped, estimate, widest);
        for (const QString& text : texts)
            widest = std::max(widest, cellMetrics.horizontalAdvance(text));
        if (!texts.isEmpty())
            width = std::max(width, widest + cellMargin + (c == 0 ? icon : 0));
        view.setColumnWidth(c, width);
    }
}

}  // namespace patients
