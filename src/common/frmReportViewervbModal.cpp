#include "common/frmReportViewervbModal.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

#include "common/frmReportViewer.h"
#include "common/reportrunner.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/error.h"
#include "platform/ui/dialogs.h"
#include "ui_frmReportViewervbModal.h"

namespace {

// The picture of a command of the "More" panel: the desktop theme's, else a labelled badge.
QIcon pictureOf(const char* themeName, const QString& badge, const QColor& colour)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!themed.isNull())
        return themed;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 4.5, 29, 23), 4, 4);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(1, 4, 30, 24), Qt::AlignCenter, badge);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

frmReportViewervbModal::frmReportViewervbModal(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::frmReportViewervbModal>())
{
    setUpForm(this, *ui, QStringLiteral("frmReportViewervbModal"), ui::FormSetup::plain(std::nullopt));
    setAttribute(Qt::WA_DeleteOnClose);
    ui->pctMore->hide();
    ui->imgPrint->setIcon(pictureOf("document-print", QStringLiteral("PRN"), QColor(70, 90, 140)));
    ui->imgExcel->setIcon(pictureOf("x-office-spreadsheet", QStringLiteral("XLS"), QColor(30, 120, 60)));
    ui->imgRTF->setIcon(pictureOf("x-office-document", QStringLiteral("RTF"), QColor(40, 80, 170)));

    onClick(ui->cmdPrint, [this] { cmdPrint_Click(); });
    onClick(ui->cmdMore, [this] { cmdMore_Click(); });
    onClick(ui->imgPrint, [this] { imgPrint_Click(); });
    onClick(ui->imgExcel, [this] { imgExcel_Click(); });
    onClick(ui->imgRTF, [this] { imgRTF_Click(); });
}

frmReportViewervbModal::~frmReportViewervbModal() = default;

QString frmReportViewervbModal::spreadsheetFilter()
{
    // The engine writes workbooks, so the file the user names is offered as one.
    return QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx");
}

QString frmReportViewervbModal::richTextFilter()
{
    return QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
}

void frmReportViewervbModal::Form_Load()
{
    loadReportViewer(*ui->CRViewer1, m_showGroupTree, m_directPrint);
}

report::ReportViewer* frmReportViewervbModal::viewer() const
{
    return ui->CRViewer1;
}

void frmReportViewervbModal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmReportViewervbModal::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmReportViewervbModal::Form_Resize()
{
    // The page starts below the buttons, and below the "More" panel while it is open, so that
    // neither covers any of it.
    int top = std::max(ui->cmdPrint->geometry().bottom(), ui->cmdMore->geometry().bottom()) + 1 + 3;
    if (!ui->pctMore->isHidden())
        top = ui->pctMore->geometry().bottom() + 1 + 3;
    ui->CRViewer1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frmReportViewervbModal::Form_Unload()
{
    ModORVA::gReport.reset();
}

void frmReportViewervbModal::cmdPrint_Click()
{
    // The report stays on screen when nothing printed (cancelled, no printer, a failure).
    if (ui->CRViewer1->PrintReport())
        close();
}

void frmReportViewervbModal::cmdMore_Click()
{
    ui->pctMore->setVisible(ui->pctMore->isHidden());
    Form_Resize();
}

void frmReportViewervbModal::imgPrint_Click()
{
    // As its label says: the report prints and the window stays open.
    ui->CRViewer1->PrintReport();
}

void frmReportViewervbModal::imgExcel_Click()
{
    exportReport(spreadsheetFilter(), report::kFormatSpreadsheet);
}

void frmReportViewervbModal::imgRTF_Click()
{
    exportReport(richTextFilter(), report::kFormatRichText);
}

void frmReportViewervbModal::exportReport(const QString& filter, int format)
{
    // The file is named after the layout: with no name the dialog would offer the folder's own.
    const std::shared_ptr<report::Report> report = ui->CRViewer1->ReportSource();
    const QString file =
        ui::GetSaveFileName(QStringLiteral("Export Report"), {}, filter, report ? report->layoutName() : QString());
    if (file.isEmpty())
        return;
    try {
        if (!report)
            throw report::Error(QStringLiteral("The viewer has no report to export"));
        report->ExportOptions().setDestinationType(report::kDestinationDiskFile);
        report->ExportOptions().setFormatType(format);
        report->ExportOptions().setDiskFileName(file);
        report->Export(false);
    } catch (const db::Error& e) {
        // Told rather than swallowed: the user would otherwise look for a file that is not there.
        ui::MsgBox(e.Description(), ui::Critical, QStringLiteral("Error!"));
    }
}
