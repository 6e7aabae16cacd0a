/*
 * Turns painter calls and ready-placed glyphs into a PDF written straight to a QIODevice.
 * PdfDevice holds the writer and lends painters an engine, which maps primitives to dots and
 * appends drawing commands to the writer's page buffer; setGlyphs adds to the same buffer. A page
 * is compressed and written when it ends, while the faces gather their used glyphs across all
 * pages and are embedded last. Objects get their numbers before they are written, and their byte
 * offsets are noted for the closing index. So the order is: construct, draw, newPage between
 * pages, finish once.
 */
#include "platform/reportengine/pdffile.h"

#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace report {

namespace {

// Figures rounded to the hundredth: a dot at 600 dots per inch is a twelfth of a point.
void putNumber(QByteArray& out, double v)
{
    // Works on whole hundredths, so neither an exponent nor a locale's comma can appear, which PDF
    // would not read. 3.5 becomes 350 and prints "3.5", 7.05 prints "7.05", and -0.004 rounds to 0
    // and loses its sign.
    long long n = std::llround(v * 100);
    char buf[32];
    char* p = buf;
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    p = std::to_chars(p, buf + sizeof buf, n / 100).ptr;
    const int fraction = int(n % 100);
    if (fraction) {
        *p++ = '.';
        *p++ = char('0' + fraction / 10);
        // A last zero is dropped: a fraction of 50 prints ".5", while 5 prints ".05".
        if (fraction % 10)
            *p++ = char('0' + fraction % 10);
    }
    out.append(buf, p - buf);
}

void putInt(QByteArray& out, long long v)
{
    // Room for the longest long long, nineteen digits and a sign.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
}

void putHex4(QByteArray& out, unsigned v)
{
    // Only the low sixteen bits are written, so the value must fit them; glyph numbers and UTF-16
    // units do.
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(hex, 4);
}

// A text string of the file's information: UTF-16 with its byte order mark, in hex.
QByteArray textString(const QString& s)
{
    QByteArray out("<FEFF");
    // Goes by UTF-16 units, so a character beyond the basic plane comes out as its two surrogates,
    // as the format wants it.
    for (const QChar c : s)
        putHex4(out, c.unicode());
    out += '>';
    return out;
}

quint16 u16(const QByteArray& t, qsizetype at)
{
    // Font tables are big-endian. A read past the end gives 0 instead of failing, so a cut-off
    // table reads as zeros; the offset itself must not be negative.
    return at + 2 <= t.size() ? quint16((uchar(t[at]) << 8) | uchar(t[at + 1])) : 0;
}

qint16 s16(const QByteArray& t, qsizetype at)
{
    return qint16(u16(t, at));
}

quint32 u32(const QByteArray& t, qsizetype at)
{
    // Each half is checked on its own, so a value cut in the middle keeps its upper half and has
    // zeros below.
    return (quint32(u16(t, at)) << 16) | u16(t, at + 2);
}

void put16(QByteArray& t, quint16 v)
{
    t += char(v >> 8);
    t += char(v & 0xff);
}

void put32(QByteArray& t, quint32 v)
{
    put16(t, quint16(v >> 16));
    put16(t, quint16(v & 0xffff));
}

void set16(QByteArray& t, qsizetype at, quint16 v)
{
    // Overwrites in place without a bounds check; its offsets lie within the 54 bytes that load
    // demands of the head table.
    t[at] = char(v >> 8);
    t[at + 1] = char(v & 0xff);
}

quint32 tableChecksum(const QByteArray& t)
{
    // Sums the table as big-endian 32-bit words, wrapping on overflow, with missing last bytes
    // taken as zero. The five bytes 00 01 00 00 02 give 0x00010000 + 0x02000000 = 0x02010000.
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? uchar(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// One face of a font as the file embeds it.
struct Face {
    // The font at whatever size first asked for this face. Only what does not depend on size may
    // be read from it, since one Face serves all sizes.
    QRawFont raw;
    int number = 0;         // its resource name, /F<number>
    int object = 0;         // the composite font's object
    bool outlines = false;  // TrueType outlines the file can embed; otherwise glyphs are drawn as shapes
    QByteArray head, hhea, maxp, hmtx, loca, glyf;
    int unitsPerEm = 1000;
    int glyphCount = 0;
    // Kept in glyph order, the order in which writeFont lists widths and characters.
    QMap<quint32, QString> used;  // glyph → its characters (empty when unknown)
    // Spares the map a lookup for a glyph met before, which is the usual case in running text.
    std::vector<char> seen;       // by glyph: 1 used, 2 used with its character known
    std::vector<float> widths;    // by glyph, in thousandths of the size

    // The glyph's advance in the font's design units.
    int advance(quint32 glyph) const
    {
        // The number of full entries in hmtx, each four bytes long and starting with the advance.
        // Later glyphs share the last entry's advance: with 3 entries, glyph 10 reads entry 2, at
        // byte 8.
        const int metrics = u16(hhea, 34);
        if (metrics == 0)
            return 0;
        const quint32 at = std::min<quint32>(glyph, quint32(metrics - 1));
        return u16(hmtx, qsizetype(at) * 4);
    }

    // The width of a glyph in thousandths of the font's size, as the file's widths give it.
    double width(quint32 glyph) const { return glyph < widths.size() ? widths[glyph] : 0; }

    // Marks the glyph used, with its character where known.
    void use(quint32 glyph, QChar letter)
    {
        // A number beyond the font's glyphs is ignored, as seen has no place for it.
        if (glyph >= seen.size())
            return;
        const char state = letter.isNull() ? 1 : 2;
        // A glyph's state only rises. One first met without its character gains it at a later use,
        // and the first character known stays.
        if (seen[glyph] >= state)
            return;
        seen[glyph] = state;
        used[glyph] = letter.isNull() ? QString() : QString(letter);
    }

    // Reads the tables and fills the figures derived from them. On false the counts and widths
    // stay unset and the face must not be embedded; that happens with fonts that keep their
    // outlines elsewhere than in glyf, such as CFF ones.
    bool load()
    {
        head = raw.fontTable("head");
        hhea = raw.fontTable("hhea");
        maxp = raw.fontTable("maxp");
        hmtx = raw.fontTable("hmtx");
        loca = raw.fontTable("loca");
        glyf = raw.fontTable("glyf");
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty()
            || glyf.isEmpty())
            return false;
        // The floor of 16, the least the TrueType format allows, also keeps the divisions by it
        // from meeting a zero.
        unitsPerEm = std::max<int>(u16(head, 18), 16);
        glyphCount = u16(maxp, 4);
        seen.assign(size_t(glyphCount), 0);
        widths.resize(size_t(glyphCount));
        // With 2048 units per em, an advance of 1024 gives a width of 500.
        for (int g = 0; g < glyphCount; ++g)
            widths[size_t(g)] = float(advance(quint32(g)) * 1000.0 / unitsPerEm);
        return true;
    }

    qsizetype glyphOffset(quint32 glyph) const
    {
        // The flag at byte 50 of head tells how loca is stored: 0 means 16-bit entries holding
        // half the offset, so an entry of 100 means byte 200; otherwise entries are 32-bit and
        // exact. The table has one entry more than there are glyphs, so asking for glyph + 1 gives
        // the end of the last one.
        return s16(head, 50) == 0 ? qsizetype(u16(loca, qsizetype(glyph) * 2)) * 2
                                  : qsizetype(u32(loca, qsizetype(glyph) * 4));
    }

    // The font with the outlines of the glyphs used (and the parts they are made of) only; every
    // glyph keeps its number, so that the file's glyph numbers are the font's own.
    QByteArray subset() const
    {
        // First finds the glyphs to keep, following composite glyphs to their parts with a
        // worklist, then copies outlines and builds a new loca, and last assembles a font file
        // around them.
        std::vector<char> keep(size_t(glyphCount), 0);
        // Glyph 0 is the font's sign for a missing character and is kept even when no text used
        // it.
        std::vector<quint32> todo{0};
        for (auto it = used.cbegin(); it != used.cend(); ++it)
            todo.push_back(it.key());
        while (!todo.empty()) {
            const quint32 g = todo.back();
            todo.pop_back();
            // The keep check also ends the walk when parts refer back to a glyph already visited;
            // the range check drops part numbers that the font lacks.
            if (g >= quint32(glyphCount) || keep[g])
                continue;
            keep[g] = 1;
            const qsizetype from = glyphOffset(g), to = glyphOffset(g + 1);
            // A glyph's header takes ten bytes and begins with its count of contours; only a
            // negative count marks a composite. The offsets are tested before the count is read
            // from them.
            if (to - from < 10 || from < 0 || to > glyf.size() || s16(glyf, from) >= 0)
                continue;
            // A composite glyph: its parts follow the header.
            qsizetype at = from + 10;
            for (;;) {
                // Stops at a record that would run past the glyph's own data.
                if (at + 4 > to)
                    break;
                // The flags give the record's length: 0x1 for word-sized arguments, then 0x8, 0x40
                // or 0x80 for two, four or eight bytes of scaling, and 0x20 when another part
                // follows. Flags of 0x29 mean 4 + 4 + 2 = 10 bytes and one more part after them.
                const quint16 flags = u16(glyf, at);
                todo.push_back(u16(glyf, at + 2));
                at += 4 + ((flags & 0x1) ? 4 : 2);
                if (flags & 0x8)
                    at += 2;
                else if (flags & 0x40)
                    at += 4;
                else if (flags & 0x80)
                    at += 8;
                if (!(flags & 0x20))
                    break;
            }
        }
        QByteArray newGlyf, newLoca;
        for (int g = 0; g < glyphCount; ++g) {
            // Each glyph gets an offset, kept or not. A dropped one has the same offset as its
            // successor, which marks it as empty, and so the numbering stays unbroken.
            put32(newLoca, quint32(newGlyf.size()));
            if (!keep[size_t(g)])
                continue;
            const qsizetype from = glyphOffset(quint32(g)), to = glyphOffset(quint32(g) + 1);
            if (from >= 0 && to > from && to <= glyf.size()) {
                newGlyf += glyf.mid(from, to - from);
                // Keeps the next glyph's offset on a four-byte boundary.
                while (newGlyf.size() % 4)
                    newGlyf += '\0';
            }
        }
        // The closing entry, which gives the last glyph its end.
        put32(newLoca, quint32(newGlyf.size()));
        QByteArray newHead = head;
        set16(newHead, 8, 0);  // the whole file's checksum, left out
        set16(newHead, 10, 0);
        // newLoca is written with 32-bit entries whatever the face itself used, so the flag has to
        // say so.
        set16(newHead, 50, 1);  // long offsets

        QList<std::pair<QByteArray, QByteArray>> tables = {{"glyf", newGlyf}, {"head", newHead}, {"hhea", hhea},
                                                           {"hmtx", hmtx},    {"loca", newLoca}, {"maxp", maxp}};
        // Hinting, where the face has it, so that small letters look as on the screen.
        for (const char* tag : {"cvt ", "fpgm", "prep"}) {
            const QByteArray t = raw.fontTable(tag);
            if (!t.isEmpty())
                tables.append({QByteArray(tag), t});
        }
        // The table directory must stand in the order of the tags, since readers may search it by
        // halves.
        std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QByteArray file;
        const quint16 n = quint16(tables.size());
        // The directory's header holds figures for such a search, from the largest power of two
        // not above the number of tables. Nine tables give a power of 8 and a log of 3, hence 128,
        // 3 and 144 - 128 = 16.
        quint16 power = 1, log = 0;
        while (power * 2 <= n) {
            power *= 2;
            ++log;
        }
        put32(file, 0x00010000);
        put16(file, n);
        put16(file, quint16(power * 16));
        put16(file, log);
        put16(file, quint16(n * 16 - power * 16));
        // The first table follows the 12-byte header and 16 bytes of directory for each table.
        quint32 offset = quint32(12 + 16 * n);
        for (const auto& [tag, data] : tables) {
            file += tag;
            put32(file, tableChecksum(data));
            put32(file, offset);
            // The length goes in without padding, while the next offset counts it: 10 bytes of
            // data move the offset by 12. The loop below must pad in the same way, or the offsets
            // would miss their tables.
            put32(file, quint32(data.size()));
            offset += quint32((data.size() + 3) / 4 * 4);
        }
        for (const auto& [tag, data] : tables) {
            file += data;
            while (file.size() % 4)
                file += '\0';
        }
        return file;
    }
};

}  // namespace

// Writes the file's objects as they are made: each page's drawing when the page ends, the fonts
// at the end (once every glyph they need is known).
class PdfFileWriter {
public:
    // Writes to the device at once, so it must already be open for writing. The bytes above 127 in
    // the second line tell programs that handle the file that it is binary.
    PdfFileWriter(QIODevice* out, const QSizeF& pagePt, int dpi, const QString& title, const QString& creator)
        : m_out(out)
        , m_pagePt(pagePt)
        , m_dpi(dpi)
        , m_title(title)
        , m_creator(creator)
    {
        write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        // Gives objects 1 to 4 their numbers in advance: pages refer to the tree and the
        // resources, which can be written only in finish. The next newObject returns 5.
        m_offsets.resize(5);  // none, the catalogue, the page tree, the information, the resources
        startPage();
    }

    int dpi() const { return m_dpi; }
    // A width of 612 points at 600 dots per inch gives 5100 dots.
    QSizeF pageDots() const { return m_pagePt * (m_dpi / 72.0); }

    // Open to the engine for its painting operators. Width, cap, join and colour should go through
    // the setters instead, or the remembered state would no longer match the page.
    QByteArray& page() { return m_page; }

    // --- graphics state --------------------------------------------------------------------

    void setStroke(const QPen& pen)
    {
        // A cosmetic pen or one without width draws at least one dot wide. The setting is written
        // only when it differs from the one in force, here and for cap, join and colour.
        const double width = std::max(pen.widthF(), pen.isCosmetic() || pen.widthF() == 0 ? 1.0 : 0.0);
        if (width != m_lineWidth) {
            putNumber(m_page, width);
            m_page += " w\n";
            m_lineWidth = width;
        }
        // PDF counts caps as 0 butt, 1 round and 2 square, and joins as 0 miter, 1 round and 2
        // bevel.
        const int cap = pen.capStyle() == Qt::RoundCap ? 1 : pen.capStyle() == Qt::SquareCap ? 2 : 0;
        if (cap != m_cap) {
            putInt(m_page, cap);
            m_page += " J\n";
            m_cap = cap;
        }
        const int join = pen.joinStyle() == Qt::RoundJoin ? 1 : pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
        if (join != m_join) {
            putInt(m_page, join);
            m_page += " j\n";
            m_join = join;
        }
        setColor(pen.color().rgb(), m_strokeColor, " RG\n");
    }

    void setFill(QRgb color) { setColor(color, m_fillColor, " rg\n"); }

    // Drawing inside a clip is kept apart, so that the clip ends with it.
    void beginClip(const QPainterPath& clip)
    {
        // The q saves the graphics state in the file and m_saved keeps the same state here. There
        // is room for one level only, so a clip must end before another begins.
        m_page += "q\n";
        putPath(clip);
        m_page += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        m_saved = {m_lineWidth, m_cap, m_join, m_strokeColor, m_fillColor};
    }

    void endClip()
    {
        // Q brings back the reader's earlier pen and colours, so the remembered ones must go back
        // too; otherwise a later setter would leave out a command that is needed.
        m_page += "Q\n";
        m_lineWidth = m_saved.lineWidth;
        m_cap = m_saved.cap;
        m_join = m_saved.join;
        m_strokeColor = m_saved.stroke;
        m_fillColor = m_saved.fill;
    }

    void putPath(const QPainterPath& path)
    {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                putPoint(e);
                m_page += "m\n";
                break;
            case QPainterPath::LineToElement:
                putPoint(e);
                m_page += "l\n";
                break;
            case QPainterPath::CurveToElement:
                // Qt stores a curve as three elements, the first control point, the second and the
                // end point, so two more are consumed here.
                putPoint(e);
                putPoint(path.elementAt(i + 1));
                putPoint(path.elementAt(i + 2));
                m_page += "c\n";
                i += 2;
                break;
            default:
                break;
            }
        }
    }

    // Ends in a space, so that an operator or another figure can follow directly.
    void putPoint(const QPointF& p)
    {
        putNumber(m_page, p.x());
        m_page += ' ';
        putNumber(m_page, p.y());
        m_page += ' ';
    }

    // --- text -------------------------------------------------------------------------------

    void setGlyphs(const QRawFont& raw, const quint32* glyphs, const QPointF* positions, qsizetype count,
                   const QString& letters, bool bold, bool italic, QRgb color)
    {
        // Nothing is written for an empty run, and no face is registered for an invalid font.
        if (count <= 0 || !raw.isValid())
            return;
        Face& face = faceOf(raw);
        if (!face.outlines) {
            // A face whose outlines cannot be embedded is drawn as shapes.
            setFill(color);
            // Each path is taken from the caller's font, which has the right size, and not from
            // the face's. Such letters leave no text behind that could be searched or copied.
            for (qsizetype i = 0; i < count; ++i) {
                const QPainterPath path = raw.pathForGlyph(glyphs[i]).translated(positions[i]);
                if (path.isEmpty())
                    continue;
                putPath(path);
                m_page += "f\n";
            }
            return;
        }
        const double size = raw.pixelSize();
        if (size <= 0)
            return;
        // Emboldened and slanted as Qt does a face that lacks the style.
        const bool emboldened = bold && raw.weight() < QFont::DemiBold;
        const bool slanted = italic && raw.style() == QFont::StyleNormal;
        setFill(color);
        m_page += "BT\n/F";
        putInt(m_page, face.number);
        m_page += ' ';
        putNumber(m_page, size);
        m_page += " Tf\n";
        // Text mode 2 fills and strokes the outlines in the same colour, which thickens them; at a
        // size of 90 the stroke is 3 dots wide.
        if (emboldened) {
            setStrokeColorOnly(color);
            putNumber(m_page, size / 30);
            m_page += " w 2 Tr\n";
            // No pen has a width of -1, so the next setStroke is certain to write its own width.
            m_lineWidth = -1;
        }
        // Without exactly one letter for each glyph no pairing can be made, and the glyphs are
        // marked as used with unknown characters.
        const bool lettersKnown = letters.size() == count;
        bool open = false;
        double penX = 0, penY = 0;
        // Holds 128 glyphs of four digits. It has to be emptied before anything else goes to the
        // page, or the digits would land behind a later command.
        char run[512];  // the hex of the glyphs not yet appended
        int filled = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const quint32 g = glyphs[i];
            face.use(g, lettersKnown ? letters[i] : QChar());
            const QPointF p = positions[i];
            const double gap = p.x() - penX;
            // A new position is written for the first glyph, for a change of line and for a jump
            // wider than the font's size; smaller gaps are settled inside the string.
            const bool moved = !open || std::abs(p.y() - penY) > 0.01 || gap > size || gap < -size;
            long long shift = 0;
            // Gaps below half a thousandth of the size are left alone, as they would round to
            // nothing. A positive number in the string moves the pen back, hence the minus: a gap
            // of 3 dots at size 100 is written as -30.
            if (!moved && std::abs(gap) >= size / 2000)
                shift = std::llround(-gap * 1000 / size);
            if (moved || shift != 0 || filled + 4 > int(sizeof run)) {
                m_page.append(run, filled);
                filled = 0;
            }
            if (moved) {
                if (open)
                    m_page += ">] TJ\n";
                // The page's matrix turns the y axis downwards, so the text matrix turns it back,
                // or the letters would stand on their heads. The 0.2 shifts points to the right by
                // a fifth of their height.
                m_page += slanted ? "1 0 0.2 -1 " : "1 0 0 -1 ";
                putNumber(m_page, p.x());
                m_page += ' ';
                putNumber(m_page, p.y());
                m_page += " Tm [<";
                open = true;
                penX = p.x();
                penY = p.y();
            } else if (shift != 0) {
                // Set apart from the font's own advance by the layout: in thousandths of the size.
                m_page += '>';
                putInt(m_page, shift);
                m_page += '<';
                // Moves the pen by the rounded shift and not by the gap, so that rounding errors
                // are seen at the next glyph and do not add up along the line.
                penX -= double(shift) * size / 1000;
            }
            static const char digits[] = "0123456789ABCDEF";
            // With the font's Identity-H encoding a two-byte code is the glyph number itself,
            // which works because subset keeps the numbers.
            run[filled++] = digits[(g >> 12) & 15];
            run[filled++] = digits[(g >> 8) & 15];
            run[filled++] = digits[(g >> 4) & 15];
            run[filled++] = digits[g & 15];
            // Advances as a reader will by the file's widths, so the next gap is measured from
            // where the reader's pen really stands.
            penX += face.width(g) * size / 1000;
        }
        m_page.append(run, filled);
        if (open)
            m_page += ">] TJ\n";
        // The text mode outlives the text object, so it is set back to plain filling for the texts
        // after it.
        m_page += emboldened ? "0 Tr\nET\n" : "ET\n";
    }

    // --- pages and the file -------------------------------------------------------------------

    void newPage()
    {
        endPage();
        startPage();
    }

    // Ends the page in hand and writes all that had to wait for the last one. It must be called
    // once, with no drawing afterwards. The result is false if any write since the constructor
    // failed.
    bool finish()
    {
        endPage();
        // The fonts.
        QByteArray fonts;
        for (Face& face : m_faces) {
            if (!face.outlines)
                continue;
            // Builds the resource entry that ties the name used on the pages, such as /F1, to the
            // face's font object.
            fonts += "/F";
            putInt(fonts, face.number);
            fonts += ' ';
            putInt(fonts, face.object);
            fonts += " 0 R ";
            writeFont(face);
        }
        // The resources every page shares.
        startObject(4);
        write("<< /ProcSet [/PDF /Text] /Font << " + fonts + ">> >>\nendobj\n");
        // The page tree.
        startObject(2);
        // The numbers of the page objects in the order in which they were ended, which is the
        // order a reader shows them in.
        QByteArray kids;
        for (int object : m_pageObjects) {
            putInt(kids, object);
            kids += " 0 R ";
        }
        QByteArray tree("<< /Type /Pages /Kids [");
        tree += kids + "] /Count ";
        putInt(tree, m_pageObjects.size());
        tree += " >>\nendobj\n";
        write(tree);
        startObject(1);
        write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
        startObject(3);
        write("<< /Title " + textString(m_title) + " /Creator " + textString(m_creator) + " /Producer "
              + textString(m_creator) + " >>\nendobj\n");
        // The index of the objects.
        const qint64 xref = m_written;
        QByteArray index("xref\n0 ");
        putInt(index, m_offsets.size());
        index += "\n0000000000 65535 f \n";
        for (qsizetype i = 1; i < m_offsets.size(); ++i) {
            char line[21];
            // An index entry is exactly 20 bytes with its line end: ten digits, a space, five
            // digits, a space, the n, a space and the newline. The buffer's 21st byte is for the
            // terminating null.
            std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(m_offsets[i]));
            index.append(line, 20);
        }
        index += "trailer\n<< /Size ";
        // The size counts the free entry 0 as well, so it is one more than the highest object
        // number.
        putInt(index, m_offsets.size());
        index += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
        putInt(index, xref);
        index += "\n%%EOF\n";
        write(index);
        return m_ok;
    }

private:
    struct Saved {
        double lineWidth;
        int cap, join;
        QRgb stroke, fill;
    };

    void setColor(QRgb color, QRgb& current, const char* op)
    {
        // The remembered colour is updated together with the page; op brings its own leading space
        // and newline. A component of 51 is written as 51 / 255 = 0.2.
        if (color == current)
            return;
        putNumber(m_page, qRed(color) / 255.0);
        m_page += ' ';
        putNumber(m_page, qGreen(color) / 255.0);
        m_page += ' ';
        putNumber(m_page, qBlue(color) / 255.0);
        m_page += op;
        current = color;
    }

    void setStrokeColorOnly(QRgb color) { setColor(color, m_strokeColor, " RG\n"); }

    void startPage()
    {
        m_page.clear();
        m_page.reserve(64 * 1024);
        // Device units (dots, from the top left corner) to the page's points.
        const double unit = 72.0 / m_dpi;
        putNumber(m_page, unit);
        m_page += " 0 0 ";
        putNumber(m_page, -unit);
        m_page += " 0 ";
        putNumber(m_page, m_pagePt.height());
        m_page += " cm\n";
        // A page's content starts with PDF's own defaults, whatever the page before it had set, so
        // the remembered state returns to them.
        m_lineWidth = 1;
        m_cap = 0;
        m_join = 0;
        m_strokeColor = qRgb(0, 0, 0);
        m_fillColor = qRgb(0, 0, 0);
    }

    void endPage()
    {
        // Compressed for speed: the drawing commands of a report page compress well at any level.
        const QByteArray packed = qCompress(m_page, 1).mid(4);
        // Two objects for a page: the compressed drawing, then the page that points to it, to the
        // tree (2) and to the shared resources (4).
        const int contents = newObject();
        startObject(contents);
        QByteArray head("<< /Length ");
        putInt(head, packed.size());
        head += " /Filter /FlateDecode >>\nstream\n";
        write(head);
        write(packed);
        write("\nendstream\nendobj\n");
        const int pageObject = newObject();
        startObject(pageObject);
        QByteArray page("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
        putNumber(page, m_pagePt.width());
        page += ' ';
        putNumber(page, m_pagePt.height());
        page += "] /Resources 4 0 R /Contents ";
        putInt(page, contents);
        page += " 0 R >>\nendobj\n";
        write(page);
        m_pageObjects.append(pageObject);
    }

    Face& faceOf(const QRawFont& raw)
    {
        // The size is not part of the key, so that a face is embedded once however many sizes a
        // report uses.
        const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
                            + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
        // Texts mostly stay with one face, and this spares the search through the keys.
        if (m_lastFace >= 0 && m_faceKeys[m_lastFace] == key)
            return m_faces[m_lastFace];
        int at = int(m_faceKeys.indexOf(key));
        if (at < 0) {
            Face face;
            face.raw = raw;
            face.number = int(m_faces.size()) + 1;
            // Must run before the face is stored. A face that cannot be embedded is stored too, so
            // that the attempt is made only once.
            face.outlines = face.load();
            if (face.outlines)
                face.object = newObject();
            m_faces.append(face);
            m_faceKeys.append(key);
            at = int(m_faces.size()) - 1;
        }
        m_lastFace = at;
        // The reference lasts only until another face is appended, so it should not be kept over a
        // further call.
        return m_faces[at];
    }

    void writeFont(const Face& face)
    {
        // Takes the numbers first because the objects refer to one another; each is written
        // further down under its own number.
        const int descendant = newObject(), descriptor = newObject(), program = newObject(), unicode = newObject();
        // A name of letters only, unique in the file, as a font subset's name is.
        QByteArray name;
        // The face's number in base 26, lowest digit first, as six letters: 1 gives BAAAAA and 27
        // gives BBAAAA.
        for (int n = face.number, i = 0; i < 6; ++i, n /= 26)
            name += char('A' + n % 26);
        name += '+';
        // Only ASCII letters and digits are taken over, as others would need escaping in a PDF
        // name.
        for (const QChar c : face.raw.familyName() + face.raw.styleName())
            if (c.isLetterOrNumber() && c.unicode() < 0x80)
                name += char(c.unicode());
        // Turns the font's design units into the thousandths that PDF measures fonts in.
        const double em = 1000.0 / face.unitsPerEm;

        startObject(face.object);
        QByteArray font("<< /Type /Font /Subtype /Type0 /BaseFont /");
        font += name + " /Encoding /Identity-H /DescendantFonts [";
        putInt(font, descendant);
        font += " 0 R] /ToUnicode ";
        putInt(font, unicode);
        font += " 0 R >>\nendobj\n";
        write(font);

        startObject(descendant);
        QByteArray cid("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
        cid += name + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
        putInt(cid, descriptor);
        cid += " 0 R /CIDToGIDMap /Identity /DW 0 /W [";
        quint32 previous = UINT_MAX;
        for (auto it = face.used.cbegin(); it != face.used.cend(); ++it) {
            if (it.key() != previous + 1) {
                if (previous != UINT_MAX)
                    cid += "] ";
                putInt(cid, it.key());
                cid += " [";
            } else {
                cid += ' ';
            }
            putNumber(cid, face.width(it.key()));
            previous = it.key();
        }
        if (previous != UINT_MAX)
            cid += ']';
        cid += "] >>\nendobj\n";
        write(cid);

        startObject(descriptor);
        QByteArray d("<< /Type /FontDescriptor /FontName /");
        d += name + " /Flags ";
        // 32 marks a font of ordinary letters and 64 adds italic.
        putInt(d, face.raw.style() == QFont::StyleNormal ? 32 : 32 + 64);
        d += " /FontBBox [";
        // The corners of the box around all glyphs, in head as signed numbers: left, bottom, right
        // and top.
        for (int at : {36, 38, 40, 42}) {
            putNumber(d, s16(face.head, at) * em);
            d += ' ';
        }
        d += "] /ItalicAngle 0 /Ascent ";
        putNumber(d, s16(face.hhea, 4) * em);
        d += " /Descent ";
        putNumber(d, s16(face.hhea, 6) * em);
        d += " /CapHeight ";
        putNumber(d, s16(face.hhea, 4) * em);
        d += " /StemV 80 /FontFile2 ";
        putInt(d, program);
        d += " 0 R >>\nendobj\n";
        write(d);

        // Runs after the last page, when the set of used glyphs is final.
        writeStream(program, face.subset(), true);

        // This map leads from glyph numbers back to characters, so that a reader can search and
        // copy the text; it has no effect on how the page looks.
        QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        QList<std::pair<quint32, QString>> mapped;
        for (auto it = face.used.cbegin(); it != face.used.cend(); ++it)
            if (!it.value().isEmpty())
                mapped.append({it.key(), it.value()});
        // A block in such a map may hold at most 100 entries, so 250 glyphs go out as 100, 100 and
        // 50.
        for (qsizetype from = 0; from < mapped.size(); from += 100) {
            const qsizetype n = std::min<qsizetype>(100, mapped.size() - from);
            putInt(map, n);
            map += " beginbfchar\n";
            for (qsizetype i = from; i < from + n; ++i) {
                map += '<';
                putHex4(map, mapped[i].first);
                map += "> <";
                for (const QChar c : mapped[i].second)
                    putHex4(map, c.unicode());
                map += ">\n";
            }
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        writeStream(unicode, map, false);
    }

    void writeStream(int object, const QByteArray& data, bool fontProgram)
    {
        // qCompress puts four bytes with the original length before the zlib data. FlateDecode
        // expects the zlib data alone, so they are cut off.
        const QByteArray packed = qCompress(data, 6).mid(4);
        startObject(object);
        QByteArray head("<< /Length ");
        putInt(head, packed.size());
        // An embedded TrueType program must also state its length before compression.
        if (fontProgram) {
            head += " /Length1 ";
            putInt(head, data.size());
        }
        head += " /Filter /FlateDecode >>\nstream\n";
        write(head);
        write(packed);
        write("\nendstream\nendobj\n");
    }

    int newObject()
    {
        // Reserves a number with the offset still 0; startObject has to follow for it before
        // finish writes the index.
        m_offsets.append(0);
        return int(m_offsets.size()) - 1;
    }

    void startObject(int object)
    {
        // Notes the offset before the first byte of the object, so that the index points at its
        // number.
        m_offsets[object] = m_written;
        QByteArray head;
        putInt(head, object);
        head += " 0 obj\n";
        write(head);
    }

    void write(const QByteArray& bytes)
    {
        // After a failed or short write nothing more goes out, and m_ok stays false for finish to
        // report.
        if (!m_ok)
            return;
        if (m_out->write(bytes) != bytes.size())
            m_ok = false;
        m_written += bytes.size();
    }
    // For literals without null bytes only; compressed data must go through the QByteArray form.
    void write(const char* bytes) { write(QByteArray(bytes)); }

    // Not owned; it must outlive the writer's last call.
    QIODevice* m_out;
    QSizeF m_pagePt;
    int m_dpi;
    QString m_title, m_creator;
    bool m_ok = true;
    // Counted here and not asked of the device, so the offsets run from the start of the PDF.
    qint64 m_written = 0;
    QList<qint64> m_offsets;  // each object's place in the file; object 0 is none
    QList<int> m_pageObjects;
    QByteArray m_page;  // the drawing of the page being drawn
    QList<Face> m_faces;
    // Runs parallel to m_faces: the key at an index belongs to the face at the same index.
    QStringList m_faceKeys;
    int m_lastFace = -1;
    // The state in force on the page as far as written; startPage sets the values that count
    // before any drawing.
    double m_lineWidth = 1;
    int m_cap = 0, m_join = 0;
    QRgb m_strokeColor = 0, m_fillColor = 0;
    Saved m_saved{};
};

namespace {

// What a painter draws on the device, as the file's commands. The painter hands over every
// primitive untransformed, with its transform in the state, so that lines stay lines.
class PdfEngine : public QPaintEngine {
public:
    PdfEngine(PdfFileWriter& writer, PdfDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_writer(writer)
        , m_device(device)
    { }

    bool begin(QPaintDevice*) override
    {
        // The device keeps one engine for all its painters, so nothing of the last painter's state
        // may remain.
        m_pen = QPen(Qt::black);
        m_brush = Qt::NoBrush;
        m_transform = QTransform();
        m_clip = QPainterPath();
        m_clipped = false;
        return true;
    }
    // Ends only the painter's work; the file stays open until the device's finish.
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only changed parts are marked, so the rest keeps its earlier value. The transform is
        // taken over before the clip, which is mapped with it.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyClipEnabled)
            m_clipped = state.isClipEnabled() && !m_clip.isEmpty();
        if (dirty & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath path;
            if (dirty & DirtyClipPath) {
                // Stored in dots, so a later change of the transform does not move a clip already
                // set.
                path = m_transform.map(state.clipPath());
            } else {
                path.addRegion(m_transform.map(state.clipRegion()));
            }
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_clip = QPainterPath();
                m_clipped = false;
                break;
            case Qt::ReplaceClip:
                m_clip = path;
                m_clipped = true;
                break;
            case Qt::IntersectClip:
                // With no clip in force there is nothing to intersect with, so the new path
                // becomes the clip by itself.
                m_clip = m_clipped ? m_clip.intersected(path) : path;
                m_clipped = true;
                break;
            }
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        const bool fill = m_brush.style() != Qt::NoBrush;
        const bool stroke = m_pen.style() != Qt::NoPen;
        if ((!fill && !stroke) || path.isEmpty())
            return;
        // Opened before the colours and the pen are set, so that closeClip takes them back
        // together with the clip.
        openClip();
        if (fill)
            m_writer.setFill(m_brush.color().rgb());
        if (stroke)
            m_writer.setStroke(strokePen());
        m_writer.putPath(m_transform.isIdentity() ? path : m_transform.map(path));
        const bool oddEven = path.fillRule() == Qt::OddEvenFill;
        // The starred operators fill by the odd-even rule and the plain ones by winding; B fills
        // and strokes, f only fills, S only strokes.
        m_writer.page() += fill && stroke ? (oddEven ? "B*\n" : "B\n") : fill ? (oddEven ? "f*\n" : "f\n") : "S\n";
        closeClip();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (m_pen.style() == Qt::NoPen || count <= 0)
            return;
        openClip();
        m_writer.setStroke(strokePen());
        for (int i = 0; i < count; ++i) {
            // Each line is mapped and stroked as a path of its own, so the ends of neighbouring
            // lines are not joined.
            m_writer.putPoint(m_transform.map(lines[i].p1()));
            m_writer.page() += "m ";
            m_writer.putPoint(m_transform.map(lines[i].p2()));
            m_writer.page() += "l S\n";
        }
        closeClip();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        if (!m_transform.isIdentity() && !m_transform.isTranslating()) {
            for (int i = 0; i < count; ++i) {
                QPainterPath p;
                p.addRect(rects[i]);
                drawPath(p);
            }
            return;
        }
        const bool fill = m_brush.style() != Qt::NoBrush;
        const bool stroke = m_pen.style() != Qt::NoPen;
        if (!fill && !stroke)
            return;
        openClip();
        if (fill)
            m_writer.setFill(m_brush.color().rgb());
        if (stroke)
            m_writer.setStroke(strokePen());
        for (int i = 0; i < count; ++i) {
            const QRectF r = m_transform.mapRect(rects[i]);
            m_writer.putPoint(r.topLeft());
            putNumberTo(r.width());
            m_writer.page() += ' ';
            putNumberTo(r.height());
            m_writer.page() += fill && stroke ? " re B\n" : fill ? " re f\n" : " re S\n";
        }
        closeClip();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // A polyline is open and has no inside, but drawPath would fill it with the current
            // brush. The brush is put back because the painter sends it again only when it
            // changes.
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    // Reports draw no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }

    // The painter's text, one item of one script and font at a time, shaped again from its letters.
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen)
            return;
        // Laid out for this device, so that the font is resolved at the file's dots per inch and
        // not the screen's.
        QTextLayout layout(text, item.font(), &m_device);
        // Keeps the shaping after endLayout, which glyphRuns reads further down.
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        if (item.renderFlags() & QTextItem::RightToLeft)
            option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        // The painter gives a point on the baseline, while the layout counts from the top of the
        // line. With the baseline at 500 and an ascent of 40 the origin is 460, and a glyph at 40
        // lands on 500 again.
        const QPointF origin = m_transform.map(p) - QPointF(0, line.ascent());
        openClip();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QVector<quint32> glyphs = run.glyphIndexes();
            QVector<QPointF> positions = run.positions();
            for (QPointF& at : positions)
                at += origin;
            const QRawFont raw = run.rawFont();
            // Each glyph's character, where the font gives the character a glyph of its own.
            QHash<quint32, QChar> own;
            for (const QChar c : text) {
                const QVector<quint32> index = raw.glyphIndexesForString(QString(c));
                // Glyph 0 means that the font lacks the character. When two characters share a
                // glyph, the first in the text keeps it.
                if (index.size() == 1 && index[0] != 0 && !own.contains(index[0]))
                    own.insert(index[0], c);
            }
            QString letters(glyphs.size(), QChar());
            // A glyph that no single character leads to, such as a ligature, gets a null QChar,
            // which the face takes as unknown. The result has one letter for each glyph, as
            // setGlyphs asks.
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                letters[i] = own.value(glyphs[i]);
            m_writer.setGlyphs(raw, glyphs.constData(), positions.constData(), glyphs.size(), letters,
                               item.font().bold(), item.font().italic(), m_pen.color().rgb());
        }
        closeClip();
    }

private:
    void openClip()
    {
        // Called around each primitive, in a pair with closeClip, so no clip is left open when the
        // page ends.
        if (m_clipped)
            m_writer.beginClip(m_clip);
    }
    void closeClip()
    {
        if (m_clipped)
            m_writer.endClip();
    }
    void putNumberTo(double v) { putNumber(m_writer.page(), v); }

    QPen strokePen() const
    {
        QPen pen = m_pen;
        // Points reach the page already mapped, so the pen's width has to be scaled here. The root
        // of the determinant is the mean scale: doubling both axes gives 4 and so a width twice as
        // large.
        if (!m_transform.isIdentity() && !pen.isCosmetic())
            pen.setWidthF(pen.widthF() * std::sqrt(std::abs(m_transform.determinant())));
        return pen;
    }

    PdfFileWriter& m_writer;
    PdfDevice& m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QPainterPath m_clip;
    bool m_clipped = false;
};

}  // namespace

// The writer's constructor already puts the file's header on the device.
PdfDevice::PdfDevice(QIODevice* out, const QSizeF& pagePt, int dpi, const QString& title, const QString& creator)
    : m_writer(std::make_unique<PdfFileWriter>(out, pagePt, dpi, title, creator))
{ }

// Does not complete the file: without a call of finish the last page, the fonts and the index are
// missing.
PdfDevice::~PdfDevice() = default;

QPaintEngine* PdfDevice::paintEngine() const
{
    // Made at the first request and kept. Qt asks for it through a const method, while the engine
    // needs the device itself for its text layouts.
    if (!m_engine)
        m_engine = std::make_unique<PdfEngine>(*m_writer, const_cast<PdfDevice&>(*this));
    return m_engine.get();
}

void PdfDevice::newPage()
{
    // A painter may go on across the break: the engine still holds its pen, brush and clip, and
    // the writer, back at its defaults, writes them out again where needed.
    m_writer->newPage();
}

void PdfDevice::setGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions, qsizetype count,
                          const QString& letters, bool bold, bool italic)
{
    // A report's letters are black.
    m_writer->setGlyphs(font, glyphs, positions, count, letters, bold, italic, qRgb(0, 0, 0));
}

bool PdfDevice::finish()
{
    return m_writer->finish();
}

int PdfDevice::metric(PaintDeviceMetric metric) const
{
    const QSizeF dots = m_writer->pageDots();
    switch (metric) {
    case PdmWidth:
        return int(std::lround(dots.width()));
    case PdmHeight:
        return int(std::lround(dots.height()));
    case PdmWidthMM:
        // 5100 dots at 600 per inch are 8.5 inches, or 215.9 mm, which is reported as 216.
        return int(std::lround(dots.width() * 25.4 / m_writer->dpi()));
    case PdmHeightMM:
        return int(std::lround(dots.height() * 25.4 / m_writer->dpi()));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_writer->dpi();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

}  // namespace report
