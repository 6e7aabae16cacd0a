#include "receivables/frmOPDCharges.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/keys.h"
#include "receivables/periodreports.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmOPDCharges::frmOPDCharges(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Charges"));
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("REPORT OPTIONS"));
    options->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Report Date")), 0, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")));
    period->addWidget(label(this, QStringLiteral("Label1"), QStringLiteral("TO")));
    period->addWidget(m_end = datePicker(this, QStringLiteral("dtpEndDate")));
    period->addStretch();
    options->addLayout(period, 0, 1, 1, 3);
    options->addWidget(label(this, QStringLiteral("Lable1_1"), QStringLiteral("Company")), 1, 0);
    const Picker account = picker(this, options, 1, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    m_account = account.code;
    m_accountName = account.name;
    m_find = account.find;
    // The class keeps its code in the fourth box and its name in the third.
    options->addWidget(label(this, QStringLiteral("Lable1_2"), QStringLiteral("Business Class")), 2, 0);
    options->addWidget(m_class = box(this, QStringLiteral("txtAccount_3")), 2, 1);
    options->addWidget(m_findClass = findButton(this, QStringLiteral("cmdBC")), 2, 2);
    options->addWidget(m_className = box(this, QStringLiteral("txtAccount_2"), true), 2, 3);
    m_class->setEnabled(false);
    m_findClass->setEnabled(false);
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 3, 0);
    const Picker signatory = picker(this, options, 3, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    // The name prints as the clerk leaves it.
    signatory.name->setReadOnly(false);
    signatory.name->setFocusPolicy(Qt::StrongFocus);
    m_signatoryName = signatory.name;
    options->addWidget(m_byClass = check(this, QStringLiteral("chkBC"), QStringLiteral("By BusinessClass")), 4, 1);
    layout->addWidget(m_newFormat = check(this, QStringLiteral("chkNewFormat"), QStringLiteral("New Format")));
    QGridLayout* patients = section(this, layout, QStringLiteral("fraPatientType"), QStringLiteral("Patient Type"));
    patients->addWidget(m_inPatient = option(this, QStringLiteral("optInPatient"), QStringLiteral("In-Patient"), true),
                        0, 0);
    patients->addWidget(m_outPatient = option(this, QStringLiteral("optOutPatient"), QStringLiteral("Out-Patient")), 0,
                        1);
    patients->addWidget(option(this, QStringLiteral("optAll"), QStringLiteral("ALL")), 0, 2);
    patients->parentWidget()->hide();
    accountHint(this, layout);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    // The picture and the shape beside the buttons, which the openers place; nothing to show here.
    for (const char* name : {"Image2", "Shape1"})
        label(this, QString::fromLatin1(name), QString())->hide();
    applySetup(this, QStringLiteral("frmOPDCharges"));

    new statement::AccountField(this, m_account, m_accountName, m_find, [] { return statement::AccountKind::Company; });
    new statement::AccountField(this, m_class, m_className, m_findClass,
                                [] { return statement::AccountKind::BusinessClass; });
    m_signatory = new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    // Ticked by the opener as well as by a click.
    on(m_byClass, &QCheckBox::toggled, [this](bool ticked) { chkBC_Click(ticked); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmOPDCharges::Form_Load()
{
    frame::startAtProgramDate({m_beginning});
    m_end->setDate(QDate::currentDate());
}

void frmOPDCharges::chkBC_Click(bool byClass)
{
    m_account->setEnabled(!byClass);
    m_find->setEnabled(!byClass);
    m_class->setEnabled(byClass);
    m_findClass->setEnabled(byClass);
    if (byClass) {
        m_account->clear();
        m_accountName->clear();
        m_newFormat->show();
        m_newFormat->setChecked(true);
    } else {
        m_class->clear();
        m_className->clear();
    }
}

void frmOPDCharges::print()
{
    ChargesValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_end->date();
    v.byClass = m_byClass->isChecked();
    v.newFormat = m_newFormat->isChecked();
    v.account = m_account->text().trimmed();
    v.classCode = m_class->text().trimmed();
    v.signatoryName = m_signatoryName->text();
    v.signatoryTitle = m_signatory->title();
    v.patientType = m_inPatient->isChecked()    ? QStringLiteral("I")
                    : m_outPatient->isChecked() ? QStringLiteral("O")
                                                : QStringLiteral("A");
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    if (m_reportType.toUpper() == QLatin1String("CHARGES")) {
        v.company = accountInCapitals(v.account);
    }
    // A report type no opener sends prints nothing.
    if (const std::optional<report::Request> request = chargesReport(v))
        frame::launch(this, *request, false);
}
