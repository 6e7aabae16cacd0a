/*
 * Shows a recordset as a searchable pick list whose look and outcome are chosen by a mode number.
 * The mode selects a ListKind from one static table; that entry sets the captions, columns,
 * widths, panning range and what a pick does. Keys reach the window through eventFilter, which
 * hands them to searchKey or gridKey, and both end in select or pick. Rows are counted from 1
 * throughout the window, with 0 for no row, and are turned into model rows only where the model is
 * touched. A pick writes to the caller's box or to two globals, or just closes the window.
 */
#include "sitereports/frmUtilities.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "common/namesearchkey.h"
#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "platform/db/currency.h"
#include "platform/db/numbers.h"
#include "startup/modorva.h"
#include "ui_frmUtilities.h"

namespace sitereports {

// Both are written only by a pick from an IntoColumns list, as trimmed upper-case text of columns
// 1 and 2. Leaving such a list by Exit or Esc keeps their earlier values.
QString gUtilityColumn1;
QString gUtilityColumn2;

// Rows are counted with the header as row 0, so rowCount is the data rows plus one and the last
// data row is rowCount - 1. The result may be a row that does not exist when the list is empty;
// select ignores it.
int movedRow(ListMove move, int row, int rowCount)
{
    const int last = rowCount - 1;
    switch (move) {
    case ListMove::Down:
        return row < last ? row + 1 : row;
    case ListMove::Up:
        // Rows 0, 1 and 2 all lead to row 1, provided there is a data row; otherwise the row stays
        // as it is.
        return row > 2 ? row - 1 : (rowCount >= 2 ? 1 : row);
    case ListMove::PageUp:
        // A page is 22 rows, but a move that would land on row 2 or above goes to row 1: from 25
        // to 3, from 24 to 1.
        return row - 23 > 1 ? row - 22 : 1;
    case ListMove::PageDown:
        // The same rule at the bottom: with 40 as the last row, 17 goes to 39, while 18 goes to
        // 40.
        return row + 23 <= last ? row + 22 : last;
    }
    return row;
}

namespace {

ListColumn L(const char* header, int width)
{
    return {QString::fromLatin1(header), width, Align::Left};
}
ListColumn R(const char* header, int width)
{
    return {QString::fromLatin1(header), width, Align::Right};
}
ListColumn C(const char* header, int width)
{
    return {QString::fromLatin1(header), width, Align::Centre};
}
// Default leaves the alignment to the base model, where the three helpers above set one in
// Rows::data.
ListColumn D(const char* header, int width)
{
    return {QString::fromLatin1(header), width, Align::Default};
}

QString text(const char* caption)
{
    return QString::fromLatin1(caption);
}

// Builds the table that listKind searches by mode. An entry without columns keeps the grid's own
// headers and designed width; an entry with an empty caption keeps the window title. Column lists
// shared by several entries are declared once at the top, so a change to one of them alters each
// list that uses it.
QList<ListKind> makeKinds()
{
    using P = ListPick;
    const QList<ListColumn> patients{L("Patient Name", 4000), R("Billed", 1400), R("Disc. Date", 1400),
                                     R("Acct. #", 1000), R("Adm. No.", 1000)};
    const QList<ListColumn> transactions{L("Date", 1400),   L("Dept.", 800),    L("Ref. No.", 1600),
                                         R("Amount", 1400), L("Code", 600),     L("Description", 4000),
                                         R("Qty.", 1000),   L("Encoder", 1000), R("Room", 1000)};
    QList<ListColumn> accountStatus{L("Patient Name", 4000), R("Adm. No.", 1000),  R("HNO", 1000),
                                    R("Adm. Date", 1400),    R("Adm. Time", 1400), R("Room", 1200),
                                    L("Doctor", 2000),       R("Payment", 1200),   R("Balance", 1200),
                                    R("Acct. No.", 1200),    R("Room Rate", 1200)};
    QList<ListColumn> byBalance = accountStatus;
    // Index 6 is the seventh visible column. The list is a copy, so accountStatus keeps its doctor
    // column at 2000.
    byBalance[6] = L("Doctor", 3000);
    const QList<ListColumn> companies{L("Company Name", 4000), R("Acct. No.", 1200)};
    const QList<ListColumn> classes{L("Name", 4000), L("Code", 1000)};
    const QList<ListColumn> coded{L("Company", 4000), R("Code", 1400)};
    const QList<ListColumn> admissions{L("Name", 4000),        R("Hosp. No.", 1200),  L("Adm. Date", 1200),
                                       L(" Disc. Date", 1200), L(" Adm. Type", 1400), R(" Adm. No", 1200)};
    const QString companiesCaption = text("List of Companies");

    QList<ListKind> kinds;
    const auto add = [&kinds](ListKind kind) { kinds << std::move(kind); };
    // The callers' own kinds.
    add({{14000}, companiesCaption, {}, companies, 3, 0, 0, P::IntoBox, 2});
    add({{14200}, text("List of Business Classes"), {}, classes, 3, 0, 0, P::IntoBox, 1});
    add({{20005}, companiesCaption, {}, {L("Name", 4000), L("Code", 1000)}, 3, 0, 0, P::IntoBox, 1});
    // The further kinds no window of the system chooses yet.
    add({{1},
         text("List of Inpatients' Room Confinement"),
         {},
         {R("Room", 1000), L("Patient Name", 4000), R("Acct No.", 1000), R("Adm. No.", 1100), R("Hosp. No.", 1100),
          D("Adm. Date", 2400)},
         7});
    add({{2},
         text("List of Discharge Notices"),
         text("Discharge Notice"),
         {L("Name of Patient", 4000), R("Adm. No.", 1100), L("Sent By", 2000), R("Room", 1000),
          L("Date                     Time", 2400), L("Proc. By", 1000)},
         7});
    ListKind rates{{3},
                   text("Room Rates"),
                   text("Room Rate"),
                   {R("Room No.", 1000), R("Rate                    ", 1400), C("Class", 600), L("Station", 2500)},
                   5};
    // Makes Rows show column 2, the rate, as a currency amount.
    rates.rateColumn = true;
    add(rates);
    ListKind slips{{4},
                   text("Charge Slips with Reference #"),
                   text("Charge Slip with Reference #"),
                   {R("Ref. No.", 1300), R("Amount", 1400), R("Check #", 1000), R("Hosp. #", 1000), R("Adm. #", 1200),
                    L("By", 700), L("RBy", 700), R("Date / Time", 2500), L("Dept.", 1000), L("Item", 1000),
                    L("Description", 5000)},
                   9,
                   0,
                   8};
    // The caption ends in "#" because applyLayout appends column 1 of the first row to it.
    slips.firstRowInCaption = true;
    add(slips);
    add({{5}, text("Patient Query Results"), {}, patients, 6});
    add({{7}, text("List of Inpatients"), {}, patients, 6});
    add({{10}, {}, {}, transactions, 0, 6, 5, P::Closes});
    add({{23000}, {}, {}, transactions, 0, 6, 5});
    add({{11},
         text("History of Room Accomodation"),
         {},
         {R("Date", 1500), R("Time", 1000), R("Old", 1000), R("New", 1000), R("Old Room Rate", 1400)},
         6,
         0,
         0,
         P::Closes});
    add({{15}, {}, {}, accountStatus, 5, 0, 7, P::Closes});
    add({{16},
         text("Patient's Statement of Account Sorted By Date"),
         {},
         {L("Date", 1200), L("Dept.", 1000), L("Ref. No.", 1000), R("Amount", 1500), L("Code", 1000),
          L("Description", 3400), R("Qty.", 1000), L("Encoder", 1000), R("Room", 1000)},
         7,
         0,
         5,
         P::Closes});
    add({{17}, {}, {}, {}, 0, 0, 7});
    // Modes that share an entry behave alike in every respect, the pick included. A mode that
    // needs its own behaviour must be taken out of the shared list, since the search stops at the
    // first entry containing it.
    add({{19, 26}, text("List of Patients"), {}, patients, 6});
    add({{28, 328, 428}, {}, {}, {}, 0, 0, 0, P::Closes});
    ListKind bold{{29, 30000, 32001, 32003, 32006}, companiesCaption, {}, companies, 3};
    bold.boldHeaders = true;
    add(bold);
    add({{69},
         text("List of Pending Requests"),
         {},
         {L("Date", 1800), R("Ref. No.", 1200), R("Dept.", 1200), R("Item", 1200), R("Description", 4000),
          L("RBy", 1000)},
         7,
         0,
         0,
         P::Closes});
    add({{80}, text("Patients Account Status Sorted by Account Balance"), {}, byBalance, 0, 5, 7, P::Closes});
    add({{100},
         text("List of Inpatients"),
         {},
         {L("Patient Name", 4000), R("Billed", 1200), R("Disc. Date", 1200), R("Acct. #", 1000), R("Adm. No.", 1000),
          D("Adm. Date", 1200)},
         7});
    add({{101},
         text("List of Inpatients"),
         {},
         {L("Patient Name", 4000), R("Billed", 1200), R("Disc. Date", 1200), R("Acct. #", 1000), R("Adm. No.", 1000)},
         6});
    add({{610}, {}, {}, transactions, 0, 6, 5, P::Closes});
    // With no columns given, the grid shows the recordset as it comes, but the pick still reads
    // columns 1 and 2.
    add({{900}, {}, {}, {}, 0, 0, 0, P::IntoColumns});
    add({{1000}, text("List of Zipcodes"), {}, {L("Province", 2000), L("Town", 2000), R("Zipcode", 1200)}, 4});
    add({{1001, 7000, 7001, 7002, 14100, 20000, 20001}, companiesCaption, {}, companies, 3});
    add({{1100, 1101, 12000, 13000, 30400, 30500, 32004}, companiesCaption, {}, coded, 3});
    add({{1102, 31001}, text("List of Zipcodes"), {}, {L("Town", 3000), L("Province", 3000), R("Code", 2000)}, 4});
    add({{1103, 31003}, text("List of Nationalities"), {}, {L("Nationality", 4000), R("Code", 1400)}, 3});
    add({{1104, 31004}, text("List of Religions"), {}, {L("Religion", 4000), R("Code", 1400)}, 3});
    add({{1105, 31002}, text("List of Civil Statuses"), {}, {L("Civil Status", 4000), R("Code", 1400)}, 3});
    add({{3000},
         text("List of Inpatients"),
         {},
         {D("A", 4000), D("B", 1200), D("C", 1200), D("D", 1200), D("E", 1200), D("F", 1200)},
         7,
         0,
         0,
         P::Closes});
    add({{4000, 20002, 20003, 20004}, text("List of Business Classes"), {}, classes, 3});
    add({{4001}, text("List of Zip Codes"), {}, {L("Town", 2000), L("Province", 2000), R("Zipcode", 1200)}, 4});
    add({{6000, 7501}, text("List of Admissions"), {}, admissions, 7});
    add({{8000, 18000}, text("List of Doctors"), {}, {L("Doctor", 4000), R("Code", 1200)}, 3});
    add({{10000, 32005}, text("List of Admissions"), {}, admissions + QList<ListColumn>{L("Acct. No.", 1400)}, 8});
    add({{10500},
         text("List of Admission Receivables"),
         {},
         {L("Name", 4200), R("Hosp.No.", 1200), R("Adm. No.", 1200), R("Company", 1200), D("Amount", 1400)},
         6});
    add({{13500},
         text("List of Invoiced Patients"),
         {},
         {L("Name", 4000), R("Adm.No", 1200), R("Amount", 1000), R("O.R. #", 1400)},
         5});
    add({{15000},
         text("List of Endorsement Numbers Issued"),
         {},
         {R("Inv. Date", 1200), R("Inv. No.", 1600), R("Count", 1000), R("User", 1400)},
         5});
    add({{21000},
         text("List of Patient's Confinement and Respective Balances"),
         {},
         {R("Adm. Date", 1200), R("Disc. Date", 1200), R("Adm. No.", 1200), R("Account", 1400), R("Balance", 1600)},
         6});
    add({{22050}, text("List of Revenue Centers"), {}, {L("Revenue Center", 4000), R("Code", 1200)}, 3});
    add({{22100}, text("List of Items"), {}, {L("Item Name", 4000), R("Code", 1200)}, 3});
    add({{23100},
         {},
         {},
         {L("Date", 1200), L("Name", 3000), R("Adm.No.", 1200), L("Dept.", 800), L("Description", 4000),
          R("Amount", 1200), L("Code", 600), R("Qty.", 1000), L("Encoder", 1000), R("Room", 1000)},
         0,
         6,
         5});
    add({{27000},
         {},
         {},
         {R("Acct. Code", 1200), L("Account", 3400), R("Trans. Date", 1200), L("Ref. No.", 1200),
          L("Description", 3000), R("Amount", 1200)},
         7});
    add({{31000},
         text("Receivable Details"),
         {},
         {L("Account", 2400), L("Trans. Date", 1200), L("Ref. No.", 1200), L("Description.", 3500), R("Amount", 1200)},
         6});
    add({{32000},
         text("List of Patients"),
         {},
         {L("Last Name", 2000), L("First Name", 2000), L("Middle Name", 2000), R("Hosp. No.", 1400)},
         5});
    return kinds;
}

// The designed width of the grid, which a list without a layout keeps.
constexpr int kDesignedGridWidth = 9375;

}  // namespace

const QList<ListKind>& listKinds()
{
    // Built at the first call and kept until the program ends, so references to its entries stay
    // valid for the windows and models that hold them.
    static const QList<ListKind> kinds = makeKinds();
    return kinds;
}

const ListKind& listKind(int mode)
{
    for (const ListKind& kind : listKinds())
        if (kind.modes.contains(mode))
            return kind;
    // A mode found in no entry gets this empty kind instead of an error. It is static because it
    // is returned by reference.
    static const ListKind untouched;
    return untouched;
}

// Works in the same units as the column widths; the caller converts to pixels.
int gridWidth(const ListKind& kind)
{
    if (kind.columns.isEmpty())
        return kDesignedGridWidth;
    // Column 0 is hidden (width 0); column c (from 1) is columns[c - 1].
    const auto widthOf = [&kind](int columns) {
        int sum = 0;
        // The second test caps the sum at the columns there are, so a count larger than the list
        // adds nothing.
        for (int c = 1; c < columns && c <= kind.columns.size(); ++c)
            sum += kind.columns[c - 1].width;
        return sum;
    };
    // The two counts differ by one: fit includes the hidden column 0, own does not, hence the + 1.
    // Widths of 4000 and 1200 with fit 3 give 5200 + 310 = 5510; with own 2 they give 5200 + 360 =
    // 5560.
    return kind.own > 0 ? widthOf(kind.own + 1) + 360 : widthOf(kind.fit) + 310;
}

int windowWidth(const ListKind& kind, int columnCount)
{
    // The hidden column is counted here too, so the wider margin starts at five visible columns.
    // The recordset's own column count matters only for a kind without a layout.
    const int columns = kind.columns.isEmpty() ? columnCount : int(kind.columns.size()) + 1;
    return gridWidth(kind) + (columns > 5 ? 190 : 100);
}

}  // namespace sitereports

using sitereports::Align;
using sitereports::ListKind;
using sitereports::ListPick;

// The list's rows as the kind shows them: its alignments, its rate column and its bold headers.
class frmUtilities::Rows : public RecordsetModel {
public:
    Rows(const ListKind& kind, QObject* parent)
        : RecordsetModel(parent)
        , m_kind(kind)
    { }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int column = index.column();
        // Only the displayed text changes. Text that is not a number, or a number too large for
        // Currency, is shown trimmed as it is; testing rate first keeps an empty optional from
        // being read.
        if (role == Qt::DisplayRole && m_kind.rateColumn && column == 2) {
            const QString shown = RecordsetModel::data(index, role).toString().trimmed();
            if (const std::optional<double> rate = db::readNumber(shown); rate && db::Currency::fits(*rate))
                return db::Currency::fromDouble(*rate).toDisplay();
            return shown;
        }
        // Model column 1 is the kind's column 0. The bounds keep the hidden column and any fields
        // past the layout out of the lookup, so they get the base model's alignment.
        if (role == Qt::TextAlignmentRole && column >= 1 && column <= m_kind.columns.size()) {
            switch (m_kind.columns[column - 1].align) {
            case Align::Left:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            case Align::Right:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case Align::Centre:
                return int(Qt::AlignCenter);
            case Align::Default:
                break;
            }
        }
        return RecordsetModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Sections 1 and 2 are the first two visible columns. Only font and alignment are
        // replaced; the header text still comes from the base model.
        if (m_kind.boldHeaders && orientation == Qt::Horizontal && (section == 1 || section == 2)) {
            if (role == Qt::FontRole) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
        }
        return RecordsetModel::headerData(section, orientation, role);
    }

private:
    // Held by reference, so the kind must outlive this model.
    const ListKind& m_kind;
};

frmUtilities::frmUtilities(int mode, db::Recordset rows, QLineEdit* target, QWidget* parent)
    : QWidget(parent)
    , m_kind(sitereports::listKind(mode))
    , m_target(target)
    , m_ui(std::make_unique<Ui::frmUtilities>())
{
    ui::FormSetup setup;
    // Enter has to arrive here as a key of its own, because searchKey and gridKey use it to pick
    // the current row.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmUtilities"), setup);
    txtSearch = m_ui->txtSearch;
    grid1 = m_ui->grid1;
    cmdOk = m_ui->cmdOk;
    cmdExit = m_ui->cmdExit;
    lblRecNum = m_ui->lblRecNum;
    m_rows = new Rows(m_kind, grid1);
    // The rows go in before applyLayout, which reads their number and, for some kinds, the text of
    // the first one.
    m_rows->setRows(std::move(rows));
    grid1->setModel(m_rows);
    // Pixel scrolling makes the scroll bar's value a pixel offset, which showLeftColumn depends on
    // when it sets a section position as the value.
    grid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    applyLayout();

    txtSearch->installEventFilter(this);
    grid1->installEventFilter(this);
    // A click copies the row's first visible column into the search box. Setting the text this way
    // does not pass through searchKey, so no search follows.
    on(grid1, &QTableView::clicked, [this] {
        if (currentRow() >= 1)
            txtSearch->setText(upperTrimmed(currentRow(), 1));
    });
    on(grid1, &QTableView::doubleClicked, [this] { pick(); });
    // Must follow setModel, which gives the view the selection model connected here. It keeps the
    // counter right when the view itself moves the row.
    connect(grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { writeCounter(); });
    onClick(cmdOk, [this] { pick(); });
    onClick(cmdExit, [this] { close(); });
    select(1);
}

frmUtilities::~frmUtilities() = default;

void frmUtilities::applyLayout()
{
    const int dataRows = m_rows->rowCount();
    if (!m_kind.columns.isEmpty()) {
        // The singular caption serves one row and also an empty list, if the kind has one.
        QString caption = dataRows > 1 || m_kind.singleCaption.isEmpty() ? m_kind.caption : m_kind.singleCaption;
        if (m_kind.firstRowInCaption && dataRows > 0)
            caption += upperTrimmed(1, 1);
        if (!caption.isEmpty())
            setWindowTitle(caption);
        // The leading empty header belongs to hidden column 0 and keeps the others in step with
        // the model's columns.
        QStringList headers{QString()};
        for (const sitereports::ListColumn& column : m_kind.columns)
            headers << column.header;
        m_rows->setHeaders(headers);
        // Column 0 (the list's first field) and the fields past the last header are not shown.
        const int shown = int(m_kind.columns.size()) + 1;
        for (int column = 0; column < m_rows->columnCount(); ++column) {
            grid1->setColumnHidden(column, column == 0 || column >= shown);
            if (column >= 1 && column < shown)
                grid1->setColumnWidth(column, picklist::pixels(m_kind.columns[column - 1].width));
        }
        grid1->horizontalHeader()->setStretchLastSection(false);
        if (m_kind.firstRowInCaption)
            grid1->horizontalHeader()->setFixedHeight(picklist::pixels(270));
    }
    // The width is fixed for kinds without a layout too; they use the designed grid width plus the
    // margin.
    setFixedWidth(picklist::pixels(sitereports::windowWidth(m_kind, m_rows->columnCount())));
}

void frmUtilities::Form_FirstActivate()
{
    activation();
}

void frmUtilities::Form_Reactivate()
{
    activation();
}

// Each activation starts again at the first row, unpanned.
void frmUtilities::activation()
{
    select(1);
    m_pan = 0;
    showLeftColumn(0);
    // When focus moves to the box, eventFilter also selects its text.
    txtSearch->setFocus(Qt::OtherFocusReason);
    writeCounter();
}

int frmUtilities::currentRow() const
{
    return grid1->currentIndex().isValid() ? grid1->currentIndex().row() + 1 : 0;
}

QString frmUtilities::upperTrimmed(int row, int column) const
{
    // The step from window rows to model rows. Searches and picks both read through here, so they
    // see the same upper-case, trimmed text.
    return ModORVA::UpperTrim(m_rows->text(row - 1, column));
}

void frmUtilities::select(int row, bool toTop)
{
    // A row out of range, as on an empty list, leaves the selection alone but still refreshes the
    // counter.
    if (row >= 1 && row <= m_rows->rowCount()) {
        // Column 1 is used because column 0 is hidden in lists with a layout; qMin falls back to
        // column 0 when the recordset has just one.
        const QModelIndex index = m_rows->index(row - 1, qMin(1, m_rows->columnCount() - 1));
        grid1->setCurrentIndex(index);
        grid1->selectRow(row - 1);
        grid1->scrollTo(index, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
    }
    writeCounter();
}

void frmUtilities::writeCounter()
{
    lblRecNum->setText(ModORVA::ToText(currentRow()) + QStringLiteral("  out of  ")
                       + ModORVA::ToText(m_rows->rowCount()));
}

// Remembers the column as well as scrolling to it, since gridKey resumes panning from m_leftColumn
// after a vertical move. In a list with a layout, columns 0 and 1 share the left edge because
// column 0 has no width.
void frmUtilities::showLeftColumn(int column)
{
    m_leftColumn = column;
    grid1->horizontalScrollBar()->setValue(grid1->horizontalHeader()->sectionPosition(column));
}

// Scans from the top and returns the first match, or 0. With ADAMS, BAKER and BATES, "BA" gives 2
// and "BC" gives 0. The prefix must already be upper case to match.
int frmUtilities::firstRowStartingWith(const QString& text) const
{
    for (int row = 1; row <= m_rows->rowCount(); ++row)
        if (upperTrimmed(row, 1).startsWith(text))
            return row;
    return 0;
}

void frmUtilities::pick()
{
    if (currentRow() < 1)
        return;
    // None leaves the window open and does nothing; the other kinds end in close, after the texts
    // have been read from the grid. An IntoBox list without a target box simply closes.
    switch (m_kind.pick) {
    case ListPick::None:
        return;
    case ListPick::Closes:
        break;
    case ListPick::IntoBox:
        if (m_target)
            m_target->setText(upperTrimmed(currentRow(), m_kind.pickColumn));
        break;
    case ListPick::IntoColumns:
        sitereports::gUtilityColumn1 = upperTrimmed(currentRow(), 1);
        sitereports::gUtilityColumn2 = upperTrimmed(currentRow(), 2);
        break;
    }
    close();
}

// Returns true when the key has been dealt with and the box must not see it. Arrow and page keys
// move the list while focus stays in the box.
bool frmUtilities::searchKey(QKeyEvent* key)
{
    using sitereports::ListMove;
    const auto move = [this](ListMove m) {
        // The + 1 adds the header row that movedRow counts. Passing false scrolls only as far as
        // needed to show the new row.
        select(sitereports::movedRow(m, currentRow(), m_rows->rowCount() + 1), false);
        return true;
    };
    switch (key->key()) {
    case Qt::Key_Down:
        return move(ListMove::Down);
    case Qt::Key_Up:
        return move(ListMove::Up);
    case Qt::Key_PageUp:
        return move(ListMove::PageUp);
    case Qt::Key_PageDown:
        return move(ListMove::PageDown);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Keys that carry no single character, such as the left arrow, go on to the box for ordinary
    // editing.
    if (!backspace && key->text().size() != 1)
        return false;
    const QString before = txtSearch->text();
    const namesearch::TypedKey typed = namesearch::typedKey(before, backspace ? QChar() : key->text().at(0), backspace);
    // A refused character is swallowed: neither the text nor the current row changes.
    if (typed.effect == namesearch::TypedKey::Refused)
        return true;
    if (m_rows->rowCount() > 0) {
        if (typed.effect == namesearch::TypedKey::FirstRow)
            select(1);
        else if (const int found = firstRowStartingWith(typed.text); found > 0)
            select(found);
    }
    writeCounter();
    if (backspace)
        return false;  // the box erases as usual
    // The character comes from typedKey rather than from the event, so the event has to be
    // reported as handled or the box would enter it a second time.
    txtSearch->insert(QString(typed.character));
    return true;
}

bool frmUtilities::gridKey(QKeyEvent* key)
{
    const int code = key->key();
    const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const int limit = m_kind.panLimit;
    switch (code) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A vertical move keeps the horizontal pan.
        m_pan = m_leftColumn;
        // Left to the table, which moves the row itself; the currentRowChanged connection then
        // updates the counter.
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Right:
        // With a limit of 5, presses from the start lead to columns 1, 2, 3, 4 and then 5, where
        // m_pan stays at 4 and m_leftColumn becomes 5. A limit of 0 means no panning, and the key
        // is still consumed so the table does not move its current cell.
        if (limit > 0) {
            if (m_pan < limit - 1)
                showLeftColumn(++m_pan);
            else
                showLeftColumn(limit);
        }
        return true;
    case Qt::Key_Left:
        if (limit > 0) {
            if (m_pan >= 2)
                showLeftColumn(--m_pan);
            else
                showLeftColumn(0);
        }
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (m_rows->rowCount() > 0)
            select(code == Qt::Key_Home ? 1 : m_rows->rowCount());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick();
        return true;
    default:
        break;
    }
    // Codes 48 to 90 run from 0 to Z. Qt's letter codes are those of the capitals, which suits the
    // upper-case comparison. Each press searches from the top by one character, so repeating a
    // letter finds the same row again, and the search box is not changed.
    if (code >= 48 && code <= 90 && plain) {
        if (const int found = firstRowStartingWith(QString(QChar(code))); found > 0)
            select(found);
    }
    // Keys without a use here are consumed as well, which keeps the table's own keyboard search
    // from running.
    return true;
}

bool frmUtilities::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == txtSearch) {
        // The box handles the focus event first, so that its own treatment cannot undo the
        // selection made next. Calling event directly bypasses this filter, and returning true
        // prevents a second delivery.
        txtSearch->event(event);
        txtSearch->selectAll();
        return true;
    }
    if (event->type() != QEvent::KeyPress || (watched != txtSearch && watched != grid1))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Esc closes from either widget without a pick, before the key handlers are asked.
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    bool handled = false;
    ui::runGuarded([&] { handled = watched == txtSearch ? searchKey(key) : gridKey(key); });
    // True stops the key here; false lets it reach the watched widget, as Tab must to move the
    // focus.
    return handled;
}
