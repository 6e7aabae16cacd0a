#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/reportengine/layout.h"

namespace report {

// A filled report: every band that prints, with its values, and the pages it falls on. The
// renderer paints it, the exports write it; both need the layout it points into to stay alive.

enum class Section { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };

// Stand for the page number and the page count in a cell's text until the page is drawn.
inline constexpr QChar kPageNumberMark = QChar(0xE000);
inline constexpr QChar kTotalPagesMark = QChar(0xE001);

struct Cell {
    int element = -1;  // index into the band's elements
    QVariant value;    // the field's, parameter's or aggregate's value; a Text element's text
    QString text;      // as it prints, unless pending
    bool pending = false;  // the text is the value in the element's format, made when it is asked for
};

struct BandInstance {
    const Band* band = nullptr;
    Section section = Section::Details;
    int level = -1;  // the group level of a group band
    int depth = 0;   // 0 for the report, 1 for a subreport's bands
    int row = -1;    // the row it was filled from; -1 for none
    bool pageMarks = false;
    QVector<Cell> cells;  // the elements that print, in the band's order
    const Element& element(const Cell& cell) const { return band->elements[cell.element]; }
    double height() const { return band->height; }
};

struct Placed {
    int flow = -1;  // index into Document::flow, or
    int own = -1;   // index into Page::own (the page's own header and footer bands)
    double y = 0;   // from the top of the paper, in points
};

struct Page {
    QVector<BandInstance> own;
    QVector<Placed> placed;  // top to bottom
};

struct GroupNode {
    QString text;
    int level = 0;
    int parent = -1;  // index into Document::groupTree; -1 at the top
    int page = 0;     // 0-based page of its header
};

struct Document {
    PageSetup page;
    QString title;
    QVector<BandInstance> flow;  // every band of the report in print order, page bands apart
    QVector<Page> pages;
    QVector<GroupNode> groupTree;
    QVector<int> pageOfFlow;  // the 0-based page each flow band prints on

    int pageCount() const { return int(pages.size()); }
    const BandInstance& band(int pageIndex, const Placed& p) const
    {
        return p.flow >= 0 ? flow[p.flow] : pages[pageIndex].own[p.own];
    }
    // A cell's text as it prints on the given page (0-based).
    QString cellText(const BandInstance& band, const Cell& cell, int pageIndex) const;
    // Makes the text of every pending cell, so that each cell's text is as it prints.
    void makePendingTexts();
    bool hasPendingTexts = false;
};

}  // namespace report
