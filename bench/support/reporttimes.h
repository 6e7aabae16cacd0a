#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

#include "goals.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/report.h"

// What a clerk waits for with a report, shared by the report benches.
namespace reporttimes {

// The viewer as the report window holds it, shown at a workstation's size.
class Viewer {
public:
    Viewer()
    {
        m_viewer.resize(1280, 900);
        m_viewer.show();
    }

    // From the query to the first page on the screen: the report filled (its rows read, and every
    // page laid out, since any page may show the page count) and page 1 drawn in the viewer.
    // Returns the pages.
    int showFirstPage(const std::shared_ptr<report::Report>& r)
    {
        r->refresh();
        m_viewer.setReportSource(r);
        m_viewer.ViewReport();
        return m_viewer.PageCount();
    }

    // Lets go of the report it shows.
    void clear() { m_viewer.setReportSource(nullptr); }

private:
    report::ReportViewer m_viewer;
};

// Where a whole PDF's time goes, summed over the runs: the query with the fill and layout (the
// caller that times its source takes the query out), and the drawing to the file.
struct PdfSplit {
    double laidOutMs = 0;
    double drawnMs = 0;
};

// From the query to the whole PDF written: the report filled, laid out and drawn to the file.
// Returns the pages.
inline int writeWholePdf(const std::shared_ptr<report::Report>& r, const QString& pdf, PdfSplit* split = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    r->refresh();
    const int pages = r->PageCount();
    const qint64 laidOut = clock.nsecsElapsed();
    r->writeFile(report::kFormatPdf, pdf);
    if (split) {
        split->laidOutMs += double(laidOut) / 1e6;
        split->drawnMs += double(clock.nsecsElapsed() - laidOut) / 1e6;
    }
    return pages;
}

// A report's PDF, however short, is held to the rate of its pages beside a fixed cost for the
// query, the file and its fonts: a short report may not hide a slow page behind its few pages,
// and a long one may not hide a slow query behind its many.
constexpr double kPdfFixedMs = 100;
constexpr double kPdfPagesPerSecond = 400;

inline double pdfGoalMs(double pages)
{
    return kPdfFixedMs + 1000.0 * pages / kPdfPagesPerSecond;
}

inline void recordFirstPage(const QString& label, double ms, double pages, double goalMs = 1000)
{
    benchgoals::record(label + QStringLiteral(": first page shown <= %1 s").arg(goalMs / 1000, 0, 'g', 3),
                       QStringLiteral("%1 ms, %2 pages").arg(ms, 0, 'f', 0).arg(pages), ms <= goalMs);
}

inline void recordWholePdf(const QString& label, double ms, double pages)
{
    const double goal = pdfGoalMs(pages);
    const double rate = ms > 0 ? 1000.0 * pages / ms : 0;
    benchgoals::record(label + QStringLiteral(": whole PDF <= 100 ms + 400 pages/s"),
                       QStringLiteral("%1 ms of %2 (%3 pages, %4/s)")
                           .arg(ms, 0, 'f', 0)
                           .arg(goal, 0, 'f', 0)
                           .arg(pages)
                           .arg(rate, 0, 'f', 0),
                       ms <= goal);
}

}  // namespace reporttimes
