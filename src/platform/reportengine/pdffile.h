#pragma once

#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;
class QRawFont;

namespace report {

class PdfFileWriter;

// A PDF file as a paint device: what a painter draws on it (lines, boxes, filled shapes and text)
// is written as the file's own drawing commands, in device units of `dpi` dots per inch, with each
// font's letters embedded once for the whole file (only the glyphs it uses) and mapped back to
// their characters, so that the file's text can be searched and copied.
//
// A painter's text is shaped again by the device; letters already placed (a report's cells of
// plain letters) can be set directly with setGlyphs(), which costs the file one string per line.
class PdfDevice : public QPaintDevice {
public:
    PdfDevice(QIODevice* out, const QSizeF& pagePt, int dpi, const QString& title, const QString& creator);
    ~PdfDevice() override;

    QPaintEngine* paintEngine() const override;

    // Ends the page drawn so far and starts the next.
    void newPage();

    // The glyphs of `font`, in black, at their pen positions (x, baseline) in device units;
    // `letters` holds each glyph's character (a null one where it has none), or is empty.
    // `bold`/`italic` are the style asked for: a face that lacks it is emboldened or slanted
    // as the screen does.
    void setGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions, qsizetype count,
                   const QString& letters, bool bold, bool italic);

    // Writes the last page, the fonts and the file's index. False when the device could not be
    // written to.
    bool finish();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfFileWriter> m_writer;
    mutable std::unique_ptr<QPaintEngine> m_engine;  // made when a painter first asks; goes before the writer
};

}  // namespace report
