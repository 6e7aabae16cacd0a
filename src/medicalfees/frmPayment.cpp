/*
 * Loads the lines of one assessment into a grid and marks the current line paid or revoked. Enter
 * in the assessment box loads the lines, moving in the grid copies a line to the boxes, and Enter
 * in the receipt box looks up its amount. Both buttons work on the grid's current row, which is
 * the only record of the selected line. Each checks the line's state as shown, asks the user,
 * writes to the database through save and looks at the number of changed rows. After a success the
 * form is emptied for the next assessment.
 */
#include "medicalfees/frmPayment.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ctlGrid.h"
#include "medicalfees/medicalfees.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "ui_frmPayment.h"

namespace {

// The size of the heading table and of the grid. Other methods address the columns by number: 1 is
// the revenue code, 4 the amount, 5 the receipt number and 6 the status, so reordering the table
// means changing those numbers too.
constexpr int kColumns = 7;

struct Column {
    const char* heading;
    int width;
};
constexpr Column kGridColumns[kColumns] = {
    {"", 0},          {"RevenueID", 1300}, {"Description", 2800}, {"Quantity", 1100},
    {"Amount", 1100}, {"OR Number", 1100}, {"Status", 1100}};

}  // namespace

frmPayment::frmPayment(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmPayment)
{
    ui::FormSetup setup;
    // Enter has its own work in this window: it starts the two loads connected to returnPressed
    // below, so it is not used to move to the next box.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmPayment"), setup);
    txtAssessmentNum = m_ui->txtAssessmentNum;
    txtOccupant = m_ui->txtOccupant;
    grdCharges = m_ui->grdCharges;
    txtRevenueID = m_ui->txtRevenueID;
    cmdSearchRevenue = m_ui->cmdSearchRevenue;
    txtRevenueName = m_ui->txtRevenueName;
    txtRevenueAmount = m_ui->txtRevenueAmount;
    txtORNumber = m_ui->txtORNumber;
    txtORAmount = m_ui->txtORAmount;
    Label3 = m_ui->Label3;
    Label4 = m_ui->Label4;
    cmdSave = m_ui->cmdSave;
    cmdRevoke = m_ui->cmdRevoke;
    cmdCancel = m_ui->cmdCancel;
    on(txtAssessmentNum, &QLineEdit::returnPressed, [this] { LoadGridData(); });
    on(txtORNumber, &QLineEdit::returnPressed, [this] { LoadORAmount(); });
    // The boxes are copies of the current line. Changing the code there does not change which line
    // is paid or revoked, since both handlers take the code from the grid.
    connect(grdCharges, &ctlGrid::EnterCell, this, [this](bool&) {
        const int row = grdCharges->Row();
        txtRevenueID->setText(grdCharges->GetText(row, 1));
        txtRevenueName->setText(grdCharges->GetText(row, 2));
        txtRevenueAmount->setText(grdCharges->GetText(row, 4));
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdRevoke, [this] { cmdRevoke_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmPayment::~frmPayment() = default;

void frmPayment::Form_Load()
{
    ClearAll();
    InitializeGrid();
}

void frmPayment::Form_FirstActivate()
{
    txtAssessmentNum->setFocus();
}

void frmPayment::ClearAll()
{
    for (QLineEdit* box : {txtAssessmentNum, txtOccupant, txtORNumber, txtRevenueID, txtRevenueName, txtRevenueAmount})
        box->clear();
    // Shows 0 instead of a blank, the same text LoadORAmount gives for a receipt it does not find.
    txtORAmount->setText(QStringLiteral("0"));
}

void frmPayment::InitializeGrid()
{
    // Row 0 holds the headings and row 1 is an empty first line, so the grid has two rows even
    // with nothing loaded.
    grdCharges->setRows(2);
    grdCharges->setCols(kColumns);
    for (int col = 0; col < kColumns; ++col) {
        grdCharges->SetText(0, col, QString::fromLatin1(kGridColumns[col].heading));
        grdCharges->SetColWidth(col, kGridColumns[col].width);
        grdCharges->SetColumnLock(col, true);
    }
}

void frmPayment::ClearGridCharges()
{
    grdCharges->setCols(kColumns);
    // Cutting the grid back to two rows drops the later lines, so row 1 is the one left to blank.
    // Column 0 is skipped because no line is written there.
    grdCharges->setRows(2);
    for (int col = 1; col < kColumns; ++col)
        grdCharges->SetText(1, col, QString());
}

void frmPayment::LoadGridData()
{
    db::Connection connection = ModORVA::LoginConnection();
    const medicalfees::AssessmentLines loaded = medicalfees::LoadAssessment(connection, txtAssessmentNum->text());
    // An assessment without lines leaves the occupant and the grid untouched.
    if (loaded.lines.empty())
        return;
    txtOccupant->setText(loaded.occupant);
    // A second assessment loaded replaces the first one's lines rather than writing over them.
    ClearGridCharges();
    // Lines start below the headings and the grid grows by one row when needed. From two rows, the
    // first line fits in row 1, the second makes it three rows, and three lines end with four.
    int row = 1;
    for (const medicalfees::AssessmentLine& line : loaded.lines) {
        if (row >= grdCharges->Rows())
            grdCharges->setRows(row + 1);
        grdCharges->SetText(row, 1, line.revenueId);
        grdCharges->SetText(row, 2, line.itemName);
        // The quantity is a double and goes through Currency so that it is displayed in the same
        // form as the amounts.
        grdCharges->SetText(row, 3, db::Currency::fromDouble(line.quantity).toDisplay());
        grdCharges->SetText(row, 4, line.amount.toDisplay());
        grdCharges->SetText(row, 5, line.orNumber);
        grdCharges->SetText(row, 6, line.status);
        ++row;
    }
}

void frmPayment::LoadORAmount()
{
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<db::Currency> amount = medicalfees::ReceiptAmount(connection, txtORNumber->text());
    // The amount is for the user to see; cmdSave_Click sends the receipt number and does not read
    // this box.
    txtORAmount->setText(amount ? amount->toDisplay() : QStringLiteral("0"));
}

QString frmPayment::currentCode() const
{
    return grdCharges->GetText(grdCharges->Row(), 1).trimmed();
}

void frmPayment::startOver()
{
    // Clears the boxes first, then the lines, then sets the headings, widths and locks again,
    // which leaves the form as Form_Load does.
    ClearAll();
    ClearGridCharges();
    InitializeGrid();
}

void frmPayment::cmdSave_Click()
{
    const int row = grdCharges->Row();
    // Both tests are needed: the box may still show an earlier entry while the current row is
    // blank, and the code that gets saved comes from the row.
    if (txtRevenueID->text().isEmpty() || currentCode().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the assessment entry to be allocated."), ui::Information,
                   QStringLiteral("IMPORTANT"));
        return;
    }
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the Receipt Number."), ui::Critical, QStringLiteral("IMPORTANT"));
        return;
    }
    // The state is judged from the receipt number and status as they were when loaded, not from a
    // fresh query, so the changed count after the save is checked as well.
    const medicalfees::LineState state = medicalfees::lineState(grdCharges->GetText(row, 5),
                                                                grdCharges->GetText(row, 6));
    if (state == medicalfees::LineState::Processed) {
        ui::MsgBox(QStringLiteral("Selected entry has already been processed."), ui::Information,
                   QStringLiteral("MESSAGE"));
        return;
    }
    if (state == medicalfees::LineState::Revoked) {
        ui::MsgBox(QStringLiteral("Selected entry has been revoked."), ui::Information, QStringLiteral("MESSAGE"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to allocate OR Payment?"), ui::YesNo,
                   QStringLiteral("IMPORTANT"))
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    // Set inside the save. A false result from save means the write did not go through, while a
    // zero here means it did but matched no line that could still be paid.
    qint64 changed = 0;
    // The line checked above is the one paid, whatever the code box was changed to since.
    if (!save(connection, [&] {
            changed = medicalfees::AllocatePayment(connection, txtAssessmentNum->text(), currentCode(),
                                                   txtORNumber->text());
        }))
        return;
    // The line may have been paid or revoked elsewhere since it was loaded. The form is kept as it
    // is, so the assessment can be loaded again with Enter.
    if (changed == 0) {
        ui::MsgBox(QStringLiteral("Payment was not allocated: the entry has already been paid or revoked."),
                   ui::Information, QStringLiteral("MESSAGE"));
        return;
    }
    ui::MsgBox(QStringLiteral("Payment has been successfully allocated."), ui::Information, QStringLiteral("MESSAGE"));
    startOver();
}

void frmPayment::cmdRevoke_Click()
{
    // Follows the same order of checks as cmdSave_Click, except that no receipt number is asked
    // for.
    const int row = grdCharges->Row();
    if (txtRevenueID->text().isEmpty() || currentCode().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the assessment entry to be revoked."), ui::Information,
                   QStringLiteral("IMPORTANT"));
        return;
    }
    const medicalfees::LineState state = medicalfees::lineState(grdCharges->GetText(row, 5),
                                                                grdCharges->GetText(row, 6));
    if (state == medicalfees::LineState::Processed) {
        ui::MsgBox(QStringLiteral("Can't revoke selected entry. It's already been processed."), ui::Information,
                   QStringLiteral("MESSAGE"));
        return;
    }
    if (state == medicalfees::LineState::Revoked) {
        ui::MsgBox(QStringLiteral("Entry has already been revoked."), ui::Information, QStringLiteral("MESSAGE"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke entry?"), ui::YesNo, QStringLiteral("IMPORTANT"))
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    qint64 changed = 0;
    // The assessment number and the grid's code together pick the line to revoke; the receipt box
    // plays no part.
    if (!save(connection,
              [&] { changed = medicalfees::RevokeAssessment(connection, txtAssessmentNum->text(), currentCode()); }))
        return;
    // As with a payment, zero changed rows means the line is no longer open, so no success is
    // reported and the form is not emptied.
    if (changed == 0) {
        ui::MsgBox(QStringLiteral("Entry was not revoked: it has already been paid or revoked."), ui::Information,
                   QStringLiteral("MESSAGE"));
        return;
    }
    ui::MsgBox(QStringLiteral("Entry has been successfully revoked."), ui::Information, QStringLiteral("MESSAGE"));
    startOver();
}
