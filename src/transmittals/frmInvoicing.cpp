/*
 * Generates a transmittal for a company or a business class from patients the user picks. The
 * account field resolves the code, LoadPatients fills the upper list from a stored procedure, and
 * cmdOptions_Click moves rows between that list and the included one. On saving, generation()
 * copies the form into a plain value that is checked for refusal, written to the database and then
 * used for the report. The window is reset through a callback given to the report step, ready for
 * the next account.
 */
#include "transmittals/frmInvoicing.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include "common/codelookupfield.h"
#include "common/programdate.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/ui/columns.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "transmittals/transmittalrows.h"
#include "ui_frmInvoicing.h"

using db::text;
using transmittals::Mode;
using transmittals::PatientOption;
using transmittals::PatientRows;

namespace {

// One width per column of PatientRows, divided by 15 when applied: 2100 becomes 140. Column 0 is
// hidden, so its width is 0.
constexpr int kWidths[PatientRows::kColumns] = {0, 2100, 800, 1000, 1000, 2000, 2500};

void setUpList(QTableView* view, PatientRows* rows)
{
    view->setModel(rows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    // Hides column 0 again after each model reset, since a reset rebuilds the header's sections
    // and can bring the column back.
    QObject::connect(rows, &QAbstractItemModel::modelReset, view, [view] { view->setColumnHidden(0, true); });
    view->setColumnHidden(0, true);
    ui::fitColumns(view, [](int c) { return c < PatientRows::kColumns ? kWidths[c] / 15 : 0; });
}

}  // namespace

frmInvoicing::frmInvoicing(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmInvoicing)
{
    setUpForm(this, *m_ui, text("frmInvoicing"));
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui->cmdFind->setProperty("CausesValidation", false);
    m_patients = new PatientRows(this);
    m_included = new PatientRows(this);
    setUpList(m_ui->grdPatients, m_patients);
    setUpList(m_ui->grdIncludedPatients, m_included);

    CodeLookupField::Options options;
    options.blankClearsName = false;
    options.forcedListsAll = false;
    options.notFoundMessage = text("Account Code does not exist...");
    m_account = new CodeLookupField(
        this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
        [this](const QString& typed) -> std::optional<LookupFound> {
            const QString code = typed.trimmed();
            // Codes that are not numeric go to the search below. A numeric one keeps the name
            // already in the second field; in class mode it is accepted without a lookup, in
            // company mode only if the account is active.
            if (ModORVA::IsNumeric(m_ui->txtAccount_0->text())) {
                // A code of digits is taken as typed, once it is an active account.
                if (m_ui->optClass->isChecked() || ModORVA::IsAccountActive(code))
                    return LookupFound{m_ui->txtAccount_0->text(), m_ui->txtAccount_1->text()};
                return std::nullopt;
            }
            // The search object keeps its last result, so the code and name must be read right
            // after the search that found them.
            prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
            if (m_ui->optClass->isChecked()) {
                if (search.SearchBusinessClass(code))
                    return LookupFound{search.BusinessClassCode(), search.BusinessClass()};
            } else if (search.SearchCompany(code)) {
                return LookupFound{search.CompanyCode(), search.CompanyName()};
            }
            // No result means not found, the case notFoundMessage is there for.
            return std::nullopt;
        },
        options);

    onClick(m_ui->optCompany, [this] { modeChanged(); });
    onClick(m_ui->optClass, [this] { modeChanged(); });
    for (int i = 0; i < 3; ++i)
        onClick(control<QAbstractButton>(text("optPatientType"), i), [this] { patientTypeClicked(); });
    onClick(m_ui->chkHMOFormat, [this] { hmoFormatClicked(); });
    // Both lists are emptied before loading, so patients included under an earlier search cannot
    // end up in the next transmittal.
    onClick(m_ui->cmdSearchPatients, [this] {
        m_patients->resetLayout();
        m_included->resetLayout();
        LoadPatients();
    });
    for (int i = 0; i < 4; ++i)
        onClick(control<QAbstractButton>(text("cmdOptions"), i), [this, i] { cmdOptions_Click(i); });
    // A double click does the same as the button that moves a single row: 0 includes the patient,
    // 2 takes the patient out.
    on(m_ui->grdPatients, &QTableView::doubleClicked, [this] { cmdOptions_Click(0); });
    on(m_ui->grdIncludedPatients, &QTableView::doubleClicked, [this] { cmdOptions_Click(2); });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdClose, [this] { close(); });
}

frmInvoicing::~frmInvoicing() = default;

void frmInvoicing::Form_Load()
{
    // Set by hand because checking a button from code does not emit clicked, so patientTypeClicked
    // does not run here.
    m_patientType = text("I");
    m_ui->optCompany->setChecked(true);
    m_ui->optPatientType_0->setChecked(true);
    const QDate today = ui::programDate();
    // The limit is the program's date, not the computer's, and so is the default range: on 17 May
    // it runs from 1 May to 17 May. The balance date below starts from the computer's date
    // instead.
    for (QDateEdit* picker : {m_ui->dtpStartDate, m_ui->dtpEndDate})
        picker->setMaximumDate(today);
    m_ui->dtpStartDate->setDate(QDate(today.year(), today.month(), 1));
    m_ui->dtpEndDate->setDate(today);
    m_ui->dtpBalDate->setDate(QDate::currentDate());
    const QString& site = ModORVA::gClientName;
    m_ui->chkHMOFormat->setVisible(site == QLatin1String("QELT"));
    m_ui->fraBegBal->setVisible(site == QLatin1String("YVQ"));
    m_ui->chkDoctor->setVisible(site == QLatin1String("VOND"));
    m_ui->fraRemarks->setVisible(site == QLatin1String("RUQ"));
    // This site has no choice for both patient types and starts with the date range excluded.
    if (site == QLatin1String("NUVRA")) {
        m_ui->optPatientType_2->setVisible(false);
        m_ui->chkExcludeDate->setChecked(true);
    }
    m_patients->clearAll();
    m_included->clearAll();
    m_ui->grdPatients->setEnabled(false);
}

void frmInvoicing::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

// A code belongs to one mode only, so switching clears code and name. The HMO box is offered just
// for companies, and still only at the site that uses it.
void frmInvoicing::modeChanged()
{
    const bool company = m_ui->optCompany->isChecked();
    m_ui->txtAccount_0->clear();
    m_ui->txtAccount_1->clear();
    m_ui->Label1->setText(company ? text("Company") : text("Class"));
    if (ModORVA::gClientName == QLatin1String("QELT"))
        m_ui->chkHMOFormat->setVisible(company);
}

void frmInvoicing::patientTypeClicked()
{
    // Maps the buttons to the procedure's letter: "A" for the third, "I" for the first, "O" for
    // the second.
    if (m_ui->optPatientType_2->isChecked())
        m_patientType = text("A");
    else
        m_patientType = m_ui->optPatientType_0->isChecked() ? text("I") : text("O");
}

void frmInvoicing::hmoFormatClicked()
{
    const bool ticked = m_ui->chkHMOFormat->isChecked();
    m_ui->optPatientType_2->setEnabled(!ticked);
    // The HMO format does not go with the both-types option, so a ticked box moves that choice to
    // the second button. The handler is then called directly, since setChecked does not emit
    // clicked and the letter would stay "A".
    if (ticked && m_ui->optPatientType_2->isChecked()) {
        m_ui->optPatientType_1->setChecked(true);
        patientTypeClicked();
    }
}

void frmInvoicing::LoadPatients()
{
    ui::HourGlass wait;
    const bool company = m_ui->optCompany->isChecked();
    const QString typed = m_ui->txtAccount_0->text();
    db::Connection connection = ModORVA::LoginConnection();
    // The typed code goes in the first argument for a company and in the fifth for a class; the
    // unused one is a null string. The procedure's parameters are matched by position, so this
    // order must be kept.
    const db::Recordset rows = connection.Call(text("Billing..sp_ORVA_LoadPatientsPerAccountNum_New"),
                                               {company ? typed : QString(), m_patientType,
                                                db::dateText(m_ui->dtpStartDate->date()),
                                                db::dateText(m_ui->dtpEndDate->date()), company ? QString() : typed,
                                                m_ui->chkExcludeDate->isChecked() ? text("1") : text("0")});
    // With no rows, the list is cleared and disabled, and the focus stays where it was.
    if (rows.RecordCount() == 0) {
        m_patients->clearAll();
        m_ui->grdPatients->setEnabled(false);
        return;
    }
    m_patients->fill(rows);
    m_ui->grdPatients->setEnabled(true);
    // Selects the first row through column 1, because column 0 is hidden.
    m_ui->grdPatients->setCurrentIndex(m_patients->index(0, 1));
    m_ui->grdPatients->setFocus(Qt::OtherFocusReason);
}

// Gives -1 when the view has no current row; cmdOptions_Click passes that on to moveRowTo
// unchanged.
int frmInvoicing::currentRow(QTableView* view) const
{
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// 0 and 1 include one patient or all of them, 2 and the default take one or all back. Rows are
// moved, not copied, so a patient is not in both lists through these buttons.
void frmInvoicing::cmdOptions_Click(int index)
{
    switch (index) {
    case 0:
        m_patients->moveRowTo(currentRow(m_ui->grdPatients), *m_included);
        break;
    case 1:
        m_patients->moveAllTo(*m_included);
        break;
    case 2:
        m_included->moveRowTo(currentRow(m_ui->grdIncludedPatients), *m_patients);
        break;
    default:
        m_included->moveAllTo(*m_patients);
        break;
    }
}

// Gathers everything the save and the report need, so neither has to read the form. The user's
// name and id stay at their defaults when there is no current user.
transmittals::Generation frmInvoicing::generation() const
{
    transmittals::Generation g;
    g.site = ModORVA::gClientName;
    g.mode = m_ui->optCompany->isChecked() ? Mode::Company : Mode::Class;
    g.option = m_ui->optPatientType_0->isChecked()   ? PatientOption::In
               : m_ui->optPatientType_1->isChecked() ? PatientOption::Out
                                                     : PatientOption::Both;
    g.patientType = m_patientType;
    g.code = m_ui->txtAccount_0->text().trimmed();
    g.className = m_ui->txtAccount_1->text();
    g.hmoFormat = m_ui->chkHMOFormat->isChecked();
    g.includePF = m_ui->chkDoctor->isChecked();
    g.begBalance = m_ui->txtBegBalance->text();
    g.balanceDate = m_ui->dtpBalDate->date();
    g.remarks = m_ui->txtRemarks->text();
    // The rows come from the included list only; what is left in the upper list is not part of the
    // transmittal.
    for (const QStringList& row : m_included->rowsShown())
        g.rows << transmittals::IncludedRow{row.value(PatientRows::kIDNum), row.value(PatientRows::kAmount),
                                            row.value(PatientRows::kCompany)};
    if (ModORVA::gCurrentUser) {
        g.userName = ModORVA::gCurrentUser->employeename();
        g.userId = ModORVA::gCurrentUser->employeecode();
    }
    g.today = QDate::currentDate();
    return g;
}

void frmInvoicing::cmdSave_Click()
{
    // Taken once and constant, so the refusal check, the save and the report all work on the same
    // values even if the form changes in between.
    const transmittals::Generation g = generation();
    if (const std::optional<QString> refused = transmittals::refusal(g)) {
        ui::MsgBox(*refused, ui::OKOnly);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    transmittals::Generated done;
    ui::SaveFailure failure;
    failure.hourglass = true;
    // The lambda fills done, which the report reads afterwards. A failed save returns here with
    // both lists intact, so nothing has to be picked again.
    if (!save(
            connection, [&] { done = transmittals::Generate(connection, g); }, failure))
        return;
    ModORVA::LoadHeadInfo();
    // The reset is handed over as a callback instead of being called here, so its timing is up to
    // runAfterCommit.
    reportkit::runAfterCommit(transmittals::generationReport(g, done, ModORVA::gAddress1, ModORVA::gCollectionHead),
                              [this] { ResetWindow(); });
}

void frmInvoicing::ResetWindow()
{
    m_patients->resetLayout();
    m_ui->grdPatients->setEnabled(false);
    m_included->resetLayout();
    m_ui->txtAccount_0->clear();
    m_ui->txtAccount_1->clear();
    // A disabled field cannot take the focus, so it is left alone then.
    if (m_ui->txtAccount_0->isEnabled())
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
    if (m_ui->fraRemarks->isVisible())
        m_ui->txtRemarks->clear();
}
