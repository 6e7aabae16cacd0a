#include "additionalreports/frmRepPeriod.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"

using namespace additionalreports;

frmRepPeriod::frmRepPeriod(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmRepPeriod"));
    QLabel* title = label(this, QStringLiteral("label2_2"), QStringLiteral("INCOME REPORT"), 10, 8, 300, 24);
    title->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("Label1_0"), QStringLiteral(" Start Date"), 16, 44, 100);
    dtpStart = datePicker(this, QStringLiteral("dtpPeriod_0"), 130, 44, 160);
    label(this, QStringLiteral("Label1_1"), QStringLiteral(" End Date"), 16, 74, 100);
    dtpEnd = datePicker(this, QStringLiteral("dtpPeriod_1"), 130, 74, 160);
    QGroupBox* scope = frame(this, QStringLiteral("Frame1"), QString(), 16, 104, 90, 40, false);
    optAll = option(scope, QStringLiteral("optAll_0"), QStringLiteral("ALL"), 8, 10, 76);
    optCompany = option(this, QStringLiteral("optOption_1"), QStringLiteral("Company"), 110, 114, 90);
    optBusinessClass = option(this, QStringLiteral("optOption_2"), QStringLiteral("Business Class"), 200, 114, 116);
    m_codeFrame = frame(this, QStringLiteral("fraBC"), QStringLiteral("Select Business Class/Company"), 16, 150, 300,
                        60, false);
    txtCode = textBox(m_codeFrame, QStringLiteral("txtAccount_3"), 8, 26, 80);
    QLineEdit* name = textBox(m_codeFrame, QStringLiteral("txtAccount_2"), 92, 26, 164);
    name->setEnabled(false);
    QPushButton* find = button(m_codeFrame, QStringLiteral("cmdBC"), QStringLiteral("..."), 262, 26, 30, 24);
    find->setProperty("CausesValidation", false);
    new statement::AccountField(this, txtCode, name, find, [this] {
        return optCompany->isChecked()         ? statement::AccountKind::Company
               : optBusinessClass->isChecked() ? statement::AccountKind::BusinessClass
                                               : statement::AccountKind::None;
    });
    // The three scope choices are one group although "ALL" sits in a frame of its own.
    for (QRadioButton* o : {optAll, optCompany, optBusinessClass}) {
        o->setAutoExclusive(false);
        onClick(o, [this, o] {
            for (QRadioButton* other : {optAll, optCompany, optBusinessClass})
                other->setChecked(other == o);
            m_codeFrame->setVisible(o != optAll);
        });
    }
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK    "), 120, 222);
    cmdCancel = cancelButton(this, QStringLiteral("cmdCancel"), 221, 222);
    setFixedSize(332, 264);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

void frmRepPeriod::Form_Load()
{
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate());
}

IncomeValues frmRepPeriod::values() const
{
    IncomeValues v;
    v.selector = ModORVA::gRepPeriodReportType;
    v.start = dtpStart->date();
    v.end = dtpEnd->date();
    // "ALL" is every company: a code typed under an earlier choice is not sent.
    v.code = optAll->isChecked() ? QString() : txtCode->text();
    v.site = SiteValues::current();
    return v;
}

void frmRepPeriod::cmdOK_Click()
{
    const IncomeValues v = values();
    if (incomePeriodRefused(v.start, v.end)) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    const std::optional<report::Request> request = incomeTable().request(v.selector, ModORVA::gClientName, v);
    if (!request)
        return;
    reportkit::run(*request, [this] {
        close();
        return true;
    });
}
