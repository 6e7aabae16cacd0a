#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/reportengine/document.h"

class QPainter;
class QPrinter;

namespace report {

// Paints page `pageIndex` (0-based) with the painter's origin at the paper's top left corner,
// at the resolution of the painter's device.
void paintPage(QPainter& painter, const Document& doc, int pageIndex);

// The texts of page `pageIndex` that their element's box cuts (wider than a single-line box,
// taller than a wrapping one, as painted at 600 dots per inch), or that run into another text
// of their band: "text (what)". Empty when every text shows whole.
QStringList clippedTexts(const Document& doc, int pageIndex);

// The page as a picture, white paper, at `dpi` dots per inch.
QImage pageImage(const Document& doc, int pageIndex, double dpi = 96);

// Writes every page to a PDF file. The file appears whole or not at all; raises report::Error
// when it cannot be written.
void writePdf(const Document& doc, const QString& path);

// Prints pages `firstPage` to `lastPage` (1-based; 0 for the first or the last) on the printer,
// on the document's paper. Raises report::Error when the printer cannot be opened.
void printDocument(const Document& doc, QPrinter& printer, int firstPage = 0, int lastPage = 0);

}  // namespace report
