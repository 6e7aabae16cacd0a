/*
 * Runs one editing window over whichever build-file list it is given: the list supplies the titles
 * and labels and is handed to every query and save. Rows load into the grid, a double click copies
 * one into the boxes, and the save writes the boxes back and reloads the grid. The code box
 * carries the state between these steps: enabled for a new row, disabled while a stored row is
 * being changed.
 */
#include "collection/frmBuildList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmBuildList.h"

using db::text;

// The list is held by reference, not copied, so it must outlive the window.
frmBuildList::frmBuildList(const collection::BuildList& list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_ui(new Ui::frmBuildList)
{
    setUpForm(this, *m_ui, text(list.window));
    setWindowTitle(text(" "));
    m_ui->lblTitle->setText(text(list.title));
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_ui->lblTitle->setFont(titleFont);
    m_ui->fraList->setTitle(text(" %1 ").arg(text(list.frame)));
    m_ui->Label3->setText(text(list.thirdLabel));
    m_model = new RecordsetModel(this, true);
    m_ui->grdSection->setModel(m_model);
    m_ui->grdSection->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->grdSection->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->grdSection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdSection->verticalHeader()->hide();
    m_ui->grdSection->setColumnWidth(0, 12);
    // Leaving the code box for one of these skips the duplicate check, so a clerk who typed a used
    // code can still start over, close the window or pick the stored row.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->cmdAdd, m_ui->cmdCancel, m_ui->grdSection})
        ui::setCausesValidation(w, false);
    // Returning false refuses the code. The box is emptied first, so the clerk starts from a blank
    // one.
    onValidate(m_ui->txtCode, [this] {
        db::Connection connection = ModORVA::LoginConnection();
        if (!collection::CodeExists(connection, m_list, m_ui->txtCode->text()))
            return true;
        ui::MsgBox(text("Code already exists!\nPlease use another code"), ui::Information);
        m_ui->txtCode->clear();
        return false;
    });
    on(m_ui->grdSection, &QTableView::doubleClicked, [this](const QModelIndex& index) { pickRow(index.row()); });
    onClick(m_ui->cmdAdd, [this] { ClearText(); });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmBuildList::~frmBuildList() = default;

void frmBuildList::Form_Load()
{
    LoadSectionHeads();
}

void frmBuildList::Form_FirstActivate()
{
    m_ui->txtCode->setFocus();
}

void frmBuildList::LoadSectionHeads()
{
    db::Connection connection = ModORVA::LoginConnection();
    m_model->setRows(collection::LoadList(connection, m_list));
}

// Enabling the code box comes before focusing it, since Qt gives no focus to a disabled widget;
// after a picked row it would otherwise stay locked.
void frmBuildList::ClearText()
{
    m_ui->txtCode->clear();
    m_ui->txtName->clear();
    m_ui->txtTitle->clear();
    m_ui->txtCode->setEnabled(true);
    m_ui->txtCode->setFocus();
}

void frmBuildList::pickRow(int row)
{
    // An invalid model index reports row -1, which is turned away here along with rows past the
    // end.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Column 0 is only a narrow margin, so the data starts at 1: code, name, title, then the
    // status as a letter.
    m_ui->txtCode->setText(m_model->text(row, 1));
    m_ui->txtName->setText(m_model->text(row, 2));
    m_ui->txtTitle->setText(m_model->text(row, 3));
    // The code identifies the stored row, so it is locked while the other boxes change. A new code
    // needs ClearText first.
    m_ui->txtCode->setEnabled(false);
    // Only an exact "Y" ticks the box; an empty or other value clears it.
    m_ui->chkStatus->setChecked(m_model->text(row, 4) == text("Y"));
}

void frmBuildList::cmdSave_Click()
{
    // A row without a code could never be picked or found again.
    if (ModORVA::TrimLen(m_ui->txtCode->text()) == 0) {
        ui::MsgBox(text("Please enter the code."), ui::Information);
        m_ui->txtCode->setEnabled(true);
        m_ui->txtCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection,
              [&] {
                  collection::SaveListRow(connection, m_list, m_ui->txtCode->text(), m_ui->txtName->text(),
                                          m_ui->txtTitle->text(), m_ui->chkStatus->isChecked());
              },
              {.hourglass = true}))
        return;
    // The grid is read again after the row is stored, so that it shows the new or changed row.
    runStep([this] { LoadSectionHeads(); }, {});
    ui::MsgBox(text("Data successfully saved!"), ui::Information);
    ClearText();
}
