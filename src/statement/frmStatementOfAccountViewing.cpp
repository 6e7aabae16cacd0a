#include "statement/frmStatementOfAccountViewing.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "platform/db/numbers.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "ui_frmStatementOfAccountViewing.h"

namespace {

// The widths of the grid's first ten columns in twips (15 to a pixel): the fixed column, the
// date, reference, revenue code, item and quantity, the department, the debit/credit flag, and
// the debit and credit.
constexpr int kColumnTwips[] = {100, 1020, 1020, 1020, 1020, 1020, 3520, 600, 1020, 1020};

}  // namespace

frmStatementOfAccountViewing::frmStatementOfAccountViewing(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmStatementOfAccountViewing>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmStatementOfAccountViewing"));
    m_lines = new RecordsetModel(this, true);
    m_ui->grdLookUp->setModel(m_lines);
    m_ui->grdLookUp->verticalHeader()->hide();
    onClick(m_ui->cmdPrint, [this] { cmdPrint_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmStatementOfAccountViewing::~frmStatementOfAccountViewing() = default;

void frmStatementOfAccountViewing::Form_Load()
{
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset lines = statement::LoadStatementViewing(connection, m_admission.number, m_sortType);
    // An admission without lines leaves the grid empty and the count blank.
    if (!lines.Eof()) {
        const int count = lines.RecordCount();
        m_lines->setRows(std::move(lines));
        m_ui->lblTotal->setText(db::Str(double(count)));
    }
    for (int column = 0; column < int(std::size(kColumnTwips)); ++column)
        m_ui->grdLookUp->setColumnWidth(column, kColumnTwips[column] / 15);
}

void frmStatementOfAccountViewing::Form_FirstActivate()
{
    m_ui->grdLookUp->setFocus(Qt::OtherFocusReason);
}

void frmStatementOfAccountViewing::cmdPrint_Click()
{
    statement::LayoutChoice choice = statement::accountViewingLayout(m_admission.number, m_sortType);
    choice.show = reportkit::ShowMode::DefaultPrinter;
    reportkit::run(choice);
}
