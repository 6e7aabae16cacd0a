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
#include "medicalfees/widgets.h"
#include "platform/components/pelvarn.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace medicalfees;
using namespace medicalfees::widgets;
using db::text;

frmMedicalFeeCollection::frmMedicalFeeCollection(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMedicalFeeCollection"));
    setWindowTitle(QStringLiteral("Medical Fee Collection Report"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Two headings over one another, as the register's openers know them.
    auto* headings = new QGridLayout;
    lblTitle = namedLabel(this, "lblTitle", text("Medical Fee Collection Report"));
    lblSTitle = namedLabel(this, "lblSTitle", text("Medical Fee Collection Report"));
    for (QLabel* heading : {lblTitle, lblSTitle}) {
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; }"));
        headings->addWidget(heading, 0, 0);
    }
    lblSTitle->hide();
    layout->addLayout(headings);

    txtDocCategoryID = box(this, "txtDocCategoryID", 60);
    cmdCategory = lookupButton(this, "cmdCategory");
    txtDocCategory = nameBox(this, "txtDocCategory", 240);
    fraCategory = codeFrame(this, QStringLiteral("Category"), txtDocCategoryID, cmdCategory, txtDocCategory);
    fraCategory->setObjectName(QStringLiteral("fraCategory"));
    static_cast<QHBoxLayout*>(fraCategory->layout())
        ->insertWidget(0, namedLabel(this, "lblCategory", text("Category")));
    fraCategory->hide();
    layout->addWidget(fraCategory);

    chkWBalances = new QCheckBox(QStringLiteral("With Balances"), this);
    chkWBalances->setObjectName(QStringLiteral("chkWBalances"));
    chkWBalances->hide();
    layout->addWidget(chkWBalances);

    Frame1 = new QGroupBox(QStringLiteral("Report Options"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(Frame1);
    txtControlNo = box(Frame1, "txtControlNo", 100);
    lblControlNo = namedLabel(Frame1, "lblControlNo", text("Control No. "));
    txtUser_0 = box(Frame1, "txtUser_0", 100);
    txtUser_1 = nameBox(Frame1, "txtUser_1", 260);
    lblUser = namedLabel(Frame1, "lblUser", text("User Code "));
    txtAccount_0 = box(Frame1, "txtAccount_0", 100);
    txtAccount_1 = nameBox(Frame1, "txtAccount_1", 260);
    txtDoctor_0 = box(Frame1, "txtDoctor_0", 100);
    txtDoctor_1 = nameBox(Frame1, "txtDoctor_1", 260);
    lblDoctor = namedLabel(Frame1, "lblDoctor", text("Doctors' Code "));
    txtDoctor_0->setMaxLength(30);
    txtDoctor_1->setMaxLength(30);
    dtpPeriod_0 = datePicker(Frame1, "dtpPeriod_0");
    dtpPeriod_1 = datePicker(Frame1, "dtpPeriod_1");
    txtCollector_0 = box(Frame1, "txtCollector_0", 100);
    txtCollector_1 = nameBox(Frame1, "txtCollector_1", 260);
    txtCollector_0->setMaxLength(30);
    txtCollector_1->setMaxLength(30);
    rows->addWidget(lblControlNo, 0, 0);
    rows->addWidget(txtControlNo, 0, 1);
    rows->addWidget(lblDoctor, 1, 0);
    rows->addWidget(txtDoctor_0, 1, 1);
    rows->addWidget(txtDoctor_1, 1, 2, 1, 2);
    rows->addWidget(lblUser, 2, 0);
    rows->addWidget(txtUser_0, 2, 1);
    rows->addWidget(txtUser_1, 2, 2, 1, 2);
    rows->addWidget(namedLabel(Frame1, "lblAccount", text("Account No. ")), 3, 0);
    rows->addWidget(txtAccount_0, 3, 1);
    rows->addWidget(txtAccount_1, 3, 2, 1, 2);
    rows->addWidget(namedLabel(Frame1, "lblPeriod", text("Report Period ")), 4, 0);
    rows->addWidget(dtpPeriod_0, 4, 1);
    rows->addWidget(namedLabel(Frame1, "lblTo", text(" To")), 4, 2, Qt::AlignRight);
    rows->addWidget(dtpPeriod_1, 4, 3);
    rows->addWidget(namedLabel(Frame1, "lblCollector", text("Certified by ")), 5, 0);
    rows->addWidget(txtCollector_0, 5, 1);
    rows->addWidget(txtCollector_1, 5, 2, 1, 2);
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtControlNo, lblControlNo, txtUser_0, txtUser_1, lblUser,
                                                           txtDoctor_0, txtDoctor_1, lblDoctor})
        hidden->hide();
    layout->addWidget(Frame1);

    cmdOK = flatButton(this, "cmdOK", QStringLiteral("&OK    "));
    cmdCancel = flatButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    applySetup(this, QStringLiteral("frmMedicalFeeCollection"));

    onClick(cmdCategory, [this] { categoryLookUp(); });
    m_certifier = new statement::CertifierField(this, txtCollector_0, txtCollector_1, nullptr);
    new statement::AccountField(this, txtAccount_0, txtAccount_1, nullptr,
                                [] { return statement::AccountKind::Company; });
    CodeLookupField::Options doctor;
    doctor.blankClearsName = false;
    doctor.takenAsIs = [this](const QString& code) {
        return code.isEmpty() && reportKey(m_reportType) == QLatin1String(kPfReceivable);
    };
    m_doctor = new CodeLookupField(
        this, txtDoctor_0, txtDoctor_1, nullptr,
        [](const QString& code) -> std::optional<CodeLookupField::Found> {
            Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
            search.setSearchMode(true);
            if (!search.SearchListing(code, Pelvarn::clsCodeSearch::kDoctor))
                return std::nullopt;
            const Pelvarn::DoctorResult& found = search.DoctorRecord();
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

bool frmMedicalFeeCollection::isRegister() const
{
    return reportKey(m_reportType) == QLatin1String(kRegister);
}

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
    if (isRegister())
        (txtControlNo->isReadOnly() ? txtUser_0 : txtControlNo)->setFocus();
    else
        txtDoctor_0->setFocus();
}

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
    txtControlNo->setText(entry->controlNo);
    txtUser_0->setText(entry->userCode);
    userLookUp();
    dtpPeriod_0->setDate(entry->start);
    dtpPeriod_1->setDate(entry->end);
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
    const std::optional<report::Request> request = feeReportTable().request(reportKey(m_reportType),
                                                                            ModORVA::gClientName, values);
    if (!request)
        return;
    close();
    reportkit::run(*request);
}

void frmMedicalFeeCollection::printRegister()
{
    RegisterEntry entry{txtControlNo->text(), txtUser_0->text(), dtpPeriod_0->date(), dtpPeriod_1->date(),
                        txtDocCategoryID->text()};
    db::Connection connection = ModORVA::LoginConnection();
    RegisterSaved saved;
    if (!save(connection, [&] { saved = SaveRegisterEntry(connection, entry); },
              {.hourglass = true}))
        return;
    if (saved.duplicate) {
        ui::MsgBox(duplicateMessage(*saved.duplicate), ui::Critical);
        return;
    }
    txtControlNo->setText(saved.controlNo);
    // The heads as they stand at the print, read after the commit.
    const report::Request request = registerRequest(saved.controlNo);
    close();
    reportkit::runAfterCommit(request, [] {});
}

report::Request frmMedicalFeeCollection::registerRequest(const QString& controlNo)
{
    ModORVA::LoadHeadInfo();
    FeeReportValues values;
    values.reportType = m_reportType;
    values.start = dtpPeriod_0->date();
    values.end = dtpPeriod_1->date();
    values.address = ModORVA::gAddress1;
    values.sectionHead = txtCollector_1->text();
    values.sectionHeadTitle = m_certifier->title();
    values.collectionHead = ModORVA::gCollectionHead;
    values.collectionHeadTitle = ModORVA::gCollectionHeadTitle;
    values.userCode = txtUser_0->text();
    values.userName = txtUser_1->text();
    values.controlNo = controlNo;
    values.category = txtDocCategoryID->text();
    return *feeReportTable().request(QString::fromLatin1(kRegister), ModORVA::gClientName, values);
}
