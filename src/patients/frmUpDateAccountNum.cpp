/*
 * Changes the payer account of one admission or out-patient visit. Loading fills the patient,
 * date, guarantor and current account boxes; the input is a new code, which the m_account look-up
 * checks and names. OK runs that look-up again, saves the code, announces the change and then
 * refreshes the receivable as a separate step. The admission number is copied into
 * m_shownAdmission on load, and the save, the announcement and the refresh work from that copy.
 */
#include "patients/frmUpDateAccountNum.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "patients/modpatients.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/admissionnotice.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmUpDateAccountNum.h"

namespace {

QString serverTodayText()
{
    return patients::serverToday().toString(QLatin1String(patients::kDateFormat));
}

}  // namespace

// Joins the code box, the name box and the button in one look-up field, kept in m_account because
// optOptions_Click runs it once more before saving.
frmUpDateAccountNum::frmUpDateAccountNum(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(std::make_unique<Ui::frmUpDateAccountNum>())
{
    // No caption and no control box: the banner names the window, its buttons and Escape close it.
    setUpForm(this, *m_ui, QStringLiteral("frmUpDateAccountNum"));
    // Names only read here, some longer than their boxes: cut with an ellipsis, whole in the tooltip.
    ui::elideWhenCut(m_ui->txtCompany);

    // Exactly the hospital number is the patient's own account; any other code is a company the
    // billing component knows, a blank one included.
    CodeLookupField::Options account;
    account.blankClearsName = false;
    account.forcedListsAll = false;
    account.notFoundMessage = QString::fromLatin1(patients::kAccountCodeDoesNotExist);
    // The comparison is made without trimming: a hospital number with a blank after it counts as a
    // company code. The name is set here because this path skips the company search that would
    // supply it.
    account.takenAsIs = [this](const QString& code) {
        if (code != m_ui->txtHospNum->text())
            return false;
        m_ui->txtAccount_1->setText(QString::fromLatin1(patients::kPersonalAccount));
        return true;
    };
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmUpDateAccountNum::~frmUpDateAccountNum() = default;

// For the number NEW the two number boxes are filled in, and no admission or visit is looked up.
void frmUpDateAccountNum::Form_Load()
{
    ui::HourGlass hourglass;
    m_ui->txtHospNum->setText(m_hospNum);
    m_ui->txtIDNum->setText(m_admissionNumber);
    m_shownAdmission = m_admissionNumber;
    if (m_admissionNumber == QLatin1String("NEW"))
        return;
    showAdmissionOrVisit([this] { ShowInPatientAdmission(); },
                         [this] {
                             // The visit does not fill the patient boxes, so the patient master is
                             // read after it; on the admission path ShowInPatientAdmission fills
                             // them itself.
                             ShowOutPatientVisit();
                             ShowPatientMaster();
                         });
}

void frmUpDateAccountNum::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

// Expects gAdmission to hold the admission already. Dates, room, guarantor and patient come from
// that object, but the account is read from the database, and if none is found the account boxes
// stay as they are.
void frmUpDateAccountNum::ShowInPatientAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    const Ostrine::clsGuarantor& guarantor = admission.Guarantor();
    m_ui->txtGuarantor_0->setText(guarantor.GuarantorName().trimmed());
    m_ui->txtGuarantor_1->setText(guarantor.GuarantorAddress().trimmed());
    m_ui->txtGuarantor_2->setText(guarantor.GuarantorTelNumber().trimmed());
    m_ui->txtGuarantor_3->setText(guarantor.GuarantorEmployer().trimmed());
    m_ui->txtAdmDate->setText(patients::maskedDateText(admission.AdmissionDate(), serverTodayText()));
    m_ui->txtDcrDate->setText(
        patients::maskedDateText(admission.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));
    m_ui->txtRoom->setText(admission.Room().RoomId());

    showPatient(patientBoxes(), admission.Patient(), true);

    db::Connection connection = ModORVA::LoginConnection();
    if (const std::optional<patients::AdmissionAccount> account = patients::LoadAdmissionAccount(connection,
                                                                                                 m_admissionNumber)) {
        m_ui->txtAccountNum->setText(account->accountNum);
        m_ui->txtCompany->setText(account->company);
    }
}

// Takes the dates from the visit but the account from the guarantor record: showGuarantor is given
// the five guarantor boxes and returns a recordset, whose AccountNum and Company are read here. If
// it has no row, the account boxes are left alone.
void frmUpDateAccountNum::ShowOutPatientVisit()
{
    const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
    m_ui->txtAdmDate->setText(patients::maskedDateText(visit.AdmissionDate(), serverTodayText()));
    m_ui->txtDcrDate->setText(
        patients::maskedDateText(visit.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));

    db::Recordset guarantor = showGuarantor(
        {m_ui->txtGuarantor_0, m_ui->txtGuarantor_1, m_ui->txtGuarantor_2, m_ui->txtGuarantor_3, m_ui->txtGuarantor_4});
    if (!guarantor.Eof()) {
        auto text = [&guarantor](const char* field) {
            return guarantor.Fields(QLatin1String(field)).toString().trimmed();
        };
        m_ui->txtAccountNum->setText(text("AccountNum"));
        m_ui->txtCompany->setText(text("Company"));
    }
}

EntryWindow::PatientBoxes frmUpDateAccountNum::patientBoxes() const
{
    return patients::patientBoxesOf(*m_ui);
}

void frmUpDateAccountNum::ShowPatientMaster()
{
    showPatientMaster(patientBoxes());
}

// Stores the account box as it stands, so the caller must have passed the code through the look-up
// first.
bool frmUpDateAccountNum::SaveAccountNumber()
{
    db::Connection connection = ModORVA::LoginConnection();
    return save(connection,
                [&] {
                    patients::SaveAccountNumber(connection, m_shownAdmission, m_ui->txtAccount_0->text(),
                                                ModORVA::CurrentEmployeeCode());
                },
                {QStringLiteral("There was an error in saving the data!"), QStringLiteral("Error")});
}

// Index 1 is cancel. Index 0 goes through the blank check, the look-up, the save, the announcement
// and the refresh, and a failure up to and including the save leaves the window open for another
// try.
void frmUpDateAccountNum::optOptions_Click(int index)
{
    if (index == 1) {
        cancelWithQuestion();
        return;
    }

    // The code saved is checked again here: the box may have been emptied by a refused code, or
    // never left since it was typed.
    if (m_ui->txtAccount_0->text().trimmed().isEmpty()) {
        // Refused ahead of the look-up, which treats a blank as a company code to search for.
        ui::MsgBox(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OKOnly | ui::Critical);
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_account->lookUp()) {
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        return;
    }

    if (!SaveAccountNumber())
        return;
    // The search list shows the new account from now on, not the one it was loaded with.
    orva::announceAdmissionChanged(
        components::AdmissionRef::of(m_shownAdmission, m_hospNum, m_ui->txtAccount_0->text()));
    // The account change is committed; the receivable row is refreshed after it, on its own.
    db::Connection connection = ModORVA::LoginConnection();
    // A failure here does not undo the account already saved, so the warning takes the place of
    // the success message and the window closes as it does after success.
    if (!runStep([&] { patients::RefreshReceivableInfo(connection, m_shownAdmission, ModORVA::CurrentEmployeeCode()); },
                 {.text = QStringLiteral(
                      "The account number was saved, but the patient's receivable could not be updated:\n"),
                  .style = ui::OKOnly | ui::Exclamation,
                  .descriptionInLine = true})) {
        close();
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
