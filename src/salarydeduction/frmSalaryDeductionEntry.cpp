/*
 * Enters or cancels the salary deduction lines of one admission. Form_Load fills the header and
 * readies the line editor m_grid, which then calls enterRevenueCode and enterItemCode for the
 * codes typed; each either completes the line and moves on or places the editor again.
 * saveDeduction checks the amounts of the lines and posts them with the header in one step.
 * m_formType decides between entry and cancellation, and m_rateClass, found while loading, is what
 * item look-ups are made with.
 */
#include "salarydeduction/frmSalaryDeductionEntry.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/programdate.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "salarydeduction/salarydeductionentry.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmSalaryDeductionEntry.h"

using namespace ledger::entry;
using namespace salarydeduction::entry;

frmSalaryDeductionEntry::frmSalaryDeductionEntry(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(std::make_unique<Ui::frmSalaryDeductionEntry>())
{
    ui::FormSetup setup;
    // Enter is the line editor's own step; only the original room turns it into a Tab.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmSalaryDeductionEntry"), setup);
    ui::installEnterAsTab(m_ui->txtOriginalRoom);
    // The second heading is the first's shadow: it keeps the text, one heading shows.
    m_ui->label2_1->hide();

    onClick(m_ui->cmdOptions_0, [this] { saveDeduction(); });
    onClick(m_ui->cmdOptions_1, [this] { cancelWithQuestion(); });
    watchOriginalRoom(m_ui->txtOriginalRoom, m_ui->cmdSearch);

    LineEditor::Options options;
    options.columns = salarydeduction::entry::kGridCols;
    options.passAmountOfDoctorLine = true;
    // The window supplies the editor with three functions: one for a typed revenue code, one for a
    // typed item code, and one that answers whether this is a cancellation. The last is a function
    // and not a value because FormType is a property, set only after this constructor has run.
    m_grid = new LineEditor(
        this, m_ui->grdRevenueEntry, m_ui->txtRevenueEntry, m_ui->cmdOptions_0, m_ui->txtGross,
        {[this] { enterRevenueCode(); }, [this] { enterItemCode(); }, [this] { return isCancellation(m_formType); }},
        options);
}

frmSalaryDeductionEntry::~frmSalaryDeductionEntry() = default;

// ---- load ---------------------------------------------------------------------------------

void frmSalaryDeductionEntry::Form_Load()
{
    m_ui->txtHospNum->setText(m_hospNum);
    m_ui->txtIDNum->setText(m_admissionNumber);
    // Exactly one kind of header applies. An admission gives its own account, room and room class;
    // an outpatient visit takes the account from the patient class, shows OPD in both room boxes
    // and has its rate class read from the database. m_rateClass must be set here, before any item
    // code is looked up.
    const bool opened = showAdmissionOrVisit(
        [this] {
            const Ostrine::clsAdmission& admission = *ModORVA::gPatientSearch->Admission();
            m_ui->txtAccount_0->setText(admission.Account().AccountNumber());
            m_ui->txtRoom->setText(admission.Room().RoomId());
            m_ui->txtOriginalRoom->setText(admission.Room().RoomId());
            m_rateClass = admission.Room().RoomClassID();
            showPatientName(patientBoxes(), admission.Patient(), true);
        },
        [this] {
            db::Connection connection = ModORVA::LoginConnection();
            m_ui->txtAccount_0->setText(
                ModORVA::gPatientSearch->PatientClass()->clsoutpatient().Account().AccountNumber());
            m_ui->txtRoom->setText(QStringLiteral("OPD"));
            m_ui->txtOriginalRoom->setText(QStringLiteral("OPD"));
            // No site sets the salary deduction's class apart: no site code is given.
            m_rateClass = outPatientRateClass(connection, m_admissionNumber, QString());
        });
    Q_UNUSED(opened);  // an admission not found leaves the header empty, without a word
    showPatientMaster(patientBoxes());
    m_grid->lastDocNum().clear();
    m_grid->setUp();
    m_ui->label2_0->setText(m_formType);
    m_ui->label2_1->setText(m_formType);
    ui::startAtProgramDate({m_ui->dtpReportDate});
}

// Form_Load hands these same boxes both to the name display and to the patient master display, so
// the two write to one set of fields.
EntryWindow::PatientBoxes frmSalaryDeductionEntry::patientBoxes() const
{
    return {m_ui->txtHospNum, m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2};
}

void frmSalaryDeductionEntry::Form_FirstActivate()
{
    m_grid->place(false);
}

// ---- the line editor ----------------------------------------------------------------------

void frmSalaryDeductionEntry::enterRevenueCode()
{
    // The code must pass two tests before anything is written to the line: it must be a salary
    // deduction code, and then a valid revenue. Failing either places the editor again and ends
    // the step.
    const QString typed = m_grid->line()[kDeptCode];
    if (!isSalaryDeductionCode(typed)) {
        ui::MsgBox(QStringLiteral("Sorry you are only allowed to use salary deduction revenue in this option"),
                   ui::Critical);
        m_grid->place(false);
        return;
    }
    prjTamsel::RevenueCodes& revenue = ModORVA::gBilling->clsRevenueCode();
    if (!revenue.ValidateORVARevenue(typed)) {
        m_grid->place(false);
        return;
    }
    // The revenue object is the shared one of gBilling, so it is read only after the validation
    // above has accepted the typed code.
    m_grid->writeRevenue(revenue, revenue.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N"));
    // An entry goes on to whatever the revenue calls for and is finished here. A cancellation
    // continues below, because its line is filled from a posting already made.
    if (!isCancellation(m_formType)) {
        m_grid->routeRevenue(revenue);
        return;
    }
    // The posted line is looked for where the posting writes: the admission's own kind.
    if (revenue.ValidatePostedTransactions(components::patientType(m_admissionNumber), m_grid->line()[kDeptCode],
                                           m_admissionNumber))
        m_grid->fillFromPosted(revenue);
    // Reached by cancellations only, whether or not a posted line was found; without one, the line
    // keeps just what writeRevenue put there.
    m_grid->place(false);
}

void frmSalaryDeductionEntry::enterItemCode()
{
    // The line is a reference into the editor, but the code is a copy, so the look-ups work on
    // their own text.
    const Line& line = m_grid->line();
    QString code = line[kItemCode];
    // On a line marked P the item code is looked up as a doctor, and a failed look-up does not
    // place the editor from here. On other lines the code is an examination or revenue looked up
    // with the rate class, and a failure does place it again.
    if (line[kDrCr] == QLatin1String("P")) {
        if (m_grid->lookUpDoctor(code))
            m_grid->moveToNextCell();
        return;
    }
    if (m_grid->lookUpExamOrRevenue(code, m_rateClass))
        m_grid->moveToNextCell();
    else
        m_grid->place(false);
}

// ---- save ---------------------------------------------------------------------------------

void frmSalaryDeductionEntry::saveDeduction()
{
    // The amounts are checked before a connection is opened, so a refused line costs no database
    // work and the editor can point to it.
    if (const std::optional<LineRefusal> refusal = checkLineAmounts(m_grid->lines(), false)) {
        m_grid->refuse(*refusal);
        return;
    }
    PostingHeader header;
    header.admissionNumber = m_admissionNumber;
    header.hospNum = m_hospNum;
    header.formType = m_formType;
    // The room and the date are taken from the boxes at this moment, since the user may have
    // changed what Form_Load put there; the admission, hospital number and form type are the ones
    // the window was opened with.
    header.originalRoom = m_ui->txtOriginalRoom->text();
    header.transactionDate = m_ui->dtpReportDate->date();
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection,
              [&] {
                  // The hourglass lives only inside this function, so it is gone before any
                  // message is shown. A failed save returns with the window open and its lines
                  // still there for another try.
                  ui::HourGlass hourglass;
                  PostSalaryDeduction(connection, header, m_grid->lines(), ModORVA::CurrentEmployeeCode());
              },
              {QStringLiteral("The salary deduction was not saved: no line of it was posted."),
               QStringLiteral("Error!"), ui::Critical, true}))
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::Information, QStringLiteral("Notification"));
    close();
}
