/*
 * Shows a filled report one page at a time as an image, and passes printing and export on to the
 * report itself. setReportSource only stores the report; ViewReport must follow to take the
 * document that the page count, the group tree and the drawing read. Page navigation ends in
 * ShowPage, which sets m_page, has updateControls bring the buttons and boxes in line, and has
 * renderPage draw at the resolution currentDpi works out from the zoom.
 */
#include "platform/reportengine/ReportViewer.h"

#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/render.h"
#include "ui_ReportViewer.h"

namespace report {

namespace {

// The filter text has two uses: exportFormatFor compares it whole with the type the dialog
// returns, and ExportReport cuts a missing extension out of its "*." part.
struct ExportType {
    const char* filter;
    int format;
};

const ExportType kExportTypes[] = {
    {"Microsoft Excel Workbook (*.xlsx)", kFormatSpreadsheet},
    {"Rich Text Format (*.rtf)", kFormatRichText},
    {"Text (*.txt)", kFormatText},
    {"PDF (*.pdf)", kFormatPdf},
};

const int kZoomPercents[] = {50, 75, 100, 150, 200};

}  // namespace

QString exportFilter()
{
    QStringList filters;
    for (const ExportType& t : kExportTypes)
        filters << QString::fromLatin1(t.filter);
    return filters.join(QStringLiteral(";;"));
}

// The extension wins over the chosen type, so "ward.PDF" is a PDF even with the text type
// selected. An unknown one such as "ward.csv" falls through to the chosen type, and the
// spreadsheet format is the last resort.
int exportFormatFor(const QString& file, const QString& selectedFilter)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"))
        return kFormatSpreadsheet;
    if (suffix == QLatin1String("rtf"))
        return kFormatRichText;
    if (suffix == QLatin1String("txt"))
        return kFormatText;
    if (suffix == QLatin1String("pdf"))
        return kFormatPdf;
    for (const ExportType& t : kExportTypes)
        if (selectedFilter == QLatin1String(t.filter))
            return t.format;
    return kFormatSpreadsheet;
}

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ReportViewer>())
{
    setUpForm(this, *ui, QString(), ui::FormSetup::plain(std::nullopt));
    ui->cboZoom->addItem(QStringLiteral("Page Width"), kZoomPageWidth);
    ui->cboZoom->addItem(QStringLiteral("Whole Page"), kZoomWholePage);
    for (int percent : kZoomPercents)
        ui->cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    ui->scrPages->setBackgroundRole(QPalette::Dark);
    ui->splMain->setStretchFactor(0, 0);
    ui->splMain->setStretchFactor(1, 1);
    ui->splMain->setSizes({180, 620});

    onClick(ui->cmdPrint, [this] { cmdPrint_Click(); });
    onClick(ui->cmdExport, [this] { cmdExport_Click(); });
    onClick(ui->cmdGroupTree, [this] { cmdGroupTree_Click(); });
    onClick(ui->cmdFirst, [this] { cmdFirst_Click(); });
    onClick(ui->cmdPrevious, [this] { cmdPrevious_Click(); });
    onClick(ui->cmdNext, [this] { cmdNext_Click(); });
    onClick(ui->cmdLast, [this] { cmdLast_Click(); });
    on(ui->txtPage, &QSpinBox::valueChanged, [this] { txtPage_Change(ui->txtPage->value()); });
    on(ui->cboZoom, &QComboBox::activated, [this] { cboZoom_Click(ui->cboZoom->currentIndex()); });
    connect(ui->tvwGroups, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { ui::runGuarded([this, item] { tvwGroups_NodeClick(item); }); });
    updateControls();
}

// Defined here, where Ui::ReportViewer is a complete type; the header has only a forward
// declaration, with which the unique_ptr could not delete it.
ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_document.reset();
    m_page = 0;
    m_image = QImage();
    ui->lblPage->clear();
    ui->tvwGroups->clear();
    updateControls();
}

void ReportViewer::Zoom(int level)
{
    // The two fit modes are the numbers 1 and 2, so they must bypass the clamp, which would turn
    // them into 25 percent.
    if (level != kZoomPageWidth && level != kZoomWholePage)
        level = std::clamp(level, 25, 400);
    m_zoom = level;
    const int index = ui->cboZoom->findData(level);
    {
        QSignalBlocker block(ui->cboZoom);
        if (index >= 0) {
            ui->cboZoom->setCurrentIndex(index);
        } else {
            ui->cboZoom->addItem(QStringLiteral("%1%").arg(level), level);
            ui->cboZoom->setCurrentIndex(ui->cboZoom->count() - 1);
        }
    }
    renderPage();
}

void ReportViewer::setDisplayGroupTree(bool display)
{
    m_displayTree = display;
    updateControls();
}

void ReportViewer::setEnableGroupTree(bool enable)
{
    m_enableTree = enable;
    updateControls();
}

void ReportViewer::ViewReport()
{
    m_document.reset();
    if (!m_report)
        throw Error(QStringLiteral("The viewer has no report to show"));
    m_document = m_report->documentToDraw();
    // Must be back at 0 before updateControls and renderPage read it: a page left from a longer
    // document could lie past the end of this one.
    m_page = 0;
    loadGroupTree();
    updateControls();
    renderPage();
}

bool ReportViewer::PrintReport()
{
    if (!m_report)
        return false;
    try {
        return m_report->PrintOut(true);
    } catch (const db::Error& e) {
        if (dialogs().error)
            dialogs().error(this, e.Description());
        return false;
    }
}

void ReportViewer::ExportReport()
{
    if (!m_report)
        return;
    QString selected = QString::fromLatin1(kExportTypes[0].filter);
    QString file = dialogs().saveFile
                       ? dialogs().saveFile(this, QStringLiteral("Export Report"), exportFilter(), &selected,
                                            m_report->layoutName())
                       : QString();
    if (file.isEmpty())
        return;
    const int format = exportFormatFor(file, selected);
    // A name without an extension takes the chosen type's, so that the file opens as what it is.
    if (QFileInfo(file).suffix().isEmpty())
        for (const ExportType& t : kExportTypes)
            if (t.format == format) {
                const QString filter = QString::fromLatin1(t.filter);
                // For "Rich Text Format (*.rtf)" the star is at 18, so dot is 19; the search from
                // there stops at the bracket at 23, and mid(19, 4) gives ".rtf". Starting at dot
                // skips the spaces before it.
                const int dot = filter.indexOf(QLatin1String("*.")) + 1;
                file += filter.mid(dot, filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), dot) - dot);
                break;
            }
    try {
        m_report->writeFile(format, file);
    } catch (const db::Error& e) {
        if (dialogs().error)
            dialogs().error(this, e.Description());
    }
}

int ReportViewer::PageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportViewer::ShowPage(int pageNumber)
{
    if (!m_document || m_document->pageCount() == 0)
        return;
    // Numbers out of range stop at the ends, so next and previous need no check of their own: in
    // five pages, 6 becomes 5 and m_page, counted from 0, becomes 4. The return above keeps clamp
    // from a range that ends below 1.
    m_page = std::clamp(pageNumber, 1, m_document->pageCount()) - 1;
    updateControls();
    renderPage();
    ui->scrPages->verticalScrollBar()->setValue(0);
}

QImage ReportViewer::currentPageImage() const
{
    return m_image;
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the fit modes depend on the room available; a percentage gives the same size in any
    // window.
    if (m_zoom == kZoomPageWidth || m_zoom == kZoomWholePage)
        renderPage();
}

void ReportViewer::cmdPrint_Click()
{
    PrintReport();
}

void ReportViewer::cmdExport_Click()
{
    ExportReport();
}

void ReportViewer::cmdGroupTree_Click()
{
    m_displayTree = ui->cmdGroupTree->isChecked();
    updateControls();
}

void ReportViewer::cmdFirst_Click()
{
    ShowFirstPage();
}

void ReportViewer::cmdPrevious_Click()
{
    ShowPreviousPage();
}

void ReportViewer::cmdNext_Click()
{
    ShowNextPage();
}

void ReportViewer::cmdLast_Click()
{
    ShowLastPage();
}

void ReportViewer::txtPage_Change(int value)
{
    if (value != CurrentPageNumber())
        ShowPage(value);
}

void ReportViewer::cboZoom_Click(int index)
{
    Zoom(ui->cboZoom->itemData(index).toInt());
}

void ReportViewer::tvwGroups_NodeClick(QTreeWidgetItem* item)
{
    if (item && m_enableTree)
        ShowPage(item->data(0, Qt::UserRole).toInt() + 1);
}

void ReportViewer::loadGroupTree()
{
    ui->tvwGroups->clear();
    if (!m_document)
        return;
    QVector<QTreeWidgetItem*> items;
    items.reserve(m_document->groupTree.size());
    // A node's parent is an index into the items already made, so parents must come before their
    // children; a negative one makes a top-level item. The tree widget owns the items, and
    // node.page counts from 0, hence the + 1 in tvwGroups_NodeClick.
    for (const GroupNode& node : m_document->groupTree) {
        QTreeWidgetItem* item = node.parent >= 0 ? new QTreeWidgetItem(items[node.parent])
                                                 : new QTreeWidgetItem(ui->tvwGroups);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.page);
        items.append(item);
    }
}

void ReportViewer::updateControls()
{
    const int count = PageCount();
    const bool pages = count > 0;
    ui->cmdPrint->setEnabled(m_report != nullptr);
    ui->cmdExport->setEnabled(m_report != nullptr);
    ui->cmdFirst->setEnabled(pages && m_page > 0);
    ui->cmdPrevious->setEnabled(pages && m_page > 0);
    ui->cmdNext->setEnabled(pages && m_page + 1 < count);
    ui->cmdLast->setEnabled(pages && m_page + 1 < count);
    {
        // setMaximum can itself lower the value, as from 10 to 3 when a shorter document arrives;
        // unblocked, valueChanged would reach txtPage_Change and jump to page 3 instead of the
        // first.
        QSignalBlocker block(ui->txtPage);
        ui->txtPage->setMaximum(std::max(1, count));
        ui->txtPage->setValue(m_page + 1);
        ui->txtPage->setEnabled(count > 1);
    }
    ui->lblPageCount->setText(QStringLiteral("of %1").arg(count));
    {
        QSignalBlocker block(ui->cmdGroupTree);
        ui->cmdGroupTree->setChecked(m_displayTree);
    }
    ui->tvwGroups->setVisible(m_displayTree);
    ui->tvwGroups->setEnabled(m_enableTree);
    ui->cmdGroupTree->setEnabled(m_enableTree);
}

// The fit modes divide the pixels available by the paper's inches: with room for 850 by 880 and
// paper of 8.5 by 11, page width gives 100 and whole page the smaller of 100 and 80. The floor of
// 20 keeps a tiny viewport from giving a zero or negative resolution.
double ReportViewer::currentDpi() const
{
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (!m_document)
        return screenDpi;
    const QSizeF paper = m_document->page.sizePt() / 72.0;  // inches
    const QSize room = ui->scrPages->viewport()->size() - QSize(24, 24);
    if (m_zoom == kZoomPageWidth)
        return std::max(20.0, room.width() / paper.width());
    if (m_zoom == kZoomWholePage)
        return std::max(20.0, std::min(room.width() / paper.width(), room.height() / paper.height()));
    return screenDpi * m_zoom / 100.0;
}

void ReportViewer::renderPage()
{
    if (!m_document || m_document->pageCount() == 0) {
        m_image = QImage();
        ui->lblPage->clear();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Drawn with the screen's full pixels, then marked with the ratio: at 100 dpi and ratio 2,
    // paper 8.5 inches wide becomes 1700 pixels that take up 850 in the layout.
    m_image = pageImage(*m_document, m_page, currentDpi() * ratio);
    QPixmap pixmap = QPixmap::fromImage(m_image);
    pixmap.setDevicePixelRatio(ratio);
    ui->lblPage->setPixmap(pixmap);
    ui->lblPage->resize(pixmap.deviceIndependentSize().toSize());
}

}  // namespace report
