/*
 * Reads a report layout from JSON into a checked Layout, or throws an Error that names the file
 * and the place in it. loadLayout finds the file, follows its chain of bases and merges the
 * changes into one object, which goes on to parseLayout as JSON text. There a Reader wraps each
 * JSON object and refuses unknown keys and wrong types. The order of reading matters: parameters
 * come before whatever names them, the font before the bands, group names before the totals that
 * refer to them, and checks across the whole layout come last.
 */
#include "platform/reportengine/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include "platform/reportengine/error.h"
#include "platform/reportengine/parameters.h"

namespace report {

// Gives the same words that readBody accepts for a parameter's "type". The last return serves
// values outside the enumeration.
QString paramTypeName(ParamType type)
{
    switch (type) {
    case ParamType::Text:
        return QStringLiteral("text");
    case ParamType::Number:
        return QStringLiteral("number");
    case ParamType::Date:
        return QStringLiteral("date");
    case ParamType::Boolean:
        return QStringLiteral("boolean");
    case ParamType::Currency:
        return QStringLiteral("currency");
    }
    return {};
}

// These two depend on how the report falls into pages, unlike the other parts. Parts are filled
// for text elements alone, so a field or a total answers false.
bool Element::hasPageParts() const
{
    for (const TextPart& p : parts)
        if (p.kind == TextPart::Kind::PageNumber || p.kind == TextPart::Kind::TotalPages)
            return true;
    return false;
}

// The page sizes a layout can name are defined upright, so landscape swaps the sides: A4 at 595 by
// 842 points becomes 842 by 595.
QSizeF PageSetup::sizePt() const
{
    const QSizeF s = QPageSize(size).size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// The margins apply to the page as turned, so "left" is the left edge of a landscape sheet too.
// Margins wider than the page would give a negative size; parseLayout refuses a body under 72
// points each way.
QRectF PageSetup::bodyPt() const
{
    const QSizeF s = sizePt();
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                  s.height() - margins.top() - margins.bottom());
}

// Names match without regard to case. readBody refuses two names that differ in case alone, so the
// first match is the one match.
int Layout::parameterIndex(const QString& name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Already usable while the bands are being read, because readBody enters the group names before it
// reads a band.
int Layout::groupIndex(const QString& name) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into the layout's own list, so it holds as long as the layout lives and its
// subreports are not changed. Null means that there is no such subreport.
const Layout* Layout::subreport(const QString& name) const
{
    for (const Layout& s : subreports)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Lists the bands as pointers into the layout, which must outlive the list and stay unchanged
// meanwhile; a temporary Layout must not be passed in.
QVector<const Band*> allBands(const Layout& layout)
{
    QVector<const Band*> out;
    auto add = [&out](const QVector<Band>& bands) {
        for (const Band& b : bands)
            out.append(&b);
    };
    add(layout.reportHeader);
    add(layout.pageHeader);
    for (const Group& g : layout.groups)
        add(g.header);
    add(layout.details);
    // Group footers run from the innermost group outwards, the reverse of the headers.
    for (int i = int(layout.groups.size()) - 1; i >= 0; --i)
        add(layout.groups[i].footer);
    add(layout.pageFooter);
    add(layout.reportFooter);
    return out;
}

namespace {

// Reads one JSON object, naming where it is in the file in every complaint, and refusing keys
// it does not know so that a misspelt key is an error rather than a silent default.
class Reader {
public:
    // The keys are checked at construction, so a misspelt one is reported even if no later call
    // asks for it. "id" is let through everywhere, because PartEdits finds parts by it and leaves
    // it in the merged object.
    Reader(const QString& file, QString path, QJsonObject object, QStringList known)
        : m_file(file)
        , m_path(std::move(path))
        , m_object(std::move(object))
    {
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!known.contains(it.key()) && it.key() != QLatin1String("id"))
                fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }

    // Being declared as not returning, it can end a function that must give a value, as scalarText
    // does.
    [[noreturn]] void fail(const QString& what) const
    {
        const QString where = m_path.isEmpty() ? QString() : m_path + QStringLiteral(": ");
        throw Error(QStringLiteral("The report layout \"%1\" is not valid: %2%3").arg(m_file, where, what));
    }

    bool has(const QString& key) const { return m_object.contains(key); }
    // Together with item() this builds the place shown in complaints: the second header band of
    // the first group reads "groups[0].header[1]".
    QString child(const QString& key) const { return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key; }
    QString item(const QString& key, int i) const { return child(key) + QStringLiteral("[%1]").arg(i); }
    const QString& file() const { return m_file; }

    // A missing key gives the fallback, but a key of the wrong type fails, and that includes null.
    // "required" demands the key alone: an empty text passes, so callers that need more test for
    // it themselves.
    QString text(const QString& key, const QString& fallback = {}, bool required = false) const
    {
        if (!has(key)) {
            if (required)
                fail(QStringLiteral("\"%1\" is missing").arg(key));
            return fallback;
        }
        const QJsonValue v = m_object.value(key);
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a text").arg(key));
        return v.toString();
    }

    // Negative numbers are refused here for every caller, so positions, sizes and margins need no
    // test of their own. The fallback is returned unchecked.
    double number(const QString& key, double fallback, bool required = false) const
    {
        if (!has(key)) {
            if (required)
                fail(QStringLiteral("\"%1\" is missing").arg(key));
            return fallback;
        }
        const QJsonValue v = m_object.value(key);
        if (!v.isDouble() || v.toDouble() < 0)
            fail(QStringLiteral("\"%1\" must be a number of points, 0 or more").arg(key));
        return v.toDouble();
    }

    bool boolean(const QString& key, bool fallback = false) const
    {
        if (!has(key))
            return fallback;
        const QJsonValue v = m_object.value(key);
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(key));
        return v.toBool();
    }

    // A missing list reads as an empty one, so callers loop over it without asking first.
    QJsonArray array(const QString& key) const
    {
        if (!has(key))
            return {};
        const QJsonValue v = m_object.value(key);
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" must be a list").arg(key));
        return v.toArray();
    }

    // A missing key fails as well, since an undefined value is not an object. Callers ask has()
    // first where the object is optional.
    QJsonObject object(const QString& key) const
    {
        const QJsonValue v = m_object.value(key);
        if (!v.isObject())
            fail(QStringLiteral("\"%1\" must be an object").arg(key));
        return v.toObject();
    }

    QJsonValue value(const QString& key) const { return m_object.value(key); }

    // The complaint goes through the parent because the item has no Reader of its own until its
    // object is known.
    static QJsonObject objectAt(const Reader& parent, const QJsonArray& list, int i, const QString& key)
    {
        if (!list.at(i).isObject())
            parent.fail(QStringLiteral("%1 must be an object").arg(parent.item(key, i)));
        return list.at(i).toObject();
    }

private:
    QString m_file;
    QString m_path;
    QJsonObject m_object;
};

// Used for the layout's "font" object and also among an element's own keys, where the same
// settings stand without a wrapper.
const QStringList kFontKeys{QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("bold"),
                            QStringLiteral("italic"), QStringLiteral("underline")};

// The values already in font serve as fallbacks, so a caller fills it with what is to be inherited
// and just the keys given change it: an element with "bold" alone keeps the layout's family and
// size.
void readFontKeys(const Reader& r, FontSpec& font)
{
    font.family = r.text(QStringLiteral("family"), font.family);
    font.size = r.number(QStringLiteral("size"), font.size);
    // number() lets zero through, which is fine for a position but not for a font.
    if (font.size <= 0)
        r.fail(QStringLiteral("\"size\" must be more than 0"));
    font.bold = r.boolean(QStringLiteral("bold"), font.bold);
    font.italic = r.boolean(QStringLiteral("italic"), font.italic);
    font.underline = r.boolean(QStringLiteral("underline"), font.underline);
}

// Conditions hold their value as text, so the plain JSON types are written out: true becomes
// "True", as formatValue prints a Boolean, 1500 becomes "1500" and 0.1 becomes "0.1". Null, lists
// and objects are refused.
QString scalarText(const Reader& r, const QJsonValue& v, const QString& key)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    r.fail(QStringLiteral("\"%1\" must be a text, a number or true/false").arg(key));
}

// What a layout's pieces refer to, checked once the whole file is read.
struct Names {
    // Borrowed from readBody, which is still filling the layout. Seen through a pointer, the parts
    // added later can be looked up too.
    const Layout* layout = nullptr;
    void requireParameter(const Reader& r, const QString& name) const
    {
        if (layout->parameterIndex(name) < 0)
            r.fail(QStringLiteral("the parameter field {?%1} is not among the layout's parameters").arg(name));
    }
};

// A condition has one source, a field or a parameter, and one test. The place is passed in by the
// caller, because conditions appear both under a key and as items of a list.
Condition readCondition(const Reader& parent, const QString& path, const QJsonObject& object, const Names& names)
{
    Reader r(parent.file(), path, object,
             {QStringLiteral("field"), QStringLiteral("parameter"), QStringLiteral("equals"),
              QStringLiteral("notEquals"), QStringLiteral("empty"), QStringLiteral("notEmpty")});
    Condition c;
    // Equal answers mean that both keys are there or neither, and one comparison catches both
    // mistakes.
    if (r.has(QStringLiteral("field")) == r.has(QStringLiteral("parameter")))
        r.fail(QStringLiteral("give either \"field\" or \"parameter\""));
    if (r.has(QStringLiteral("field"))) {
        c.source = Condition::Source::Field;
        // The column name is taken as written; no columns are known while the layout is read.
        c.name = r.text(QStringLiteral("field"));
    } else {
        c.source = Condition::Source::Parameter;
        c.name = r.text(QStringLiteral("parameter"));
        names.requireParameter(r, c.name);
    }
    // Counted rather than chained with else, so that two tests in one condition are noticed
    // instead of the first one winning.
    int tests = 0;
    if (r.has(QStringLiteral("equals"))) {
        c.op = Condition::Op::Equals;
        c.value = scalarText(r, r.value(QStringLiteral("equals")), QStringLiteral("equals"));
        ++tests;
    }
    if (r.has(QStringLiteral("notEquals"))) {
        c.op = Condition::Op::NotEquals;
        c.value = scalarText(r, r.value(QStringLiteral("notEquals")), QStringLiteral("notEquals"));
        ++tests;
    }
    // "empty": false counts as not given, so a condition with that alone has no test and is
    // refused.
    if (r.boolean(QStringLiteral("empty"))) {
        c.op = Condition::Op::Empty;
        ++tests;
    }
    if (r.boolean(QStringLiteral("notEmpty"))) {
        c.op = Condition::Op::NotEmpty;
        ++tests;
    }
    if (tests != 1)
        r.fail(QStringLiteral("give one of \"equals\", \"notEquals\", \"empty\" or \"notEmpty\""));
    return c;
}

Condition readCondition(const Reader& parent, const QString& key, const Names& names)
{
    return readCondition(parent, parent.child(key), parent.object(key), names);
}

// Cuts a text into literal pieces and placeholders, in order. "Page {PageNumber} of {{x}}" gives
// the literal "Page ", the page number and the literal " of {x}". A lone "}" is kept as it stands,
// while a lone "{" must be closed.
QVector<TextPart> parseTemplate(const Reader& r, const QString& text, const Names& names)
{
    // The keys are in small letters because the token is lowered before the lookup. These names
    // win over a column: {Title} gives the report's title even if the query has a column called
    // that.
    static const QHash<QString, TextPart::Kind> specials{
        {QStringLiteral("title"), TextPart::Kind::Title},
        {QStringLiteral("subtitle"), TextPart::Kind::SubTitle},
        {QStringLiteral("pagenumber"), TextPart::Kind::PageNumber},
        {QStringLiteral("totalpages"), TextPart::Kind::TotalPages},
        {QStringLiteral("printdate"), TextPart::Kind::PrintDate},
        {QStringLiteral("printtime"), TextPart::Kind::PrintTime},
    };
    QVector<TextPart> parts;
    QString literal;
    // Writes out the literal text gathered so far. It must run before each placeholder is added,
    // and once more at the end, or the pieces would lose their order or their tail.
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.append({TextPart::Kind::Literal, literal, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}') && i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
            literal += c;
            ++i;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // The first "}" closes the placeholder, so neither the name nor the format inside can
        // contain one.
        const qsizetype end = text.indexOf(QLatin1Char('}'), i);
        if (end < 0)
            r.fail(
                QStringLiteral("the text \"%1\" has a \"{\" without its \"}\" (write \"{{\" for a brace)").arg(text));
        QString token = text.mid(i + 1, end - i - 1);
        QString format;
        // The first colon ends the name and later ones belong to the format: "{Created:hh:nn}" is
        // the column Created with "hh:nn". Spaces around the name are trimmed, those in the format
        // are kept.
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            format = token.mid(colon + 1);
            token = token.left(colon);
        }
        token = token.trimmed();
        if (token.isEmpty())
            r.fail(QStringLiteral("the text \"%1\" has an empty {}").arg(text));
        flush();
        TextPart part;
        part.format = format;
        if (token.startsWith(QLatin1Char('?'))) {
            part.kind = TextPart::Kind::Parameter;
            part.text = token.mid(1);
            names.requireParameter(r, part.text);
        } else if (specials.contains(token.toLower())) {
            part.kind = specials.value(token.toLower());
        } else {
            part.kind = TextPart::Kind::Column;
            part.text = token;
        }
        parts.append(part);
        i = end;
    }
    flush();
    return parts;
}

// Reads one element of a band. The base font gives what the element does not set, and the band's
// height gives the default for the element's own height.
Element readElement(const Reader& parent, const QJsonObject& o, const QString& path, const FontSpec& base,
                    double bandHeight, const Names& names)
{
    static const QStringList kinds{QStringLiteral("text"), QStringLiteral("field"),   QStringLiteral("parameter"),
                                   QStringLiteral("sum"),  QStringLiteral("count"),   QStringLiteral("min"),
                                   QStringLiteral("max"),  QStringLiteral("average"), QStringLiteral("line"),
                                   QStringLiteral("box")};
    // The kinds are keys themselves: {"sum": "Amount"} names the kind and its column at once, so
    // they belong to the known keys like the rest.
    QStringList known = kinds + kFontKeys;
    known << QStringLiteral("x") << QStringLiteral("y") << QStringLiteral("width") << QStringLiteral("height")
          << QStringLiteral("scope") << QStringLiteral("running") << QStringLiteral("format") << QStringLiteral("align")
          << QStringLiteral("wrap") << QStringLiteral("border") << QStringLiteral("lineWidth")
          << QStringLiteral("visibleWhen");
    Reader r(parent.file(), path, o, known);

    Element e;
    QString kind;
    // All the kinds are looked at even after one is found, so that an element with two of them is
    // refused rather than read as the first.
    for (const QString& k : kinds) {
        if (r.has(k)) {
            if (!kind.isEmpty())
                r.fail(QStringLiteral("an element is one of text, field, parameter, sum, count, min, max, "
                                      "average, line or box, not both \"%1\" and \"%2\"")
                           .arg(kind, k));
            kind = k;
        }
    }
    if (kind.isEmpty())
        r.fail(QStringLiteral(
            "an element needs one of text, field, parameter, sum, count, min, max, average, line or box"));

    const double x = r.number(QStringLiteral("x"), 0);
    const double y = r.number(QStringLiteral("y"), 0);
    const bool drawing = kind == QLatin1String("line") || kind == QLatin1String("box");
    // Lines and boxes may leave the width out here, because their own sizes are checked at the end
    // of the method.
    const double width = r.number(QStringLiteral("width"), 0, !drawing);
    // An element without a height reaches down to the band's edge: at y 5 in a band of 20 it gets
    // 15, and one that starts below the edge gets 0. A drawing gets 0, so a line with just a width
    // is level.
    const double height = r.number(QStringLiteral("height"), drawing ? 0 : std::max(0.0, bandHeight - y));
    e.rect = QRectF(x, y, width, height);
    e.format = r.text(QStringLiteral("format"));
    e.font = base;
    readFontKeys(r, e.font);
    e.wrap = r.boolean(QStringLiteral("wrap"));
    e.lineWidth = r.number(QStringLiteral("lineWidth"), 0.5);

    const QString align = r.text(QStringLiteral("align"), QStringLiteral("left")).toLower();
    if (align == QLatin1String("left"))
        e.align = Align::Left;
    else if (align == QLatin1String("right"))
        e.align = Align::Right;
    else if (align == QLatin1String("center"))
        e.align = Align::Center;
    else
        r.fail(QStringLiteral("\"align\" must be left, center or right"));

    if (r.has(QStringLiteral("border"))) {
        static const QHash<QString, int> sides{{QStringLiteral("top"), BorderTop},
                                               {QStringLiteral("bottom"), BorderBottom},
                                               {QStringLiteral("left"), BorderLeft},
                                               {QStringLiteral("right"), BorderRight},
                                               {QStringLiteral("box"), BorderBox}};
        QStringList list;
        const QJsonValue v = r.value(QStringLiteral("border"));
        if (v.isString()) {
            list << v.toString();
        } else if (v.isArray()) {
            // An entry that is not a text becomes an empty one and is refused by the lookup below.
            for (const QJsonValue& s : v.toArray())
                list << s.toString();
        } else {
            r.fail(QStringLiteral("\"border\" must be top, bottom, left, right, box or a list of them"));
        }
        for (const QString& s : list) {
            if (!sides.contains(s.toLower()))
                r.fail(QStringLiteral("\"border\" must be top, bottom, left, right, box or a list of them"));
            // The sides add up as bits, so a list of "top" and "bottom" sets both.
            e.border |= sides.value(s.toLower());
        }
    }
    if (r.has(QStringLiteral("visibleWhen")))
        e.visibleWhen = readCondition(r, QStringLiteral("visibleWhen"), names);

    const bool aggregate = kind == QLatin1String("sum") || kind == QLatin1String("count")
                           || kind == QLatin1String("min") || kind == QLatin1String("max")
                           || kind == QLatin1String("average");
    // Refused rather than ignored, as a scope on a plain field would have no effect.
    if (!aggregate && (r.has(QStringLiteral("scope")) || r.has(QStringLiteral("running"))))
        r.fail(QStringLiteral("\"scope\" and \"running\" belong to sum, count, min, max and average"));

    if (kind == QLatin1String("text")) {
        e.kind = ElementKind::Text;
        e.source = r.text(kind);
        // The template is taken apart on loading, so a faulty placeholder stops the layout here
        // and printing works from ready parts.
        e.parts = parseTemplate(r, e.source, names);
    } else if (kind == QLatin1String("field")) {
        e.kind = ElementKind::Field;
        e.source = r.text(kind);
    } else if (kind == QLatin1String("parameter")) {
        e.kind = ElementKind::Parameter;
        e.source = r.text(kind);
        names.requireParameter(r, e.source);
    } else if (aggregate) {
        e.kind = ElementKind::Aggregate;
        e.source = r.text(kind);
        // The first test refuses an empty column for all five totals; the next keeps "*" for
        // count, since there is no value to add up or compare in a whole row.
        if (e.source.isEmpty())
            r.fail(QStringLiteral("\"%1\" needs a column (count takes \"*\" for rows)").arg(kind));
        if (kind != QLatin1String("count") && e.source == QLatin1String("*"))
            r.fail(QStringLiteral("only count takes \"*\""));
        e.op = kind == QLatin1String("sum")     ? AggregateOp::Sum
               : kind == QLatin1String("count") ? AggregateOp::Count
               : kind == QLatin1String("min")   ? AggregateOp::Min
               : kind == QLatin1String("max")   ? AggregateOp::Max
                                                : AggregateOp::Average;
        // An empty scope stands for the whole report, and the word "report" is turned into it
        // before the group lookup. A group of that name can therefore not be given as a scope.
        e.scope = r.text(QStringLiteral("scope"));
        if (e.scope.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0)
            e.scope.clear();
        if (!e.scope.isEmpty() && names.layout->groupIndex(e.scope) < 0)
            r.fail(QStringLiteral("the scope \"%1\" is not a group of the layout").arg(e.scope));
        e.running = r.boolean(QStringLiteral("running"));
        // Totals stand to the right unless told otherwise. The key is asked for again because a
        // written "left" and a missing "align" have given the same value by now.
        if (e.align == Align::Left && !r.has(QStringLiteral("align")))
            e.align = Align::Right;
    } else {
        e.kind = kind == QLatin1String("line") ? ElementKind::Line : ElementKind::Box;
        // The value of "line" or "box" is a mere marker, so false or a number is refused instead
        // of drawing something unexpected.
        if (!r.value(kind).isBool() || !r.value(kind).toBool())
            r.fail(QStringLiteral("\"%1\" must be true").arg(kind));
        // A box needs both measures, a line at least one: width alone makes it level, height alone
        // upright.
        if (e.kind == ElementKind::Box && (width <= 0 || height <= 0))
            r.fail(QStringLiteral("a box needs a width and a height"));
        if (e.kind == ElementKind::Line && width <= 0 && height <= 0)
            r.fail(QStringLiteral("a line needs a width or a height"));
    }
    return e;
}

// Reads the list of bands under one key; a missing key gives no bands. A band either prints a
// subreport or has a height and elements of its own.
QVector<Band> readBands(const Reader& parent, const QString& key, const FontSpec& font, const Names& names)
{
    QVector<Band> bands;
    const QJsonArray list = parent.array(key);
    for (int i = 0; i < list.size(); ++i) {
        Reader r(parent.file(), parent.item(key, i), Reader::objectAt(parent, list, i, key),
                 {QStringLiteral("height"), QStringLiteral("elements"), QStringLiteral("subreport"),
                  QStringLiteral("visibleWhen"), QStringLiteral("newPageBefore"), QStringLiteral("newPageAfter")});
        Band b;
        b.subreport = r.text(QStringLiteral("subreport"));
        if (r.has(QStringLiteral("visibleWhen")))
            b.visibleWhen = readCondition(r, QStringLiteral("visibleWhen"), names);
        b.newPageBefore = r.boolean(QStringLiteral("newPageBefore"));
        b.newPageAfter = r.boolean(QStringLiteral("newPageAfter"));
        if (!b.subreport.isEmpty()) {
            if (r.has(QStringLiteral("elements")) || r.has(QStringLiteral("height")))
                r.fail(QStringLiteral("a subreport band takes its height and elements from the subreport"));
        } else {
            // Read before the elements, since an element without a height takes its default from
            // it.
            b.height = r.number(QStringLiteral("height"), 0, true);
            const QJsonArray elements = r.array(QStringLiteral("elements"));
            for (int j = 0; j < elements.size(); ++j) {
                const Element e = readElement(r, Reader::objectAt(r, elements, j, QStringLiteral("elements")),
                                              r.item(QStringLiteral("elements"), j), font, b.height, names);
                b.elements.append(e);
            }
        }
        bands.append(b);
    }
    return bands;
}

// Each name starts with a letter or underscore and may stand in square brackets.
// "Sales.dbo.Orders" and "Sales..Orders" pass, the second with its owner left out; spaces inside
// names, quotes and semicolons do not.
const QRegularExpression& locationPattern()
{
    // Database, owner and object names, as the query's FROM clause takes them.
    static const QRegularExpression re(
        QStringLiteral("^\\[?[A-Za-z_][A-Za-z0-9_]*\\]?(\\.(\\[?[A-Za-z_][A-Za-z0-9_]*\\]?)?)*$"));
    return re;
}

// Reads every key a report and a subreport share. `sub` is true for a subreport.
void readBody(const Reader& r, Layout& layout, bool sub)
{
    // Comes first because readBands hands layout.font to the elements as their base, and a font
    // read later would not reach them.
    if (r.has(QStringLiteral("font"))) {
        Reader f(r.file(), r.child(QStringLiteral("font")), r.object(QStringLiteral("font")), kFontKeys);
        readFontKeys(f, layout.font);
    }

    // Holds names in small letters, since lookups ignore case. It is cleared and used again for
    // the tables and the groups, so a table may share its name with a parameter.
    QSet<QString> seen;
    const QJsonArray params = r.array(QStringLiteral("parameters"));
    for (int i = 0; i < params.size(); ++i) {
        Reader p(r.file(), r.item(QStringLiteral("parameters"), i),
                 Reader::objectAt(r, params, i, QStringLiteral("parameters")),
                 {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("default"), QStringLiteral("prompt")});
        ParameterDef def;
        def.name = p.text(QStringLiteral("name"), {}, true);
        // parseTemplate ends a placeholder at "}" and its name at ":", so a parameter with either
        // in its name could not be referred to.
        if (def.name.isEmpty() || def.name.contains(QLatin1Char('}')) || def.name.contains(QLatin1Char(':')))
            p.fail(QStringLiteral("a parameter needs a name without \"}\" or \":\""));
        if (seen.contains(def.name.toLower()))
            p.fail(QStringLiteral("the parameter name \"%1\" is used twice").arg(def.name));
        seen.insert(def.name.toLower());
        const QString type = p.text(QStringLiteral("type"), QStringLiteral("text")).toLower();
        static const QHash<QString, ParamType> types{{QStringLiteral("text"), ParamType::Text},
                                                     {QStringLiteral("number"), ParamType::Number},
                                                     {QStringLiteral("date"), ParamType::Date},
                                                     {QStringLiteral("boolean"), ParamType::Boolean},
                                                     {QStringLiteral("currency"), ParamType::Currency}};
        if (!types.contains(type))
            p.fail(QStringLiteral("\"type\" must be text, number, date, boolean or currency"));
        def.type = types.value(type);
        // A default of null means the same as no default: the value stays invalid and is not
        // converted.
        if (p.has(QStringLiteral("default")) && !p.value(QStringLiteral("default")).isNull())
            def.defaultValue = p.value(QStringLiteral("default")).toVariant();
        def.prompt = p.text(QStringLiteral("prompt"), def.name);
        if (def.defaultValue.isValid()) {
            try {
                // The default is converted to the parameter's type on loading, so one that does
                // not fit shows up here. The error is caught and thrown again to add the place in
                // the file.
                def.defaultValue = parameterValue(def, def.defaultValue, r.file());
            } catch (const Error& e) {
                p.fail(QStringLiteral("the default does not fit: ") + e.Description());
            }
        }
        layout.parameters.append(def);
    }
    // Made once the parameters are in, because conditions, the query and templates below check
    // their parameter names through it.
    Names names{&layout};

    seen.clear();
    const QJsonArray tables = r.array(QStringLiteral("tables"));
    for (int i = 0; i < tables.size(); ++i) {
        Reader t(r.file(), r.item(QStringLiteral("tables"), i),
                 Reader::objectAt(r, tables, i, QStringLiteral("tables")),
                 {QStringLiteral("name"), QStringLiteral("location")});
        TableDef def;
        def.name = t.text(QStringLiteral("name"), {}, true);
        def.location = t.text(QStringLiteral("location"), {}, true);
        if (seen.contains(def.name.toLower()))
            t.fail(QStringLiteral("the table name \"%1\" is used twice").arg(def.name));
        seen.insert(def.name.toLower());
        // The location must be nothing but names, since it takes its place in the query's text.
        if (!locationPattern().match(def.location).hasMatch())
            t.fail(QStringLiteral("\"%1\" is not a table location (Database.owner.table)").arg(def.location));
        layout.tables.append(def);
    }
    // Called for the {table:...} marks of the query, which is why the tables are read ahead of it.
    auto requireTable = [&](const Reader& where, const QString& name) {
        for (const TableDef& t : layout.tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return;
        where.fail(QStringLiteral("the table {table:%1} is not among the layout's tables").arg(name));
    };

    if (r.has(QStringLiteral("query"))) {
        Reader q(r.file(), r.child(QStringLiteral("query")), r.object(QStringLiteral("query")),
                 {QStringLiteral("sql"), QStringLiteral("procedure"), QStringLiteral("args")});
        if (q.has(QStringLiteral("sql")) == q.has(QStringLiteral("procedure")))
            q.fail(QStringLiteral("give either \"sql\" or \"procedure\""));
        // Finds {?Name} and {table:Name}; the first capture tells which of the two it is, the
        // second holds the name. Other braces in the text are left alone.
        static const QRegularExpression token(QStringLiteral("\\{(\\?|table:)([^}]*)\\}"));
        auto checkTokens = [&](const QString& text) {
            auto it = token.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                if (m.captured(1) == QLatin1String("?"))
                    names.requireParameter(q, m.captured(2));
                else
                    requireTable(q, m.captured(2));
            }
        };
        if (q.has(QStringLiteral("sql"))) {
            layout.query.kind = QueryDef::Kind::Sql;
            layout.query.text = q.text(QStringLiteral("sql"));
            if (q.has(QStringLiteral("args")))
                q.fail(QStringLiteral("\"args\" belong to a procedure; an SQL text names its parameters as {?Name}"));
        } else {
            layout.query.kind = QueryDef::Kind::Procedure;
            layout.query.text = q.text(QStringLiteral("procedure"));
            for (const QJsonValue& a : q.array(QStringLiteral("args"))) {
                // Arguments keep their JSON type, and null becomes an invalid variant. Texts are
                // also searched for marks, so an argument "{?From}" must name a parameter of the
                // layout.
                if (a.isArray() || a.isObject())
                    q.fail(QStringLiteral("a procedure argument is a {?Name} or a plain value"));
                layout.query.args.append(a.isNull() ? QVariant() : a.toVariant());
                if (a.isString())
                    checkTokens(a.toString());
            }
        }
        if (layout.query.text.trimmed().isEmpty())
            q.fail(QStringLiteral("the query is empty"));
        // Runs for both kinds of query, so marks in a procedure's name are checked as well.
        checkTokens(layout.query.text);
    }

    // One condition or a list of them; a family member narrows its base's rows this way.
    if (r.has(QStringLiteral("filter"))) {
        const QJsonValue filter = r.value(QStringLiteral("filter"));
        // A single condition reports its place as "filter", one in a list as "filter[0]" and so
        // on. Anything that is neither an object nor a list fails in array().
        if (filter.isObject()) {
            layout.filter.append(readCondition(r, QStringLiteral("filter"), names));
        } else {
            const QJsonArray list = r.array(QStringLiteral("filter"));
            for (int i = 0; i < list.size(); ++i)
                layout.filter.append(readCondition(r, r.item(QStringLiteral("filter"), i),
                                                   Reader::objectAt(r, list, i, QStringLiteral("filter")), names));
        }
    }
    const QJsonArray sort = r.array(QStringLiteral("sort"));
    for (int i = 0; i < sort.size(); ++i) {
        Reader k(r.file(), r.item(QStringLiteral("sort"), i), Reader::objectAt(r, sort, i, QStringLiteral("sort")),
                 {QStringLiteral("field"), QStringLiteral("order")});
        SortKey key;
        key.field = k.text(QStringLiteral("field"), {}, true);
        const QString order = k.text(QStringLiteral("order"), QStringLiteral("ascending")).toLower();
        if (order != QLatin1String("ascending") && order != QLatin1String("descending"))
            k.fail(QStringLiteral("\"order\" must be ascending or descending"));
        key.descending = order == QLatin1String("descending");
        layout.sort.append(key);
    }

    seen.clear();
    const QJsonArray groups = r.array(QStringLiteral("groups"));
    // Names first: an aggregate in one group's band may total another group.
    for (int i = 0; i < groups.size(); ++i) {
        // This first pass reads without complaint about the fields: a missing or wrong one just
        // gives an empty text, and the second pass reports it with its place.
        const QJsonObject o = Reader::objectAt(r, groups, i, QStringLiteral("groups"));
        Group g;
        g.field = o.value(QStringLiteral("field")).toString();
        // The field serves as the name when none is given, by the same rule as in the second pass,
        // so a scope finds the group either way.
        g.name = o.value(QStringLiteral("name")).toString(g.field);
        layout.groups.append(g);
    }
    for (int i = 0; i < groups.size(); ++i) {
        Reader g(r.file(), r.item(QStringLiteral("groups"), i), groups.at(i).toObject(),
                 {QStringLiteral("name"), QStringLiteral("field"), QStringLiteral("sort"), QStringLiteral("format"),
                  QStringLiteral("repeatHeader"), QStringLiteral("header"), QStringLiteral("footer")});
        // A reference into the list is sound here, because the first pass has added all the groups
        // and the list no longer grows.
        Group& group = layout.groups[i];
        group.field = g.text(QStringLiteral("field"), {}, true);
        group.name = g.text(QStringLiteral("name"), group.field);
        if (group.field.isEmpty())
            g.fail(QStringLiteral("\"field\" is empty"));
        // Checked without regard to case, as groupIndex answers the first match and a second group
        // of that name could not be reached.
        if (seen.contains(group.name.toLower()))
            g.fail(QStringLiteral("the group name \"%1\" is used twice").arg(group.name));
        seen.insert(group.name.toLower());
        const QString sort = g.text(QStringLiteral("sort"), QStringLiteral("ascending")).toLower();
        if (sort == QLatin1String("ascending"))
            group.sort = Group::Sort::Ascending;
        else if (sort == QLatin1String("descending"))
            group.sort = Group::Sort::Descending;
        else if (sort == QLatin1String("original"))
            group.sort = Group::Sort::Original;
        else
            g.fail(QStringLiteral("\"sort\" must be ascending, descending or original"));
        group.format = g.text(QStringLiteral("format"));
        group.repeatHeader = g.boolean(QStringLiteral("repeatHeader"));
        // Read once the names of all the groups are known, so a scope may point to a group further
        // down the list.
        group.header = readBands(g, QStringLiteral("header"), layout.font, names);
        group.footer = readBands(g, QStringLiteral("footer"), layout.font, names);
    }

    layout.reportHeader = readBands(r, QStringLiteral("reportHeader"), layout.font, names);
    layout.details = readBands(r, QStringLiteral("details"), layout.font, names);
    layout.reportFooter = readBands(r, QStringLiteral("reportFooter"), layout.font, names);
    // A subreport has no page header or footer, and the keys its Reader accepts leave them out as
    // well.
    if (!sub) {
        layout.pageHeader = readBands(r, QStringLiteral("pageHeader"), layout.font, names);
        layout.pageFooter = readBands(r, QStringLiteral("pageFooter"), layout.font, names);
    }
}

// Needs both the bands and the subreports in place, so it runs at the end of parseLayout.
void checkSubreportBands(const Reader& r, const Layout& layout)
{
    for (const Band* b : allBands(layout)) {
        if (b->subreport.isEmpty())
            continue;
        if (!layout.subreport(b->subreport))
            r.fail(
                QStringLiteral("a band prints the subreport \"%1\", which the layout does not hold").arg(b->subreport));
    }
    // Checked apart from the names above: the subreport may exist and still not be allowed in
    // these bands.
    for (const Band& b : layout.pageHeader + layout.pageFooter)
        if (!b.subreport.isEmpty())
            r.fail(QStringLiteral("page headers and footers cannot print subreports"));
}

}  // namespace

// Complaints carry the bare file name, while the layout keeps the path as it was given. When a
// family of layouts was merged, they name the member that was asked for, even if the part came
// from a base.
Layout parseLayout(const QByteArray& json, const QString& fileName)
{
    const QString file = QFileInfo(fileName).fileName();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("The report layout \"%1\" is not valid: %2 at character %3")
                        .arg(file, parseError.errorString())
                        .arg(parseError.offset));
    if (!doc.isObject())
        throw Error(QStringLiteral("The report layout \"%1\" is not valid: it must hold one JSON object").arg(file));

    Reader r(file, {}, doc.object(),
             {QStringLiteral("format"),       QStringLiteral("page"),       QStringLiteral("font"),
              QStringLiteral("title"),        QStringLiteral("subTitle"),   QStringLiteral("parameters"),
              QStringLiteral("tables"),       QStringLiteral("query"),      QStringLiteral("filter"),
              QStringLiteral("sort"),         QStringLiteral("groups"),     QStringLiteral("reportHeader"),
              QStringLiteral("pageHeader"),   QStringLiteral("details"),    QStringLiteral("pageFooter"),
              QStringLiteral("reportFooter"), QStringLiteral("subreports"), QStringLiteral("base"),
              QStringLiteral("patch"),        QStringLiteral("insertAfter")});
    // familyObject uses these three keys up while merging. They can therefore arrive just when a
    // text is parsed directly, and then there is no folder in which to look for the base.
    if (r.has(QStringLiteral("base")) || r.has(QStringLiteral("patch")) || r.has(QStringLiteral("insertAfter")))
        r.fail(QStringLiteral("a layout with a base is read from its file, where its base can be found"));
    // A missing "format" is accepted; one that is not a whole number turns into -1 and is refused.
    if (r.has(QStringLiteral("format")) && r.value(QStringLiteral("format")).toInt(-1) != 1)
        r.fail(QStringLiteral("\"format\" must be 1"));

    Layout layout;
    layout.fileName = fileName;
    layout.title = r.text(QStringLiteral("title"));
    layout.subTitle = r.text(QStringLiteral("subTitle"));

    if (r.has(QStringLiteral("page"))) {
        Reader p(file, QStringLiteral("page"), r.object(QStringLiteral("page")),
                 {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margins")});
        const QString size = p.text(QStringLiteral("size"), QStringLiteral("A4")).toLower();
        if (size == QLatin1String("a4"))
            layout.page.size = QPageSize::A4;
        else if (size == QLatin1String("letter"))
            layout.page.size = QPageSize::Letter;
        else if (size == QLatin1String("legal"))
            layout.page.size = QPageSize::Legal;
        else
            p.fail(QStringLiteral("\"size\" must be A4, Letter or Legal"));
        const QString orientation = p.text(QStringLiteral("orientation"), QStringLiteral("portrait")).toLower();
        if (orientation == QLatin1String("portrait"))
            layout.page.orientation = QPageLayout::Portrait;
        else if (orientation == QLatin1String("landscape"))
            layout.page.orientation = QPageLayout::Landscape;
        else
            p.fail(QStringLiteral("\"orientation\" must be portrait or landscape"));
        if (p.has(QStringLiteral("margins"))) {
            Reader m(
                file, QStringLiteral("page.margins"), p.object(QStringLiteral("margins")),
                {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom")});
            QMarginsF& mg = layout.page.margins;
            // Sides that are not given keep the page's default margins.
            mg = QMarginsF(m.number(QStringLiteral("left"), mg.left()), m.number(QStringLiteral("top"), mg.top()),
                           m.number(QStringLiteral("right"), mg.right()),
                           m.number(QStringLiteral("bottom"), mg.bottom()));
        }
        // There are 72 points to an inch. On upright A4, 595 points wide, margins of 270 left and
        // right leave 55 and are refused.
        const QRectF body = layout.page.bodyPt();
        if (body.width() < 72 || body.height() < 72)
            p.fail(QStringLiteral("the margins leave less than an inch of paper"));
    }

    // Subreports first, so that the bands of the main report can refer to them.
    const QJsonArray subs = r.array(QStringLiteral("subreports"));
    // Each subreport is read in full, checked and moved into the layout before the next one.
    for (int i = 0; i < subs.size(); ++i) {
        Reader s(file, r.item(QStringLiteral("subreports"), i),
                 Reader::objectAt(r, subs, i, QStringLiteral("subreports")),
                 {QStringLiteral("name"), QStringLiteral("links"), QStringLiteral("font"), QStringLiteral("parameters"),
                  QStringLiteral("tables"), QStringLiteral("query"), QStringLiteral("filter"), QStringLiteral("sort"),
                  QStringLiteral("groups"), QStringLiteral("reportHeader"), QStringLiteral("details"),
                  QStringLiteral("reportFooter")});
        Layout sub;
        sub.fileName = fileName;
        // The page has been read by now, so the copy holds the report's size, turn and margins.
        sub.page = layout.page;
        sub.font = layout.font;
        sub.name = s.text(QStringLiteral("name"), {}, true);
        if (sub.name.isEmpty())
            s.fail(QStringLiteral("a subreport needs a name"));
        // The new subreport is not in the list yet, so a match here is an earlier one.
        if (layout.subreport(sub.name))
            s.fail(QStringLiteral("the subreport name \"%1\" is used twice").arg(sub.name));
        readBody(s, sub, true);
        // Subreports go one level deep: a band inside one may not print another.
        for (const Band* b : allBands(sub))
            if (!b->subreport.isEmpty())
                s.fail(QStringLiteral("a subreport cannot print another subreport"));
        const QJsonArray links = s.array(QStringLiteral("links"));
        // Links tie a value of the main report to a parameter of the subreport. They come after
        // readBody, as the subreport's parameters must be known.
        for (int j = 0; j < links.size(); ++j) {
            Reader l(file, s.item(QStringLiteral("links"), j), Reader::objectAt(s, links, j, QStringLiteral("links")),
                     {QStringLiteral("field"), QStringLiteral("parameter")});
            // The field is a column name or a parameter of the main report written {?Name}. Such a
            // parameter is looked up at the end of parseLayout, since the main report's parameters
            // are not read yet.
            Link link{l.text(QStringLiteral("field"), {}, true), l.text(QStringLiteral("parameter"), {}, true)};
            if (sub.parameterIndex(link.parameter) < 0)
                l.fail(QStringLiteral("the subreport has no parameter field {?%1}").arg(link.parameter));
            sub.links.append(link);
        }
        layout.subreports.push_back(std::move(sub));
    }

    readBody(r, layout, false);
    // Links that name a parameter of the main report must name one it has.
    for (const Layout& sub : layout.subreports)
        for (const Link& link : sub.links)
            if (link.field.startsWith(QLatin1String("{?")) && link.field.endsWith(QLatin1Char('}'))
                && layout.parameterIndex(link.field.mid(2, link.field.size() - 3)) < 0)
                r.fail(QStringLiteral("the subreport \"%1\" links %2, which is not a parameter of the report")
                           .arg(sub.name, link.field));
    // Runs after the main body, when its bands and the subreports they name are both there.
    checkSubreportBands(r, layout);
    return layout;
}

namespace {

// The callers build report paths as the Windows program did: a folder, a backslash and a file
// name whose letter case may differ from the file's. Both are taken here, once.
QString resolveLayoutPath(const QString& path)
{
    // Tries the path as given first, so a file whose name really contains a backslash is still
    // found.
    if (QFileInfo::exists(path))
        return path;
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(slashed))
        return slashed;
    // Just the file name is compared loosely. The folder must exist as spelled, apart from its
    // slashes.
    const QFileInfo info(slashed);
    const QDir dir = info.dir();
    if (dir.exists())
        for (const QString& entry : dir.entryList(QDir::Files))
            if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    // With no match the path comes back unchanged, so the callers can test for the file and
    // complain in the words they were given.
    return path;
}

// Serves the merging stage, where no Reader exists yet to say where in the file the fault lies.
[[noreturn]] void familyFault(const QString& file, const QString& what)
{
    throw Error(QStringLiteral("The report layout \"%1\" is not valid: %2").arg(file, what));
}

// Opens the resolved path but reports a failure to open under the path the caller wrote. Faults in
// the JSON name the file actually read, which may be a base.
QJsonObject readLayoutObject(const QString& resolved, const QString& shown)
{
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The report layout \"%1\" cannot be opened: %2").arg(shown, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QString name = QFileInfo(resolved).fileName();
    if (parseError.error != QJsonParseError::NoError)
        familyFault(name, QStringLiteral("%1 at character %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        familyFault(name, QStringLiteral("it must hold one JSON object"));
    return doc.object();
}

// A change of one part: its keys replace the part's, a null removes the key (a null in place
// of the whole part removes the part).
QJsonValue mergePatch(const QJsonValue& target, const QJsonValue& patch)
{
    // Anything but an object replaces the target outright, lists included: a patch with "elements"
    // gives the whole new list.
    if (!patch.isObject())
        return patch;
    // A target that is not an object counts as an empty one, so a patch can also add a new object.
    QJsonObject result = target.isObject() ? target.toObject() : QJsonObject();
    const QJsonObject changes = patch.toObject();
    // For {"x": 1, "format": "0"} the patch {"x": 5, "format": null} leaves {"x": 5}. Objects
    // inside are merged in the same way, and keys that the patch does not name stay.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it->isNull())
            result.remove(it.key());
        else
            result.insert(it.key(), mergePatch(result.value(it.key()), *it));
    }
    return result;
}

// The patches and insertions of one family member, applied over its base's parts by their ids.
struct PartEdits {
    QString file;
    QJsonObject patch;
    QJsonObject insertAfter;
    // seen holds the ids of the merged result, used the edits that found their part. An insertion
    // is entered as "insertAfter:" and the id, so a patch and an insertion for one id are followed
    // separately.
    QSet<QString> seen, used;

    // Parts without an id are passed over; they simply cannot be changed by a family member.
    void note(const QJsonValue& part)
    {
        const QString id = part.toObject().value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            return;
        // An id must be unique in the whole layout, not just in its list, because an edit names
        // the id without any place.
        if (seen.contains(id))
            familyFault(file, QStringLiteral("the id \"%1\" is used twice").arg(id));
        seen.insert(id);
    }

    // Walks the whole object and builds it anew with the edits applied. Ids count for objects
    // inside lists; an object under a key, such as the page, is walked through but not matched
    // itself.
    QJsonValue apply(const QJsonValue& value)
    {
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                *it = apply(*it);
            return object;
        }
        if (!value.isArray())
            return value;
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) {
            const QString id = item.isObject() ? item.toObject().value(QStringLiteral("id")).toString() : QString();
            QJsonValue part = item;
            if (!id.isEmpty() && patch.contains(id)) {
                used.insert(id);
                // The part is patched before the walk goes into it, so its inner parts, including
                // ones the patch has just brought, can be matched by their own ids in turn.
                part = mergePatch(item, patch.value(id));
            }
            // A patch of null has removed the part, and its id is then free for another part to
            // use.
            if (!part.isNull()) {
                note(part);
                out.append(apply(part));
            }
            // Goes by the id in the base, so it works even when the part was removed: a patch of
            // null with an insertion at the same id swaps one part for others.
            if (!id.isEmpty() && insertAfter.contains(id)) {
                used.insert(QStringLiteral("insertAfter:") + id);
                const QJsonValue added = insertAfter.value(id);
                if (!added.isArray())
                    familyFault(file, QStringLiteral("\"insertAfter\" gives a list of parts for each id"));
                for (const QJsonValue& a : added.toArray()) {
                    // Inserted parts are held to the same rule of unique ids, and the walk goes
                    // into them too.
                    note(a);
                    out.append(apply(a));
                }
            }
        }
        return out;
    }
};

// Goes down the chain of bases first and merges on the way back. If C builds on B and B on A, A is
// read last, B's changes are applied to it, and C's changes to the result. The chain lists the
// file names passed so far, starting with the layout that was asked for.
QJsonObject familyObject(const QString& path, QStringList& chain)
{
    const QString resolved = resolveLayoutPath(path);
    if (!QFileInfo::exists(resolved)) {
        // A chain that is not empty means that a member asked for this file as its base, so the
        // fault is reported against that member.
        if (!chain.isEmpty())
            familyFault(chain.last(),
                        QStringLiteral("its base \"%1\" does not exist").arg(QFileInfo(resolved).fileName()));
        throw Error(QStringLiteral("The report layout \"%1\" cannot be opened: the file does not exist").arg(path));
    }
    const QString name = QFileInfo(resolved).fileName();
    // Without this test two layouts naming each other would recurse without end. Names are
    // compared without case, as files are also found that way.
    for (const QString& passed : std::as_const(chain))
        if (passed.compare(name, Qt::CaseInsensitive) == 0)
            familyFault(chain.first(), QStringLiteral("its chain of bases comes back to \"%1\" (%2)")
                                           .arg(name, (chain + QStringList{name}).join(QStringLiteral(" -> "))));
    chain.append(name);
    const QJsonObject member = readLayoutObject(resolved, path);
    if (!member.contains(QStringLiteral("base"))) {
        // Without a base there is nothing to change, and the keys would otherwise pass through to
        // parseLayout with a less helpful complaint.
        for (const char* key : {"patch", "insertAfter"})
            if (member.contains(QLatin1String(key)))
                familyFault(name, QStringLiteral("\"%1\" changes a base, and the layout names none").arg(key));
        return member;
    }
    const QJsonValue base = member.value(QStringLiteral("base"));
    if (!base.isString() || base.toString().trimmed().isEmpty())
        familyFault(name, QStringLiteral("\"base\" must name a layout file of the same folder"));
    // The base is looked for beside the resolved member, not relative to the working folder.
    QJsonObject merged = familyObject(QFileInfo(resolved).dir().filePath(base.toString()), chain);
    PartEdits edits{name, {}, {}, {}, {}};
    for (auto it = member.begin(); it != member.end(); ++it) {
        if (it.key() == QLatin1String("base"))
            continue;
        if (it.key() == QLatin1String("patch") || it.key() == QLatin1String("insertAfter")) {
            if (!it->isObject())
                familyFault(name, QStringLiteral("\"%1\" must be an object of ids").arg(it.key()));
            (it.key() == QLatin1String("patch") ? edits.patch : edits.insertAfter) = it->toObject();
            continue;
        }
        // Other keys replace the base's value as a whole, so a member that gives "details" gives
        // all of its detail bands. This happens before the edits run, which therefore see the
        // member's own parts.
        merged.insert(it.key(), *it);
    }
    // The edits run once over the complete object, after every key of the member is in place, so
    // the order of keys in the file does not matter.
    merged = edits.apply(merged).toObject();
    // An edit that matched nothing is an error. Otherwise renaming an id in the base would quietly
    // drop the changes its members make to it.
    for (const QString& id : edits.patch.keys())
        if (!edits.used.contains(id))
            familyFault(name, QStringLiteral("the patch names the id \"%1\", which no part of its base has").arg(id));
    for (const QString& id : edits.insertAfter.keys())
        if (!edits.used.contains(QStringLiteral("insertAfter:") + id))
            familyFault(name,
                        QStringLiteral("\"insertAfter\" names the id \"%1\", which no part of its base has").arg(id));
    return merged;
}

}  // namespace

// Gives the layout with its bases merged in and the family keys gone. A layout without a base
// comes back with its own content, written compactly.
QByteArray familyJson(const QString& path)
{
    QStringList chain;
    return QJsonDocument(familyObject(path, chain)).toJson(QJsonDocument::Compact);
}

// Uses the same search as loading, so a path with backslashes or other letter case gets the same
// answer. It says nothing about whether the content is valid.
bool layoutExists(const QString& path)
{
    return QFileInfo::exists(resolveLayoutPath(path));
}

// The layout remembers the path as the caller wrote it, not the resolved one.
Layout loadLayout(const QString& path)
{
    return parseLayout(familyJson(path), path);
}

}  // namespace report
