#include "salarydeduction/frmEmployeesMeds.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "patients/modpatients.h"
#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

frmEmployeesMeds::frmEmployeesMeds(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Employees Medicines"));
    layout->addWidget(label(this, QStringLiteral("Label3"),
                            QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit")));
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    const QString captions[3] = {QStringLiteral("All Accounts (Summary)"), QStringLiteral("Specific"),
                                 QStringLiteral("All Accounts (Summary Per Year")};
    for (int i = 0; i < 3; ++i)
        options->addWidget(
            m_options[i] = option(this, ui::indexedName(QStringLiteral("optOption"), i), captions[i], i == 0),
            i == 2 ? 1 : 0, i == 1 ? 2 : 0, 1, 2);
    const Picker account = picker(this, options, 2, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    m_account = account.code;
    m_find = account.find;
    m_account->setEnabled(false);
    m_find->setEnabled(false);
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 3, 0);
    const Picker certifier = picker(this, options, 3, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    certifier.code->setMaxLength(30);
    certifier.name->setMaxLength(30);
    m_certifier = certifier.name;
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QString());
    dates->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral("Discharge Date:")), 0, 0);
    dates->addWidget(m_year = datePicker(this, QStringLiteral("dtpReportYear"), QStringLiteral("MM/yyyy")), 0, 1);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("cmdOptions"));

    // Enter as Tab, capitals and the refused apostrophe in the boxes and find buttons only.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    applySetup(this, QStringLiteral("frmEmployeesMeds"), setup);
    for (QWidget* w : {static_cast<QWidget*>(account.code), static_cast<QWidget*>(certifier.code),
                       static_cast<QWidget*>(certifier.name), static_cast<QWidget*>(account.find),
                       static_cast<QWidget*>(certifier.find)}) {
        ui::installEnterAsTab(w);
        ui::installUpperCase(w, ui::Apostrophe::Refuse);
    }

    // A blank code passes: the summaries need none, and printing one account says what is missing.
    CodeLookupField::Options lookUp;
    lookUp.forcedListsAll = false;
    new CodeLookupField(
        this, account.code, account.name, account.find, [this](const QString& text) { return benefitAccount(text); },
        lookUp);
    m_certifierField = new statement::CertifierField(this, certifier.code, certifier.name, certifier.find);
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
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmEmployeesMeds::Form_FirstActivate()
{
    const QDate serverDay = db::readDate(ModORVA::gCurDate).isValid() ? db::readDate(ModORVA::gCurDate)
                                                                      : QDate::currentDate();
    m_year->setMaximumDate(serverDay);
    m_year->setDate(QDate(serverDay.year(), serverDay.month(), 1));
    m_options[0]->setFocus(Qt::OtherFocusReason);
}

// A company of the benefit's class: a code typed as a number is checked as it stands, any other
// text is searched first. Every other account is refused with the window's own message.
std::optional<CodeLookupField::Found> frmEmployeesMeds::benefitAccount(const QString& text)
{
    std::optional<CodeLookupField::Found> found;
    if (ModORVA::IsNumeric(text)) {
        found = CodeLookupField::Found{text.trimmed(), QString()};
    } else {
        found = patients::companyByCode(text);
        if (!found) {
            ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::OKOnly | ui::Critical);
            return std::nullopt;
        }
    }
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
    v.report = m_options[1]->isChecked()   ? salarydeduction::MedsReport::Specific
               : m_options[2]->isChecked() ? salarydeduction::MedsReport::SummaryPerYear
                                           : salarydeduction::MedsReport::Summary;
    v.hospitalAddress = ModORVA::gAddress1;
    if (v.report == salarydeduction::MedsReport::Specific) {
        v.account = m_account->text().trimmed();
        v.certifierName = m_certifier->text();
        v.certifierTitle = m_certifierField->title();
        v.year = m_year->date().year();
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        const receivables::AccountInfo company = receivables::accountInfo(connection, v.account);
        v.companyName = company.name.toUpper();
        v.companyAddress = company.address.toUpper();
    }
    receivables::frame::launch(this, *salarydeduction::employeesMedsTable().request(QString(), QString(), v), false);
}
