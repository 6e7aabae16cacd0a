/*
 * Edits the remark of one admission together with its approver. Form_Load fills the boxes from the
 * admission object and then from the stored approver, both looked up by m_admission, which
 * therefore has to be set beforehand. The lookup field fills the approver's code and name through
 * approverByCode. The save sends the remark and the code under the same admission number, and the
 * window closes once it succeeds.
 */
#include "collection/frmCIFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "collection/modbuildfiles.h"
#include "common/codelookupfield.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmCIFile.h"

using db::text;

namespace {

// Looks up the approver for a typed code, ignoring blanks around it. The search object keeps its
// last match, so the code and name are read from it right after a successful search; no match
// gives an empty result. It raises an error if the billing object has not been created.
std::optional<LookupFound> approverByCode(const QString& typed)
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(text("prjTamsel.clsBilling"));
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchApprovedBy(typed.trimmed()))
        return std::nullopt;
    return LookupFound{search.ApprovedBy(), search.ApproveByName()};
}

}  // namespace

frmCIFile::frmCIFile(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmCIFile)
{
    setUpForm(this, *m_ui, text("frmCIFile"));
    setWindowTitle(text(" "));
    m_ui->lblSTitle->hide();
    // Enter in the remark starts a new line and moves on, as the office's clerks are used to.
    ui::installEnterAsTab(m_ui->txtRemark, ui::Enter::PressThenTab);
    m_approver = new CodeLookupField(this, m_ui->txtApproved_0, m_ui->txtApproved_1, m_ui->cmdFind, approverByCode,
                                     {.trigger = LookupTrigger::LostFocus, .forcedListsAll = false});
    // Cancel skips validation, so an unfinished approver code does not hold the clerk in the
    // window.
    ui::setCausesValidation(m_ui->cmdCancel, false);
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmCIFile::~frmCIFile() = default;

void frmCIFile::Form_Load()
{
    ui::HourGlass hourglass;
    // The numbers the window was opened with are shown first and stay in place if the admission
    // cannot be opened.
    m_ui->txtHospNum->setText(m_admission.hospNum);
    m_ui->txtIDNum->setText(m_admission.number);
    if (!ModORVA::gAdmission)
        db::raiseObjectNotSet(text("Ostrine.clsAdmission"));
    Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    if (admission.OpenAdmission(m_admission.number, m_admission.hospNum)) {
        m_ui->txtAccount_0->setText(admission.Account().AccountNumber());
        m_ui->txtRemark->setPlainText(admission.Remarks());
        // Without a hospital number the patient's boxes are left alone, while the account and the
        // remark above are still filled.
        if (!m_admission.hospNum.isEmpty()) {
            const auto& patient = admission.Patient();
            m_ui->txtHospNum->setText(patient.HospitalNumber());
            m_ui->txtPatientName_0->setText(patient.LastName().trimmed());
            m_ui->txtPatientName_1->setText(patient.FirstName().trimmed());
            m_ui->txtPatientName_2->setText(patient.MiddleName().trimmed());
        }
    }
    // The approver stored with the remark stays unless the clerk picks another.
    db::Connection connection = ModORVA::LoginConnection();
    // The stored code goes into the same box the save reads, so saving an edited remark without
    // touching the approver writes the same approver back.
    if (const std::optional<collection::Approver> stored = collection::StoredApprover(connection, m_admission.number)) {
        m_ui->txtApproved_0->setText(stored->code);
        m_ui->txtApproved_1->setText(stored->name);
    }
}

void frmCIFile::Form_FirstActivate()
{
    m_ui->txtRemark->setFocus();
}

void frmCIFile::cmdSave_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    // Only the approver's code is stored; the name box is for display. On failure the window stays
    // open with the remark as typed.
    if (!save(connection,
              [&] {
                  collection::SaveRemarks(connection, m_admission.number, m_ui->txtRemark->toPlainText(),
                                          m_ui->txtApproved_0->text());
              },
              {.text = text("There was an error in saving!"), .title = text("Error"), .withDescription = true}))
        return;
    ui::MsgBox(text("Data was successfully saved!"), ui::Information, text("Notifiction"));
    close();
}
