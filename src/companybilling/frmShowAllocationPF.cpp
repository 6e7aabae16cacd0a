/*
 * Lists the admissions with a deposit that match the search box and opens the fee application
 * window for the picked one. Each activation, Find click or validated search box ends in LoadData,
 * which fills a record model shown through a sorting proxy. Whether the list is enabled doubles as
 * the sign that it holds rows: LoadData leaves it enabled only then, and both cmdFind_Click and
 * takeSelected go by it. A pick runs takeSelected, which copies the current row into the members,
 * and then applyInputs, which reads those members, so the two must stay in that order.
 */
#include "companybilling/frmShowAllocationPF.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "common/recordsetmodel.h"
#include "companybilling/moddeposit.h"
#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmShowAllocationPF.h"

namespace {

using db::text;

const QString kNoteLine = QStringLiteral("\nNote: Be sure you have searched records");
const QStringList kHeaders{QStringLiteral("Admission #"),  QStringLiteral("Hospital #"),
                           QStringLiteral("Patient Name"), QStringLiteral("Discharge Date"),
                           QStringLiteral("Prof. Fee"),    QStringLiteral("Deposit"),
                           QStringLiteral("Hospital Bill")};
// LoadData divides these by 15 to get pixels, so 1500 gives a column of 100 and 3000 one of 200.
constexpr int kWidths[7] = {1500, 1500, 3000, 1500, 1500, 1500, 1500};
// The payer account the procedure gives after the seven listed fields; handed on, not shown.
constexpr int kAccountColumn = 7;

}  // namespace

frmShowAllocationPF::frmShowAllocationPF(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmShowAllocationPF)
{
    ui::FormSetup setup;
    setup.apostrophe = ui::Apostrophe::Refuse;
    setUpForm(this, *m_ui, text("frmShowAllocationPF"), setup);
    // A title of one blank, which a Designer form reads as none.
    setWindowTitle(text(" "));
    QFont font = m_ui->label2_0->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    m_ui->label2_0->setFont(font);
    m_ui->label2_1->hide();
    m_ui->cmdFind_1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui->lvwLookUp->header()->setSectionsClickable(true);
    m_deposits = new RecordsetModel(this);
    m_deposits->setHeaders(kHeaders);
    // Columns 4 to 6 are Prof. Fee, Deposit and Hospital Bill, the same three that takeSelected
    // must be able to parse as amounts.
    for (int c : {4, 5, 6})
        m_deposits->setColumnPattern(c, text("###,###,##0.00"));
    // The proxy sorts without touching the model, so after a sort a row number in the view is no
    // longer the row number in m_deposits; cell() maps between them.
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_deposits);
    m_ui->lvwLookUp->setModel(m_sorted);

    onClick(m_ui->cmdFind_1, [this] { cmdFind_Click(); });
    // Leaving the box with a valid search has the full effect of the Find button, including
    // opening the window for the first match; the validation passes whatever was found.
    onValidate(m_ui->txtORNum, [this] {
        cmdFind_Click();
        return true;
    });
    on(m_ui->lvwLookUp, &QTreeView::clicked, [this] { cmdSelect_Click(); });
    on(m_ui->lvwLookUp, &QTreeView::activated, [this] { cmdSelect_Click(); });
    m_ui->lvwLookUp->installEventFilter(this);
    // The direction flips on every header click, whichever column is clicked. The proxy starts out
    // ascending, so the first click sorts descending.
    connect(m_ui->lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::SortOrder order = m_sorted->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        m_sorted->sort(column, order);
    });
    onClick(m_ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmShowAllocationPF::~frmShowAllocationPF() = default;

// A key in the list puts the selected row's admission number in the search box, so that the
// search text follows the cursor.
bool frmShowAllocationPF::eventFilter(QObject* watched, QEvent* event)
{
    // On a key press the filter runs before the list has moved its cursor, so the box still gets
    // the old row; the release that follows brings the new one. Both events are needed for the
    // text to end on the right row. LoadData searches by this box, so the next load looks for the
    // admission number put here.
    if (watched == m_ui->lvwLookUp && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && m_ui->lvwLookUp->currentIndex().isValid()) {
        const bool handled = QWidget::eventFilter(watched, event);
        m_ui->txtORNum->setText(cell(0));
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

QTreeView* frmShowAllocationPF::depositList() const
{
    return m_ui->lvwLookUp;
}

void frmShowAllocationPF::activation()
{
    m_ui->lvwLookUp->setEnabled(false);
    LoadData();
}

// Leaves the list enabled with its first row current, or disabled when the search failed or found
// nothing. An empty result shows no message.
void frmShowAllocationPF::LoadData()
{
    ui::HourGlass wait;
    m_ui->lvwLookUp->setEnabled(true);
    db::Connection connection = ModORVA::LoginConnection();
    try {
        m_deposits->setRows(companybilling::LoadDeposits(connection, m_ui->txtORNum->text()));
    } catch (const db::Error& error) {
        // Rows of the previous search are dropped, so that a failed load leaves nothing old on
        // view.
        m_deposits->setRows(db::Recordset());
        m_ui->lvwLookUp->setEnabled(false);
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    for (int c = 0; c < 7; ++c)
        m_ui->lvwLookUp->setColumnWidth(c, kWidths[c] / 15);
    // The account has no heading in kHeaders and is only hidden, not removed, because takeSelected
    // still reads it from the model.
    m_ui->lvwLookUp->setColumnHidden(kAccountColumn, true);
    if (m_deposits->rowCount() == 0) {
        m_ui->lvwLookUp->setEnabled(false);
        return;
    }
    // Row 0 of the proxy is the top row as displayed, whatever the sort. Making it current lets
    // cmdSelect_Click work without a click in the list.
    m_ui->lvwLookUp->setCurrentIndex(m_sorted->index(0, 0));
    m_ui->lvwLookUp->setFocus(Qt::OtherFocusReason);
}

// A search with matches goes straight on to the application window for the top row, even when
// several admissions were found; the others are reached by picking them in the list.
void frmShowAllocationPF::cmdFind_Click()
{
    m_ui->lvwLookUp->setEnabled(false);
    LoadData();
    if (m_ui->lvwLookUp->isEnabled())
        cmdSelect_Click();
}

QString frmShowAllocationPF::cell(int column) const
{
    const QModelIndex current = m_ui->lvwLookUp->currentIndex();
    if (!current.isValid())
        return QString();
    // The current index belongs to the proxy, and without mapToSource a sorted list would give the
    // values of another patient.
    return m_deposits->text(m_sorted->mapToSource(current).row(), column);
}

// Clears the seven members first, so a refused pick cannot leave the values of an earlier one
// behind for applyInputs.
bool frmShowAllocationPF::takeSelected()
{
    m_idNum.clear();
    m_hospNum.clear();
    m_account.clear();
    m_patientName.clear();
    m_profFee.clear();
    m_deposit.clear();
    m_hospBill.clear();
    if (!m_ui->lvwLookUp->isEnabled()) {
        ui::MsgBox(text("Please select Allocated Payment above!") + kNoteLine, ui::Information);
        return false;
    }
    std::optional<db::Currency> amounts[3];
    for (int i = 0; i < 3; ++i)
        amounts[i] = db::Currency::parse(cell(4 + i).trimmed());
    // A missing current row and an amount that does not parse get the same refusal; the amounts
    // are dereferenced below only because this check has passed.
    if (!m_ui->lvwLookUp->currentIndex().isValid() || !amounts[0] || !amounts[1] || !amounts[2]) {
        ui::MsgBox(text("Please select patient's record from the grid!") + kNoteLine, ui::Information);
        return false;
    }
    m_idNum = cell(0);
    m_hospNum = cell(1);
    m_patientName = cell(2);
    m_profFee = amounts[0]->toPlain(2);
    m_deposit = amounts[1]->toPlain(2);
    m_hospBill = amounts[2]->toPlain(2);
    m_account = cell(kAccountColumn);
    return true;
}

orva::Inputs frmShowAllocationPF::applyInputs() const
{
    return {orva::admissionInput(components::AdmissionRef::of(m_idNum, m_hospNum, m_account)),
            {text("HospitalBill"), m_hospBill},
            {text("Deposit"), m_deposit},
            {text("ProfFee"), m_profFee},
            {text("PxName"), m_patientName}};
}

void frmShowAllocationPF::cmdSelect_Click()
{
    if (!takeSelected())
        return;
    orva::OpenRequest request;
    request.window = text("frmApplyPF");
    request.inputs = applyInputs();
    request.opener = this;
    orva::openWindow(request);
}
