#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

namespace report {

// A report layout as its .rpt file describes it (JSON; docs/layouts.md gives the format). Pure
// data: the engine fills it, the renderer and the exports draw what the engine made of it.
// Coordinates and sizes are in points (1/72 inch).

enum class ParamType { Text, Number, Date, Boolean, Currency };
QString paramTypeName(ParamType type);

enum class Align { Left, Center, Right };

// When a band or an element prints. An unset condition always holds.
struct Condition {
    enum class Source { None, Field, Parameter };
    enum class Op { Equals, NotEquals, Empty, NotEmpty };
    Source source = Source::None;
    QString name;
    Op op = Op::Equals;
    QString value;
    bool isSet() const { return source != Source::None; }
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One piece of a text template: "Page {PageNumber} of {TotalPages}", "From {?Begin:mmmm d, yyyy}",
// "{PatientName}" (a column of the current row).
struct TextPart {
    enum class Kind { Literal, Parameter, Column, Title, SubTitle, PageNumber, TotalPages, PrintDate, PrintTime };
    Kind kind = Kind::Literal;
    QString text;  // the literal, the parameter's or the column's name
    QString format;
};

enum class ElementKind { Text, Field, Parameter, Aggregate, Line, Box };
enum class AggregateOp { Sum, Count, Min, Max, Average };

enum Border { NoBorder = 0, BorderTop = 1, BorderBottom = 2, BorderLeft = 4, BorderRight = 8, BorderBox = 15 };

struct Element {
    ElementKind kind = ElementKind::Text;
    // The text template (Text), the column (Field, Aggregate) or the parameter's name (Parameter).
    QString source;
    AggregateOp op = AggregateOp::Sum;
    QString scope;         // the group an aggregate totals; empty for the whole report
    bool running = false;  // an aggregate that totals the rows printed so far in its scope
    QRectF rect;           // within the band
    QString format;        // "#,##0.00", "mm/dd/yyyy", ...; empty takes the value's default
    Align align = Align::Left;
    FontSpec font;
    bool wrap = false;
    int border = NoBorder;
    double lineWidth = 0.5;
    Condition visibleWhen;
    QVector<TextPart> parts;  // a Text element's template, read once
    bool hasPageParts() const;
};

struct Band {
    double height = 0;
    QVector<Element> elements;
    QString subreport;  // not empty: the band prints the named subreport in its place
    Condition visibleWhen;
    bool newPageBefore = false;
    bool newPageAfter = false;
};

struct Group {
    enum class Sort { Ascending, Descending, Original };
    QString name;
    QString field;
    Sort sort = Sort::Ascending;
    QString format;             // how the group's value reads in the group tree
    bool repeatHeader = false;  // print the header again at the top of each page the group runs onto
    QVector<Band> header;
    QVector<Band> footer;
};

struct TableDef {
    QString name;
    QString location;  // "Billing.dbo.tbLedger"; the query names it as {table:Name}
};

struct QueryDef {
    enum class Kind { None, Sql, Procedure };
    Kind kind = Kind::None;
    QString text;       // the SQL text, or the procedure's name
    QVariantList args;  // a procedure's arguments: "{?Name}" is that parameter, anything else a literal
};

struct ParameterDef {
    QString name;
    ParamType type = ParamType::Text;
    QVariant defaultValue;  // invalid: none
    QString prompt;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{36, 36, 36, 36};
    QSizeF sizePt() const;  // the paper, oriented
    QRectF bodyPt() const;  // the paper within the margins
};

// A subreport takes the value of a column of the report around it (or of one of its
// parameters, written "{?Name}") as the value of one of its own parameters.
struct Link {
    QString field;
    QString parameter;
};

// An order of the rows within the groups, after the groups' own.
struct SortKey {
    QString field;
    bool descending = false;
};

struct Layout {
    QString fileName;  // the file it came from, for error texts
    QString name;      // a subreport's name
    PageSetup page;
    FontSpec font;
    QString title;
    QString subTitle;
    QVector<ParameterDef> parameters;
    QVector<TableDef> tables;
    QueryDef query;
    QVector<Condition> filter;  // every row the layout prints meets all of them
    QVector<SortKey> sort;
    QVector<Group> groups;
    QVector<Band> reportHeader;
    QVector<Band> pageHeader;
    QVector<Band> details;
    QVector<Band> pageFooter;
    QVector<Band> reportFooter;
    QVector<Link> links;
    std::vector<Layout> subreports;

    int parameterIndex(const QString& name) const;  // case-insensitive; -1 when absent
    int groupIndex(const QString& name) const;
    const Layout* subreport(const QString& name) const;
};

// Reads a layout file; a backslash in the path serves as a slash, and a file name that differs
// from the file's only in letter case finds it. Raises report::Error naming the file when it is missing, unreadable, not
// JSON, or not a layout (an unknown key, a missing or wrong-typed value, a reference to a
// parameter, table, group or subreport that the layout lacks).
//
// A layout of a family names its base, a layout file of the same folder ("base"), and states
// only what differs: each key of the report as a whole replaces the base's; "patch" changes,
// or with null removes, the part of the base that carries the given "id" (a band, an element, a
// group, a parameter, a subreport); "insertAfter" puts new parts after the part with the id. A
// base may have a base of its own; a base that is missing, or a chain of bases that comes back
// to a layout it passed, is refused naming the chain.
Layout loadLayout(const QString& path);
// Reads a layout without a base (the text of a layout file whose family is already merged).
Layout parseLayout(const QByteArray& json, const QString& fileName);
// The layout file's JSON with its bases merged in, as parseLayout reads it.
QByteArray familyJson(const QString& path);
// Whether the path names a layout file (the same rule as loadLayout's).
bool layoutExists(const QString& path);

// The whole bands of a layout section, in print order, for walks over every element.
QVector<const Band*> allBands(const Layout& layout);

}  // namespace report
