/*
 * Splits the bill of one admission or out-patient visit between its primary account and the
 * partition accounts, and moves doctors' fees between them. Loading goes from the header and bill
 * totals to the stored partitions, then to the doctors' fees by account, and ends with the primary
 * share, which is what the partitions leave over. The split lives in the widgets, reached by slot
 * through m_slots. Add, Remove and OK read them into a PartitionEntry, let the partition module
 * change, check or save it, and then show the result or close the window.
 */
#include "patients/frmTransferAccount.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>

#include "common/codelookupfield.h"
#include "common/payershares.h"
#include "patients/modpatients.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmTransferAccount.h"

namespace {

// The doctor lists' headers in their design state and whenever a list is emptied, as the grid
// format strings: the fixed column first, and the blanks set the column widths.
const char* const kPrimaryDoctorHeader =
    "|Code        |Description                                 |Amount             |";
const char* const kPartitionDoctorHeader =
    "|Code          |Description                                           |Amount             |";

// Text that cannot be read counts as a default Currency, so one bad box does not stop a sum. A
// caller that must refuse such text calls readAmount itself, as txtTotal_Validate does.
db::Currency amountOf(const QLineEdit* box)
{
    return patients::readAmount(box->text()).value_or(db::Currency());
}

QString twoDecimals(db::Currency value)
{
    return value.toPlain(2);
}

// A date in 1900 becomes an empty QDate, and so does an unset QDateTime, whose year is 0; 1901 is
// the first year shown.
QString dateText(const QDateTime& date)
{
    // The server's 1900 is no date.
    return db::dateText(date.date().year() > 1900 ? date.date() : QDate());
}

}  // namespace

// Fills m_slots, through which the later methods reach the slot controls. The partitions alone get
// an account look-up, because the primary account comes from the admission or visit.
frmTransferAccount::frmTransferAccount(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(new Ui::frmTransferAccount)
{
    setUpForm(this, *m_ui, QStringLiteral("frmTransferAccount"));
    // Names only read here, some longer than their boxes: cut with an ellipsis, whole in the tooltip.
    for (QLineEdit* company : ui::controlArray<QLineEdit>(this, QStringLiteral("txtCompany")))
        ui::elideWhenCut(company);
    for (int slot = 0; slot < 6; ++slot) {
        SlotControls& c = m_slots[slot];
        c.account = control<QLineEdit>(QStringLiteral("txtAccount"), slot);
        c.build = control<QPushButton>(QStringLiteral("cmdBuild"), slot);
        c.company = control<QLineEdit>(QStringLiteral("txtCompany"), slot);
        c.hospital = control<QLineEdit>(QStringLiteral("txtHospital"), slot);
        c.totalPF = control<QLineEdit>(QStringLiteral("txtTotalPF"), slot);
        c.total = control<QLineEdit>(QStringLiteral("txtTotal"), slot);
        c.doctors = control<QTableWidget>(QStringLiteral("grdDoctor"), slot);
        showEmptyList(slot);
        c.hospital->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), c.hospital));
        onLostFocus(c.hospital, [this, slot] { txtHospital_LostFocus(slot); });
        onValidate(c.total, [this, slot] { return txtTotal_Validate(slot); });
        if (slot == patients::kPrimarySlot)
            continue;
        LookupOptions account;
        account.blankClearsName = false;
        account.forcedListsAll = false;
        account.takenAsIs = [this, slot](const QString& code) { return accountTakenAsIs(slot, code); };
        // A found account opens the partition's hospital share for typing. The patient's own
        // number skips the search, so accountTakenAsIs does the same for it.
        account.onFound = [this, slot](const LookupFound&) { m_slots[slot].hospital->setReadOnly(false); };
        new CodeLookupField(
            this, c.account, c.company, c.build, [this](const QString& code) { return findAccount(code); }, account);
    }
    onClick(m_ui->cmdAdd, [this] { cmdAdd_Click(); });
    onClick(m_ui->cmdRemove, [this] { cmdRemove_Click(); });
    onClick(m_ui->cmdAccountOK, [this] { cmdAccountOK_Click(); });
    onClick(m_ui->cmdAccountCancel, [this] {
        remark(QStringLiteral("Click Cancel;"));
        close();
    });
}

frmTransferAccount::~frmTransferAccount() = default;

// Gives null when the form has no widget of that name. The callers use the result unchecked, so a
// renamed widget must be renamed in this file too.
QLineEdit* frmTransferAccount::box(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Also the way show() empties a list. The one row left has no items, and entry() passes over it.
void frmTransferAccount::showEmptyList(int slot)
{
    QTableWidget* list = m_slots[slot].doctors;
    // Both header strings split at the bars into an empty piece, Code, Description, Amount and
    // another empty piece. Dropping the first, the fixed column, leaves four columns, the number
    // loadDoctorFees, entry and show count on.
    const QStringList columns = QString::fromLatin1(slot == patients::kPrimarySlot ? kPrimaryDoctorHeader
                                                                                   : kPartitionDoctorHeader)
                                    .split(QLatin1Char('|'))
                                    .mid(1);
    list->clearContents();
    list->setRowCount(1);
    list->setColumnCount(columns.size());
    const QFontMetrics metrics(list->horizontalHeader()->font());
    for (int column = 0; column < columns.size(); ++column) {
        list->setHorizontalHeaderItem(column, new QTableWidgetItem(columns[column].trimmed()));
        if (!columns[column].isEmpty())
            list->setColumnWidth(column, metrics.horizontalAdvance(columns[column]));
    }
}

void frmTransferAccount::remark(const QString& text)
{
    ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, text);
}

// Takes the in-patient path for a confinement number and the out-patient path for another
// non-empty one. If the record does not open, the bill boxes are not filled here, but the split is
// still loaded and computed.
void frmTransferAccount::Form_Load()
{
    remark(QStringLiteral("Open Partition Account;"));
    ui::HourGlass hourglass;
    m_ui->SSTab1->setCurrentIndex(0);
    box("txtIDNum")->setText(m_admissionNumber);
    // entry() takes the admission to save from this copy, not from m_admissionNumber.
    m_shownAdmission = m_admissionNumber;
    if (components::isConfinement(m_admissionNumber)) {
        if (openInPatientAdmission()) {
            loadAdmissionHeader();
            db::Currency bill, fee;
            if (ModORVA::gClientName == QLatin1String("NUVRA")) {
                db::Connection connection = ModORVA::LoginConnection();
                const patients::UndeductedBill undeducted = patients::LoadUndeductedBill(connection, m_admissionNumber);
                bill = undeducted.hospitalBill;
                fee = undeducted.professionalFee;
            } else {
                bill = ModORVA::gBilling->HospitalBill(m_admissionNumber);
                fee = ModORVA::gBilling->MedicalFee(m_admissionNumber);
            }
            box("txtHospBill")->setText(twoDecimals(bill));
            box("txtProfFee")->setText(twoDecimals(fee));
        }
    } else if (!m_admissionNumber.isEmpty() && openOutPatientVisit()) {
        loadOutPatientHeader();
        box("txtHospBill")->setText(twoDecimals(ModORVA::gBilling->HospitalBill(m_admissionNumber)));
        box("txtProfFee")->setText(twoDecimals(ModORVA::gBilling->MedicalFee(m_admissionNumber)));
    }
    // The order matters: the doctors' fees are looked up by the account codes loadPayerSplit puts
    // in the slots, and computePrimary subtracts the amounts it loads.
    loadPayerSplit();
    loadDoctorFees();
    computePrimary();
}

void frmTransferAccount::Form_FirstActivate()
{
    m_slots[0].account->setFocus(Qt::OtherFocusReason);
}

void frmTransferAccount::closeEvent(QCloseEvent* event)
{
    ui::runGuarded([this] { remark(QStringLiteral("Close Partition Account;")); });
    EntryWindow::closeEvent(event);
}

EntryWindow::PatientBoxes frmTransferAccount::nameBoxes() const
{
    return {box("txtHospNum"), box("txtPatientName_0"), box("txtPatientName_1"), box("txtPatientName_2")};
}

void frmTransferAccount::loadAdmissionHeader()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    box("txtAccountNum")
        ->setText(admission.Account().AccountNumber() + QStringLiteral(" - ") + admission.Account().Company());
    box("txtAdmDate")->setText(dateText(admission.AdmissionDate()));
    box("txtDcrDate")->setText(dateText(admission.DischargeDate()));
    box("txtBillingDate")->setText(dateText(admission.BillingDate()));
    // loadDoctorFees uses this text to find the fees that belong to the primary account.
    m_slots[patients::kPrimarySlot].account->setText(admission.Account().AccountNumber());
    m_slots[patients::kPrimarySlot].company->setText(admission.Account().Company());
    showPatientName(nameBoxes(), admission.Patient(), true);
}

// Reads the visit held by gPatientSearch, so openOutPatientVisit must have succeeded first. The
// name comes from the patient master; without a hospital number the name boxes stay as they are.
void frmTransferAccount::loadOutPatientHeader()
{
    const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
    box("txtAccountNum")->setText(visit.Account().AccountNumber() + QStringLiteral(" - ") + visit.Account().Company());
    box("txtAdmDate")->setText(dateText(visit.AdmissionDate()));
    box("txtDcrDate")->setText(dateText(visit.DischargeDate()));
    box("txtBillingDate")->setText(dateText(visit.BillingDate()));
    m_slots[patients::kPrimarySlot].account->setText(visit.Account().AccountNumber());
    m_slots[patients::kPrimarySlot].company->setText(visit.Account().Company());
    if (!m_hospNum.isEmpty()) {
        Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
        patient.LoadPatient(m_hospNum);
        showPatientName(nameBoxes(), patient, true);
    }
}

// Puts the stored shares into the partition slots in the order they arrive. The primary share is
// skipped because computePrimary derives it, and it takes no slot: shares A, primary, B fill the
// first and second partition.
void frmTransferAccount::loadPayerSplit()
{
    db::Connection connection = ModORVA::LoginConnection();
    size_t next = 0;
    for (const payers::PayerShare& share : payers::LoadPayerShares(connection, m_admissionNumber)) {
        if (share.isPrimary)
            continue;
        if (next >= patients::kPartitionSlots.size())
            continue;
        SlotControls& c = m_slots[patients::kPartitionSlots[next++]];
        c.account->setText(share.accountNum);
        // A share without an amount leaves the box as it is, while a stored zero is written.
        auto amount = [](QLineEdit* target, const std::optional<db::Currency>& value) {
            if (value)
                target->setText(value->toDisplay());
        };
        amount(c.total, share.amount);
        amount(c.totalPF, share.professionalFee);
        amount(c.hospital, share.hospitalBill);
        c.company->setText(share.company);
    }
}

void frmTransferAccount::loadDoctorFees()
{
    for (int slot = 0; slot < 6; ++slot) {
        SlotControls& c = m_slots[slot];
        if (c.account->text().trimmed().isEmpty())
            continue;
        db::Connection connection = ModORVA::LoginConnection();
        db::Recordset rows = patients::LoadProfessionalFees(connection, m_admissionNumber, c.account->text());
        if (rows.Eof())
            continue;
        c.doctors->clearContents();
        c.doctors->setRowCount(rows.RecordCount());
        // The query's field names replace the design headers. With three fields, columns 0 to 2
        // are named and filled, and column 3 gets a blank heading.
        for (int column = 0; column < 4; ++column)
            c.doctors->setHorizontalHeaderItem(
                column, new QTableWidgetItem(column < rows.FieldCount() ? rows.FieldName(column) : QString()));
        for (int row = 0; !rows.Eof(); rows.MoveNext(), ++row) {
            for (int column = 0; column < 4 && column < rows.FieldCount(); ++column)
                c.doctors->setItem(row, column, new QTableWidgetItem(rows.Fields(column).toString()));
        }
    }
}

// Gives the primary account what the partitions leave. With a hospital bill of 1000, a fee of 500
// and one partition of 300 hospital and 200 fee, total 500, the primary gets 700 and 300, and a
// total of 500 + 1000 - 500 = 1000. That total comes from the partitions' total boxes, not from
// the two shares.
void frmTransferAccount::computePrimary()
{
    db::Currency totals, hospitals, fees;
    for (int slot : patients::kPartitionSlots) {
        totals += amountOf(m_slots[slot].total);
        hospitals += amountOf(m_slots[slot].hospital);
        fees += amountOf(m_slots[slot].totalPF);
    }
    const db::Currency bill = amountOf(box("txtHospBill"));
    const db::Currency fee = amountOf(box("txtProfFee"));
    SlotControls& primary = m_slots[patients::kPrimarySlot];
    primary.total->setText(twoDecimals(fee + bill - totals));
    primary.hospital->setText(twoDecimals(bill - hospitals));
    primary.totalPF->setText(twoDecimals(fee - fees));
}

bool frmTransferAccount::accountTakenAsIs(int slot, const QString& code)
{
    SlotControls& c = m_slots[slot];
    // Set ahead of the tests so that findAccount, called next for a code not accepted here, sees
    // the mode of the present look-up and not that of the one before.
    m_forcedLookup = ModORVA::gForceLookup;
    if (code.isEmpty() && !ModORVA::gForceLookup) {
        // An emptied partition keeps its hospital share and doctors.
        c.company->clear();
        c.total->clear();
        return true;
    }
    if (!code.isEmpty() && patients::isOwnAccountCode(code.trimmed())
        && code.trimmed() == box("txtHospNum")->text().trimmed()) {
        c.hospital->setReadOnly(false);
        return true;
    }
    return false;
}

// Returns the account code and name as the search gives them, which may differ from the typed
// text. An empty result refuses the code, with a message for an unknown or inactive account.
std::optional<LookupFound> frmTransferAccount::findAccount(const QString& code)
{
    // Another patient's hospital number is refused without a word, also by the "..." button.
    if (!code.isEmpty() && patients::isOwnAccountCode(code.trimmed()))
        return std::nullopt;
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    // A look-up forced by the button searches with an empty text, whatever the box holds.
    if (!search.SearchCompany(m_forcedLookup ? QString() : code)) {
        ui::MsgBox(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OKOnly | ui::Critical);
        return std::nullopt;
    }
    if (!ModORVA::IsAccountActive(search.CompanyCode())) {
        ui::MsgBox(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."), ui::OKOnly | ui::Information,
                   QStringLiteral("Message"));
        return std::nullopt;
    }
    return LookupFound{search.CompanyCode(), search.CompanyName()};
}

// Recomputes the slot that was left, then the primary slot. With a bill of 1000 and a fee of 500,
// typing 300 in the one partition in use, which has 200 in fees, sets its total to 500 and the
// primary boxes to 700, 300 and 1000. Leaving the primary box itself puts the remainder back over
// what was typed.
void frmTransferAccount::txtHospital_LostFocus(int slot)
{
    SlotControls& c = m_slots[slot];
    c.total->setText(twoDecimals(amountOf(c.hospital) + amountOf(c.totalPF)));
    db::Currency hospitals, fees;
    for (int partition : patients::kPartitionSlots) {
        hospitals += amountOf(m_slots[partition].hospital);
        fees += amountOf(m_slots[partition].totalPF);
    }
    SlotControls& primary = m_slots[patients::kPrimarySlot];
    primary.hospital->setText(twoDecimals(amountOf(box("txtHospBill")) - hospitals));
    primary.totalPF->setText(twoDecimals(amountOf(box("txtProfFee")) - fees));
    // Reads back the two boxes set just above, so it must come last.
    primary.total->setText(twoDecimals(amountOf(primary.totalPF) + amountOf(primary.hospital)));
}

// Returns false to refuse the box; a blank total passes. With a bill of 1000 and a fee of 500,
// 1500 passes and 1500.01 does not. One slot is tested here, and CheckPartition sees the whole
// split on OK.
bool frmTransferAccount::txtTotal_Validate(int slot)
{
    const QString text = m_slots[slot].total->text();
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<db::Currency> total = patients::readAmount(text);
    if (!total) {
        ui::MsgBox(QStringLiteral("Please check the amount entered!"), ui::OKOnly | ui::Critical);
        return false;
    }
    if (*total > amountOf(box("txtHospBill")) + amountOf(box("txtProfFee"))) {
        ui::MsgBox(QStringLiteral("You are not allowed to allocate amount greater than the total bill"),
                   ui::OKOnly | ui::Information);
        return false;
    }
    return true;
}

// Tab i stands for the i-th partition slot, so the tabs must keep the order of kPartitionSlots and
// not outnumber it. With no current tab the index is -1 and the first partition is taken.
int frmTransferAccount::selectedPartition() const
{
    return patients::kPartitionSlots[size_t(qMax(0, m_ui->SSTab1->currentIndex()))];
}

// Takes a snapshot that the partition module can change without touching the widgets. Slot amounts
// stay as text; the doctors' amounts become Currency, an unreadable one counting as a default
// value.
patients::PartitionEntry frmTransferAccount::entry() const
{
    patients::PartitionEntry result;
    result.admissionNumber = m_shownAdmission;
    result.hospitalBill = box("txtHospBill")->text();
    result.professionalFee = box("txtProfFee")->text();
    for (int slot = 0; slot < 6; ++slot) {
        const SlotControls& c = m_slots[slot];
        patients::PayerSlot& payer = result.payers[slot];
        payer.account = c.account->text();
        payer.total = c.total->text();
        payer.hospital = c.hospital->text();
        payer.totalPF = c.totalPF->text();
        for (int row = 0; row < c.doctors->rowCount(); ++row) {
            auto cell = [&](int column) {
                return c.doctors->item(row, column) ? c.doctors->item(row, column)->text() : QString();
            };
            // The one empty row of an emptied list holds no doctor.
            if (cell(0).isEmpty() && cell(1).isEmpty() && cell(2).isEmpty() && cell(3).isEmpty())
                continue;
            payer.doctors.append({cell(0), cell(1), patients::readAmount(cell(2)).value_or(db::Currency()), cell(3)});
        }
    }
    return result;
}

// Writes back the totals, the fee totals and the doctor lists. The account and hospital boxes are
// left alone, so a change the module made to those would not show.
void frmTransferAccount::show(const patients::PartitionEntry& shown)
{
    for (int slot = 0; slot < 6; ++slot) {
        SlotControls& c = m_slots[slot];
        const patients::PayerSlot& payer = shown.payers[slot];
        c.total->setText(payer.total);
        c.totalPF->setText(payer.totalPF);
        if (payer.doctors.isEmpty()) {
            showEmptyList(slot);
            continue;
        }
        c.doctors->setRowCount(payer.doctors.size());
        for (int row = 0; row < payer.doctors.size(); ++row) {
            const patients::DoctorFee& fee = payer.doctors[row];
            // The cell order must match the one entry() reads, and the amount must be text
            // readAmount understands, because the next move starts from these cells.
            const QStringList cells{fee.code, fee.description, fee.amount.toString(), fee.extra};
            for (int column = 0; column < 4; ++column)
                c.doctors->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
}

// Moves a fee from the primary list to the partition whose tab is open. Without a selected doctor
// or a partition account, nothing happens beyond the remark.
void frmTransferAccount::cmdAdd_Click()
{
    remark(QStringLiteral("Click Add;"));
    const int target = selectedPartition();
    QTableWidget* primaryList = m_slots[patients::kPrimarySlot].doctors;
    const int row = primaryList->currentRow();
    if (m_slots[target].account->text().isEmpty() || row < 0)
        return;
    const QTableWidgetItem* amount = primaryList->item(row, 2);
    const QString answer = ui::InputBox(QStringLiteral("Amount To Transfer"), QStringLiteral("Professional Fee"),
                                        amount ? amount->text() : QString());
    patients::PartitionEntry moved = entry();
    // The move is made on the copy, so after a refusal the window still shows the split as it was.
    if (const auto refused = patients::MoveFeeToPartition(moved, target, row, answer)) {
        ui::MsgBox(*refused, ui::OKOnly | ui::Critical, QStringLiteral("Warning!"));
        return;
    }
    show(moved);
}

// Sends the selected fee of the open partition back to the primary list. Unlike Add, it asks for
// no amount and shows the result straight away.
void frmTransferAccount::cmdRemove_Click()
{
    remark(QStringLiteral("Click Remove;"));
    const int source = selectedPartition();
    patients::PartitionEntry moved = entry();
    patients::MoveFeeToPrimary(moved, source, m_slots[source].doctors->currentRow());
    show(moved);
}

void frmTransferAccount::cmdAccountOK_Click()
{
    if (!ui::validateNow(this))
        return;
    // The same snapshot is checked and saved, so what passes CheckPartition is what goes to
    // SavePartition.
    const patients::PartitionEntry split = entry();
    if (const auto refused = patients::CheckPartition(split)) {
        ui::MsgBox(refused->message, ui::OKOnly | ui::Critical, refused->title);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    bool saved = false;
    {
        ui::HourGlass hourglass;
        saved = save(
            connection,
            [&] { patients::SavePartition(connection, split, ModORVA::CurrentEmployeeCode(), ModORVA::gClientName); },
            {QStringLiteral("There was a problem while saving the data... "), QString(),
             ui::OKCancel | ui::Information});
    }
    // After a failed save the window stays open with the entries in place.
    if (!saved)
        return;
    remark(QStringLiteral("Click OK ") + box("txtIDNum")->text() + QLatin1Char(';'));
    ui::MsgBox(QStringLiteral("Account successfully transferred... "), ui::OKCancel | ui::Information);
    close();
}
