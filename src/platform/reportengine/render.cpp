#include "platform/reportengine/render.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/reportengine/error.h"
#include "platform/reportengine/pdffile.h"

namespace report {

namespace {

QFont fontOf(const FontSpec& font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStyleHint(QFont::SansSerif);
    // Letters are set by their own advances, as the glyph runs below place them, so that every
    // measure of a text (its width, whether it fits its box) agrees with what is drawn.
    f.setKerning(false);
    return f;
}

bool sameFont(const FontSpec& a, const FontSpec& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.family == b.family;
}

Qt::Alignment alignmentOf(const Element& e)
{
    Qt::Alignment a = e.align == Align::Right    ? Qt::AlignRight
                      : e.align == Align::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    return a | (e.wrap ? Qt::AlignTop : Qt::AlignVCenter);
}

// The letters a report's one-line texts are made of (Latin scripts, without controls and soft
// hyphens): each is one glyph of the font with an advance of its own, so such a text needs no
// shaping. Any other text takes the painter's full layout.
constexpr char16_t kPlainLetters = 0x250;

bool plainLetter(char16_t c)
{
    return c >= 0x20 && c < kPlainLetters && !(c >= 0x7f && c < 0xa0) && c != 0xad;
}

// The font, measures and glyphs of each cell style, made once per painting, not per cell: a long
// report spends most of its time laying text out otherwise. A one-line text of plain letters is
// placed from its letters' cached glyphs and advances, and the texts of a band that share a style
// are drawn as one glyph run; only a text that must wrap or be cut, or has other letters, takes
// the painter's full layout.
class StyleCache {
public:
    struct Style {
        FontSpec spec;
        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;                                // the font at the device's resolution
        std::array<quint32, kPlainLetters> glyph{};  // 0: not looked up yet
        std::array<qreal, kPlainLetters> advance{};
        QVector<char16_t> missing;  // letters the font has no glyph for

        // The glyphs and the width of a text of plain letters; false when it has another
        // letter, or one the font itself lacks (a fall-back font must draw it).
        bool glyphsOf(const QString& text, QVector<quint32>& glyphs, QVector<qreal>& advances, qreal& width)
        {
            glyphs.resize(text.size());
            advances.resize(text.size());
            width = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t c = text[i].unicode();
                if (!plainLetter(c))
                    return false;
                if (!glyph[c] && !lookUp(c))
                    return false;
                glyphs[i] = glyph[c];
                advances[i] = advance[c];
                width += advance[c];
            }
            return true;
        }

    private:
        bool lookUp(char16_t c)
        {
            if (missing.contains(c) || !raw.isValid())
                return false;
            const QChar letter(c);
            QVector<quint32> index = raw.glyphIndexesForString(QString(letter));
            if (index.size() != 1 || index[0] == 0) {
                missing.append(c);
                return false;
            }
            const QVector<QPointF> advances = raw.advancesForGlyphIndexes(index);
            glyph[c] = index[0];
            advance[c] = advances.value(0).x();
            return true;
        }
    };

    explicit StyleCache(QPaintDevice* device)
        : m_device(device)
    { }

    Style& of(const FontSpec& spec)
    {
        if (m_last && sameFont(m_last->spec, spec))
            return *m_last;
        for (const auto& style : m_styles)
            if (sameFont(style->spec, spec))
                return *(m_last = style.get());
        const QFont font = fontOf(spec);
        auto style = std::make_unique<Style>(Style{spec, font, QFontMetricsF(font, m_device), {}, {}, {}, {}});
        // Glyph runs of decorated text would be decorated across the gaps between cells.
        if (!spec.underline)
            style->raw = QRawFont::fromFont(QFont(font, m_device));
        m_styles.push_back(std::move(style));
        return *(m_last = m_styles.back().get());
    }

private:
    QPaintDevice* m_device;
    std::vector<std::unique_ptr<Style>> m_styles;
    Style* m_last = nullptr;
};

// The glyphs of one page waiting to be drawn, one run per style.
class GlyphBatch {
public:
    explicit GlyphBatch(bool wholeUnits)
        : m_wholeUnits(wholeUnits)
    { }

    // The text's glyphs from the pen position (x, baseline) on.
    void add(StyleCache::Style& style, const QString& text, const QVector<quint32>& glyphs,
             const QVector<qreal>& advances, qreal x, qreal baseline)
    {
        Run* run = nullptr;
        for (Run& r : m_runs)
            if (r.style == &style)
                run = &r;
        if (!run) {
            m_runs.append(Run{&style, {}, {}, {}});
            run = &m_runs.back();
        }
        // On a printer's resolution a glyph set on a whole dot is where it should be, and the
        // file says so in fewer figures.
        const qreal y = m_wholeUnits ? std::round(baseline) : baseline;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            run->glyphs.append(glyphs[i]);
            run->positions.append(QPointF(m_wholeUnits ? std::round(x) : x, y));
            x += advances[i];
        }
        run->letters += text;
    }

    void draw(QPainter& painter)
    {
        auto* pdf = dynamic_cast<PdfDevice*>(painter.device());
        for (Run& r : m_runs) {
            if (r.glyphs.isEmpty())
                continue;
            if (pdf) {
                pdf->setGlyphs(r.style->raw, r.glyphs.constData(), r.positions.constData(), r.glyphs.size(), r.letters,
                               r.style->spec.bold, r.style->spec.italic);
                r.glyphs.clear();
                r.positions.clear();
                r.letters.clear();
                continue;
            }
            QGlyphRun run;
            run.setRawFont(r.style->raw);
            run.setGlyphIndexes(r.glyphs);
            run.setPositions(r.positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
            r.glyphs.clear();
            r.positions.clear();
        }
    }

private:
    struct Run {
        StyleCache::Style* style;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QString letters;  // each glyph's character
    };
    bool m_wholeUnits;
    QList<Run> m_runs;
};

void setPageLayout(QPagedPaintDevice& device, const PageSetup& page)
{
    device.setPageLayout(
        QPageLayout(QPageSize(page.size), page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

void paintStyled(QPainter& painter, const Document& doc, int pageIndex, StyleCache& styles);

}  // namespace

void paintPage(QPainter& painter, const Document& doc, int pageIndex)
{
    StyleCache styles(painter.device());
    paintStyled(painter, doc, pageIndex, styles);
}

namespace {

void paintStyled(QPainter& painter, const Document& doc, int pageIndex, StyleCache& styles)
{
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return;
    const double scale = painter.device()->logicalDpiX() / 72.0;
    auto dev = [scale](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    const double left = doc.page.margins.left();
    const Page& page = doc.pages[pageIndex];

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Every line and letter of a report is black; only the width of the pen changes.
    qreal penWidth = -1;
    auto setPenWidth = [&painter, &penWidth](qreal width) {
        if (width == penWidth)
            return;
        // Flat ends, so that the borders of elements side by side meet without overlapping.
        QPen pen(Qt::black);
        pen.setWidthF(width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        penWidth = width;
    };
    setPenWidth(1);
    painter.setBrush(Qt::NoBrush);
    const FontSpec* current = nullptr;
    GlyphBatch batch(painter.device()->logicalDpiX() >= 300 && !dynamic_cast<PdfDevice*>(painter.device()));
    QVector<quint32> glyphs;
    QVector<qreal> advances;
    for (const Placed& p : page.placed) {
        const BandInstance& band = doc.band(pageIndex, p);
        for (const Cell& cell : band.cells) {
            const Element& e = band.element(cell);
            const QRectF rect = dev(e.rect.translated(left, p.y));
            switch (e.kind) {
            case ElementKind::Line:
                setPenWidth(std::max(e.lineWidth * scale, 1.0));
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                continue;
            case ElementKind::Box:
                setPenWidth(std::max(e.lineWidth * scale, 1.0));
                painter.drawRect(rect);
                continue;
            default:
                break;
            }
            if (e.border != NoBorder) {
                setPenWidth(std::max(e.lineWidth * scale, 1.0));
                if (e.border & BorderTop)
                    painter.drawLine(rect.topLeft(), rect.topRight());
                if (e.border & BorderBottom)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                if (e.border & BorderLeft)
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (e.border & BorderRight)
                    painter.drawLine(rect.topRight(), rect.bottomRight());
            }
            const QString text = doc.cellText(band, cell, pageIndex);
            if (text.isEmpty())
                continue;
            StyleCache::Style& style = styles.of(e.font);
            qreal width = 0;
            if (!e.wrap && !style.font.underline() && style.glyphsOf(text, glyphs, advances, width)
                && width <= rect.width()) {
                const qreal x = e.align == Align::Right    ? rect.right() - width
                                : e.align == Align::Center ? rect.left() + (rect.width() - width) / 2
                                                           : rect.left();
                const qreal baseline = rect.top() + (rect.height() - style.metrics.height()) / 2
                                       + style.metrics.ascent();
                batch.add(style, text, glyphs, advances, x, baseline);
                continue;
            }
            if (!current || !sameFont(*current, e.font)) {
                painter.setFont(style.font);
                current = &e.font;
            }
            if (!e.wrap && !text.contains(QLatin1Char('\n'))) {
                const qreal width = style.metrics.horizontalAdvance(text);
                if (width <= rect.width()) {
                    const qreal x = e.align == Align::Right    ? rect.right() - width
                                    : e.align == Align::Center ? rect.left() + (rect.width() - width) / 2
                                                               : rect.left();
                    const qreal baseline = rect.top() + (rect.height() - style.metrics.height()) / 2
                                           + style.metrics.ascent();
                    painter.drawText(QPointF(x, baseline), text);
                    continue;
                }
            }
            const int flags = int(alignmentOf(e)) | (e.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            painter.drawText(rect, flags, text);
        }
    }
    // One run per style for the whole page: everything is black and nothing is filled, so the
    // order of letters and lines does not show, and each run costs the file a font change.
    batch.draw(painter);
    painter.restore();
}

}  // namespace

QStringList clippedTexts(const Document& doc, int pageIndex)
{
    QStringList clipped;
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return clipped;
    // Measured on a device of the printer's kind, in points.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(600 / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(600 / 0.0254 + 0.5));
    const double scale = 600.0 / 72.0;
    const Page& page = doc.pages[pageIndex];
    for (const Placed& p : page.placed) {
        const BandInstance& band = doc.band(pageIndex, p);
        QList<std::pair<QRectF, QString>> inked;  // where each text of the band is painted, in points
        for (const Cell& cell : band.cells) {
            const Element& e = band.element(cell);
            if (e.kind == ElementKind::Line || e.kind == ElementKind::Box)
                continue;
            const QString text = doc.cellText(band, cell, pageIndex);
            if (text.trimmed().isEmpty())
                continue;
            const QFontMetricsF metrics(fontOf(e.font), &device);
            const QRectF box(0, 0, e.rect.width() * scale, e.rect.height() * scale);
            const QRectF needed = metrics.boundingRect(
                box, int(alignmentOf(e)) | (e.wrap ? Qt::TextWordWrap : Qt::TextSingleLine), text);
            const double slack = 0.5 * scale;  // half a point
            if (needed.width() > box.width() + slack || (e.wrap && needed.height() > box.height() + slack))
                clipped << QStringLiteral("%1 (cut by its box)").arg(text);
            QRectF ink(e.rect.x() + needed.x() / scale, e.rect.y(), needed.width() / scale, e.rect.height());
            ink = ink.intersected(e.rect);
            for (const auto& [other, otherText] : std::as_const(inked))
                if (ink.intersects(other) && ink.intersected(other).width() > 0.5
                    && ink.intersected(other).height() > 0.5)
                    clipped << QStringLiteral("%1 (runs into \"%2\")").arg(text, otherText);
            inked.append({ink, text});
        }
    }
    return clipped;
}

QImage pageImage(const Document& doc, int pageIndex, double dpi)
{
    const QSizeF size = doc.page.sizePt() * (dpi / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, pageIndex);
    painter.end();
    return image;
}

void writePdf(const Document& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    {
        PdfDevice pdf(&file, doc.page.sizePt(), 600, doc.title, QStringLiteral("ORVA"));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw Error(QStringLiteral("The file \"%1\" cannot be written").arg(path));
        StyleCache styles(&pdf);
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                pdf.newPage();
            paintStyled(painter, doc, i, styles);
        }
        painter.end();
        if (!pdf.finish())
            throw Error(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    }
    if (!file.commit())
        throw Error(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
}

void printDocument(const Document& doc, QPrinter& printer, int firstPage, int lastPage)
{
    const int count = doc.pageCount();
    const int first = firstPage > 0 ? std::min(firstPage, count) : 1;
    const int last = lastPage > 0 ? std::min(lastPage, count) : count;
    printer.setFullPage(true);
    setPageLayout(printer, doc.page);
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        throw Error(QStringLiteral("The printer \"%1\" cannot print").arg(name));
    }
    StyleCache styles(&printer);
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        paintStyled(painter, doc, i - 1, styles);
    }
    painter.end();
}

}  // namespace report
