/*
 * Lists the special procedures of one admission and lets the clerk rewrite the specification of a
 * picked line. Form_Load fills the model, a click on a row copies its line into the item frame and
 * opens it for editing, and a successful save clears the frame and loads the list again. m_picked
 * ties the frame to the model: it holds the row being edited, or -1 when there is none, and is
 * valid only for the list as last loaded.
 */
#include "ledger/frmSpecialProcedures.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmSpecialProcedures.h"

namespace {

// Twips to pixels at the screen's 96 dots per inch (15 twips a pixel).
int pixels(int twips)
{
    // Integer division drops the fraction: 1200 twips give 80 pixels and 4000 give 266.
    return twips / 15;
}

}  // namespace

frmSpecialProcedures::frmSpecialProcedures(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmSpecialProcedures>())
{
    // The description keeps the letters as typed.
    ui::FormSetup setup;
    setup.letters = ui::LetterCase::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmSpecialProcedures"), setup);
    setWindowTitle(QStringLiteral("Special Procedures / Materials Specification"));

    m_model = new posting::SpecialProceduresModel(this);
    m_ui->mshList->setModel(m_model);
    m_ui->mshList->verticalHeader()->hide();
    // One entry for each column, in the model's order; a width of 0 hides the column. The loop
    // bound must change together with this list.
    const int widths[] = {1200, 1200, 1200, 0, 800, 0, 1300, 4000, 0};
    for (int column = 0; column < 9; ++column) {
        m_ui->mshList->setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            m_ui->mshList->setColumnWidth(column, pixels(widths[column]));
    }

    on(m_ui->mshList, &QTableView::clicked, [this] { mshList_Click(m_ui->mshList->currentIndex().row()); });
    onValidate(m_ui->txtSpecification, [this] {
        if (!m_ui->txtSpecification->text().trimmed().isEmpty())
            return true;
        ui::MsgBox(QStringLiteral("Blank specification is not allowed."), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning"));
        return false;
    });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdExit, [this] { close(); });
    ClearItemInfo();
}

frmSpecialProcedures::~frmSpecialProcedures() = default;

void frmSpecialProcedures::Form_Load()
{
    LoadSpecialProcedures();
}

void frmSpecialProcedures::LoadSpecialProcedures()
{
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    m_model->setLines(posting::loadSpecialProcedures(connection, m_admissionNumber));
}

void frmSpecialProcedures::mshList_Click(int row)
{
    // The row is -1 when the table has no current index, so it is tested before the model is read.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_picked = row;
    const posting::SpecialProcedureLine& line = m_model->line(row);
    m_ui->lblRevenueID->setText(line.revenueId);
    m_ui->lblRevenueName->setText(line.revenueName);
    m_ui->lblRefNum->setText(line.refNum);
    m_ui->lblTransdate->setText(line.transDate);
    m_ui->lblQuantity->setText(line.quantity);
    m_ui->lblAmount->setText(line.amount);
    m_ui->lblUserID->setText(line.userId);
    m_ui->txtSpecification->setText(line.specification);
    m_ui->fraItem->setEnabled(true);
    m_ui->txtSpecification->setEnabled(true);
    m_ui->cmdSave->setEnabled(true);
    m_ui->txtSpecification->setFocus(Qt::OtherFocusReason);
}

// Resetting m_picked and disabling the save button belong together: the button is open only while
// a row is picked.
void frmSpecialProcedures::ClearItemInfo()
{
    m_picked = -1;
    for (QLabel* label : {m_ui->lblRevenueID, m_ui->lblRevenueName, m_ui->lblRefNum, m_ui->lblTransdate,
                          m_ui->lblQuantity, m_ui->lblAmount, m_ui->lblUserID})
        label->clear();
    m_ui->txtSpecification->clear();
    m_ui->txtSpecification->setEnabled(false);
    m_ui->fraItem->setEnabled(false);
    m_ui->cmdSave->setEnabled(false);
}

void frmSpecialProcedures::cmdSave_Click()
{
    const QString specification = m_ui->txtSpecification->text().trimmed();
    if (specification.isEmpty() || m_picked < 0)
        return;
    // The text is written for the line as it was loaded; only the specification comes from the
    // screen.
    const posting::SpecialProcedureLine line = m_model->line(m_picked);
    db::Connection connection = ModORVA::LoginConnection();
    // The text and the receivable row's refresh go together or not at all.
    if (!save(connection, [&] {
            posting::SaveSpecification(connection, m_admissionNumber, line, specification, ModORVA::gAccountStatus,
                                       ModORVA::CurrentEmployeeCode());
        }))
        return;
    ui::MsgBox(QStringLiteral("Specification is successfully saved."), ui::OKOnly | ui::Information,
               QStringLiteral("Message"));
    // The pick is dropped before the reload, since the same row number may stand for another line
    // in the new list.
    ClearItemInfo();
    LoadSpecialProcedures();
}
