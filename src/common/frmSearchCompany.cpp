/*
 * Fills a two-column list from the caller's query and hands back the code of the chosen row. The
 * constructor wires the keys and buttons and loads the first list, so the caption, query and
 * criteria must be set before it runs. Typing in the search box stores the text as the new
 * criteria and reloads the list. Selecting passes the second column to picked() and closes;
 * cancelling marks the result as not valid.
 */
#include "common/frmSearchCompany.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>

#include "common/picklistdialog.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "ui_frmSearchCompany.h"

frmSearchCompany::frmSearchCompany(QWidget* parent)
    : PickListBase(parent)
    , ui(std::make_unique<Ui::frmSearchCompany>())
{
    ui->setupUi(this);
    setUpPickList(QStringLiteral("frmSearchCompany"), ui->txtSearchStr, ui->lvwDispWindow, ui->cmdCancel);

    startPick();
    const auto& p = values();

    QTreeWidget* list = ui->lvwDispWindow;
    list->setColumnWidth(0, picklist::pixels(4150));
    list->setColumnWidth(1, picklist::pixels(1500));
    ui::PickKeys keys;
    keys.searchEnter = [this] { cmdSelect_Click(); };
    keys.pick = [this] { cmdSelect_Click(); };
    setPickKeys(ui->txtSearchStr, list, std::move(keys));

    on(ui->txtSearchStr, &QLineEdit::textChanged, [this] { txtSearchStr_Change(); });
    onClick(ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(ui->cmdCancel, [this] { cmdCancel_Click(); });
    on(list, &QTreeWidget::itemDoubleClicked, [this] { cmdSelect_Click(); });

    ui->lblHospital->clear();
    setWindowTitle(p.caption);
    ui->lblSTitle->setText(p.caption);
    ui->lblTitle->setText(p.caption);
    LoadList();
}

frmSearchCompany::~frmSearchCompany() = default;

// An error from the query leaves before the list is cleared, so the rows shown until then stay.
void frmSearchCompany::LoadList()
{
    const auto& p = values();
    const db::Recordset rows = picklist::open(picklist::bindSearchText(p.query, p.params, p.criteria));
    QTreeWidget* list = ui->lvwDispWindow;
    list->clear();
    for (int r = 0; r < rows.RecordCount(); ++r) {
        // The record set is const, so the position is moved on a clone.
        db::Recordset row = rows.Clone();
        row.setAbsolutePosition(r);
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, row[QStringLiteral("Company")].toString());
        item->setText(1, row[QStringLiteral("code")].toString());
    }
    // The first row is the selected one, as Enter in the search box picks the selected row.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    // A list without rows has nothing to pick.
    ui->cmdSelect->setEnabled(list->topLevelItemCount() > 0);
}

void frmSearchCompany::Form_Activate()
{
    ui->txtSearchStr->setFocus(Qt::OtherFocusReason);
    ui->txtSearchStr->selectAll();
}

void frmSearchCompany::txtSearchStr_Change()
{
    // textChanged also fires when code sets the text. Only a change that follows a key press in
    // the box, as noted by eventFilter(), reloads the list.
    if (!m_typed)
        return;
    values().criteria = ui->txtSearchStr->text();
    try {
        LoadList();
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
    m_typed = false;
}

void frmSearchCompany::cmdSelect_Click()
{
    // A current row that is not selected counts as no pick, and the window stays open.
    const QTreeWidgetItem* item = ui->lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    picked(item->text(1));
    close();
}

void frmSearchCompany::cmdCancel_Click()
{
    values().valid = false;
    close();
}

bool frmSearchCompany::eventFilter(QObject* watched, QEvent* event)
{
    // The box handles its focus event first, so that its own handling cannot undo the selection
    // made next. Returning true keeps the event from reaching it a second time.
    if (event->type() == QEvent::FocusIn && watched == ui->txtSearchStr) {
        ui->txtSearchStr->event(event);
        ui->txtSearchStr->selectAll();
        return true;
    }
    if (PickListBase::eventFilter(watched, event))
        return true;
    // Reached only by keys the base class let through. The filter runs before the box handles the
    // key, so the flag is already up when textChanged fires.
    if (event->type() == QEvent::KeyPress && watched == ui->txtSearchStr)
        m_typed = true;
    return false;
}
