/*
 * Runs one window in two modes, chosen by the report type the opener sets before loading. For the
 * register, OK saves an entry under a control number and prints it under the number the save
 * returns; for the doctors' reports, OK only gathers the boxes and prints. Lookup fields fill
 * names beside codes, and the checks on user and control number return false after telling the
 * user what is wrong. A register entry found by its number is loaded and its period and user
 * locked before it is printed again.
 */
#include "medicalfees/frmMedicalFeeCollection.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/clsDocCategory.h"
#include "common/codelookupfield.h"
#include "common/reportkit.h"
#include "medicalfees/feeregister.h"
#include "platform/components/pelvarn.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmMedicalFeeCollection.h"

using namespace medicalfees;
using db::text;

frmMedicalFeeCollection::frmMedicalFeeCollection(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmMedicalFeeCollection)
{
    setUpForm(this, *m_ui, QStringLiteral("frmMedicalFeeCollection"));
    lblTitle = m_ui->lblTitle;
    lblSTitle = m_ui->lblSTitle;
    lblControlNo = m_ui->lblControlNo;
    lblUser = m_ui->lblUser;
    lblDoctor = m_ui->lblDoctor;
    fraCategory = m_ui->fraCategory;
    Frame1 = m_ui->Frame1;
    txtDocCategoryID = m_ui->txtDocCategoryID;
    txtDocCategory = m_ui->txtDocCategory;
    txtControlNo = m_ui->txtControlNo;
    txtUser_0 = m_ui->txtUser_0;
    txtUser_1 = m_ui->txtUser_1;
    txtAccount_0 = m_ui->txtAccount_0;
    txtAccount_1 = m_ui->txtAccount_1;
    txtDoctor_0 = m_ui->txtDoctor_0;
    txtDoctor_1 = m_ui->txtDoctor_1;
    txtCollector_0 = m_ui->txtCollector_0;
    txtCollector_1 = m_ui->txtCollector_1;
    cmdCategory = m_ui->cmdCategory;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    chkWBalances = m_ui->chkWBalances;
    dtpPeriod_0 = m_ui->dtpPeriod_0;
    dtpPeriod_1 = m_ui->dtpPeriod_1;

    onClick(cmdCategory, [this] { categoryLookUp(); });
    // Kept in a member because registerRequest() asks it for the certifier's title at print time;
    // the account field below is not needed again once it is wired to its boxes.
    m_certifier = new statement::CertifierField(this, txtCollector_0, txtCollector_1, nullptr);
    new statement::AccountField(this, txtAccount_0, txtAccount_1, nullptr,
                                [] { return statement::AccountKind::Company; });
    CodeLookupField::Options doctor;
    doctor.blankClearsName = false;
    // An empty doctor code is accepted for the "PF AR REPORT" type alone; "PF AR REPORT AGING" is
    // a different key and does not qualify. The type is read when the field asks, not now, because
    // the opener sets it after construction.
    doctor.takenAsIs = [this](const QString& code) {
        return code.isEmpty() && reportKey(m_reportType) == QLatin1String(kPfReceivable);
    };
    m_doctor = new CodeLookupField(
        this, txtDoctor_0, txtDoctor_1, nullptr,
        [](const QString& code) -> std::optional<CodeLookupField::Found> {
            Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
            // The search object is a shared global, so the mode is set before each search and not
            // assumed from the last use.
            search.setSearchMode(true);
            if (!search.SearchListing(code, Pelvarn::clsCodeSearch::kDoctor))
                return std::nullopt;
            const Pelvarn::DoctorResult& found = search.DoctorRecord();
            // The name is put together as "DR. LastName, FirstName", and the code found replaces
            // the one typed.
            return CodeLookupField::Found{found.ResultCode(),
                                          text("DR. ") + found.LastName() + text(", ") + found.FirstName()};
        },
        doctor);
    onValidate(txtUser_0, [this] { return userLookUp(); });
    onValidate(txtControlNo, [this] { return controlNoLookUp(); });
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmMedicalFeeCollection::~frmMedicalFeeCollection() = default;

// Goes through reportKey(), so the opener may write the type in any mix of capitals, but not with
// extra blanks.
bool frmMedicalFeeCollection::isRegister() const
{
    return reportKey(m_reportType) == QLatin1String(kRegister);
}

// Both m_reportType and m_reportForm have to be set by now: the type decides the captions and
// which rows are shown, and the form text, when given, becomes a fixed control number.
void frmMedicalFeeCollection::Form_Load()
{
    dtpPeriod_0->setDate(QDate::currentDate());
    dtpPeriod_1->setDate(QDate::currentDate());
    lblTitle->setText(m_reportType);
    lblSTitle->setText(m_reportType);
    setWindowTitle(m_reportType);
    if (!isRegister()) {
        for (QWidget* row : std::initializer_list<QWidget*>{txtDoctor_0, txtDoctor_1, lblDoctor})
            row->show();
        return;
    }
    // With no text given, the control number stays open for typing "NEW" or an existing number.
    if (!m_reportForm.isEmpty()) {
        txtControlNo->setText(m_reportForm);
        txtControlNo->setReadOnly(true);
    }
    txtAccount_0->setEnabled(false);
    for (QWidget* row : std::initializer_list<QWidget*>{txtControlNo, lblControlNo, txtUser_0, txtUser_1, lblUser})
        row->show();
}

void frmMedicalFeeCollection::Form_FirstActivate()
{
    // A locked control number leaves nothing to type there, so the focus starts at the user code
    // instead.
    if (isRegister())
        (txtControlNo->isReadOnly() ? txtUser_0 : txtControlNo)->setFocus();
    else
        txtDoctor_0->setFocus();
}

// Also called by controlNoLookUp() to find the name for a stored category. When nothing is chosen,
// both boxes stay as they are.
void frmMedicalFeeCollection::categoryLookUp()
{
    clsDocCategory category;
    if (category.SearchDoctorCategory(txtDocCategoryID->text().trimmed())) {
        txtDocCategoryID->setText(category.code());
        txtDocCategory->setText(category.Description());
    }
}

bool frmMedicalFeeCollection::userLookUp()
{
    const QString code = txtUser_0->text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter User Code to search."));
        return false;
    }
    // "ALL" is not a user and has no name to find. The name box keeps its old content, which does
    // no harm in print because the register's row writes "ALL USERS" for this code.
    if (code == QLatin1String("ALL"))
        return true;
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<QString> name = UserName(connection, code);
    if (!name) {
        ui::MsgBox(QStringLiteral("Invalid User Code entered."), ui::Critical);
        return false;
    }
    txtUser_1->setText(*name);
    return true;
}

bool frmMedicalFeeCollection::controlNoLookUp()
{
    const QString number = txtControlNo->text().trimmed();
    // A new entry has nothing to load. A read-only box means the number came from the opener or
    // was loaded already, so a second pass must not query again and overwrite the boxes.
    if (number == QLatin1String(kNewEntry) || txtControlNo->isReadOnly())
        return true;
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Control Number to search."), ui::Information);
        return false;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<RegisterEntry> entry = RegisterEntryByNumber(connection, number);
    if (!entry) {
        ui::MsgBox(QStringLiteral("Control Number not found!"));
        return false;
    }
    // The number as stored replaces the one typed.
    txtControlNo->setText(entry->controlNo);
    txtUser_0->setText(entry->userCode);
    // Called for the name it fills in; its answer is not used, so the rest of the entry loads
    // either way.
    userLookUp();
    dtpPeriod_0->setDate(entry->start);
    dtpPeriod_1->setDate(entry->end);
    // An existing entry keeps its user and period, so these are locked from here on. The category
    // box is not locked here.
    txtControlNo->setReadOnly(true);
    txtUser_0->setReadOnly(true);
    dtpPeriod_0->setEnabled(false);
    dtpPeriod_1->setEnabled(false);
    txtDocCategoryID->setText(entry->category);
    categoryLookUp();
    cmdOK->setFocus();
    return true;
}

void frmMedicalFeeCollection::cmdOK_Click()
{
    const QDate start = dtpPeriod_0->date(), end = dtpPeriod_1->date();
    // A single day and a period ending today are both allowed; one that ends tomorrow is refused.
    // The test comes before the split, so it holds for the register too.
    if (start > end || end > QDate::currentDate()) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    if (isRegister()) {
        printRegister();
        return;
    }
    FeeReportValues values;
    values.reportType = m_reportType;
    values.start = start;
    values.end = end;
    values.withBalances = chkWBalances->isChecked();
    values.doctorCode = txtDoctor_0->text();
    values.accountCode = txtAccount_0->text();
    values.accountName = txtAccount_1->text();
    values.company = ModORVA::gCompany;
    values.address = ModORVA::gAddress1;
    // The request is empty when the table has no row for this type, client and set of values; the
    // window then stays open and nothing is printed.
    const std::optional<report::Request> request = feeReportTable().request(reportKey(m_reportType),
                                                                            ModORVA::gClientName, values);
    if (!request)
        return;
    // The request already holds all the values as copies, so the window can close before the
    // report runs.
    close();
    reportkit::run(*request);
}

void frmMedicalFeeCollection::printRegister()
{
    RegisterEntry entry{txtControlNo->text(), txtUser_0->text(), dtpPeriod_0->date(), dtpPeriod_1->date(),
                        txtDocCategoryID->text()};
    db::Connection connection = ModORVA::LoginConnection();
    RegisterSaved saved;
    // False means the save did not go through: the window stays open with its entries and nothing
    // is printed.
    if (!save(connection, [&] { saved = SaveRegisterEntry(connection, entry); },
              {.hourglass = true}))
        return;
    // A duplicate is not a failure to save(), which returned true, so it needs its own test. The
    // window stays open for another range or category.
    if (saved.duplicate) {
        ui::MsgBox(duplicateMessage(*saved.duplicate), ui::Critical);
        return;
    }
    // Replaces "NEW" with the number given, so the box no longer stands for a new entry.
    txtControlNo->setText(saved.controlNo);
    // The heads as they stand at the print, read after the commit.
    const report::Request request = registerRequest(saved.controlNo);
    // Closing comes after registerRequest(), which still reads the boxes.
    close();
    reportkit::runAfterCommit(request, [] {});
}

report::Request frmMedicalFeeCollection::registerRequest(const QString& controlNo)
{
    // Must come before the collection head and title are read from the globals below, or the
    // report would print whatever was loaded earlier.
    ModORVA::LoadHeadInfo();
    FeeReportValues values;
    values.reportType = m_reportType;
    values.start = dtpPeriod_0->date();
    values.end = dtpPeriod_1->date();
    values.address = ModORVA::gAddress1;
    values.sectionHead = txtCollector_1->text();
    values.sectionHeadTitle = m_certifier->title();
    // The section head comes from the window's certifier boxes, the collection head from the
    // globals just loaded. The company is left unset, as the register's parameters do not include
    // it.
    values.collectionHead = ModORVA::gCollectionHead;
    values.collectionHeadTitle = ModORVA::gCollectionHeadTitle;
    values.userCode = txtUser_0->text();
    values.userName = txtUser_1->text();
    values.controlNo = controlNo;
    values.category = txtDocCategoryID->text();
    // Dereferenced without a test, which relies on the register's row having no condition of its
    // own. Giving that row a condition would mean testing the result here.
    return *feeReportTable().request(QString::fromLatin1(kRegister), ModORVA::gClientName, values);
}
