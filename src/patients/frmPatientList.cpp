/*
 * Searches the patient master by last name, lets the user sort the hits and pick one. The rows
 * live in m_rows; m_sorted, a proxy over it, orders them for the tree view, so a row of the view
 * must be mapped back before m_rows is read. Form_Load searches at once if a last name was handed
 * in. Both pick and cancel end by hiding the window, and cancel leaves m_hospNum empty, as does a
 * pick with nothing to take.
 */
#include "patients/frmPatientList.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTreeView>

#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "patients/modpatients.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmPatientList.h"

namespace {

// The headers and widths (twips) of the list; the rows' fields come in this order.
struct ListColumn {
    const char* header;
    int width;
};
// The order is relied on further down: pick reads columns 0 to 3 as hospital number, last, first
// and middle name, and kLastNameColumn points at the second entry.
constexpr ListColumn kColumns[] = {{"Hosp #", 1000},      {"Last Name", 1800},  {"First Name", 1800},
                                   {"Middle Name", 1800}, {"Birth Date", 1200}, {"Acct #", 1000}};
constexpr int kLastNameColumn = 1;

// The list's headers, with the arrow of the column last sorted.
class PatientListModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    int iconColumn = -1;
    bool ascending = true;

    // Answers for the known columns itself; roles other than text and icon come back empty instead
    // of going to the source model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(std::size(kColumns)))
            return QSortFilterProxyModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(kColumns[section].header);
        if (role == Qt::DecorationRole && section == iconColumn)
            return QApplication::style()->standardIcon(ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
        return {};
    }
};

}  // namespace

frmPatientList::frmPatientList(QWidget* parent)
    : PickListBase(parent)
    , m_ui(new Ui::frmPatientList)
{
    m_ui->setupUi(this);
    // Escape is the window's own: it empties all four answers (Cancel keeps the names).
    ui::PickListSetup setup;
    setup.flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setup.escapeCloses = false;
    setup.apostrophe = ui::Apostrophe::Refuse;
    setUpPickList(QStringLiteral("frmPatientList"), m_ui->txtSearch, m_ui->lvwLookUp, m_ui->cmdCancel, setup);
    m_list = m_ui->lvwLookUp;
    m_search = m_ui->txtSearch;
    m_rows = new RecordsetModel(m_list);
    m_sorted = new PatientListModel(m_list);
    m_sorted->setSourceModel(m_rows);
    m_list->setModel(m_sorted);
    m_list->header()->setSectionsClickable(true);

    onClick(m_ui->cmdFind, [this] {
        if (m_search->text().trimmed().isEmpty())
            m_search->setFocus(Qt::OtherFocusReason);
        else
            search();
    });
    onClick(m_ui->cmdSelect, [this] { pick(); });
    onClick(m_ui->cmdCancel, [this] { cancel(false); });
    on(m_list, &QTreeView::doubleClicked, [this] { pick(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ui::runGuarded([this, column] { headerClicked(column); }); });
    ui::PickKeys keys;
    keys.searchEnter = [this] {
        if (!m_search->text().trimmed().isEmpty())
            search();
    };
    keys.enterList = [this] {
        if (m_list->isVisible())
            m_list->setFocus(Qt::OtherFocusReason);
    };
    keys.pick = [this] { pick(); };
    setPickKeys(m_search, m_list, std::move(keys));
    // The window watches itself, so an Escape that reaches it goes through eventFilter.
    installEventFilter(this);
}

frmPatientList::~frmPatientList() = default;

void frmPatientList::Form_Load()
{
    ui::HourGlass hourglass;
    if (!m_lastName.isEmpty()) {
        m_search->setText(m_lastName);
        search();
    }
}

void frmPatientList::Form_FirstActivate()
{
    m_search->setFocus(Qt::OtherFocusReason);
}

void frmPatientList::search()
{
    ui::HourGlass hourglass;
    m_list->setEnabled(true);
    db::Recordset rows;
    try {
        db::Connection connection = ModORVA::LoginConnection();
        rows = patients::LoadMasterFile(connection, m_search->text());
    } catch (const db::Error& error) {
        // A failed read leaves the earlier rows and their sort arrow in place.
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    showSortIcons(-1, true);
    if (rows.RecordCount() == 0) {
        // The rows of the last search stay in view, but nothing can be picked from them.
        m_list->setEnabled(false);
        return;
    }
    m_rows->setRows(std::move(rows));
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        m_list->setColumnWidth(column, picklist::pixels(kColumns[column].width));
    m_sorted->sort(kLastNameColumn, Qt::AscendingOrder);
    // Records that the last name is now ascending, so the next click on its header reverses the
    // order.
    m_descending[kLastNameColumn + 1] = false;
    m_list->setCurrentIndex(m_sorted->index(0, 0));
    if (isVisible())
        m_list->setFocus(Qt::OtherFocusReason);
}

// The slot tells whether the column was last sorted descending, and a click does the opposite.
// Birth Date is column 4 and slot 5: its flag starts false, so the first click sorts descending
// and sets it, the second sorts ascending and clears it.
void frmPatientList::headerClicked(int column)
{
    if (column < 0 || column >= int(std::size(kColumns)))
        return;
    bool& descending = m_descending[column + 1];
    // Copied before the flip, because descending refers to the slot itself.
    const bool ascending = descending;
    m_sorted->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    descending = !descending;
    showSortIcons(column, ascending);
}

void frmPatientList::showSortIcons(int column, bool ascending)
{
    // The cast holds because the constructor puts a PatientListModel here; the class declaration
    // knows just the base type.
    auto* model = static_cast<PatientListModel*>(m_sorted);
    model->iconColumn = column;
    model->ascending = ascending;
    // The header view redraws its texts and icons on this signal; without it the old arrow could
    // stay on screen.
    emit model->headerDataChanged(Qt::Horizontal, 0, int(std::size(kColumns)) - 1);
}

// Hides the window even when the list is disabled or has no current row; the hospital number is
// then empty and the names stay as they were.
void frmPatientList::pick()
{
    if (m_list->isEnabled() && m_list->currentIndex().isValid()) {
        const int row = m_sorted->mapToSource(m_list->currentIndex()).row();
        m_hospNum = m_rows->text(row, 0);
        m_lastName = m_rows->text(row, 1);
        m_firstName = m_rows->text(row, 2);
        m_middleName = m_rows->text(row, 3);
    } else {
        m_hospNum.clear();
    }
    hide();
}

void frmPatientList::cancel(bool clearNames)
{
    m_hospNum.clear();
    if (clearNames) {
        m_lastName.clear();
        m_firstName.clear();
        m_middleName.clear();
    }
    hide();
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event)
{
    // watched is not tested, so Escape cancels from whichever object this filter is installed on.
    if (event->type() != QEvent::KeyPress)
        return PickListBase::eventFilter(watched, event);
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel(true);
        return true;
    }
    return PickListBase::eventFilter(watched, event);
}
