#include "platform/reportengine/exports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include <sys/stat.h>

#include <xlsxwriter.h>

#include "platform/db/currency.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/format.h"

namespace report {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw Error(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, why));
}

bool carriesText(const Element& e)
{
    return e.kind != ElementKind::Line && e.kind != ElementKind::Box;
}

// A band's elements that carry text, as lines of cells side by side, top to bottom and each
// line left to right.
QVector<QVector<int>> bandLines(const BandInstance& band)
{
    QVector<int> cells;
    for (int i = 0; i < band.cells.size(); ++i)
        if (carriesText(band.element(band.cells[i])))
            cells.append(i);
    std::stable_sort(cells.begin(), cells.end(), [&band](int a, int b) {
        return band.element(band.cells[a]).rect.y() < band.element(band.cells[b]).rect.y();
    });
    QVector<QVector<int>> lines;
    double limit = -1;
    for (int c : cells) {
        const QRectF r = band.element(band.cells[c]).rect;
        if (lines.isEmpty() || r.y() >= limit) {
            lines.append(QVector<int>());
            limit = r.y() + std::max(r.height(), 1.0) / 2;
        }
        lines.last().append(c);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(), [&band](int a, int b) {
            return band.element(band.cells[a]).rect.x() < band.element(band.cells[b]).rect.x();
        });
    return lines;
}

struct Item {
    const BandInstance* band;
    int page;
};

// The report once from top to bottom: leading report-header bands, the first page's header,
// then the rest of the flow.
QVector<Item> exportSequence(const Document& doc)
{
    QVector<Item> out;
    int i = 0;
    while (i < doc.flow.size() && doc.flow[i].depth == 0 && doc.flow[i].section == Section::ReportHeader) {
        out.append({&doc.flow[i], doc.pageOfFlow.value(i)});
        ++i;
    }
    if (!doc.pages.isEmpty())
        for (const BandInstance& own : doc.pages[0].own)
            if (own.section == Section::PageHeader)
                out.append({&own, 0});
    for (; i < doc.flow.size(); ++i)
        out.append({&doc.flow[i], doc.pageOfFlow.value(i)});
    return out;
}

// Money and fractional numbers, as opposed to whole numbers.
bool hasFraction(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<db::Currency>() || v.typeId() == QMetaType::Double
           || v.typeId() == QMetaType::Float;
}

bool typedValue(const Element& e)
{
    return e.kind == ElementKind::Field || e.kind == ElementKind::Parameter || e.kind == ElementKind::Aggregate;
}

QString exportText(const Document& doc, const Item& item, const Cell& cell, bool useReportNumberFormat)
{
    const Element& e = item.band->element(cell);
    if (typedValue(e) && !useReportNumberFormat)
        return plainValue(cell.value, e.format);
    return doc.cellText(*item.band, cell, item.page);
}

// The permissions a file written in place would have: those of the file it replaces, else the
// user's default (the umask), as the other formats get them. A temporary file is the owner's alone.
void giveUsualPermissions(const QString& temporary, const QString& path)
{
    QFileDevice::Permissions permissions;
    if (QFile::exists(path)) {
        permissions = QFile::permissions(path);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const mode_t mode = 0666 & ~mask;
        const std::pair<mode_t, QFileDevice::Permission> bits[] = {
            {S_IRUSR, QFileDevice::ReadOwner},  {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
            {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther},  {S_IWOTH, QFileDevice::WriteOther}};
        for (const auto& [bit, permission] : bits)
            if (mode & bit)
                permissions |= permission;
        if (permissions & QFileDevice::ReadOwner)
            permissions |= QFileDevice::ReadUser;
        if (permissions & QFileDevice::WriteOwner)
            permissions |= QFileDevice::WriteUser;
    }
    QFile::setPermissions(temporary, permissions);
}

// Gives the finished file its name only once it is complete.
void replaceFile(const QString& temporary, const QString& path)
{
    giveUsualPermissions(temporary, path);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        cannotWrite(path, why);
    }
}

// --- spreadsheet --------------------------------------------------------------------------------

class Workbook {
public:
    explicit Workbook(const QString& file)
        : m_book(workbook_new(QFile::encodeName(file).constData()))
    { }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);  // only after a failure: close() empties m_book
    }
    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e;
    }

    lxw_format* format(const QString& numberFormat, const Element& e)
    {
        const auto key = std::make_tuple(numberFormat, e.font.bold, e.font.italic, int(e.align));
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (e.font.bold)
            format_set_bold(f);
        if (e.font.italic)
            format_set_italic(f);
        format_set_align(f, e.align == Align::Right    ? LXW_ALIGN_RIGHT
                            : e.align == Align::Center ? LXW_ALIGN_CENTER
                                                       : LXW_ALIGN_LEFT);
        m_formats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* m_book = nullptr;
    std::map<std::tuple<QString, bool, bool, int>, lxw_format*> m_formats;
};

}  // namespace

void writeSpreadsheet(const Document& doc, const QString& path, bool)
{
    const QVector<Item> items = exportSequence(doc);

    // One column for each left edge the exported elements have.
    QVector<int> edges;
    for (const Item& item : items)
        for (const Cell& cell : item.band->cells)
            if (carriesText(item.band->element(cell)))
                edges.append(int(std::lround(item.band->element(cell).rect.x())));
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto columnOf = [&edges](double x) {
        return int(std::lower_bound(edges.begin(), edges.end(), int(std::lround(x))) - edges.begin());
    };

    const QFileInfo target(path);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!temporary.open())
        cannotWrite(path, temporary.errorString());
    const QString temporaryName = temporary.fileName();
    temporary.close();

    Workbook book(temporaryName);
    if (!book.get())
        cannotWrite(path, QStringLiteral("the workbook cannot be made"));
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Report");
    QVector<double> widths(edges.size(), 0);

    lxw_row_t row = 0;
    for (const Item& item : items) {
        for (const QVector<int>& line : bandLines(*item.band)) {
            bool any = false;
            for (int c : line) {
                const Cell& cell = item.band->cells[c];
                const Element& e = item.band->element(cell);
                const lxw_col_t col = lxw_col_t(columnOf(e.rect.x()));
                widths[col] = std::max(widths[col], e.rect.width());
                const QVariant& v = cell.value;
                if (typedValue(e) && isNumeric(v)) {
                    // The cell holds the number; its format is what the page shows ("#,##0.00"
                    // amounts stay amounts), whichever export was asked for.
                    const QString numberFormat = !e.format.isEmpty() ? spreadsheetFormat(e.format)
                                                 : hasFraction(v)    ? QStringLiteral("#,##0.00")
                                                                     : QStringLiteral("0");
                    worksheet_write_number(sheet, row, col, *numberOf(v), book.format(numberFormat, e));
                    any = true;
                    continue;
                }
                const QDateTime dt = typedValue(e) ? dateTimeOf(v) : QDateTime();
                if (dt.isValid() && (isDateValue(v) || isDateFormat(e.format))) {
                    // A date cell as the page prints it, in either export: a date printed without
                    // its time holds the day alone, so the sheet sorts and filters by the day.
                    const bool formatted = isDateFormat(e.format);
                    const QTime time = formatted && !formatShowsTime(e.format) ? QTime(0, 0) : dt.time();
                    lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(),
                                      time.hour(),      time.minute(),     time.second() + time.msec() / 1000.0};
                    QString dateFormat = formatted ? spreadsheetFormat(e.format) : QStringLiteral("mm/dd/yyyy");
                    if (!formatted && time != QTime(0, 0))
                        dateFormat += QStringLiteral(" hh:mm:ss");
                    worksheet_write_datetime(sheet, row, col, &when, book.format(dateFormat, e));
                    any = true;
                    continue;
                }
                const QString text = exportText(doc, item, cell, true);
                if (text.isEmpty())
                    continue;
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), book.format({}, e));
                any = true;
            }
            if (any)
                ++row;
        }
    }
    // Each column as wide as the layout leaves to the next element's edge (the last as its
    // widest element), in characters of the default font, about 5.25 points each.
    for (int c = 0; c < widths.size(); ++c) {
        const double points = c + 1 < edges.size() ? edges[c + 1] - edges[c] : widths[c];
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(points / 5.25 + 1, 2.0, 80.0), nullptr);
    }

    const lxw_error result = book.close();
    if (result != LXW_NO_ERROR) {
        QFile::remove(temporaryName);
        cannotWrite(path, QString::fromUtf8(lxw_strerror(result)));
    }
    temporary.setAutoRemove(false);
    replaceFile(temporaryName, path);
}

// --- text ----------------------------------------------------------------------------------------

// A text cut into lines of at most width characters, each ending at a blank where the line has
// one (the blank itself goes); a word longer than the width is cut. Every other character stays.
QStringList wrappedText(const QString& text, int width)
{
    QStringList pieces;
    QString rest = text;
    while (rest.size() > width) {
        int cut = int(rest.lastIndexOf(QLatin1Char(' '), width));
        if (cut <= 0) {
            pieces << rest.left(width);
            rest = rest.mid(width);
        } else {
            pieces << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
    }
    pieces << rest;
    return pieces;
}

// Puts text into a line of the export at start, padded to room as it is aligned. Cells stay apart:
// one that would touch or cover the text already on the line moves right, past a blank, rather
// than run into it or wipe it out.
void placeText(QString& buffer, int start, int room, QString text, Align align)
{
    const int pad = room - int(text.size());
    if (align == Align::Right)
        text = QString(pad, QLatin1Char(' ')) + text;
    else if (align == Align::Center)
        text = QString(pad / 2, QLatin1Char(' ')) + text + QString(pad - pad / 2, QLatin1Char(' '));
    else
        text += QString(pad, QLatin1Char(' '));
    int written = int(buffer.size());
    while (written > 0 && buffer.at(written - 1) == QLatin1Char(' '))
        --written;
    if (written > 0 && start <= written && !text.trimmed().isEmpty()) {
        int blanks = 0;  // the cell's own leading blanks may stand over the gap
        while (text.at(blanks) == QLatin1Char(' '))
            ++blanks;
        const int cut = std::min(blanks, written + 1 - start);
        text = text.mid(cut);
        start += cut;
        room -= cut;
        if (start <= written)
            start = written + 1;
    }
    if (buffer.size() < start + room)
        buffer += QString(start + room - buffer.size(), QLatin1Char(' '));
    buffer.replace(start, room, text);
}

QString documentText(const Document& doc, bool useReportNumberFormat)
{
    QString out;
    const int lineEnd = int(std::lround(doc.page.bodyPt().width() / kTextCharWidth));
    for (const Item& item : exportSequence(doc)) {
        for (const QVector<int>& line : bandLines(*item.band)) {
            QStringList texts;
            for (int c : line) {
                QString text = exportText(doc, item, item.band->cells[c], useReportNumberFormat);
                texts << text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            auto columnOf = [](const Element& e) { return int(std::lround(e.rect.x() / kTextCharWidth)); };
            auto widthOf = [](const Element& e) {
                return std::max(1, int(std::lround(e.rect.width() / kTextCharWidth)));
            };
            QStringList rows{QString()};
            for (int n = 0; n < line.size(); ++n) {
                const QString& buffer = rows.first();
                const Cell& cell = item.band->cells[line[n]];
                const Element& e = item.band->element(cell);
                const int column = columnOf(e);
                const int width = widthOf(e);
                // A text longer than its element runs on into the blank columns up to the next
                // text (a right-aligned one's blanks before it are free, less one that keeps the
                // two apart) or the paper's edge, and a right-aligned one back to the previous
                // text, never over another.
                int next = std::max(column + width, lineEnd);
                if (n + 1 < line.size()) {
                    const Element& after = item.band->element(item.band->cells[line[n + 1]]);
                    next = columnOf(after);
                    if (after.align == Align::Right)
                        next = std::max(next, next + widthOf(after) - int(texts[n + 1].size()) - 1);
                }
                QString text = texts[n];
                int start = column;
                int room = width;
                if (e.align == Align::Right) {
                    int written = int(buffer.size());
                    while (written > 0 && buffer.at(written - 1) == QLatin1Char(' '))
                        --written;
                    const int free = column + width - (written > 0 ? written + 1 : 0);
                    if (text.size() > width)
                        room = std::max(width, std::min(int(text.size()), free));
                    start = column + width - room;
                    // What the room before it cannot hold of a text runs on into the blanks after it.
                    if (int(text.size()) > room && next > column + width && !(typedValue(e) && isNumeric(cell.value)))
                        room += std::min(int(text.size()) - room, next - (column + width));
                } else if (text.size() > width) {
                    room = std::max(width, std::min(int(text.size()), next - column));
                }
                // A number is never cut (a total losing its first digit is another total): it
                // takes the room it needs, to the left when right-aligned. Any other text that its
                // room cannot hold goes on in the same columns on lines of its own under this one.
                QStringList pieces{text};
                if (text.size() > room && typedValue(e) && isNumeric(cell.value)) {
                    if (e.align == Align::Right)
                        start -= int(text.size()) - room;
                    room = int(text.size());
                    start = std::max(0, start);
                } else if (text.size() > room) {
                    pieces = wrappedText(text, room);
                }
                for (int row = 0; row < pieces.size(); ++row) {
                    if (rows.size() <= row)
                        rows << QString();
                    placeText(rows[row], start, room, pieces[row], e.align);
                }
            }
            for (const QString& row : rows)
                out += row + QStringLiteral("\r\n");
        }
    }
    return out;
}

void writeText(const Document& doc, const QString& path, bool useReportNumberFormat)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    file.write(documentText(doc, useReportNumberFormat).toUtf8());
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

// --- rich text ----------------------------------------------------------------------------------

namespace {

QByteArray rtfEscape(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\t')) {
            out += "\\tab ";
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

int twips(double points)
{
    return int(std::lround(points * 20));
}

}  // namespace

void writeRichText(const Document& doc, const QString& path)
{
    // Every family the report uses, in the order first met.
    QStringList families;
    for (const Page& page : doc.pages)
        for (const Placed& p : page.placed) {
            const BandInstance& band = p.flow >= 0 ? doc.flow[p.flow] : page.own[p.own];
            for (const Cell& cell : band.cells)
                if (!families.contains(band.element(cell).font.family))
                    families << band.element(cell).font.family;
        }
    if (families.isEmpty())
        families << QStringLiteral("Arial");

    const QSizeF paper = doc.page.sizePt();
    const QMarginsF m = doc.page.margins;
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < families.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfEscape(families[i]) + ";}";
    rtf += "}\n";
    // The bottom margin a little short of the layout's, so that rounding never pushes a page's
    // last line onto a page of its own.
    rtf += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh"
           + QByteArray::number(twips(paper.height())) + "\\margl" + QByteArray::number(twips(m.left())) + "\\margr"
           + QByteArray::number(twips(m.right())) + "\\margt" + QByteArray::number(twips(m.top())) + "\\margb"
           + QByteArray::number(std::max(0, twips(m.bottom()) - 60));
    if (doc.page.orientation == QPageLayout::Landscape)
        rtf += "\\landscape";
    rtf += "\n";

    for (int pageIndex = 0; pageIndex < doc.pageCount(); ++pageIndex) {
        const Page& page = doc.pages[pageIndex];
        QVector<Placed> placed = page.placed;
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
        double cursor = m.top();
        bool first = true;
        for (const Placed& p : placed) {
            const BandInstance& band = doc.band(pageIndex, p);
            const QVector<QVector<int>> lines = bandLines(band);
            for (int l = 0; l < lines.size(); ++l) {
                const QVector<int>& line = lines[l];
                const double top = p.y + band.element(band.cells[line[0]]).rect.y();
                const double bottom = l + 1 < lines.size() ? p.y + band.element(band.cells[lines[l + 1][0]]).rect.y()
                                                           : p.y + std::max(band.height(), top - p.y + 1);
                const double height = std::max(bottom - top, 1.0);
                rtf += "\\pard\\plain";
                if (first && pageIndex > 0)
                    rtf += "\\pagebb";
                first = false;
                rtf += "\\sb" + QByteArray::number(std::max(0, twips(top - cursor))) + "\\sa0\\sl-"
                       + QByteArray::number(twips(height)) + "\\slmult0";
                // A tab stop for each element: at its left edge, its right edge or its middle.
                QByteArray stops, body;
                int lastStop = -1;
                for (int c : line) {
                    const Cell& cell = band.cells[c];
                    const Element& e = band.element(cell);
                    int stop = twips(e.align == Align::Right    ? e.rect.right()
                                     : e.align == Align::Center ? e.rect.center().x()
                                                                : e.rect.x());
                    const bool tab = stop > 0;
                    if (tab) {
                        stop = std::max(stop, lastStop + 1);
                        stops += e.align == Align::Right ? "\\tqr" : e.align == Align::Center ? "\\tqc" : "";
                        stops += "\\tx" + QByteArray::number(stop);
                        lastStop = stop;
                        body += "\\tab";
                    }
                    body += "{\\f" + QByteArray::number(std::max(0, int(families.indexOf(e.font.family)))) + "\\fs"
                            + QByteArray::number(int(std::lround(e.font.size * 2)));
                    if (e.font.bold)
                        body += "\\b";
                    if (e.font.italic)
                        body += "\\i";
                    if (e.font.underline)
                        body += "\\ul";
                    body += ' ' + rtfEscape(doc.cellText(band, cell, pageIndex)) + '}';
                }
                rtf += stops + ' ' + body + "\\par\n";
                cursor = top + height;
            }
        }
    }
    rtf += "}\n";

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    file.write(rtf);
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

}  // namespace report
