/*
 * Holds two windows that ask for a report's settings, and an upload list with the window for one
 * of its items. The report windows start with both dates at today, check the period on OK, build a
 * report request from their boxes, close and then run it. The upload list instead fills a tree
 * from the database when it loads, and a double click opens the item window by its catalog name.
 */
#include "collection/frmCollectionReports.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "collection/modbuildfiles.h"
#include "collection/modreports.h"
#include "common/codelookupfield.h"
#include "common/reportkit.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "ui_frmPromisoryNoteReport.h"
#include "ui_frmReportCollectorArea.h"
#include "ui_frmUpdateCCReportItem.h"
#include "ui_frmUploadCCReport.h"

using db::text;

namespace {

const QString kInvalidPeriod = QStringLiteral("Invalid Report Period...");

// Finds a barangay by the typed code, with blanks trimmed. The pair returned is the zone as the
// code and the barangay as the name, read from the search object straight after the match because
// it holds the latest result. No match gives an empty result, and a missing billing object raises
// an error.
std::optional<LookupFound> barangayByCode(const QString& typed)
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(text("prjTamsel.clsBilling"));
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchBarangay(typed.trimmed()))
        return std::nullopt;
    return LookupFound{search.Zone(), search.Barangay()};
}

}  // namespace

frmPromisoryNoteReport::frmPromisoryNoteReport(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmPromisoryNoteReport)
{
    setUpForm(this, *m_ui, text("frmPromisoryNoteReport"));
    setWindowTitle(text(" "));
    m_ui->label2_1->hide();
    // Switches both date boxes together. The click handlers below capture it by value, as this
    // local is gone by the time they run.
    auto byPeriod = [this](bool on) {
        m_ui->dtpPeriod_0->setEnabled(on);
        m_ui->dtpPeriod_1->setEnabled(on);
    };
    onClick(m_ui->optReportOption_0, [byPeriod] { byPeriod(false); });
    onClick(m_ui->optReportOption_1, [byPeriod] { byPeriod(true); });
    onClick(m_ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmPromisoryNoteReport::~frmPromisoryNoteReport() = default;

void frmPromisoryNoteReport::Form_Load()
{
    // Both ends start at today, so an untouched period covers a single day.
    m_ui->dtpPeriod_0->setDate(QDate::currentDate());
    m_ui->dtpPeriod_1->setDate(QDate::currentDate());
}

void frmPromisoryNoteReport::cmdOK_Click()
{
    const QDate first = m_ui->dtpPeriod_0->date();
    const QDate last = m_ui->dtpPeriod_1->date();
    // A refused period leaves the window open, so the dates can be corrected.
    if (!collection::validPeriod(first, last)) {
        ui::MsgBox(kInvalidPeriod, ui::OKOnly);
        return;
    }
    // The request is built before the window closes and takes its values from the boxes here.
    // After close() only this local is used, so the report does not depend on the window still
    // being there.
    const report::Request request = collection::promissoryListRequest(
        first, last, m_ui->optSorting_0->isChecked(), m_ui->optReportOption_0->isChecked(), ModORVA::gAddress1);
    close();
    reportkit::run(request);
}

frmReportCollectorArea::frmReportCollectorArea(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmReportCollectorArea)
{
    setUpForm(this, *m_ui, text("frmReportCollectorArea"));
    setWindowTitle(text(" "));
    m_ui->lblSTitle->hide();
    m_barangay = new CodeLookupField(this, m_ui->txtBarangay_0, m_ui->txtBarangay_1, m_ui->cmdFind, barangayByCode,
                                     {.forcedListsAll = false, .clearOnNotFound = false});
    // Cancel and the find button skip validation, so a limit that is not a number blocks neither
    // closing the window nor searching for a barangay.
    ui::setCausesValidation(m_ui->cmdCancel, false);
    ui::setCausesValidation(m_ui->cmdFind, false);
    // Returning false rejects the entry after the message. Blanks around the number are ignored
    // for the check, but the text in the box is not changed.
    onValidate(m_ui->txtBalanceLimit, [this] {
        if (db::IsNumeric(m_ui->txtBalanceLimit->text().trimmed()))
            return true;
        ui::MsgBox(text("Please enter a numeric value!"), ui::Critical, text("Warning"));
        return false;
    });
    // Each visit of the balance limit starts from 0, selected, so that typing replaces it.
    onGotFocus(m_ui->txtBalanceLimit, [box = m_ui->txtBalanceLimit] {
        box->setText(text("0"));
        // The selection waits for the next turn of the event loop, because the mouse click that
        // gave the focus would otherwise place the cursor and undo it. Naming the box as context
        // drops the call if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    });
    onClick(m_ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmReportCollectorArea::~frmReportCollectorArea() = default;

void frmReportCollectorArea::Form_Load()
{
    m_ui->dtpPeriod_0->setDate(QDate::currentDate());
    m_ui->dtpPeriod_1->setDate(QDate::currentDate());
}

void frmReportCollectorArea::Form_FirstActivate()
{
    m_ui->txtBarangay_0->setFocus();
}

void frmReportCollectorArea::cmdOK_Click()
{
    const QDate first = m_ui->dtpPeriod_0->date();
    const QDate last = m_ui->dtpPeriod_1->date();
    // Today's date is passed to this check as well, which the promissory note window does not do.
    if (!collection::validPeriod(first, last, QDate::currentDate())) {
        ui::MsgBox(kInvalidPeriod, ui::OKOnly);
        return;
    }
    // The zone and the balance limit go into the request as the text in their boxes, with no
    // conversion here. As above, the request is complete before the window closes.
    const report::Request request = collection::collectorAreaRequest(first, last, m_ui->txtBarangay_0->text(),
                                                                     m_ui->txtBalanceLimit->text(), ModORVA::gAddress1);
    close();
    reportkit::run(request);
}

frmUploadCCReport::frmUploadCCReport(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUploadCCReport)
{
    ui::FormSetup setup;
    // CustomizeWindowHint turns off the default title bar buttons, so just the title and the close
    // button named here remain.
    setup.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setUpForm(this, *m_ui, text("frmUploadCCReport"), setup);
    setWindowTitle(text("Upload Credit And Collection Report"));
    m_ui->picLoading->hide();
    m_ui->lvwMain->setHeaderLabels({text("Account Name"), text("AccountNum"), text("Class"), text("Beg. Bal."),
                                    text("A/R"), text("Collection"), text("End. Bal.")});
    // The item window opens modal with this list as its parent, so the list cannot be used until
    // it is closed.
    on(m_ui->lvwMain, &QTreeWidget::itemDoubleClicked, [this] {
        orva::openWindow({text("frmUpdateCCReportItem"), {}, {}, orva::ShowMode::Modal, this});
    });
}

frmUploadCCReport::~frmUploadCCReport() = default;

void frmUploadCCReport::Form_Load()
{
    // The tree is emptied first, so that loading again does not show each line twice.
    m_ui->lvwMain->clear();
    db::Connection connection = ModORVA::LoginConnection();
    for (const collection::UploadLine& line : collection::LoadUploadLines(connection)) {
        // Passing the tree to the constructor appends the item and makes the tree its owner, so
        // nothing here deletes it. The values must keep the order of the header labels set in the
        // constructor.
        auto* item = new QTreeWidgetItem(m_ui->lvwMain, {line.accountName, line.accountNum, line.accountClass,
                                                         line.beginning, line.ar, line.collection, line.ending});
        // Columns 3 to 6 hold the amounts, from the beginning balance to the ending one, and are
        // aligned right; the account's name, number and class in 0 to 2 keep the default.
        for (int c = 3; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

frmUpdateCCReportItem::frmUpdateCCReportItem(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUpdateCCReportItem)
{
    ui::FormSetup setup;
    // The same frame as the upload list it opens from: a title and a close button, with no
    // minimize or maximize.
    setup.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setUpForm(this, *m_ui, text("frmUpdateCCReportItem"), setup);
    setWindowTitle(text("Update Report Item"));
}

frmUpdateCCReportItem::~frmUpdateCCReportItem() = default;
