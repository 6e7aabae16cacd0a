/*
 * Drives a window that lists the doctors and shows, edits and saves the record of the selected
 * one. Activation loads the grid and the type-ahead names; a click or a key in the grid or the
 * search box then reads the record by its code and spreads it over the boxes that kBoxes
 * describes. The mode and its caption tell add, edit and view apart, and setEditing locks the list
 * while a record is open. Saving gathers the boxes into one positional list of values, reloads the
 * grid and finds the doctor again by code. The rental boxes have an edit, save and cancel of their
 * own, and the constructor opens the window on their tab.
 */
#include "doctors/frmDoctorBF.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVariantList>

#include <algorithm>

#include "common/clsHELP.h"
#include "common/namesearchkey.h"
#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "doctors/clsVendor.h"
#include "doctors/moddoctors.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmDoctorBF.h"

namespace {

const QString kNotification = QStringLiteral("Notification");
// Ten characters in the shape of an unfilled month/day/year mask. It does not parse as a date, so
// a birthday left untouched goes into the saved values as this very text.
const QString kEmptyBirthday = QStringLiteral("  /  /    ");

constexpr int kListColumns = 5;
// The widths pass through picklist::pixels before they reach the grid, so they are not pixels
// themselves. A width of 0 hides the column, which keeps column 0 out of sight.
constexpr int kListWidths[kListColumns] = {0, 4500, 700, 1800, 2000};
// Columns count from 0, as in the model: with the headers that activation sets, 1 is Doctor and 2
// is Code. The code column matters most, because ShowSelectedDoctor reads the record by it.
constexpr int kNameColumn = 1;
constexpr int kCodeColumn = 2;

// How a box shows its column, and what clearing the record leaves in it.
enum class Shown { AsStored, UpperTrim, Trimmed, Number, NotLoaded };
// Kept means that ClearDoctorFields passes the box over in its loops. The birthday is marked so
// because it receives the empty mask there instead of an empty text.
enum class Cleared { Empty, Zero, Kept };

// One row stands for one line edit, and the same table drives the wiring, the loading and the
// clearing. A box added to the form but not here would be missing from the name map, would get no
// key handling and would not be filled.
struct BoxField {
    // Must equal the objectName of a QLineEdit in the form, since connectControls finds the box by
    // it and uses it at once.
    const char* control;
    // Names the box in messages about its content. Some labels are padded with blanks, which
    // connectControls trims away.
    const char* label;
    // May be null just where shown is NotLoaded; for the other rows ShowSelectedDoctor reads the
    // record by this name.
    const char* column;
    // NotLoaded takes the box out of the general loading loop. The birthday and the doctor's full
    // name are marked so because ShowSelectedDoctor composes their texts itself.
    Shown shown;
    Cleared cleared;
    int tab;  // 0 "Doctor Info.", 1 "Clinic Schedule", 2 "Rental"
};

// DoctorID fills two boxes, one on the first tab and one on the rental tab. Sunday is control 0
// but column schedday7, so the numbers of control and column agree from Monday to Saturday only.
const BoxField kBoxes[] = {
    {"txtDoctorID", "Code", "DoctorID", Shown::AsStored, Cleared::Empty, 0},
    {"txtCommonCode", "Common Code", "commoncode", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtLastName", "Last Name", "LastName", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtFirstName", "First Name", "FirstName", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtMiddleName", "M.", "MiddleName", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtAddress", "Address", "doctoraddress", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtPMCC", "            PMCC", "PMCC", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtSpCode_0", "Specilization 1", "SpecializationID", Shown::AsStored, Cleared::Empty, 0},
    {"txtspecialization_0", "", "Specialization", Shown::AsStored, Cleared::Empty, 0},
    {"txtSpCode_1", "Specilization 2", "SpecializationID2", Shown::AsStored, Cleared::Empty, 0},
    {"txtspecialization_1", "", "Specialization2", Shown::AsStored, Cleared::Empty, 0},
    {"txtSpCode1_2", "Specilization 3", "SpecializationID3", Shown::AsStored, Cleared::Empty, 0},
    {"txtspecialization_2", "", "Specialization3", Shown::AsStored, Cleared::Empty, 0},
    {"txtCategoryID", "Category", "CategoryID", Shown::AsStored, Cleared::Kept, 0},
    {"txtCategory", "", "Category", Shown::AsStored, Cleared::Kept, 0},
    {"txtTitle", "Title", "Title", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtVendorID", "Vendor Code  ", nullptr, Shown::NotLoaded, Cleared::Kept, 0},
    {"txtVendor", "", nullptr, Shown::NotLoaded, Cleared::Kept, 0},
    {"txtTelephone", "Telephone", "TelNo", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtLicense", "License", "License", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtTaxNum", "Tax Number", "TaxNumber", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtBankAccount", "Bank Account #", "BankAccount", Shown::Trimmed, Cleared::Kept, 0},
    {"txtDocClinic", "Clinic", "DrClinic", Shown::AsStored, Cleared::Empty, 0},
    {"txtDoctorsInfo", "Doctors Clinic Info", "ClinicInfo", Shown::AsStored, Cleared::Empty, 0},
    {"txtDoctorInfo", "Doctor Info", "DoctorInfo", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtCardCode", "Card Code", "CardCode", Shown::UpperTrim, Cleared::Empty, 0},
    {"txtWithTax", "With Holding Tax (%)", "WithholdingTax", Shown::Number, Cleared::Empty, 0},
    {"txtBday", "Birthday", "Birthday", Shown::NotLoaded, Cleared::Kept, 0},
    {"txtEmailAdd", "Email Address", "EmailAdd", Shown::AsStored, Cleared::Empty, 0},
    {"txtPhilHealth", "PhilHealth #", "PhilHealthNum", Shown::AsStored, Cleared::Empty, 0},
    {"txtPMA", "   PMA #", "PMANum", Shown::AsStored, Cleared::Empty, 0},
    {"txtTin", " TIN", "TinNum", Shown::AsStored, Cleared::Empty, 0},
    {"txtCPNum", "Mobile #", "CellNum", Shown::AsStored, Cleared::Empty, 0},
    {"txtSchedule_1", "Monday", "schedday1", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_2", "Tuesday", "schedday2", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_3", "Wednesday", "schedday3", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_4", "Thursday", "schedday4", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_5", "Friday", "schedday5", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_6", "Saturday", "schedday6", Shown::AsStored, Cleared::Kept, 1},
    {"txtSchedule_0", "Sunday", "schedday7", Shown::AsStored, Cleared::Kept, 1},
    {"txtCode", "Code", "DoctorID", Shown::AsStored, Cleared::Empty, 2},
    {"txtName", "Doctor's Name", nullptr, Shown::NotLoaded, Cleared::Empty, 2},
    {"txtGrossRental", "Gross Rental", "GrossRental", Shown::Number, Cleared::Zero, 2},
    {"txtLightBill", "Light Bill", "LightBill", Shown::Number, Cleared::Zero, 2},
    {"txtTelBill", "Telephone Bill", "TelBill", Shown::Number, Cleared::Zero, 2},
    {"txtWaterBill", "Water Bill", "WaterBill", Shown::Number, Cleared::Zero, 2},
    {"txtCable", "Cable", "Cable", Shown::Number, Cleared::Zero, 2},
    {"txtRoomID", "Room #", "RoomId", Shown::AsStored, Cleared::Empty, 2},
    {"txtTaxPercent", "Withholding Tax %", "RentalWTax", Shown::Number, Cleared::Zero, 2},
    {"txtRate", "Electric Rate", "ElectricRate", Shown::Number, Cleared::Zero, 2},
    {"txtRentalVat", "VAT %", "RentalVAT", Shown::Number, Cleared::Kept, 2},
};

// The rental entry boxes, in the order Edit opens them.
const char* const kRentalBoxes[] = {"txtGrossRental", "txtLightBill",  "txtTelBill",   "txtWaterBill", "txtCable",
                                    "txtRoomID",      "txtTaxPercent", "txtRentalVat", "txtRate"};

// A check box and the column that sets it when a record is shown. The table serves loading only;
// saving names its check boxes one by one.
struct CheckField {
    const char* control;
    const char* column;
    bool numeric;  // 1/0 rather than the letter "Y"
};
// chkStatus has no row here because its column holds the letter A rather than Y or a number;
// ShowSelectedDoctor sets it separately.
const CheckField kChecks[] = {
    {"chkVisiting", "Visiting", false},   {"chkOPDCheckup", "isForOpdCheckup", false},
    {"chkHouseCase", "HouseCase", false}, {"chkCourtesy", "iscourtesy", true},
    {"chkResident", "isResident", true},
};

// The moves of the record's keys: Enter or Down to next, Up to previous.
struct FieldMove {
    const char* control;
    // Null ends the chain: fieldKey then moves on to the option button of the doctor's sex.
    const char* next;
    const char* previous;
    // Whether eventFilter selects the whole text when the box receives the focus, so that typing
    // replaces it.
    bool selectAll;
    // Whether connectControls installs the upper-case conversion, which also turns an apostrophe
    // into a back quote.
    bool capitals;
};
// The doctor's code has no row because fieldKey must check it before the focus may leave. The
// specialization, category and vendor boxes have none either: Enter opens their look-up, and the
// arrow keys are left to the box.
const FieldMove kMoves[] = {
    {"txtLastName", "txtFirstName", "txtDoctorID", true, true},
    {"txtFirstName", "txtMiddleName", "txtLastName", true, true},
    {"txtMiddleName", "txtAddress", "txtFirstName", true, true},
    {"txtAddress", "txtPMCC", "txtMiddleName", true, true},
    {"txtPMCC", "txtSpCode_0", "txtAddress", false, false},
    {"txtTitle", "txtVendorID", "txtCategoryID", false, true},
    {"txtTelephone", "txtLicense", "txtVendorID", true, false},
    {"txtLicense", "txtTaxNum", "txtTelephone", true, true},
    {"txtTaxNum", "txtBankAccount", "txtLicense", true, true},
    {"txtBankAccount", "txtDocClinic", "txtTaxNum", true, false},
    {"txtDocClinic", nullptr, "txtBankAccount", true, false},
};

// A null number becomes "0", so the box holds a text that amountOf accepts when the record is
// saved. NotLoaded shares the plain conversion merely to complete the switch; the caller skips
// those boxes.
QString shownText(const db::Field& field, Shown shown)
{
    switch (shown) {
    case Shown::UpperTrim:
        return ModORVA::UpperTrim(field.toString());
    case Shown::Trimmed:
        return field.toString().trimmed();
    case Shown::Number:
        return field.IsNull() ? QStringLiteral("0") : db::numberText(field.toDouble());
    case Shown::AsStored:
    case Shown::NotLoaded:
        break;
    }
    return field.toString();
}

}  // namespace

frmDoctorBF::frmDoctorBF(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmDoctorBF)
{
    // The window previews its keys: the search, the list and the record's boxes handle their own.
    ui::FormSetup setup = ui::FormSetup::plain(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                               | Qt::WindowCloseButtonHint);
    // The controls have to exist before connectControls finds them by name, and the maps it fills
    // have to be ready before the lines below use them.
    setUpForm(this, *m_ui, QStringLiteral("frmDoctorBF"), setup);
    connectControls();

    // Loading the window.
    remark(QStringLiteral("Open Doctor;"));
    m_buttons.value(QStringLiteral("cmdSave"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdCancel"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdPrint"))->hide();
    m_buttons.value(QStringLiteral("cmdRentalSave"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdRentalCancel"))->setEnabled(false);
    ClearRentalInfo();
    // The first two tabs are hidden, not removed: their boxes still exist, are filled by
    // ShowSelectedDoctor and are read by cmdSave_Click.
    m_ui->SSTab1->setTabVisible(0, false);
    m_ui->SSTab1->setTabVisible(1, false);
    m_ui->SSTab1->setCurrentIndex(2);
    // The record's tab is never shown: its height takes nothing from the list's.
    m_ui->tabDoctor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
}

frmDoctorBF::~frmDoctorBF() = default;

// Fills the maps of boxes, check boxes and buttons by object name, and the labels by box, then
// wires the signals and key filters. The constructor calls it once; the rest of the window looks
// its controls up in these maps, so nothing may do so earlier.
void frmDoctorBF::connectControls()
{
    m_rows = new RecordsetModel(m_ui->Grid1, true);
    m_ui->Grid1->setModel(m_rows);
    m_ui->Grid1->verticalHeader()->setDefaultSectionSize(m_ui->Grid1->fontMetrics().height() + 4);

    for (const BoxField& field : kBoxes) {
        const QString name = QString::fromLatin1(field.control);
        auto* edit = findChild<QLineEdit*>(name);
        m_boxes.insert(name, edit);
        // Trimming turns a padded label such as "   PMA #" into "PMA #", fit to open a message.
        m_labels.insert(edit, QString::fromLatin1(field.label).trimmed());
        edit->installEventFilter(this);
    }
    for (QCheckBox* c : findChildren<QCheckBox*>())
        m_checks.insert(c->objectName(), c);
    for (QPushButton* b : findChildren<QPushButton*>())
        m_buttons.insert(b->objectName(), b);
    for (const FieldMove& move : kMoves) {
        if (move.capitals)
            ui::installUpperCase(box(QString::fromLatin1(move.control)), ui::Apostrophe::ReplaceWithBackQuote);
    }
    // These two boxes want capitals as well but have no row in kMoves, so the loop above misses
    // them.
    for (const char* name : {"txtDoctorID", "txtCommonCode"})
        ui::installUpperCase(box(QString::fromLatin1(name)), ui::Apostrophe::ReplaceWithBackQuote);

    // The look-up buttons beside their code boxes.
    for (QPushButton* b : {m_ui->cmdHelp_0, m_ui->cmdHelp_1, m_ui->cmdHelp1_2, m_ui->cmdCat, m_ui->cmdVend})
        ui::setCausesValidation(b, false);
    onClick(m_ui->cmdHelp_0, [this] { specialisationLookUp(0); });
    onClick(m_ui->cmdHelp_1, [this] { specialisationLookUp(1); });
    onClick(m_ui->cmdHelp1_2, [this] { specialisationLookUp(2); });
    onClick(m_ui->cmdCat, [this] { categoryLookUp(); });
    onClick(m_ui->cmdVend, [this] { vendorLookUp(); });

    onClick(m_ui->cmdSig, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("Open Doctor's Signature"), QString(),
            QStringLiteral("Bitmap Image (*.bmp);;JPEG Image (*.jpg);;GIF Image (*.gif);;AllFiles (*.*)"));
        if (file.isEmpty())
            return;
        // A file that is no picture leaves the picture empty.
        m_ui->imgSig->setPixmap(QPixmap(file));
    });

    onClick(m_ui->cmdRentalEdit, [this] { cmdRentalEdit_Click(); });
    onClick(m_ui->cmdRentalSave, [this] { cmdRentalSave_Click(); });
    onClick(m_ui->cmdRentalCancel, [this] { cmdRentalCancel_Click(); });
    onClick(m_ui->cmdRentalExit, [this] { close(); });

    // The print options, shown by the (hidden) Print button.
    onClick(m_ui->cmdPrintOption, [this] { cmdPrintOption_Click(); });
    onClick(m_ui->cmdCancelPrint, [this] { m_ui->pictPrintOption->hide(); });

    // The record buttons, which stay hidden.
    onClick(m_ui->cmdAdd, [this] { cmdAdd_Click(); });
    onClick(m_ui->cmdEdit, [this] { cmdEdit_Click(); });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { cmdCancel_Click(); });
    onClick(m_ui->cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(m_ui->cmdExit, [this] { close(); });
    onClick(m_ui->cmdPrint, [this] { m_ui->pictPrintOption->show(); });

    // The loop over kBoxes has already covered the record's boxes; the search box and the grid are
    // not in that table.
    m_ui->txtSearch->installEventFilter(this);
    m_ui->Grid1->installEventFilter(this);
    // Escape is the window's whatever control has the focus.
    for (QAbstractButton* control : findChildren<QAbstractButton*>())
        control->installEventFilter(this);
    on(m_ui->Grid1, &QTableView::clicked, [this] {
        if (currentRow() > 0)
            ShowSelectedDoctor();
    });
    on(m_ui->Grid1, &QTableView::doubleClicked, [this] { cmdEdit_Click(); });
    // The view creates its selection model in setModel, so this connection has to come after that
    // call, and another setModel would cut the counter off. Only the counter follows the current
    // row here; the record itself is loaded by the click and key handlers.
    connect(m_ui->Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { writeRecordCounter(); });
}

// ---- the list -------------------------------------------------------------------------------

void frmDoctorBF::Form_FirstActivate()
{
    activation();
}

// Coming back reads the list afresh, so doctors added elsewhere appear. The clerk's place is kept
// by row number, not by code.
void frmDoctorBF::Form_Reactivate()
{
    activation();
}

// Reloads the grid and the type-ahead names, on activation as well as after a save or a cancel.
// The first successful run selects row 1 and loads its record; later runs restore the row but
// leave the boxes alone, so callers that want the record fresh call ShowSelectedDoctor themselves.
// An empty result returns before the old rows are replaced and leaves m_firstActivation set, so
// the next run with rows still counts as the first.
void frmDoctorBF::activation()
{
    const ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rows = doctors::DoctorList(connection);
    if (rows.Eof()) {
        ui::MsgBox(QStringLiteral("The Doctor build file has no records. Click ADD to insert records!"),
                   ui::OKOnly | ui::Information, kNotification);
        m_buttons.value(QStringLiteral("cmdEdit"))->setEnabled(false);
        return;
    }
    // Taken before the rows are replaced, because a model reset clears the view's current index.
    // If row 12 was current and 10 doctors are left, qMin below selects row 10.
    const int keep = currentRow();
    m_rows->setRows(rows);
    m_rows->setHeaders({QString(), QStringLiteral("Doctor"), QStringLiteral("Code"), QStringLiteral("License"),
                        QStringLiteral("Tax. No.")});
    for (int column = 0; column < m_rows->columnCount(); ++column) {
        // The first test guards the array: with seven columns in the recordset, columns 5 and 6
        // are hidden without a look into the five widths.
        m_ui->Grid1->setColumnHidden(column, column >= kListColumns || kListWidths[column] == 0);
        if (column < kListColumns)
            m_ui->Grid1->setColumnWidth(column, picklist::pixels(kListWidths[column]));
    }
    m_ui->Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    // One name for each row, in grid order, so that the row the type-ahead finds can go straight
    // to selectRow. Skipping a row here would shift every later hit.
    QStringList names;
    names.reserve(m_rows->rowCount());
    for (int row = 0; row < m_rows->rowCount(); ++row)
        names << ModORVA::UpperTrim(m_rows->text(row, kNameColumn));
    m_typeAhead.setNames(names);
    if (m_firstActivation) {
        if (doctorCount() > 0)
            selectRow(1);
        ShowSelectedDoctor();
        m_firstActivation = false;
    } else if (keep > 0) {
        // A reload keeps the row the clerk was on.
        selectRow(qMin(keep, doctorCount()), false);
    }
    writeRecordCounter();
}

// Rows count from 1 in this class and 0 means that none is current, while the model counts from 0.
// The first doctor is therefore row 1 here and row 0 in the model, and each read from the model
// subtracts 1.
int frmDoctorBF::currentRow() const
{
    const QModelIndex current = m_ui->Grid1->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int frmDoctorBF::doctorCount() const
{
    return m_rows->rowCount();
}

// Expects a row counted from 1, as currentRow gives it.
QString frmDoctorBF::nameOf(int row) const
{
    return m_rows->text(row - 1, kNameColumn);
}

// A row outside 1 to doctorCount() is ignored, so callers may ask for row 1 of an empty list.
// Jumps to a searched name put the row at the top of the view; with toTop false the view scrolls
// no further than it must, which keeps the list steady under the arrow keys.
void frmDoctorBF::selectRow(int row, bool toTop)
{
    if (row < 1 || row > doctorCount())
        return;
    // The index lies in the name column because the table view does not scroll to a cell in a
    // hidden column, and column 0 is hidden.
    const QModelIndex index = m_rows->index(row - 1, kNameColumn);
    m_ui->Grid1->setCurrentIndex(index);
    m_ui->Grid1->selectRow(row - 1);
    if (toTop)
        m_ui->Grid1->scrollTo(index, QAbstractItemView::PositionAtTop);
    else
        m_ui->Grid1->scrollTo(index);
}

// Writes a text such as "[3]  out of  [120]". In add mode it writes nothing, so that a change of
// row does not overwrite the NEW that cmdAdd_Click put there.
void frmDoctorBF::writeRecordCounter()
{
    if (m_mode == Mode::Add)
        return;
    m_ui->lblRecordNum->setText(QStringLiteral("[") + ModORVA::ToText(currentRow()) + QStringLiteral("]  out of  [")
                                + ModORVA::ToText(doctorCount()) + QStringLiteral("]"));
}

// ---- the record -----------------------------------------------------------------------------

void frmDoctorBF::ClearDoctorFields()
{
    // The frame is opened for the clearing and is closed again afterwards whatever its state was
    // before. A caller that wants to go on typing has to enable it itself.
    m_ui->frameDoctor->setEnabled(true);
    for (const BoxField& field : kBoxes) {
        if (field.tab == 2)
            continue;
        if (field.cleared == Cleared::Empty)
            box(QString::fromLatin1(field.control))->clear();
    }
    // The checked button of an exclusive group cannot be unchecked by itself, so exclusivity is
    // lifted while both are cleared and then restored. Without this the previous doctor's sex
    // would stay chosen on a new record, and the question for it in cmdSave_Click would not come
    // up.
    m_ui->optFemale->setAutoExclusive(false);
    m_ui->optMale->setAutoExclusive(false);
    m_ui->optFemale->setChecked(false);
    m_ui->optMale->setChecked(false);
    m_ui->optFemale->setAutoExclusive(true);
    m_ui->optMale->setAutoExclusive(true);
    box(QStringLiteral("txtBday"))->setText(kEmptyBirthday);
    m_ui->frameDoctor->setEnabled(false);
    // On the rental tab cleared amounts become "0" rather than empty, while the code, name and
    // room are emptied. The VAT percentage is marked Kept and stays as it is.
    for (const BoxField& field : kBoxes) {
        if (field.tab != 2)
            continue;
        if (field.cleared == Cleared::Empty)
            box(QString::fromLatin1(field.control))->clear();
        else if (field.cleared == Cleared::Zero)
            box(QString::fromLatin1(field.control))->setText(QStringLiteral("0"));
    }
}

// Reads the record of the current row from the database by its code, not from the grid, so it
// shows changes made since the list was loaded. With no current row, or when the doctor is gone,
// it returns without touching the boxes; callers that must not leave old text behind clear them
// first.
void frmDoctorBF::ShowSelectedDoctor()
{
    if (currentRow() < 1)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    const db::Recordset record = doctors::DoctorByCode(connection, m_rows->text(currentRow() - 1, kCodeColumn));
    if (record.Eof())
        return;
    for (const BoxField& field : kBoxes) {
        if (field.shown != Shown::NotLoaded)
            box(QString::fromLatin1(field.control))
                ->setText(shownText(record[QString::fromLatin1(field.column)], field.shown));
    }
    // Any stored value other than exactly F shows as male.
    const bool female = record[QStringLiteral("Sex")].toString() == QLatin1String("F");
    m_ui->optFemale->setChecked(female);
    m_ui->optMale->setChecked(!female);
    box(QStringLiteral("txtBday"))
        ->setText(db::dateText(db::readDate(record[QStringLiteral("Birthday")].toString().trimmed()), kEmptyBirthday));
    // Composed as last name, comma, first name, middle name, from the record rather than from the
    // boxes. A missing middle name leaves a blank at the end.
    box(QStringLiteral("txtName"))
        ->setText(ModORVA::UpperTrim(record[QStringLiteral("LastName")].toString()) + QStringLiteral(", ")
                  + ModORVA::UpperTrim(record[QStringLiteral("FirstName")].toString()) + QStringLiteral(" ")
                  + ModORVA::UpperTrim(record[QStringLiteral("MiddleName")].toString()));
    check(QStringLiteral("chkStatus"))->setChecked(record[QStringLiteral("Status")].toString() == QLatin1String("A"));
    for (const CheckField& field : kChecks) {
        const db::Field value = record[QString::fromLatin1(field.column)];
        // A numeric flag is on for any value but 0, and null counts as off. A letter flag is
        // compared in capitals, so y sets the box as well as Y.
        const bool on = field.numeric ? !value.IsNull() && value.toDouble() != 0
                                      : value.toString().toUpper() == QLatin1String("Y");
        check(QString::fromLatin1(field.control))->setChecked(on);
    }
}

std::optional<qint16> frmDoctorBF::Get_DoctorID()
{
    db::Connection connection = ModORVA::LoginConnection();
    return doctors::NextDoctorID(connection);
}

// Writes the text to the log under the current employee's code. A failure is dropped without a
// message, so a caller cannot rely on the entry being there.
void frmDoctorBF::remark(const QString& text)
{
    // The audit trail never stops the clerk's work.
    try {
        ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, text);
    } catch (const std::exception&) { }
}

// ---- the modes ------------------------------------------------------------------------------

void frmDoctorBF::setEditing(bool editing)
{
    // Search box and grid are locked while a record is open, because a move in either would load
    // another doctor over the text being typed. The buttons that start something are the mirror
    // image of Save and Cancel.
    m_ui->txtSearch->setEnabled(!editing);
    m_ui->Grid1->setEnabled(!editing);
    m_ui->frameDoctor->setEnabled(editing);
    for (const char* name : {"cmdRefresh", "cmdAdd", "cmdEdit", "cmdPrint"})
        m_buttons.value(QString::fromLatin1(name))->setEnabled(!editing);
    m_buttons.value(QStringLiteral("cmdSave"))->setEnabled(editing);
    m_buttons.value(QStringLiteral("cmdCancel"))->setEnabled(editing);
}

// Opens an empty record for a new doctor. The list keeps its current row meanwhile, which is where
// a cancelled entry finds the grid.
void frmDoctorBF::cmdAdd_Click()
{
    remark(QStringLiteral("Click add; "));
    setEditing(true);
    ClearDoctorFields();
    // Needed again here: ClearDoctorFields has just disabled the frame that setEditing enabled.
    m_ui->frameDoctor->setEnabled(true);
    m_mode = Mode::Add;
    m_ui->lblMode->setText(QStringLiteral("( ADD ) "));
    // The code can be typed for a new doctor only; cmdEdit_Click locks this box, so it has to be
    // opened again here.
    box(QStringLiteral("txtDoctorID"))->setEnabled(true);
    m_ui->lblRecordNum->setText(QStringLiteral("NEW"));
    // A new doctor starts as active, which is saved as the letter A unless the clerk unchecks it.
    check(QStringLiteral("chkStatus"))->setChecked(true);
    box(QStringLiteral("txtDoctorID"))->setFocus(Qt::OtherFocusReason);
}

// Reached from the button, a double click, and Enter in the search box or the grid. Without a
// current row nothing but the log entry happens. The boxes are not reloaded, so the edit starts
// from what ShowSelectedDoctor last put there.
void frmDoctorBF::cmdEdit_Click()
{
    remark(QStringLiteral("Click Edit;"));
    if (currentRow() <= 0)
        return;
    setEditing(true);
    // The code identifies the record that the update writes, so it must not change during an edit.
    box(QStringLiteral("txtDoctorID"))->setEnabled(false);
    m_mode = Mode::Edit;
    // This caption is more than display: cmdSave_Click searches it for EDIT to choose between
    // update and insert. Rewording it without that word would turn an edit into an insert.
    m_ui->lblMode->setText(QStringLiteral("( EDIT )"));
    box(QStringLiteral("txtLastName"))->setFocus(Qt::OtherFocusReason);
}

// Ends add and edit alike. The caption handed in must not contain EDIT, for cmdSave_Click reads
// its mode from it.
void frmDoctorBF::setViewMode(const QString& caption)
{
    setEditing(false);
    m_ui->frameDoctor->setEnabled(false);
    m_mode = Mode::View;
    m_ui->lblMode->setText(caption);
}

// Drops the entry and goes back to the first doctor, not to the one that was being edited.
// setViewMode has to come before writeRecordCounter, which writes nothing in add mode and would
// leave NEW standing.
void frmDoctorBF::cmdCancel_Click()
{
    remark(QStringLiteral("Click Cancel;"));
    box(QStringLiteral("txtDoctorID"))->setEnabled(true);
    activation();
    setViewMode(QStringLiteral("( VIEW)"));
    m_ui->txtSearch->clear();
    // ShowSelectedDoctor leaves the boxes alone when it finds no record, so they are cleared
    // first; otherwise the abandoned entry could remain on view.
    ClearDoctorFields();
    selectRow(1);
    ShowSelectedDoctor();
    writeRecordCounter();
    m_ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

// Reads the current doctor again; the list itself is not reloaded.
void frmDoctorBF::cmdRefresh_Click()
{
    ShowSelectedDoctor();
}

// Asked when Enter or Down leaves the code box, and true lets the focus go on. It is a courtesy
// while typing: a mouse click leaves the box without it, so cmdSave_Click tests the code again
// before an insert.
bool frmDoctorBF::duplicateCodeCheck()
{
    QLineEdit* code = box(QStringLiteral("txtDoctorID"));
    if (code->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Unable to save. Doctors Code Missing."));
        return false;
    }
    db::Connection connection = ModORVA::LoginConnection();
    if (doctors::CodeIsUsed(connection, code->text())) {
        ui::MsgBox(QStringLiteral("There is already another Doctor with exactly the same code. Please choose another "
                                  "code."),
                   ui::OKOnly, kNotification);
        return false;
    }
    return true;
}

// ---- saving ---------------------------------------------------------------------------------

std::optional<QString> frmDoctorBF::amountOf(QLineEdit* amount)
{
    // Blank counts as 0, and a number comes back in the uniform spelling of db::numberText. Other
    // text gives a message with the box's label and an empty optional, on which both callers stop
    // before anything is written.
    const QString text = amount->text();
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    if (const std::optional<double> value = db::readNumber(text))
        return db::numberText(*value);
    ui::MsgBox(m_labels.value(amount) + QStringLiteral(" must be a number."), ui::OKOnly | ui::Exclamation,
               kNotification);
    // The amount may lie on a hidden tab or in a locked box, which cannot take the focus; then the
    // message alone has to do.
    if (amount->isVisible() && amount->isEnabled())
        amount->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// Checks run from the cheap to the costly: the code, control characters, amounts, and then the
// questions to the database and the clerk. Each refusal returns with the mode and the typed text
// unchanged, so the clerk can correct and save again. Only after a successful write is the list
// reloaded and the window put back into the view.
void frmDoctorBF::cmdSave_Click()
{
    QLineEdit* codeBox = box(QStringLiteral("txtDoctorID"));
    if (codeBox->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Unable to save. Doctors Code Missing."));
        codeBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The bank's file carries the account and the name as fixed records, one a line: a line break,
    // tab or other control character pasted into them would forge or shift a record.
    for (const char* name : {"txtBankAccount", "txtLastName", "txtFirstName", "txtMiddleName"}) {
        QLineEdit* typed = box(QString::fromLatin1(name));
        const QString value = typed->text();
        if (std::any_of(value.begin(), value.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
            ui::MsgBox(m_labels.value(typed) + QStringLiteral(" holds a line break, tab or other control character: "
                                                              "type it again without it."),
                       ui::OKOnly | ui::Exclamation, kNotification);
            if (typed->isVisible() && typed->isEnabled())
                typed->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Taken from the caption: "( EDIT )" means update, and any text without that word means
    // insert.
    const bool edit = m_ui->lblMode->text().contains(QLatin1String("EDIT"));
    // The amounts are read before anything is asked or written: a text that is no number is
    // refused rather than sent as its leading digits.
    QHash<QString, QString> amounts;
    // The rental amounts belong to the same record, so a wrong one among them stops this save too,
    // even though they are typed on another tab.
    for (const char* name : {"txtWithTax", "txtGrossRental", "txtLightBill", "txtTelBill", "txtWaterBill", "txtCable",
                             "txtTaxPercent", "txtRate", "txtRentalVat"}) {
        const std::optional<QString> amount = amountOf(box(QString::fromLatin1(name)));
        if (!amount)
            return;
        amounts.insert(QString::fromLatin1(name), *amount);
    }
    // Three ways to read a box: ut gives capitals without outer blanks, trimmed keeps the case,
    // and typed takes the text exactly as it stands.
    const auto ut = [this](const char* name) { return ModORVA::UpperTrim(box(QString::fromLatin1(name))->text()); };
    const auto trimmed = [this](const char* name) { return box(QString::fromLatin1(name))->text().trimmed(); };
    const auto typed = [this](const char* name) { return box(QString::fromLatin1(name))->text(); };
    db::Connection connection = ModORVA::LoginConnection();

    if (!edit) {
        // The code is tested in the same UpperTrim form in which it is put into the values below,
        // so a code typed in small letters cannot slip past its stored twin.
        if (doctors::CodeIsUsed(connection, ut("txtDoctorID"))) {
            ui::MsgBox(QStringLiteral("There is already another doctor with exactly the same code. Please choose "
                                      "another code."),
                       ui::OKOnly, kNotification);
            box(QStringLiteral("txtLastName"))->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Two doctors may share a name, so this is a question and not a bar: the save stops only
        // on Cancel. The test of the name comes first in the condition, so the question appears
        // just when there is a match.
        if (doctors::NameIsUsed(connection, ut("txtLastName"), ut("txtFirstName"), ut("txtMiddleName"))
            && ui::MsgBox(QStringLiteral("Warning : There is already another doctor with exactly the same name. Click "
                                         "Ok to Continue."),
                          ui::OKCancel, kNotification)
                   == ui::Cancel) {
            box(QStringLiteral("txtLastName"))->setFocus(Qt::OtherFocusReason);
            return;
        }
        // ClearDoctorFields leaves both buttons unchecked for a new doctor. Without this test the
        // list of values would quietly record M, since it asks about the female button alone.
        if (!m_ui->optMale->isChecked() && !m_ui->optFemale->isChecked()) {
            ui::MsgBox(QStringLiteral("You must toggle the doctor's sex."), ui::OKOnly, kNotification);
            m_ui->optMale->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (trimmed("txtLastName").isEmpty()) {
        ui::MsgBox(QStringLiteral("Last Name field must not be left blank."), ui::OKOnly, kNotification);
        box(QStringLiteral("txtLastName"))->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The text for an unchecked box differs by flag, hence the second argument: chkVisiting sends
    // an empty text, the other two send N.
    const auto flag = [this](const char* name, const QString& off) {
        return check(QString::fromLatin1(name))->isChecked() ? QStringLiteral("Y") : off;
    };
    const QString birthdayText = typed("txtBday");
    // Months and days of one digit are accepted and padded, so 3/7/1980 goes out as 03/07/1980. A
    // text that is not a date, the empty mask included, is passed on as it stands in the box.
    const QDate birthday = QDate::fromString(birthdayText.trimmed(), QStringLiteral("M/d/yyyy"));
    // The values are told apart by position alone, so inserting or moving one shifts all that
    // follow. There are 29 in this list, 10 more up to the doctor's info and 9 for the rental, 48
    // together; SaveDoctor has to agree with any change of order.
    QStringList values{
        ut("txtDoctorID"),
        ut("txtCommonCode"),
        ut("txtLastName"),
        ut("txtFirstName"),
        ut("txtMiddleName"),
        m_ui->optFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("M"),
        ut("txtAddress"),
        ut("txtTelephone"),
        edit ? ut("txtLicense") : ut("txtPMCC"),
        ut("txtTaxNum"),
        check(QStringLiteral("chkStatus"))->isChecked() ? QStringLiteral("A") : QStringLiteral("I"),
        ut("txtTitle"),
        flag("chkVisiting", QString()),
        flag("chkOPDCheckup", QStringLiteral("N")),
        flag("chkHouseCase", QStringLiteral("N")),
        edit ? typed("txtPMCC") : typed("txtLicense"),
        trimmed("txtBankAccount"),
        trimmed("txtSpCode_0"),
        trimmed("txtSpCode_1"),
        trimmed("txtSpCode1_2"),
        trimmed("txtDocClinic"),
        trimmed("txtCategoryID"),
        trimmed("txtDoctorsInfo"),
        birthday.isValid() ? birthday.toString(QStringLiteral("MM/dd/yyyy")) : birthdayText,
        trimmed("txtEmailAdd"),
        trimmed("txtPhilHealth"),
        trimmed("txtPMA"),
        trimmed("txtTin"),
        trimmed("txtCPNum"),
    };
    // Controls 1 to 6 are Monday to Saturday. Sunday, control 0, follows last, in keeping with its
    // column schedday7.
    for (int day = 1; day <= 6; ++day)
        values << box(QStringLiteral("txtSchedule_%1").arg(day))->text();
    values << typed("txtSchedule_0") << amounts.value(QStringLiteral("txtWithTax"))
           << (edit ? trimmed("txtCardCode") : typed("txtCardCode")) << trimmed("txtDoctorInfo");
    // The amounts come from the map filled above, not from the boxes again, so what is sent is the
    // checked and respelled number, with 0 for a blank.
    for (const char* name : {"txtGrossRental", "txtLightBill", "txtTelBill", "txtWaterBill", "txtCable"})
        values << amounts.value(QString::fromLatin1(name));
    values << trimmed("txtRoomID") << amounts.value(QStringLiteral("txtTaxPercent"))
           << amounts.value(QStringLiteral("txtRate")) << amounts.value(QStringLiteral("txtRentalVat"));

    doctors::DoctorRecord record;
    record.values = values;
    // Resident and courtesy are numeric flags, unlike the letter flags above, and travel as
    // booleans beside the list instead of in it.
    record.resident = check(QStringLiteral("chkResident"))->isChecked();
    record.courtesy = check(QStringLiteral("chkCourtesy"))->isChecked();
    ui::SaveFailure failure;
    failure.text = edit ? QStringLiteral("An error has occured while updating the Doctor's record. Please click on "
                                         "SAVE again.")
                        : QStringLiteral("An error has occured while appending the Doctor's record. Please click on "
                                         "SAVE again.");
    failure.title = kNotification;
    failure.style = ui::OKOnly | ui::Exclamation;
    const bool saved = save(
        connection,
        [&] { doctors::SaveDoctor(connection, record, edit ? doctors::SaveKind::Update : doctors::SaveKind::Insert); },
        failure);
    // Nothing has been reset at this point: after a failed write the window is still in add or
    // edit with the typed text, so SAVE can be clicked again as the message asks.
    if (!saved)
        return;
    // Kept now because ClearDoctorFields empties the code box, and the search for the saved row
    // needs the code after that.
    const QString shownCode = codeBox->text();
    remark(QStringLiteral("Click Save; Sign Doctor Code : ") + shownCode + QStringLiteral(";"));
    ui::MsgBox(edit ? QStringLiteral("Doctor information was updated in the build file.")
                    : QStringLiteral("Doctor Information was registered in the build file."),
               ui::OKOnly, kNotification);

    // The reload comes before the search below, so that a newly added doctor is already in the
    // grid when its code is looked for.
    activation();
    setViewMode(QStringLiteral("( VIEW )"));
    m_ui->txtSearch->clear();
    ClearDoctorFields();
    // The new doctor's place depends on the order of the list, so the row is found by code. Both
    // sides go through UpperTrim, because the box may hold small letters or blanks that the stored
    // code lacks. Without a match the row that activation kept stays current.
    for (int row = 1; row <= doctorCount(); ++row) {
        if (ModORVA::UpperTrim(m_rows->text(row - 1, kCodeColumn)) == ModORVA::UpperTrim(shownCode)) {
            selectRow(row);
            break;
        }
    }
    ShowSelectedDoctor();
    writeRecordCounter();
    m_ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

// ---- the rental tab -------------------------------------------------------------------------

void frmDoctorBF::ClearRentalInfo()
{
    // Locks the rental boxes and leaves their text alone; emptying them is done by
    // ClearDoctorFields.
    for (const char* name : kRentalBoxes)
        box(QString::fromLatin1(name))->setEnabled(false);
}

// Writes the rental terms alone, for the doctor whose code stands in txtDoctorID, without the rest
// of the record. It returns true just when the write succeeded; a refused amount ends it before a
// connection is asked for.
bool frmDoctorBF::SaveRental()
{
    try {
        doctors::RentalTerms terms;
        terms.code = box(QStringLiteral("txtDoctorID"))->text().trimmed();
        terms.room = box(QStringLiteral("txtRoomID"))->text().trimmed();
        // Pairs each box with the member it fills, so that one loop checks and stores them all.
        // The pointers lead into terms, which has to be declared before them.
        const std::pair<const char*, QString*> amounts[] = {
            {"txtGrossRental", &terms.grossRental},
            {"txtLightBill", &terms.lightBill},
            {"txtTelBill", &terms.telephoneBill},
            {"txtWaterBill", &terms.waterBill},
            {"txtCable", &terms.cable},
            {"txtTaxPercent", &terms.withholdingTax},
            {"txtRate", &terms.electricRate},
            {"txtRentalVat", &terms.vat},
        };
        for (const auto& [name, value] : amounts) {
            const std::optional<QString> amount = amountOf(box(QString::fromLatin1(name)));
            if (!amount)
                return false;
            *value = *amount;
        }
        db::Connection connection = ModORVA::LoginConnection();
        return save(
            connection, [&] { doctors::SaveRental(connection, terms); },
            {QStringLiteral("Error saving data."), QStringLiteral("ERROR SAVING"), ui::OKOnly | ui::Information});
    } catch (const std::exception&) {
        // An exception raised outside save, for example while the connection is obtained, ends in
        // the same message as a failed write.
        ui::MsgBox(QStringLiteral("Error saving data."), ui::OKOnly | ui::Information, QStringLiteral("ERROR SAVING"));
        return false;
    }
}

// Opens the rental boxes without touching m_mode or the list. To eventFilter the window is still
// in the view, so Escape closes it here rather than ending the rental entry.
void frmDoctorBF::cmdRentalEdit_Click()
{
    m_buttons.value(QStringLiteral("cmdRentalSave"))->setEnabled(true);
    m_buttons.value(QStringLiteral("cmdRentalCancel"))->setEnabled(true);
    m_buttons.value(QStringLiteral("cmdRentalEdit"))->setEnabled(false);
    for (const char* name : kRentalBoxes)
        box(QString::fromLatin1(name))->setEnabled(true);
    box(QStringLiteral("txtGrossRental"))->setFocus(Qt::OtherFocusReason);
}

// After a refusal or a failure the boxes stay open for another try. After a success it finishes
// through cmdRentalCancel_Click, which undoes nothing that was written.
void frmDoctorBF::cmdRentalSave_Click()
{
    if (!SaveRental())
        return;
    m_buttons.value(QStringLiteral("cmdSave"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdCancel"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdPrint"))->hide();
    cmdRentalCancel_Click();
}

// Just ends the entry: it sets the three buttons back and locks the boxes, which is why a
// successful save can use it too. The texts are not reloaded here.
void frmDoctorBF::cmdRentalCancel_Click()
{
    m_buttons.value(QStringLiteral("cmdRentalSave"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdRentalCancel"))->setEnabled(false);
    m_buttons.value(QStringLiteral("cmdRentalEdit"))->setEnabled(true);
    ClearRentalInfo();
}

// ---- the printed lists -----------------------------------------------------------------------

void frmDoctorBF::cmdPrintOption_Click()
{
    // The full list is also the choice when none of the three options is checked.
    QString file = QStringLiteral("listdoctors.rpt");
    if (m_ui->optALL->isChecked())
        file = QStringLiteral("listdoctors.rpt");
    else if (m_ui->optAllActive->isChecked())
        file = QStringLiteral("listdoctors_Active.rpt");
    else if (m_ui->optAllInactive->isChecked())
        file = QStringLiteral("listdoctors_InActive.rpt");
    remark(QStringLiteral("Click Print;"));
    reportkit::Request request;
    request.file = file;
    request.caption = QStringLiteral("List of Doctors");
    request.params = {QString(),
                      QStringLiteral("1"),
                      QStringLiteral("1"),
                      QStringLiteral("1"),
                      QStringLiteral("4"),
                      ModORVA::gAddress1,
                      QString()};
    request.groupTree = false;
    request.show = reportkit::ShowMode::MainWindow;
    reportkit::run(request);
}

// ---- look-ups -------------------------------------------------------------------------------

void frmDoctorBF::specialisationLookUp(int index)
{
    // The index runs from 0 to 2. The third code box breaks the naming pattern and is picked by
    // hand, while the three description boxes follow theirs and need no exception.
    QLineEdit* code = index == 2 ? box(QStringLiteral("txtSpCode1_2")) : box(QStringLiteral("txtSpCode_%1").arg(index));
    const QString text = code->text().trimmed();
    // The help object is reached by reference and serves categoryLookUp as well, so both of its
    // queries are set before each search; otherwise it would still hold those of the previous
    // look-up.
    clsHELP& help = ModORVA::gHelp();
    // Both queries call the same procedure and differ in its first argument, 1 here and 2 for the
    // search. The typed text is handed over as a value for the placeholder, not pasted into the
    // statement.
    help.setsqlQuery(QStringLiteral("Build_file.dbo.Help_SearchSpecialization ?, ?"), {QStringLiteral("1"), text});
    help.setSQLQuerySearch(QStringLiteral("Build_file.dbo.Help_SearchSpecialization ?, ?"),
                           {QStringLiteral("2"), text});
    // Without a result the code and its description both stay as they were, so the pair on view
    // still belongs together.
    if (!help.Help_FindItem(text, QString()))
        return;
    code->setText(help.ItemCode());
    box(QStringLiteral("txtspecialization_%1").arg(index))->setText(help.ItemDescription());
    // Only the last of the three leads on to the category; after the other two no focus is set,
    // since a further specialization may follow.
    if (index == 2)
        box(QStringLiteral("txtCategoryID"))->setFocus(Qt::OtherFocusReason);
}

// Works like specialisationLookUp with the categories' procedure, and a successful look-up leads
// on to the title.
void frmDoctorBF::categoryLookUp()
{
    QLineEdit* code = box(QStringLiteral("txtCategoryID"));
    const QString text = code->text().trimmed();
    clsHELP& help = ModORVA::gHelp();
    help.setsqlQuery(QStringLiteral("Build_file.dbo.Help_SearchDoctorsCategory ?, ?"), {QStringLiteral("1"), text});
    help.setSQLQuerySearch(QStringLiteral("Build_file.dbo.Help_SearchDoctorsCategory ?, ?"),
                           {QStringLiteral("2"), text});
    if (!help.Help_FindItem(text, QString()))
        return;
    code->setText(help.ItemCode());
    box(QStringLiteral("txtCategory"))->setText(help.ItemDescription());
    box(QStringLiteral("txtTitle"))->setFocus(Qt::OtherFocusReason);
}

// With no vendor code typed, the doctor's last name serves as the search text. Unlike the other
// look-ups, a failed one empties both boxes, so that an unconfirmed code cannot stand beside an
// old vendor name.
void frmDoctorBF::vendorLookUp()
{
    QLineEdit* vendorId = box(QStringLiteral("txtVendorID"));
    const QString criteria = vendorId->text().isEmpty() ? box(QStringLiteral("txtLastName"))->text() : vendorId->text();
    clsVendor vendor;
    if (vendor.Validate(criteria, QString())) {
        vendorId->setText(vendor.VendorID);
        box(QStringLiteral("txtVendor"))->setText(vendor.Company);
        box(QStringLiteral("txtTelephone"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    vendorId->clear();
    box(QStringLiteral("txtVendor"))->clear();
    vendorId->setFocus(Qt::OtherFocusReason);
}

// ---- keys -----------------------------------------------------------------------------------

bool frmDoctorBF::searchKeyPress(QKeyEvent* key)
{
    // Returns true when the key is used up and must not reach the search box, false when the box
    // is to handle it as usual.
    const int count = doctorCount();
    const int row = currentRow();
    // Stays -1 for a key that moves no row. A result of 0 or more marks the key as a move, so one
    // pressed in an empty list is still used up here instead of being taken for typed text.
    int to = -1;
    switch (key->key()) {
    case Qt::Key_Down:
        to = doctors::rowAfterDown(row, count);
        break;
    case Qt::Key_Up:
        to = doctors::rowAfterUp(row, count);
        break;
    case Qt::Key_PageUp:
        to = doctors::rowAfterPageUp(row, count);
        break;
    case Qt::Key_PageDown:
        to = doctors::rowAfterPageDown(row, count);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row > 0)
            cmdEdit_Click();
        return true;
    default:
        break;
    }
    if (to >= 0) {
        // At the end of the list the target can be the current row; then the selection is left
        // alone, and the record is read again all the same.
        if (to != row)
            selectRow(to, false);
        if (currentRow() > 0)
            ShowSelectedDoctor();
        writeRecordCounter();
        return true;
    }
    // A typed character: filtered, then the list moves to the first name that begins with the
    // text as it stood followed by the character.
    const QString typed = key->text();
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Keys without a single character, such as a function key or Shift, are left to the box. Tab
    // does carry a character but has to go on moving the focus, so it is named separately.
    if (!backspace && (typed.size() != 1 || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Escape))
        return false;
    // The helper judges the key together with the text already in the box: it refuses the key,
    // sends the list to its first row, or supplies the text to look for.
    const namesearch::TypedKey typedKey = namesearch::typedKey(m_ui->txtSearch->text(),
                                                               backspace ? QChar() : typed.at(0), backspace);
    if (typedKey.effect == namesearch::TypedKey::Refused)
        return true;
    const bool searching = typedKey.withTheKey;
    if (typedKey.effect == namesearch::TypedKey::FirstRow) {
        selectRow(1);
    } else {
        // When no name begins with the text, the list stays where it is, and the character still
        // goes into the box below.
        const int found = m_typeAhead.firstRowStartingWith(typedKey.text);
        if (found > 0)
            selectRow(found);
    }
    if (currentRow() > 0 && searching)
        ShowSelectedDoctor();
    writeRecordCounter();
    if (backspace)
        return false;  // the box erases as usual
    // The helper's character can differ from the one typed, so it is inserted here and the key is
    // used up. Letting the key through as well would enter it twice.
    m_ui->txtSearch->insert(QString(typedKey.character));
    return true;
}

// Handles the keys of the grid. Apart from Enter, which opens the record for editing, every branch
// falls through to the end, where the doctor now selected is shown; each path returns true, so the
// grid itself sees only the keys passed to it on purpose.
bool frmDoctorBF::listKey(QKeyEvent* key)
{
    const int count = doctorCount();
    const int code = key->key();
    const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (code == Qt::Key_Home || code == Qt::Key_End) {
        if (count > 0)
            selectRow(code == Qt::Key_Home ? 1 : count);
    } else if (code >= 48 && code <= 90 && plain) {
        // The codes 48 to 90 run from the digit 0 to the letter Z. Qt gives a letter key the code
        // of its capital, so pressing m yields 77, which is M and fits the upper-case names. Each
        // key starts a new search by one character; nothing is collected as in the search box.
        const int found = m_typeAhead.firstRowStartingWith(QString(QChar(code)));
        if (found > 0)
            selectRow(found);
    } else if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        if (currentRow() > 0)
            cmdEdit_Click();
        return true;
    } else {
        // The list's own move first, so that the doctor shown is the one now selected.
        m_passingKey = true;
        // The event comes back through eventFilter, where m_passingKey lets it through to the
        // grid. Without the flag it would land in this method again and recurse without end.
        QCoreApplication::sendEvent(m_ui->Grid1, key);
        m_passingKey = false;
    }
    if (currentRow() > 0)
        ShowSelectedDoctor();
    writeRecordCounter();
    return true;
}

// Enter opens the look-up in the boxes that have one, the code box checks its code, and the
// remaining moves come from kMoves. False leaves the key to the box, which is how ordinary typing
// gets through.
bool frmDoctorBF::fieldKey(QLineEdit* field, QKeyEvent* key)
{
    const QString name = field->objectName();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
        if (name == QLatin1String("txtSpCode_0") || name == QLatin1String("txtSpCode_1")
            || name == QLatin1String("txtSpCode1_2")) {
            // The last character of the control's name is the index, so txtSpCode1_2 gives 2 just
            // as txtSpCode_1 gives 1.
            specialisationLookUp(name.right(1).toInt());
            return true;
        }
        if (name == QLatin1String("txtCategoryID")) {
            categoryLookUp();
            return true;
        }
        if (name == QLatin1String("txtVendorID")) {
            vendorLookUp();
            return true;
        }
    }
    if (name == QLatin1String("txtDoctorID") && (enter || key->key() == Qt::Key_Down)) {
        // A missing or used code keeps the focus where it is, and the key is used up either way.
        if (duplicateCodeCheck())
            box(QStringLiteral("txtLastName"))->setFocus(Qt::OtherFocusReason);
        return true;
    }
    for (const FieldMove& move : kMoves) {
        if (name != QLatin1String(move.control))
            continue;
        QWidget* to = nullptr;
        if (enter || key->key() == Qt::Key_Down)
            to = move.next ? static_cast<QWidget*>(box(QString::fromLatin1(move.next)))
                           : (m_ui->optFemale->isChecked() ? static_cast<QWidget*>(m_ui->optFemale) : m_ui->optMale);
        else if (key->key() == Qt::Key_Up && move.previous)
            to = box(QString::fromLatin1(move.previous));
        else
            return false;
        // A locked target is not skipped over: the focus stays and the key is still used up.
        // During an edit this happens on Up from the last name, because the doctor's code is
        // disabled then.
        if (to && to->isEnabled())
            to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// Sees the events of the boxes, the grid and the buttons before they do. Escape is taken first,
// whichever of them has the focus; other keys are then handed out by the watched control. A
// button's keys match none of the branches and go on to the button.
bool frmDoctorBF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched != m_ui->Grid1) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // These two boxes want their text selected but have no row in kMoves, so they are named
        // here.
        bool selectAll = edit == m_ui->txtSearch || edit == box(QStringLiteral("txtVendorID"));
        for (const FieldMove& move : kMoves)
            selectAll = selectAll || (edit && edit->objectName() == QLatin1String(move.control) && move.selectAll);
        if (edit && selectAll) {
            // The box does its own focus handling first, since the selection has to come after it.
            // Returning true keeps the event from being delivered a second time.
            edit->event(event);
            edit->selectAll();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || m_passingKey)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        // Escape leaves a mode; in the view it closes the window.
        if (m_mode != Mode::View)
            ui::runGuarded([this] { cmdCancel_Click(); });
        else
            close();
        return true;
    }
    // Stays false if the handler is left before it gives an answer, and the key then goes on to
    // the control.
    bool handled = false;
    ui::runGuarded([&] {
        if (watched == m_ui->txtSearch)
            handled = searchKeyPress(key);
        else if (watched == m_ui->Grid1)
            handled = listKey(key);
        else if (auto* edit = qobject_cast<QLineEdit*>(watched))
            handled = fieldKey(edit, key);
    });
    return handled;
}
