/*
 * Measures the controls of a window or list against the text they hold and returns one line for
 * each fault found, so an empty list means none. layoutFaults collects a window's child widgets
 * once and hands them to the checks of captions, name boxes and overlaps, then tests the window's
 * own frame against the smallest screen; cutColumns and cutTexts work alone on the view or boxes
 * they are given. Widths come from the widgets' current fonts and geometry, so the window must
 * have its layout first.
 */
#include "layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "platform/ui/dialogs.h"

namespace testsupport {

namespace {

// A caption's text as it shows, without the mnemonic's ampersand.
QString shown(QString text)
{
    // A doubled ampersand is parked as \x01 while the single ones are removed, then comes back as
    // one: "R&&D &List" gives "R&D List".
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A control marked "overlay" (a grid's cell editor) lies over others on purpose.
bool named(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
           && !w->property("overlay").toBool();
}

// isVisibleTo asks whether a control would show if the window did, so the window itself need not
// be on screen yet.
QStringList cutCaptions(QWidget* window, const QList<QWidget*>& all)
{
    QStringList faults;
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(w->font());
        // Wrapped labels may use several lines and rich text holds tags, so the width of the plain
        // string would say nothing about either.
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            const QString text = shown(label->text());
            if (!text.isEmpty() && metrics.horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(label->objectName(), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            // Four pixels are kept free beside the caption: one 60 wide needs contents of at least
            // 64.
            if (metrics.horizontalAdvance(shown(button->text())) + 4 > button->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(button->objectName(), shown(button->text()));
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
            // Measured against the whole box, less 16 pixels: a title 100 wide needs a box of 116.
            if (metrics.horizontalAdvance(shown(box->title())) + 16 > box->width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(box->objectName(), shown(box->title()));
        }
    }
    return faults;
}

// Controls side by side in one container must not overlap.
QStringList overlaps(QWidget* window, const QList<QWidget*>& all)
{
    QStringList faults;
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || !named(w))
            continue;
        // Only siblings are compared, since geometry() is relative to the parent. The name order
        // drops the mirrored pair, and also means lblSTitle comes before lblTitle in the test
        // below.
        for (QWidget* other : all) {
            if (other == w || other->parentWidget() != w->parentWidget() || !other->isVisibleTo(window) || !named(other)
                || other->objectName() < w->objectName())
                continue;
            // A title's shadow (lblSTitle under lblTitle) lies under it on purpose.
            if (QStringList{w->objectName(), other->objectName()}
                == QStringList{QStringLiteral("lblSTitle"), QStringLiteral("lblTitle")})
                continue;
            // A shared edge one pixel wide or high is allowed; the overlap must be at least 2 by 2
            // pixels to count.
            const QRect both = w->geometry().intersected(other->geometry());
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap").arg(w->objectName(), other->objectName());
        }
    }
    return faults;
}

// The room a line edit has for its text: its contents less the margins it keeps on each side.
int textRoom(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom does not fill in the frame's width, so it is set here before the style works out
    // the contents.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // Contents of 100 with text margins of 3 on each side leave 100 - 6 - 4 = 90 pixels.
    return contents.width() - margins.left() - margins.right() - 2 * 2;  // the edit's own margin of 2
}

// Tries the longest name in each box the user cannot type in, whatever the box holds now. Editable
// boxes are passed over.
QStringList cutNames(QWidget* window, const QList<QWidget*>& all, const std::vector<LongText>& longTexts)
{
    QStringList faults;
    for (QWidget* w : all) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || !box->isVisibleTo(window) || (box->isEnabled() && !box->isReadOnly()))
            continue;
        // The first kind whose pattern matches decides, so a narrower pattern must come before a
        // wider one. A pattern without anchors matches anywhere in the name.
        for (const LongText& kind : longTexts) {
            if (!kind.boxes.match(box->objectName()).hasMatch())
                continue;
            const QString before = box->text();
            const QString tipBefore = box->toolTip();
            box->setText(kind.longest);
            const int needed = box->fontMetrics().horizontalAdvance(kind.longest);
            const bool whole = needed <= textRoom(box);
            // Read while the long text is still in the box, because a tooltip that follows the
            // text changes with setText. The old text goes back before the old tooltip, or
            // restoring the text could overwrite it.
            const bool told = box->toolTip() == kind.longest;
            box->setText(before);
            box->setToolTip(tipBefore);
            if (!whole && !told)
                faults << QStringLiteral("%1: \"%2\" is cut (%3 of %4 pixels show)")
                              .arg(box->objectName(), kind.longest)
                              .arg(textRoom(box))
                              .arg(needed);
            break;
        }
    }
    return faults;
}

QStringList screenFit(QWidget* window)
{
    QStringList faults;
    // A widget embedded in another has no frame of its own to check.
    if (!window->isWindow())
        return faults;
    // CustomizeWindowHint switches off the default decorations, so the title bar then depends on
    // WindowTitleHint being set as well.
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint)
        || (flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint)))
        faults << QStringLiteral("%1 has no title bar").arg(window->objectName());
    const QRect screen(QPoint(), ui::kSmallestScreen);
    const QSize frame = ui::frameSizeOf(window);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        faults << QStringLiteral("%1 is %2 x %3 with its title bar, more than a %4 x %5 screen")
                      .arg(window->objectName())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(screen.width())
                      .arg(screen.height());
    // Opened over a main window that fills the screen's top half.
    const QRect opener(screen.topLeft(), QSize(screen.width(), screen.height() / 2));
    // The top half is the hard case: on a screen 768 high, a frame of 500 merely centred over the
    // upper 384 would start 58 pixels above the screen.
    if (!screen.contains(ui::placedOver(frame, opener, screen)))
        faults << QStringLiteral("%1 opens partly off the screen").arg(window->objectName());
    return faults;
}

}  // namespace

QStringList layoutFaults(QWidget* window, const std::vector<LongText>& longTexts)
{
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    return cutCaptions(window, all) + cutNames(window, all, longTexts) + overlaps(window, all) + screenFit(window);
}

QStringList cutColumns(QAbstractItemView* view)
{
    QStringList faults;
    auto* table = qobject_cast<QTableView*>(view);
    auto* tree = qobject_cast<QTreeView*>(view);
    QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
    const QAbstractItemModel* model = view->model();
    // A view that cannot be checked gives a fault instead of an empty list, so it cannot pass
    // unnoticed.
    if (!header || !model)
        return {QStringLiteral("%1 is not a list with a heading").arg(view->objectName())};
    const QFontMetrics headerMetrics(header->font());
    const QFontMetrics cellMetrics(view->font());
    // The margins the header and the cells keep each side of their text.
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A focus margin of 2 gives 2 * (2 + 1) = 6 pixels for the cell.
    const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int first = view->indexAt(QPoint(0, 0)).row();
    int last = view->indexAt(QPoint(0, view->viewport()->height() - 1)).row();
    first = std::max(first, 0);
    // indexAt finds no row, giving -1, when the rows end above the bottom of the view; the model's
    // last row is then used. With no rows last stays -1, and only the headings are checked.
    last = last < 0 ? model->rowCount() - 1 : last;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int width = header->sectionSize(c);
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        if (!heading.isEmpty() && headerMetrics.horizontalAdvance(heading) + headerMargin > width)
            faults << QStringLiteral("%1: heading \"%2\" is cut").arg(view->objectName(), heading);
        for (int r = first; r <= last; ++r) {
            const QString text = model->index(r, c).data().toString();
            if (!text.isEmpty() && cellMetrics.horizontalAdvance(text) + cellMargin > width) {
                faults << QStringLiteral("%1: \"%2\" is cut in column \"%3\"").arg(view->objectName(), text, heading);
                // One cut value is enough, so a column adds at most two faults, its heading and a
                // value.
                break;
            }
        }
    }
    return faults;
}

// Checks the text each box holds now and changes nothing; a text exactly as wide as its room
// passes.
QStringList cutTexts(const QList<QLineEdit*>& boxes)
{
    QStringList faults;
    for (QLineEdit* box : boxes)
        if (box->fontMetrics().horizontalAdvance(box->text()) > textRoom(box))
            faults << QStringLiteral("%1: \"%2\" is cut (%3 of %4 pixels show)")
                          .arg(box->objectName(), box->text())
                          .arg(textRoom(box))
                          .arg(box->fontMetrics().horizontalAdvance(box->text()));
    return faults;
}

}  // namespace testsupport
