/*
 * Runs the window in which a clerk fills in, saves and prints the promissory note of one
 * admission. Form_Load needs the admission to be set beforehand: it shows the stored note or a
 * fresh number, then brings in the current hospital bill and professional fee. Typed amounts pass
 * through setAmount into m_amounts and back to the boxes through showAmounts, with m_showing
 * keeping the two directions apart. Saving and printing both work from note(), which reads the
 * widgets, and the window closes once printing has ended or failed.
 */
#include "collection/frmPromisory.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ctlGrid.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmPromisory.h"

using collection::AmountBox;
using db::text;

namespace {

// Column 0 has zero width, so columns 1 to 9 carry a maker's nine fields; row 0 holds the headings
// and rows 1 to 5 the people.
constexpr int kGridColumns = 10;
constexpr int kGridRows = 6;

prjTamsel::clsBilling& billing()
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(text("prjTamsel.clsBilling"));
    return *ModORVA::gBilling;
}

// A stored date that can't be read gives way to gCurDate. If that can't be read either, the result
// is invalid, and QDateEdit ignores it and keeps what it shows.
QDate dateOrToday(const QString& stored)
{
    const QDate date = db::readDate(stored);
    return date.isValid() ? date : db::readDate(ModORVA::gCurDate);
}

}  // namespace

frmPromisory::frmPromisory(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmPromisory)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, text("frmPromisory"), setup);
    setWindowTitle(text(" "));
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_ui->lblTitle->setFont(titleFont);
    m_ui->lblSTitle->hide();

    // No change handler is attached to txtARBalance: the balance comes from the hospital bill in
    // Form_Load, not from typing.
    const std::pair<QLineEdit*, AmountBox> amountBoxes[] = {
        {m_ui->txtLOA, AmountBox::LOA},      {m_ui->txtCreditCard, AmountBox::CreditCard},
        {m_ui->txtMBF, AmountBox::MBF},      {m_ui->txtDeduction, AmountBox::Deduction},
        {m_ui->txtTotal, AmountBox::Total},  {m_ui->txtPF, AmountBox::PF},
        {m_ui->txtAmount, AmountBox::Amount}};
    for (const auto& [box, kind] : amountBoxes) {
        ui::installAllowedKeys(box, text("1234567890."));
        // textChanged fires for setText as well as for typing. Without the m_showing test, a box
        // written by showAmounts would call setAmount again as if the clerk had made a new entry.
        on(box, &QLineEdit::textChanged, [this, kind](const QString& typed) {
            if (!m_showing)
                setAmount(kind, typed);
        });
    }
    onValidate(m_ui->txtPN, [this] {
        if (!m_ui->txtPN->text().trimmed().isEmpty())
            return true;
        ui::MsgBox(text("Please enter PN Number"), ui::Information);
        return false;
    });
    onValidate(m_ui->txtAmount, [this] {
        const QString amount = m_ui->txtAmount->text().trimmed();
        // Read whole by the one amount reader, as the save reads it.
        if (!amount.isEmpty() && db::Currency::parse(amount))
            return true;
        ui::MsgBox(text("Please a valid enter amount"), ui::Information);
        return false;
    });
    connect(m_ui->grdMaker, &ctlGrid::Browse, this, [this] { ui::runGuarded([this] { grdMaker_Browse(); }); });
    onClick(m_ui->cmdOptions_0, [this] { cmdOptions_Click(0); });
    onClick(m_ui->cmdOptions_1, [this] { cmdOptions_Click(1); });
    onClick(m_ui->cmdOptions_2, [this] { cmdOptions_Click(2); });
    // Button 1 closes the window. Leaving it out of validation lets the clerk give up on a note
    // whose number or amount is still blank or wrong.
    ui::setCausesValidation(m_ui->cmdOptions_1, false);
}

frmPromisory::~frmPromisory() = default;

// VOND alone gets Frame2, DEFAULT and RUQ get FrameAdditionals, and other sites have both hidden.
// A site without captions of its own keeps those of the form design.
void frmPromisory::Form_Load()
{
    const QString& site = ModORVA::gClientName;
    m_ui->Frame2->setVisible(site == text("VOND"));
    m_ui->FrameAdditionals->setVisible(site == text("DEFAULT") || site == text("RUQ"));
    if (site == text("JYX")) {
        m_ui->lblAdmitting->setText(text("P.N. IN CHARGE"));
        m_ui->lblAR->setText(text("ACCOUNTANT"));
        m_ui->lblBilling->setText(text("ADMIN. ASST."));
    } else if (site == text("HOXBEN")) {
        m_ui->lblAR->setText(text("Credit and Collection"));
    }
    m_ui->txtInterestRate->setText(text("0"));
    setupGrid();

    db::Connection connection = ModORVA::LoginConnection();
    // The lookup goes by admission: a hit reopens that note under its own number, and only a miss
    // asks for the next one. The grid is already set up by now, as showStoredNote writes makers
    // into it.
    if (const std::optional<collection::PromissoryNote> stored = collection::LoadPromisory(connection,
                                                                                           m_admission.number)) {
        showStoredNote(*stored);
    } else {
        m_ui->txtPN->setText(collection::NextNoteNumber(connection));
        m_ui->dtpDueDate->setDate(QDate::currentDate());
        m_ui->dtpNoticeDate->setDate(QDate::currentDate());
    }
    // These steps run for a stored note too, so the current bill and professional fee take the
    // place of the total and fee it was saved with. Amount comes last because it adds
    // m_amounts.total and m_amounts.pf as the calls above leave them: a total of 1000 and a fee of
    // 250 give 1250.
    const QString balance = billing().HospitalBill(m_admission.number).toString();
    setAmount(AmountBox::ARBalance, balance);
    setAmount(AmountBox::Total, balance);
    setAmount(AmountBox::PF, collection::ProfFeeText(connection, m_admission.number));
    setAmount(AmountBox::Amount, (ModORVA::ToCurrency(m_amounts.total) + ModORVA::ToCurrency(m_amounts.pf)).toString());
}

void frmPromisory::Form_FirstActivate()
{
    m_ui->txtAmount->setFocus();
}

void frmPromisory::showStoredNote(const collection::PromissoryNote& stored)
{
    m_ui->txtPN->setText(stored.pnNumber);
    setAmount(AmountBox::Amount, stored.amounts.amount);
    m_ui->dtpDueDate->setDate(dateOrToday(stored.dueDate));
    m_ui->dtpNoticeDate->setDate(dateOrToday(stored.noticeDate));
    m_ui->txtRemarks->setText(stored.remarks);
    m_ui->txtInterestRate->setText(stored.interestRate);
    setAmount(AmountBox::Deduction, stored.amounts.deduction);
    setAmount(AmountBox::Total, stored.amounts.total);
    setAmount(AmountBox::PF, stored.amounts.pf);
    setAmount(AmountBox::LOA, stored.amounts.loa);
    setAmount(AmountBox::MBF, stored.amounts.mbf);
    setAmount(AmountBox::CreditCard, stored.amounts.creditCard);
    m_ui->txtApprovedBy->setText(stored.approvedBy);
    m_ui->txtAdmitting->setText(stored.admitting);
    m_ui->txtBilling->setText(stored.billing);
    m_ui->txtAR->setText(stored.receivable);
    m_ui->txtCollateral->setText(stored.collateral);
    m_ui->txtTermofPayment->setText(stored.terms);
    const QString& site = ModORVA::gClientName;
    if (site == text("DEFAULT") || site == text("RUQ")) {
        for (int i = 0; i < 6; ++i) {
            findChild<QLineEdit*>(text("txtAdd%1").arg(i + 1))->setText(stored.additional[i]);
            findChild<QLineEdit*>(text("txtAddVal%1").arg(i + 1))->setText(stored.additionalValue[i]);
        }
    }
    if (site == text("VOND")) {
        // The position in this list is the position in the stored flags, so the order must match
        // the list in note(); otherwise a tick would come back on another box.
        QCheckBox* flags[5] = {m_ui->chkTCT, m_ui->chkRCM, m_ui->chkCHM, m_ui->chkPostDated, m_ui->chkOthers};
        for (int i = 0; i < 5; ++i)
            flags[i]->setChecked(stored.flags[i]);
    }
    db::Connection connection = ModORVA::LoginConnection();
    // Only the code, entry 0, is taken from a saved maker. The other columns are looked up again,
    // so a change in the co-maker's record shows when the note is reopened.
    for (int row = 1; row <= 5; ++row) {
        const QString code = stored.makers[row - 1][0];
        m_ui->grdMaker->SetText(row, 1, code);
        if (code.trimmed().isEmpty())
            continue;
        // An unknown code yields an empty row, which blanks columns 2 to 9 and leaves the code
        // standing. Column numbers run one ahead of the entries: column 4, the telephone number,
        // takes details[3].
        const collection::MakerRow details =
            collection::LoadCoMakerDetails(connection, code).value_or(collection::MakerRow{});
        for (int col = 2; col <= 9; ++col)
            m_ui->grdMaker->SetText(row, col, details[col - 1]);
    }
}

void frmPromisory::setupGrid()
{
    ctlGrid* grid = m_ui->grdMaker;
    grid->setCols(kGridColumns);
    grid->setRows(kGridRows);
    const int widths[kGridColumns] = {0, 1500, 3000, 3000, 1500, 1500, 3000, 3000, 1500, 4000};
    const char* headers[kGridColumns] = {"",
                                         "ID",
                                         "NAME",
                                         "ADDRESS",
                                         "TEL. NO.",
                                         "RELATIONSHIP",
                                         "EMPLOYER",
                                         "EMPLOYER'S ADDRESS",
                                         "EMPLOYER'S TEL. NO.",
                                         "REMARKS"};
    for (int c = 0; c < kGridColumns; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetText(0, c, text(headers[c]));
    }
    // Columns 2 to 9 follow from the code, so they are locked, and a co-maker is picked in column
    // 1.
    for (int c = 2; c < kGridColumns; ++c)
        grid->SetColumnLock(c, true);
    grid->SetColumnBrowse(1, true);
}

// Typed, stored and computed amounts all come in here. Any rule tying one amount to another
// belongs in collection::setAmount, and the boxes are refreshed after it because one entry may
// alter others.
void frmPromisory::setAmount(AmountBox box, const QString& typed)
{
    collection::setAmount(m_amounts, box, typed);
    showAmounts();
}

void frmPromisory::showAmounts()
{
    const std::pair<QLineEdit*, const QString*> boxes[] = {{m_ui->txtARBalance, &m_amounts.arBalance},
                                                           {m_ui->txtDeduction, &m_amounts.deduction},
                                                           {m_ui->txtLOA, &m_amounts.loa},
                                                           {m_ui->txtCreditCard, &m_amounts.creditCard},
                                                           {m_ui->txtMBF, &m_amounts.mbf},
                                                           {m_ui->txtTotal, &m_amounts.total},
                                                           {m_ui->txtPF, &m_amounts.pf},
                                                           {m_ui->txtAmount, &m_amounts.amount}};
    // Must be raised before the first setText and lowered after the last, because the change
    // signals arrive during those calls.
    m_showing = true;
    for (const auto& [box, value] : boxes) {
        // setText clears the undo history and moves the cursor to the end, so rewriting an equal
        // text would disturb the clerk in the middle of typing.
        if (box->text() != *value)
            box->setText(*value);
    }
    m_showing = false;
}

// Takes the text as it stands, without checks, and reads the additional boxes and the flags
// whatever the site, even where they are hidden.
collection::PromissoryNote frmPromisory::note() const
{
    collection::PromissoryNote n;
    n.admission = m_admission.number;
    n.hospNum = m_admission.hospNum;
    n.dcrDate = m_dcrDate;
    n.patientName = m_patientName;
    n.address = m_address;
    n.telNum = m_telNum;
    n.pnNumber = m_ui->txtPN->text();
    n.dueDate = db::dateText(m_ui->dtpDueDate->date());
    n.noticeDate = db::dateText(m_ui->dtpNoticeDate->date());
    n.remarks = m_ui->txtRemarks->text();
    n.interestRate = m_ui->txtInterestRate->text();
    // Filled by position. The values are all strings, so two swapped entries would still compile
    // and be saved under each other's name.
    n.amounts = {m_ui->txtARBalance->text(),  m_ui->txtDeduction->text(), m_ui->txtLOA->text(),
                 m_ui->txtCreditCard->text(), m_ui->txtMBF->text(),       m_ui->txtTotal->text(),
                 m_ui->txtPF->text(),         m_ui->txtAmount->text()};
    n.approvedBy = m_ui->txtApprovedBy->text();
    n.admitting = m_ui->txtAdmitting->text();
    n.billing = m_ui->txtBilling->text();
    n.receivable = m_ui->txtAR->text();
    n.collateral = m_ui->txtCollateral->text();
    n.terms = m_ui->txtTermofPayment->text();
    // Row 1 goes to makers[0] and column 1 to entry 0, the place from which showStoredNote reads
    // the code.
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 9; ++col)
            n.makers[row - 1][col - 1] = m_ui->grdMaker->GetText(row, col);
    for (int i = 0; i < 6; ++i) {
        n.additional[i] = findChild<QLineEdit*>(text("txtAdd%1").arg(i + 1))->text();
        n.additionalValue[i] = findChild<QLineEdit*>(text("txtAddVal%1").arg(i + 1))->text();
    }
    const QCheckBox* flags[5] = {m_ui->chkTCT, m_ui->chkRCM, m_ui->chkCHM, m_ui->chkPostDated, m_ui->chkOthers};
    for (int i = 0; i < 5; ++i)
        n.flags[i] = flags[i]->isChecked();
    return n;
}

void frmPromisory::grdMaker_Browse()
{
    prjTamsel::Searches& search = billing().clsSearch();
    if (!search.SearchCoMaker(QString())) {
        ui::MsgBox(text("Co-Maker Code does not exist..."), ui::Critical);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const collection::MakerRow details =
        collection::LoadCoMakerDetails(connection, search.CoMakerCode()).value_or(collection::MakerRow{});
    const int row = m_ui->grdMaker->Row();
    // Code and name come from the search itself, so they are filled even when the record behind
    // columns 3 to 9 can't be loaded.
    m_ui->grdMaker->SetText(row, 1, search.CoMakerCode());
    m_ui->grdMaker->SetText(row, 2, search.CoMakerDesc());
    for (int col = 3; col <= 9; ++col)
        m_ui->grdMaker->SetText(row, col, details[col - 1]);
}

void frmPromisory::cmdOptions_Click(int index)
{
    switch (index) {
    case 0: {
        db::Connection connection = ModORVA::LoginConnection();
        const collection::PromissoryNote entry = note();
        QString stored;
        // After a failed save the window stays open with the clerk's entries, and nothing is
        // printed.
        if (!save(connection, [&] { stored = collection::SavePromisory(connection, entry, ModORVA::gClientName); },
                  {.text = text("An error occured while saving the data!"),
                   .title = text("Error"),
                   .withDescription = true,
                   .hourglass = true}))
            return;
        // SavePromisory hands back the number the note was stored under. It has to be in the box
        // before printNote, which reads the window again through note().
        m_ui->txtPN->setText(stored);
        ui::MsgBox(text("Data successfully saved"), ui::Information);
        printNote(false);
        break;
    }
    case 1:
        close();
        break;
    case 2: {
        db::Connection connection = ModORVA::LoginConnection();
        // Without a stored note the button does nothing. A reprint takes the window's present
        // content, edits not yet saved included.
        if (!collection::NoteExists(connection, m_admission.number))
            return;
        printNote(true);
        break;
    }
    default:
        break;
    }
}

// The note is stored (or was, for a reprint): the window closes whatever the printing does.
void frmPromisory::printNote(bool reprint)
{
    const collection::PromissoryNote printed = note();
    try {
        reportkit::run(
            collection::noteRequest(printed, reprint, ModORVA::gClientName, ModORVA::gCompany, ModORVA::gAddress1));
        db::Connection connection = ModORVA::LoginConnection();
        // The second report is for admissions with doctors' fees only; its user name is blank when
        // no current user is set.
        if (collection::HasDoctorsFees(connection, m_admission.number)) {
            const QString user = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
            reportkit::run(collection::doctorsNoteRequest(printed, user));
        }
    } catch (...) {
        // Closing comes before the rethrow, since nothing after it would run; the error still
        // reaches the caller.
        close();
        throw;
    }
    close();
}
