/*
 * Runs the dialog that prints the medicines benefit reports. The constructor wires the look-ups
 * and options, and the first activation sets the year picker from the server's day. An account
 * code passes through benefitAccount, which accepts it only when its company class is the
 * benefit's. print() then turns the chosen option and the boxes into one set of values, reading
 * the company from the database only for the single account report, and asks the report table for
 * the request to show.
 */
#include "salarydeduction/frmEmployeesMeds.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/programdate.h"
#include "common/reportkit.h"
#include "patients/modpatients.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmEmployeesMeds.h"

frmEmployeesMeds::frmEmployeesMeds(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmEmployeesMeds)
{
    // Enter as Tab, capitals and the refused apostrophe in the boxes and find buttons only.
    ui::FormSetup setup;
    // The form-wide key handling is switched off here because the loop below installs it widget by
    // widget; boxes outside that loop keep letters and apostrophes as typed.
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmEmployeesMeds"), setup);
    // The casts give the braced list a single element type: line edits and buttons share only the
    // QWidget base, and the loop could not deduce one from mixed pointers.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->txtAccount_0), static_cast<QWidget*>(m_ui->txtCollector_0),
                       static_cast<QWidget*>(m_ui->txtCollector_1), static_cast<QWidget*>(m_ui->cmdFind),
                       static_cast<QWidget*>(m_ui->cmdBuild_0)}) {
        ui::installEnterAsTab(w);
        ui::installUpperCase(w, ui::Apostrophe::Refuse);
    }
    m_options[0] = m_ui->optOption_0;
    m_options[1] = m_ui->optOption_1;
    m_options[2] = m_ui->optOption_2;
    m_account = m_ui->txtAccount_0;
    m_find = m_ui->cmdFind;
    m_certifier = m_ui->txtCollector_1;
    m_year = m_ui->dtpReportYear;

    // A blank code passes: the summaries need none, and printing one account says what is missing.
    CodeLookupField::Options lookUp;
    lookUp.forcedListsAll = false;
    new CodeLookupField(
        this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
        [this](const QString& text) { return benefitAccount(text); }, lookUp);
    // Kept as a member, unlike the account look-up, because print() asks it for the certifier's
    // title, which has no box of its own among the members.
    m_certifierField = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    on(m_options[0], &QRadioButton::toggled, [this](bool chosen) {
        if (chosen) {
            m_account->setEnabled(false);
            m_find->setEnabled(false);
        }
    });
    on(m_options[1], &QRadioButton::toggled, [this](bool chosen) {
        if (chosen) {
            m_account->setEnabled(true);
            m_find->setEnabled(true);
            m_account->setFocus(Qt::OtherFocusReason);
        }
    });
    onClick(m_ui->cmdOptions_0, [this] { print(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
}

// Defined here, where the generated form class is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmEmployeesMeds::~frmEmployeesMeds() = default;

void frmEmployeesMeds::Form_FirstActivate()
{
    const QDate serverDay = ui::programDate();
    m_year->setMaximumDate(serverDay);
    // Only the year of this date reaches a report, so the day is merely set to the first: a server
    // day of 17 March 2025 shows 1 March 2025.
    m_year->setDate(QDate(serverDay.year(), serverDay.month(), 1));
    m_options[0]->setFocus(Qt::OtherFocusReason);
}

// A company of the benefit's class: a code typed as a number is checked as it stands, any other
// text is searched first. Every other account is refused with the window's own message.
std::optional<CodeLookupField::Found> frmEmployeesMeds::benefitAccount(const QString& text)
{
    std::optional<CodeLookupField::Found> found;
    // A numeric code such as " 1024 " becomes "1024" with an empty name, which is filled in below
    // once the class has been accepted.
    if (ModORVA::IsNumeric(text)) {
        found = CodeLookupField::Found{text.trimmed(), QString()};
    } else {
        found = patients::companyByCode(text);
        if (!found) {
            ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::OKOnly | ui::Critical);
            return std::nullopt;
        }
    }
    // Both paths meet here, so a company found by searching is held to the same class as one typed
    // by its code.
    if (ModAR::GetCompanyClass(found->code) != salarydeduction::kMedicinesBenefitClass) {
        ui::MsgBox(QStringLiteral("This option is only allowed for Employees Medicines Benefits!"),
                   ui::OKOnly | ui::Information);
        return std::nullopt;
    }
    if (found->name.isEmpty()) {
        db::Connection connection = ModORVA::LoginConnection();
        found->name = receivables::accountInfo(connection, found->code).name;
    }
    return found;
}

void frmEmployeesMeds::print()
{
    salarydeduction::MedsValues v;
    // The summary of every account is the fallback when neither of the other two options is
    // checked.
    v.report = m_options[1]->isChecked()   ? salarydeduction::MedsReport::Specific
               : m_options[2]->isChecked() ? salarydeduction::MedsReport::SummaryPerYear
                                           : salarydeduction::MedsReport::Summary;
    v.hospitalAddress = ModORVA::gAddress1;
    if (v.report == salarydeduction::MedsReport::Specific) {
        v.account = m_account->text().trimmed();
        v.certifierName = m_certifier->text();
        v.certifierTitle = m_certifierField->title();
        v.year = m_year->date().year();
        // Lives until the end of this block, so the wait cursor covers the database reads and is
        // gone before the report is run.
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        const receivables::AccountInfo company = receivables::accountInfo(connection, v.account);
        v.companyName = company.name.toUpper();
        v.companyAddress = company.address.toUpper();
    }
    // The request is dereferenced at once, so the table must yield one for each of the three
    // report choices.
    reportkit::runFromDialog(this, *salarydeduction::employeesMedsTable().request(QString(), QString(), v), false);
}
