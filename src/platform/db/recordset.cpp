/*
 * Reads single values out of a query result as typed data and moves a cursor over rows held in
 * memory. A Field carries a copy of one column's name and value, and its readers try the stored
 * type first and fall back to parsing the text. A Recordset pairs row data shared between copies
 * with a position of its own, which runs from -1 (before the first row) to the row count (past the
 * last). Moves and reads go through requireOpen first, so a closed or default-made recordset
 * raises before its data pointer is touched.
 */
#include "platform/db/recordset.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"

namespace db {

namespace {

const char* const kNoCurrentRecord =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.";
const char* const kItemNotFound =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";

// Currency is registered with QMetaType at run time and has no constant id, so it cannot be a case
// label in the readers' switches and is tested apart from them.
bool isCurrency(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

}  // namespace

// ---- Field ----------------------------------------------------------------------------------

QString Field::toString() const
{
    if (m_value.isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QDate:
        return m_value.toDate().toString(QLatin1String(kDateForm));
    case QMetaType::QDateTime: {
        const QDateTime dt = m_value.toDateTime();
        // A time of exactly midnight is dropped, so a date-time holding only a date reads the same
        // as a QDate.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QLatin1String(kDateForm));
        return dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3", not
        // "0.30000000000000004".
        return QString::number(m_value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    if (isCurrency(m_value))
        return m_value.value<Currency>().toString();
    return m_value.toString();
}

qint64 Field::toLongLong() const
{
    if (m_value.isNull())
        return 0;
    // The integer division drops the fraction toward zero, so 2.75 gives 2 and -2.75 gives -2.
    if (isCurrency(m_value))
        return m_value.value<Currency>().raw() / Currency::kScale;
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
    if (ok)
        return v;
    // Reached by values QVariant cannot turn into an integer itself, such as text with a decimal
    // part; the cast at the end then truncates.
    const std::optional<double> d = readNumber(m_value.toString());
    if (!d)
        return 0;
    // The bounds are 2^63 and -2^63. The upper one is excluded because the largest qint64 is 2^63
    // - 1, and the negated form makes NaN raise too, since both of its comparisons are false.
    // Without this check the cast would be undefined for such values.
    if (!(*d < 9223372036854775808.0 && *d >= -9223372036854775808.0))
        raiseOverflow(m_name);
    return qint64(*d);
}

double Field::toDouble() const
{
    if (m_value.isNull())
        return 0.0;
    if (isCurrency(m_value))
        return m_value.value<Currency>().toDouble();
    bool ok = false;
    const double d = m_value.toDouble(&ok);
    if (ok)
        return d;
    return readNumber(m_value.toString()).value_or(0.0);
}

bool Field::toBool() const
{
    if (m_value.isNull())
        return false;
    if (isCurrency(m_value))
        return !m_value.value<Currency>().isZero();
    switch (m_value.typeId()) {
    case QMetaType::Bool:
        return m_value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return m_value.toLongLong() != 0;
    case QMetaType::Double:
        return m_value.toDouble() != 0.0;
    default:
        break;
    }
    // Text is matched without regard to case or outer spaces. Anything else counts as true only if
    // it parses as a nonzero number: " yes " and "0.5" are true, "N", "0" and "" are false.
    const QString t = m_value.toString().trimmed().toUpper();
    if (t == QLatin1String("1") || t == QLatin1String("Y") || t == QLatin1String("T") || t == QLatin1String("TRUE")
        || t == QLatin1String("YES") || t == QLatin1String("-1"))
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0.0;
}

Currency Field::toCurrency() const
{
    if (m_value.isNull())
        return {};
    if (isCurrency(m_value))
        return m_value.value<Currency>();
    switch (m_value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Currency::fromUnits(m_value.toLongLong());
    case QMetaType::Double:
        return Currency::fromDouble(m_value.toDouble());
    default:
        break;
    }
    // Text is parsed directly as an amount first; only what that rejects takes the detour through
    // double, and text that is no number at all gives zero.
    if (const auto amount = Currency::parse(m_value.toString()))
        return *amount;
    // A number beyond the range of an amount raises Overflow.
    const std::optional<double> d = readNumber(m_value.toString());
    return d ? Currency::fromDouble(*d) : Currency();
}

QDate Field::toDate() const
{
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDate)
        return m_value.toDate();
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().date();
    return readDate(m_value.toString());
}

QDateTime Field::toDateTime() const
{
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime();
    if (m_value.typeId() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    return readDateTime(m_value.toString());
}

// The require readers differ from the plain ones only on Null: they raise with the field's name as
// detail, then hand over to the plain reader for the conversion.
QString Field::requireString() const
{
    if (m_value.isNull())
        throw Error(QString::fromLatin1(kInvalidUseOfNull), m_name);
    return toString();
}

bool Field::requireBool() const
{
    if (m_value.isNull())
        throw Error(QString::fromLatin1(kInvalidUseOfNull), m_name);
    return toBool();
}

double Field::requireDouble() const
{
    if (m_value.isNull())
        throw Error(QString::fromLatin1(kInvalidUseOfNull), m_name);
    return toDouble();
}

// ---- Recordset ------------------------------------------------------------------------------

Recordset::Recordset(QStringList columns, QVector<Row> rows, qint64 recordsAffected)
    : m_recordsAffected(recordsAffected)
{
    // The data is filled while still mutable and then stored as a pointer to const, so recordsets
    // sharing it cannot change each other's rows.
    auto data = std::make_shared<Data>();
    data->columns = std::move(columns);
    data->rows = std::move(rows);
    m_data = std::move(data);
}

void Recordset::requireOpen() const
{
    if (!m_data)
        raiseObjectClosed();
}

void Recordset::Close()
{
    // Drops only this recordset's share: copies and clones made earlier keep their rows and stay
    // open.
    m_data.reset();
    m_pos = 0;
}

bool Recordset::Eof() const
{
    requireOpen();
    return m_pos >= m_data->rows.size();
}

bool Recordset::Bof() const
{
    requireOpen();
    // An empty result is at Bof and Eof together. Standing on the first row is not Bof; that takes
    // a MovePrevious from it.
    return m_pos < 0 || m_data->rows.isEmpty();
}

void Recordset::MoveFirst()
{
    requireOpen();
    m_pos = 0;
}

void Recordset::MoveNext()
{
    requireOpen();
    // Stepping off the last row is allowed once: with 3 rows, position 2 moves to 3, where Eof is
    // true, and the next call raises. On an empty result the first call raises.
    if (m_pos >= m_data->rows.size())
        throw Error(QString::fromLatin1(kNoCurrentRecord));
    ++m_pos;
}

void Recordset::MovePrevious()
{
    requireOpen();
    if (m_pos < 0)
        throw Error(QString::fromLatin1(kNoCurrentRecord));
    --m_pos;
}

void Recordset::MoveLast()
{
    requireOpen();
    // An empty result goes to 0 rather than -1, which leaves Eof true.
    m_pos = m_data->rows.isEmpty() ? 0 : int(m_data->rows.size()) - 1;
}

void Recordset::setAbsolutePosition(int index)
{
    requireOpen();
    // Only real rows are accepted, so the positions before the first and past the last row can be
    // reached by the Move methods alone.
    if (index < 0 || index >= m_data->rows.size())
        throw Error(QString::fromLatin1(kNoCurrentRecord));
    m_pos = index;
}

int Recordset::RecordCount() const
{
    requireOpen();
    return int(m_data->rows.size());
}

int Recordset::FieldCount() const
{
    requireOpen();
    return int(m_data->columns.size());
}

QString Recordset::FieldName(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_data->columns.size())
        throw Error(QString::fromLatin1(kItemNotFound));
    return m_data->columns[index];
}

QStringList Recordset::FieldNames() const
{
    requireOpen();
    return m_data->columns;
}

int Recordset::FieldIndex(const QString& name) const
{
    requireOpen();
    // A look-up runs for every field of every row: the names are compared in place (the first of
    // equal names wins), without making a lower-case copy each time, and a name written as the
    // column is named matches without folding its letters.
    const QStringList& columns = m_data->columns;
    // Comparing lengths first rejects most names cheaply before any characters are looked at.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].size() == name.size()
            && (columns[i] == name || columns[i].compare(name, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

bool Recordset::HasField(const QString& name) const
{
    return FieldIndex(name) >= 0;
}

Field Recordset::Fields(const QString& name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw Error(QString::fromLatin1(kItemNotFound), name);
    return Fields(i);
}

Field Recordset::Fields(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_data->columns.size())
        throw Error(QString::fromLatin1(kItemNotFound));
    // The column is checked before the row, so an unknown ordinal is reported as such even when
    // there is no current row.
    if (m_pos < 0 || m_pos >= m_data->rows.size())
        throw Error(QString::fromLatin1(kNoCurrentRecord));
    // QVector's value() returns an empty QVariant past the end, so a row shorter than the column
    // list reads as Null there. The Field holds copies and stays usable after the cursor moves.
    return Field(m_data->columns[index], m_data->rows[m_pos].value(index));
}

QVector<Row> Recordset::GetRows() const
{
    requireOpen();
    return m_data->rows;
}

// Ignores the current position and leaves it alone. The reference points into the shared data, so
// it lasts only while some recordset still holds those rows.
const Row& Recordset::row(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_data->rows.size())
        throw Error(QString::fromLatin1(kNoCurrentRecord));
    return m_data->rows[index];
}

Recordset Recordset::Clone() const
{
    requireOpen();
    Recordset copy(*this);
    // A plain copy would keep the current position; the clone starts at the first row.
    copy.m_pos = 0;
    return copy;
}

}  // namespace db
