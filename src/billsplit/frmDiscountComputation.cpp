/*
 * Computes, edits and posts a discount on one patient's admission. cmdGo_Click reads the chosen
 * type and shows the boxes it needs, cmdCompute_Click fills the grid and totals, and cmdSave_Click
 * posts what the grid and boxes then hold. Between those steps the grid is the working copy: rate
 * changes and cell edits are written into it and read back through gridRows. The discount code,
 * the PhilHealth breakdown and the VAT result are kept beside it as members, and saving or
 * cancelling clears them together with the grid.
 */
#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>

#include <optional>

#include "common/reportkit.h"
#include "platform/components/admission.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmDiscountComputation.h"

using namespace billsplit;

namespace {

using db::text;

using report::format2;

// For example, 1234.5 becomes "1,234.50". The computed totals use this form, while amounts written
// after an edit or a rate change go through format2.
QString grouped(double value)
{
    return report::Format(value, text("#,##0.00"));
}

// Widths are in twips, and a width of 0 marks a column that is kept but hidden.
struct GridColumn {
    const char* header;
    int twips;
};
// The position in this table is the column index, so the order must stay in step with the kCol
// constants and with DiscountRow. Hidden columns still carry values, which gridRows reads back for
// posting.
constexpr GridColumn kColumns[kDiscountColumns] = {{"REVENUEID ID", 700},
                                                   {"DEPARTMENT", 3500},
                                                   {"GROSS AMOUNT", 1500},
                                                   {"PHILHEALTH", 1500},
                                                   {"", 0},
                                                   {"", 0},
                                                   {"DISCOUNT", 1500},
                                                   {"", 0},
                                                   {"", 0},
                                                   {"ITEMID", 0},
                                                   {"LOCATIONID", 0}};

}  // namespace

// Builds the window empty; the patient's data arrives in Form_Load. The cell editor must exist
// before the reset at the end, because ResetDiscountComputation calls hideEditor, which uses it.
frmDiscountComputation::frmDiscountComputation(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::frmDiscountComputation>())
{
    // The window keeps its keys: Enter confirms a cell of the grid's editor.
    // The keys are the grid editor's own, but for Escape, which closes the window; it opens
    // centred over the ledger, wholly on the screen.
    ui::FormSetup setup = ui::FormSetup::plain(Qt::Window);
    setup.escapeCloses = true;
    setup.centreOverOpener = true;
    setUpForm(this, *m_ui, text("frmDiscountComputation"), setup);
    // Qt deletes the window once it is closed, so an opener must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Digits and the point only.
    m_ui->txtRate->setValidator(new QRegularExpressionValidator(QRegularExpression(text("[0-9.]*")), m_ui->txtRate));
    // The table's own editing is off because m_cells and txtEntry do the editing, with their
    // checks, instead.
    m_ui->grdSeniorDiscount->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdSeniorDiscount->verticalHeader()->hide();
    // The boxes a discount type shows and the reset hides keep their place when hidden, so the
    // rest of the window stays where the clerk saw it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->fmeRate, m_ui->chkSeniorCitizen, m_ui->txtSeniorCitizenID,
                                                      m_ui->txtTotalSenior, m_ui->chkVat, m_ui->txtVat}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // As a child of the viewport the entry box shares the coordinates of the cells it is laid
    // over.
    m_ui->txtEntry->setParent(m_ui->grdSeniorDiscount->viewport());
    m_cells = new ui::CellEditor(m_ui->grdSeniorDiscount, m_ui->txtEntry, nullptr);
    m_cells->setHeadingInHeader(true);
    // Only an item line's PhilHealth and discount take the editor.
    m_cells->setReadOnlyRule([this](int row, int col) {
        // The editor counts rows from 1 and the table from 0, so editor row 1 is table row 0. A
        // row without a flag item counts as read-only.
        const QTableWidgetItem* flag = m_ui->grdSeniorDiscount->item(row - 1, kColItemFlag);
        return !flag || flag->text() != QLatin1String("Y") || (col != kColPHIC && col != kColDiscount);
    });

    onClick(m_ui->cmdGo, [this] { cmdGo_Click(); });
    onClick(m_ui->cmdCompute, [this] { cmdCompute_Click(); });
    onClick(m_ui->cmdRateUp, [this] { cmdRate_Click(true); });
    onClick(m_ui->cmdRateDown, [this] { cmdRate_Click(false); });
    // The handler only reports a refusal through cancel. The focus is returned here, which keeps
    // the clerk in the box until the rate is accepted.
    on(m_ui->txtRate, &QLineEdit::editingFinished, [this] {
        bool cancel = false;
        txtRate_Validate(cancel);
        if (cancel)
            m_ui->txtRate->setFocus();
    });
    onClick(m_ui->chkSeniorCitizen, [this] { chkSeniorCitizen_Click(); });
    on(m_ui->txtSeniorCitizenID, &QLineEdit::editingFinished, [this] { txtSeniorCitizenID_Validate(); });
    on(m_ui->grdSeniorDiscount, &QTableWidget::cellClicked, [this] { grdSeniorDiscount_Click(); });
    on(m_ui->txtEntry, &QLineEdit::returnPressed, [this] { txtEntry_Enter(); });
    // Save and print share one handler and run the same checks and posting; the flag adds the
    // printed form.
    onClick(m_ui->cmdSaveDiscount, [this] { cmdSave_Click(false); });
    onClick(m_ui->cmdPrintDiscount, [this] { cmdSave_Click(true); });
    onClick(m_ui->cmdReprintDiscount, [this] { cmdReprintDiscount_Click(); });
    onClick(m_ui->cmdCancelDiscount, [this] { cmdCancelDiscount_Click(); });

    InitDiscountGrid();
    ResetDiscountComputation();
}

frmDiscountComputation::~frmDiscountComputation() = default;

// Copies the admission and patient members into the boxes, so these must be filled before it runs.
// It then loads the discount types and adjusts the window to the site.
void frmDiscountComputation::Form_Load()
{
    m_ui->txtIDNum->setText(m_admission.number);
    m_ui->txtHospNum->setText(m_admission.hospNum);
    m_ui->txtRoom->setText(m_roomNo);
    m_ui->txtAccount->setText(m_admission.account);
    m_ui->txtPatientName_0->setText(m_lastName);
    m_ui->txtPatientName_1->setText(m_firstName);
    m_ui->txtPatientName_2->setText(m_middleName);
    // The grid stays disabled until InitDiscountGrid enables it, which happens on computing,
    // saving or cancelling.
    m_ui->grdSeniorDiscount->setEnabled(false);
    m_ui->fmeRate->setVisible(true);
    m_discountCode.clear();

    db::Connection connection = ModORVA::LoginConnection();
    const QStringList types = LoadDiscountTypes(connection);
    if (!types.isEmpty()) {
        m_ui->cmbDiscount->clear();
        // The blank first entry means no type is chosen at the start, and resetTypeCombo returns
        // to it.
        m_ui->cmbDiscount->addItem(QString());
        m_ui->cmbDiscount->addItems(types);
        m_ui->cmdCompute->setEnabled(false);
        m_ui->cmdReprintDiscount->setEnabled(false);
        m_ui->cmbDiscount->setCurrentIndex(0);
    }
    // The per-item controls show for one site or wherever itemizing is switched on. Hiding the box
    // does not untick it: settings and cmdSave_Click read its state either way.
    const bool perItem = ModORVA::gClientName == QLatin1String("QELT") || ModORVA::gIsHMOItemized;
    m_ui->chkPerItem->setVisible(perItem);
    m_ui->txtProfDiscount->setVisible(perItem);
    m_ui->lblProfDiscount->setVisible(perItem);
    if (ModORVA::gClientName == QLatin1String("NUVRA")) {
        // At this site the rate is typed, so it reaches the grid through txtRate_Validate and not
        // through the arrows.
        m_ui->txtRate->setReadOnly(false);
        m_ui->cmdRate->hide();
    }
}

// Takes a snapshot of the site and the tick boxes at the moment of the call. Item search and
// computation are given the same snapshot, so both work under the same options.
DiscountSettings frmDiscountComputation::settings() const
{
    DiscountSettings s;
    s.site = ModORVA::gClientName;
    s.perItem = m_ui->chkPerItem->isChecked();
    s.activatePHICPNF = ModORVA::gActivatePHICPNF;
    s.includeVat = m_ui->chkVat->isChecked();
    return s;
}

// For a confinement the VAT box is unticked and locked; for others it starts ticked and can be
// changed. The tick matters beyond display, since both the computation and the posting read it.
void frmDiscountComputation::setVatDefault()
{
    const bool inPatient = components::isConfinement(m_admission.number);
    m_ui->chkVat->setChecked(!inPatient);
    m_ui->chkVat->setEnabled(!inPatient);
    m_ui->txtVat->setEnabled(!inPatient);
}

// Prepares the window for the chosen type without computing anything. The type-dependent boxes are
// hidden first and then shown again as needed, so nothing of a previously chosen type stays
// visible.
void frmDiscountComputation::cmdGo_Click()
{
    const QString typeText = m_ui->cmbDiscount->currentText();
    m_discountCode = discountTypeCode(typeText);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->chkSeniorCitizen, m_ui->txtSeniorCitizenID, m_ui->txtVat,
                                                      m_ui->chkVat, m_ui->txtTotalSenior})
        w->hide();
    if (m_discountCode.trimmed().isEmpty())
        return;

    db::Connection connection = ModORVA::LoginConnection();
    const SavedDiscount saved = LoadComputedDiscount(connection, m_admission.number, m_discountCode);
    if (!saved.found) {
        m_ui->cmdReprintDiscount->setEnabled(false);
    } else {
        // cmdSave_Click passes both on to the posting: the reference number from this member, and
        // the earlier total from the text box.
        m_earlierRefNum = saved.refNum;
        m_ui->txtTotalSenior->setText(grouped(saved.amount));
        if (saved.amount > 0)
            m_ui->cmdReprintDiscount->setEnabled(true);
    }
    m_ui->lblDiscount->setText(text("TOTAL COMPUTED ") + discountTypeName(typeText));

    if (m_discountCode == QLatin1String("CF")) {
        m_ui->fmeRate->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->chkSeniorCitizen, m_ui->txtSeniorCitizenID,
                                                          m_ui->txtTotalSenior, m_ui->chkVat, m_ui->txtVat})
            w->show();
        setVatDefault();
        const bool senior = IsSeniorCitizen(connection, m_admission.number);
        // Compared before setChecked overwrites the tick; afterwards the difference could no
        // longer be seen.
        const bool changed = m_ui->chkSeniorCitizen->isChecked() != senior;
        m_ui->chkSeniorCitizen->setChecked(senior);
        if (senior) {
            m_ui->txtSeniorCitizenID->setEnabled(true);
            m_ui->txtSeniorCitizenID->setText(GetSeniorCitizenID(connection, m_admission.hospNum));
        } else {
            m_ui->txtSeniorCitizenID->setEnabled(false);
            m_ui->txtSeniorCitizenID->clear();
        }
        // A change made here stores the flag as the clerk's click does.
        if (changed)
            chkSeniorCitizen_Click();
        // Without the senior flag computing is off, even if an earlier type had enabled it.
        // Ticking the box later enables it through chkSeniorCitizen_Click.
        m_ui->cmdCompute->setEnabled(senior);
        return;
    }
    if (m_discountCode == QLatin1String("PW")) {
        m_ui->chkVat->show();
        m_ui->txtVat->show();
        setVatDefault();
    }
    // When rates are stored for this type and account the rate frame is hidden. Otherwise it is
    // shown and gets the focus, so the clerk can give one rate.
    const bool hasRates =
        !LoadDiscountRates(connection, m_discountCode, m_admission.account, m_ui->txtIDNum->text()).isEmpty();
    m_ui->fmeRate->setVisible(!hasRates);
    m_ui->cmdCompute->setEnabled(true);
    if (!hasRates)
        m_ui->txtRate->setFocus();
}

// Turns the chosen type into rows and totals. It loads rates and items, leaves the arithmetic to
// ComputeDiscount, and only then shows the result. Nothing is posted here.
void frmDiscountComputation::cmdCompute_Click()
{
    if (m_ui->txtSeniorCitizenID->text().trimmed().isEmpty() && m_discountCode == QLatin1String("CF")) {
        ui::MsgBox(text("Senior Citizen ID is required for this Discount."), ui::OKOnly);
        return;
    }
    const QString typeText = m_ui->cmbDiscount->currentText();
    m_discountCode = discountTypeCode(typeText);
    m_discountName = discountTypeName(typeText);
    if (m_discountCode.isEmpty()) {
        ui::MsgBox(text("Please select discount type."), ui::OKOnly | ui::Information, text("Important"));
        resetTypeCombo();
        m_ui->txtTotalSenior->setText(text("0.00"));
        m_discountCode.clear();
        m_discountName.clear();
        return;
    }
    // The type is locked from here until resetTypeCombo, so the grid and the code it was computed
    // for cannot drift apart before saving.
    m_ui->cmbDiscount->setEnabled(false);
    m_ui->cmdCompute->setEnabled(false);
    m_ui->lblDiscount->setText(text("TOTAL COMPUTED ") + m_discountName);
    InitDiscountGrid();
    // Each computation starts its PhilHealth breakdown afresh; carried over, an earlier
    // admission's or type's changes would refuse correct amounts.
    m_phicBreakdown = 0;
    const bool vatType = m_discountCode == QLatin1String("CF") || m_discountCode == QLatin1String("PW");
    // CF and PW take a fixed 20 percent whatever the rate box says. For other types a box of 15
    // gives 0.15.
    m_discountRate = vatType ? 0.2 : val(m_ui->txtRate->text()) / 100;

    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    const DiscountSettings s = settings();
    const DiscountComputation c = ComputeDiscount(
        m_discountCode, m_discountRate,
        LoadDiscountRates(connection, m_discountCode, m_admission.account, m_ui->txtIDNum->text()),
        SearchItemsForDiscount(connection, m_admission.number, m_discountCode, s), s);
    showRows(c.rows);
    m_ui->txtCharges->setText(grouped(c.totalCharges));
    m_ui->txtPHIC->setText(grouped(c.totalPHIC));
    m_ui->txtDiscount->setText(grouped(c.totalDiscount));
    m_ui->txtProfDiscount->setText(grouped(c.profDiscountTotal));
    m_ui->txtVat->setText(grouped(c.vat.total));
    // The box shows only the VAT total, so the full result is kept for cmdSave_Click.
    m_vat = c.vat;
}

// Moves the rate one point and applies it at once to the rows in the grid. A step that would leave
// 0 to 100 is refused whole, not clipped: from 99.5 upwards would be 100.5, so the rate stays
// 99.5.
void frmDiscountComputation::cmdRate_Click(bool up)
{
    const double r = val(m_ui->txtRate->text());
    const double next = up ? r + 1 : r - 1;
    if (!up && next < 0) {
        ui::MsgBox(text("Discount rate cannot be lesser than Zero(0)."), ui::OKOnly | ui::Critical, text("Message"));
        return;
    }
    if (up && next > 100) {
        ui::MsgBox(text("Discount rate cannot be greater than 100 Percent."), ui::OKOnly | ui::Critical,
                   text("Message"));
        return;
    }
    m_ui->txtRate->setText(db::numberText(next));
    QList<DiscountRow> rows = gridRows();
    // Stored as a fraction, and before the test for empty rows, so the member follows the box even
    // when there is nothing to recompute.
    m_discountRate = next / 100;
    if (rows.isEmpty())
        return;
    // applyRate works on the copy taken from the grid, which is why showRows has to write the rows
    // back afterwards.
    m_ui->txtDiscount->setText(format2(applyRate(rows, m_discountRate, val(m_ui->txtDiscount->text()))));
    showRows(rows);
}

// Accepts a typed rate above 0 and up to 100, then recomputes the rows: 12.5 becomes 0.125. A
// typed 0 is refused here, although the arrows can step down to it.
void frmDiscountComputation::txtRate_Validate(bool& cancel)
{
    const double r = val(m_ui->txtRate->text());
    // Letters and rates above 100 never reach the grid: the arrows keep the rate within 0 to 100.
    if (r == 0 || r > 100) {
        cancel = true;
        return;
    }
    m_discountRate = r / 100;
    QList<DiscountRow> rows = gridRows();
    if (rows.isEmpty())
        return;
    m_ui->txtDiscount->setText(format2(applyRate(rows, m_discountRate, val(m_ui->txtDiscount->text()))));
    showRows(rows);
}

// Stores the tick at once, not on saving the discount, and then reads the ID back from the
// database. cmdGo_Click also calls it when it has changed the tick itself.
void frmDiscountComputation::chkSeniorCitizen_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    SaveSeniorCitizenFlag(connection, m_admission.number, m_ui->chkSeniorCitizen->isChecked());
    m_ui->txtSeniorCitizenID->setText(GetSeniorCitizenID(connection, m_admission.hospNum));
    if (m_ui->chkSeniorCitizen->isChecked())
        m_ui->cmdCompute->setEnabled(true);
    if (!m_ui->txtSeniorCitizenID->isEnabled()) {
        m_ui->txtSeniorCitizenID->setEnabled(true);
        m_ui->txtSeniorCitizenID->setFocus();
    }
}

// Writes the ID straight to the patient's record when the box is left. An empty box writes
// nothing, so clearing it does not erase the stored ID.
void frmDiscountComputation::txtSeniorCitizenID_Validate()
{
    const QString id = m_ui->txtSeniorCitizenID->text().trimmed();
    if (!id.isEmpty()) {
        db::Connection connection = ModORVA::LoginConnection();
        SaveSeniorCitizenID(connection, m_admission.hospNum, id);
    }
}

// Puts the entry box and the remembered value back to zero along with closing the editor, so a
// later edit cannot subtract an amount left over from another cell.
void frmDiscountComputation::hideEditor()
{
    m_ui->txtEntry->setText(text("0.00"));
    m_entryOld = text("0.00");
    m_cells->end(false);
    m_cells->hide();
}

void frmDiscountComputation::grdSeniorDiscount_Click()
{
    const int r = m_ui->grdSeniorDiscount->currentRow();
    const int c = m_ui->grdSeniorDiscount->currentColumn();
    const QTableWidgetItem* cell = r < 0 ? nullptr : m_ui->grdSeniorDiscount->item(r, c);
    // The editor counts rows from 1, hence r + 1 here and in place. With no current row, or when
    // open refuses the cell, any editor still showing is put away.
    if (r < 0 || !m_cells->open(r + 1, c, cell ? cell->text() : QString())) {
        hideEditor();
        return;
    }
    // Remembered as the cell's value before editing: txtEntry_Enter subtracts it from the totals
    // and restores it when an amount is refused.
    m_entryOld = m_ui->txtEntry->text();
    m_cells->place(r + 1, c, false, 0);
    m_ui->txtEntry->selectAll();
}

// Takes the typed amount into the cell, corrects the totals by the difference and moves down a
// row. The checks come before any cell or total is changed, so a refused amount leaves the grid
// and its sums as they were.
void frmDiscountComputation::txtEntry_Enter()
{
    const int r = m_ui->grdSeniorDiscount->currentRow();
    const int c = m_ui->grdSeniorDiscount->currentColumn();
    if (r < 0)
        return;
    const auto cellText = [&](int column) {
        QTableWidgetItem* item = m_ui->grdSeniorDiscount->item(r, column);
        return item ? item->text() : QString();
    };
    const auto setCell = [&](int column, const QString& value) {
        m_ui->grdSeniorDiscount->setItem(r, column, new QTableWidgetItem(value));
    };
    // A refused value: the message, and the editor shows the cell's value again.
    const auto refuse = [&](const char* message, const char* title) {
        ui::MsgBox(text(message), ui::OKOnly | ui::Critical, text(title));
        m_ui->txtEntry->setText(m_entryOld);
    };
    const double oldValue = val(m_entryOld);
    const QString typed = m_ui->txtEntry->text().trimmed();
    const double gross = val(cellText(kColGross));
    // Letters are refused rather than read as 0, which would wipe the line's amount silently.
    if (!typed.isEmpty() && !ModORVA::IsNumeric(typed))
        return refuse("Please enter a valid amount.", "Information");
    const double newValue = val(typed);
    if (c != kColDiscount && c != kColPHIC)
        return;
    // An amount equal to the gross is still allowed: on a line of 500.00, 500 passes and 500.01 is
    // refused.
    if (newValue > gross)
        return c == kColDiscount ? refuse("Discount cannot be greater than total charges.", "Message")
                                 : refuse("PhilHealth Amount should not be greater than total charges.", "Information");
    // A negative discount would post a charge under a discount's name.
    if (newValue < 0)
        return refuse("Negative Amount is not allowed.", "Information");
    if (c == kColDiscount) {
        setCell(kColDiscount, format2(newValue));
        // The total is moved by the difference instead of being summed again: with a total of
        // 900.00, changing a line from 200.00 to 150.00 gives 850.00.
        m_ui->txtDiscount->setText(format2(val(m_ui->txtDiscount->text()) - oldValue + newValue));
        // Lines with this revenue code are also counted in the professional total, which has to
        // move by the same amount.
        if (cellText(kColRevenue) == QLatin1String("MD"))
            m_ui->txtProfDiscount->setText(format2(val(m_ui->txtProfDiscount->text()) - oldValue + newValue));
    } else {
        // The breakdown adds up the changes made since the computation, not the cells: raising a
        // line from 100.00 to 160.00 adds 60. It is stored only after the check against the total
        // in txtPHIC.
        const double breakdown = m_phicBreakdown - oldValue + newValue;
        if (breakdown > val(m_ui->txtPHIC->text()))
            return refuse("PHIC Breakdown cannot be greater than actual PHIC Deduction.", "Information");
        m_phicBreakdown = breakdown;
        setCell(kColPHIC, format2(newValue));
        // The line's old discount is taken out before the cell is overwritten, and the new one
        // added afterwards. With a total of 900.00 and a line going from 200.00 to 180.00, that is
        // 700.00 and then 880.00.
        const double without = val(m_ui->txtDiscount->text()) - val(cellText(kColDiscount));
        DiscountRow row;
        // Read after the new PhilHealth amount was set, so the discount is worked out from the
        // edited line.
        for (int i = 0; i < kDiscountColumns; ++i)
            row[i] = cellText(i);
        setCell(kColDiscount, discountAfterPHICEdit(row));
        m_ui->txtDiscount->setText(format2(without + val(cellText(kColDiscount))));
    }
    if (cellText(kColItemFlag) != QLatin1String("Y") || r >= m_ui->grdSeniorDiscount->rowCount() - 1) {
        hideEditor();
        return;
    }
    // Editing goes on in the same column of the next row. The editor is closed first and then
    // reopened through the click handler, which fetches the new cell's old value; if open refuses
    // that cell, the editor stays hidden.
    m_ui->grdSeniorDiscount->setCurrentCell(r + 1, c);
    hideEditor();
    grdSeniorDiscount_Click();
}

// cmdSave_Click calls this before reading the discount box, so that the posted total is taken
// after retotalling the rows.
void frmDiscountComputation::ComputeTotalDiscount()
{
    m_ui->txtDiscount->setText(retotalledDiscountText(gridRows(), m_ui->txtDiscount->text()));
}

// Collects the posting from the grid, the boxes and the members, checks it, posts it, and clears
// the window afterwards. A refusal or a failed save returns before the clearing, so the
// computation is still there to correct or retry.
void frmDiscountComputation::cmdSave_Click(bool print)
{
    // Held as an optional so the busy cursor can be dropped before a message box waits for the
    // clerk.
    std::optional<ui::HourGlass> hourglass(std::in_place);
    ComputeTotalDiscount();
    DiscountPosting posting;
    posting.idNum = m_admission.number;
    posting.hospNum = m_admission.hospNum;
    posting.roomNo = m_roomNo;
    posting.account = m_admission.account;
    posting.code = m_discountCode;
    posting.rows = gridRows();
    posting.perItem = m_ui->chkPerItem->isChecked();
    posting.site = ModORVA::gClientName;
    posting.activatePHICPNF = ModORVA::gActivatePHICPNF;
    posting.includeVat = m_ui->chkVat->isChecked();
    posting.discountBox = val(m_ui->txtDiscount->text());
    posting.profDiscountBox = val(m_ui->txtProfDiscount->text());
    posting.earlierTotal = val(m_ui->txtTotalSenior->text());
    posting.earlierRefNum = m_earlierRefNum;
    posting.vat = m_vat;
    // The parts of the VAT result come from the computation, but its total comes from the box.
    posting.vat.total = val(m_ui->txtVat->text());
    posting.userId = ModORVA::CurrentEmployeeCode();

    if (m_discountCode.isEmpty() || posting.rows.isEmpty()) {
        hourglass.reset();
        ui::MsgBox(text("No computed discount was saved."), ui::OKOnly | ui::Critical, text("Information"));
        return;
    }
    // An empty text means the posting may go ahead; otherwise the text is the reason shown to the
    // clerk.
    const QString refusal = discountRefusal(posting);
    if (!refusal.isEmpty()) {
        hourglass.reset();
        ui::MsgBox(refusal + text(" Nothing was posted."), ui::OKOnly | ui::Critical, text("Message"));
        return;
    }
    // Declared outside the lambda, because what was posted is still needed after save returns.
    PostingResult result;
    hourglass.reset();
    db::Connection connection = ModORVA::LoginConnection();
    // The window keeps the computation, so the clerk can save it again.
    if (!save(connection, [&] { result = PostDiscount(connection, posting); },
              {.text = text("The discount was not saved and nothing was posted: "),
               .title = text("Message"),
               .descriptionInLine = true,
               .hourglass = true}))
        return;
    const bool saved = print ? result.totalDiscount != 0 : (result.totalDiscount != 0 || result.doctorLines > 0);
    // Shared by the ways out after posting. When printing it is handed to runAfterCommit instead
    // of being called here.
    const auto reset = [this] {
        resetTypeCombo();
        m_ui->fmeRate->hide();
        InitDiscountGrid();
        ResetDiscountComputation();
    };
    if (!saved) {
        ui::MsgBox(text("No computed discount was saved."), ui::OKOnly | ui::Critical, text("Information"));
        reset();
        return;
    }
    ui::MsgBox(text("Discount Successfully Saved!"), ui::OKOnly | ui::Information);
    if (print)
        reportkit::runAfterCommit(discountForm(m_discountCode, m_discountName), reset);
    else
        reset();
}

// The order of the parameters is what the report receives: admission number, code, employee, type
// name. Without a current user the employee name is empty.
report::Request frmDiscountComputation::discountForm(const QString& code, const QString& name) const
{
    const QString employee = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    return {.file = text("DiscountForm.rpt"),
            .caption = text("Discount Form"),
            .params = {m_admission.number, code, employee, name},
            .title = ModORVA::gCompany};
}

void frmDiscountComputation::cmdReprintDiscount_Click()
{
    // Read from the combo and not from the members, because m_discountName is set only by
    // computing, and a reprint can be asked for right after cmdGo_Click.
    const QString typeText = m_ui->cmbDiscount->currentText();
    reportkit::run(discountForm(discountTypeCode(typeText), discountTypeName(typeText)));
}

// Drops the computation without posting it. A senior flag or ID entered meanwhile was stored when
// it was entered and is not undone.
void frmDiscountComputation::cmdCancelDiscount_Click()
{
    InitDiscountGrid();
    resetTypeCombo();
    m_ui->fmeRate->hide();
    ResetDiscountComputation();
}

// Index -1 covers a list without entries. Enabling the list again releases the lock
// cmdCompute_Click put on it.
void frmDiscountComputation::resetTypeCombo()
{
    m_ui->cmbDiscount->setCurrentIndex(m_ui->cmbDiscount->count() > 0 ? 0 : -1);
    m_ui->cmbDiscount->setEnabled(true);
}

// Clears the members together with their boxes, so that the earlier reference, VAT and breakdown
// of one computation cannot enter the next posting. Grid, type list and rate frame are left to the
// callers.
void frmDiscountComputation::ResetDiscountComputation()
{
    m_ui->lblDiscount->setText(text("Total Computed Discount"));
    m_discountCode.clear();
    m_discountName.clear();
    m_ui->txtTotalSenior->setText(text("0.00"));
    m_earlierRefNum.clear();
    for (QLineEdit* e : {m_ui->txtCharges, m_ui->txtPHIC, m_ui->txtDiscount, m_ui->txtVat, m_ui->txtProfDiscount})
        e->setText(text("0.00"));
    m_vat = {};
    m_phicBreakdown = 0;
    hideEditor();
    m_ui->cmdReprintDiscount->setEnabled(false);
    m_ui->chkSeniorCitizen->hide();
    m_ui->txtSeniorCitizenID->clear();
    m_ui->txtSeniorCitizenID->hide();
    m_ui->txtTotalSenior->hide();
    m_ui->chkVat->hide();
    m_ui->txtVat->hide();
}

// Leaves one blank row, which gridRows does not count, so an initialised grid reads as having no
// rows.
void frmDiscountComputation::InitDiscountGrid()
{
    m_ui->grdSeniorDiscount->setEnabled(true);
    m_ui->grdSeniorDiscount->clear();
    m_ui->grdSeniorDiscount->setColumnCount(kDiscountColumns);
    m_ui->grdSeniorDiscount->setRowCount(1);
    QStringList headers;
    for (int c = 0; c < kDiscountColumns; ++c) {
        headers << QString::fromLatin1(kColumns[c].header);
        // Fifteen twips make one pixel at 96 dots per inch, so 1500 becomes 100 pixels and 3500
        // becomes 233.
        m_ui->grdSeniorDiscount->setColumnWidth(c, kColumns[c].twips / 15);
        m_ui->grdSeniorDiscount->setColumnHidden(c, kColumns[c].twips == 0);
    }
    // Set last, because clear has removed the header texts along with the cells.
    m_ui->grdSeniorDiscount->setHorizontalHeaderLabels(headers);
}

// Adds a blank row after the data, so two rows fill three table rows. gridRows and txtEntry_Enter
// rely on that last row not being data.
void frmDiscountComputation::showRows(const QList<DiscountRow>& rows)
{
    m_ui->grdSeniorDiscount->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kDiscountColumns; ++c)
            m_ui->grdSeniorDiscount->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    for (int c = 0; c < kDiscountColumns; ++c)
        m_ui->grdSeniorDiscount->setItem(int(rows.size()), c, new QTableWidgetItem(QString()));
}

// The reverse of showRows: it stops before the trailing blank row, so a table of one row gives an
// empty list. A missing cell is read as empty text.
QList<DiscountRow> frmDiscountComputation::gridRows() const
{
    QList<DiscountRow> rows;
    for (int r = 0; r + 1 < m_ui->grdSeniorDiscount->rowCount(); ++r) {
        DiscountRow row;
        for (int c = 0; c < kDiscountColumns; ++c) {
            QTableWidgetItem* item = m_ui->grdSeniorDiscount->item(r, c);
            row[c] = item ? item->text() : QString();
        }
        rows.append(row);
    }
    return rows;
}
