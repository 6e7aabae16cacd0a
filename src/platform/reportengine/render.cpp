#include "platform/reportengine/render.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "platform/reportengine/error.h"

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

// The font and its measures of each cell style, made once per painting, not per cell: a long
// report spends most of its time laying text out otherwise. A one-line text that fits its cell is
// placed from the measures and drawn at its base line; only a text that must wrap or be cut takes
// the painter's full layout.
class StyleCache {
public:
    struct Style {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, qreal> widths;  // amounts, codes and names recur from line to line

        qreal width(const QString& text)
        {
            auto it = widths.constFind(text);
            if (it != widths.constEnd())
                return *it;
            if (widths.size() > 20000)
                widths.clear();
            return *widths.insert(text, metrics.horizontalAdvance(text));
        }
    };
    explicit StyleCache(QPaintDevice* device)
        : m_device(device)
    { }
    Style& of(const FontSpec& spec)
    {
        const QString key = QStringLiteral("%1|%2|%3%4%5")
                                .arg(spec.family)
                                .arg(spec.size)
                                .arg(spec.bold)
                                .arg(spec.italic)
                                .arg(spec.underline);
        auto it = m_styles.find(key);
        if (it == m_styles.end()) {
            const QFont font = fontOf(spec);
            it = m_styles.insert(key, Style{font, QFontMetricsF(font, m_device)});
        }
        return *it;
    }

private:
    QPaintDevice* m_device;
    QHash<QString, Style> m_styles;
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
    painter.setPen(Qt::black);
    const FontSpec* current = nullptr;
    for (const Placed& p : page.placed) {
        const BandInstance& band = doc.band(pageIndex, p);
        for (const Cell& cell : band.cells) {
            const Element& e = band.element(cell);
            const QRectF rect = dev(e.rect.translated(left, p.y));
            // Flat ends, so that the borders of elements side by side meet without overlapping.
            QPen pen(Qt::black);
            pen.setWidthF(std::max(e.lineWidth * scale, 1.0));
            pen.setCapStyle(Qt::FlatCap);
            switch (e.kind) {
            case ElementKind::Line:
                painter.setPen(pen);
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                continue;
            case ElementKind::Box:
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
                continue;
            default:
                break;
            }
            if (e.border != NoBorder) {
                painter.setPen(pen);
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
            if (!current || !sameFont(*current, e.font)) {
                painter.setFont(style.font);
                current = &e.font;
            }
            painter.setPen(Qt::black);
            if (!e.wrap && !text.contains(QLatin1Char('\n'))) {
                // A left-aligned text surely fits when even its widest letters would.
                const bool surelyFits = e.align == Align::Left
                                        && text.size() * style.metrics.maxWidth() <= rect.width();
                const qreal width = surelyFits ? 0 : style.width(text);
                if (surelyFits || width <= rect.width()) {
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
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("ORVA"));
        setPageLayout(writer, doc.page);
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("The file \"%1\" cannot be written").arg(path));
        StyleCache styles(&writer);
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            paintStyled(painter, doc, i, styles);
        }
        painter.end();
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
