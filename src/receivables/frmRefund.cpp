#include "receivables/frmRefund.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmRefund::frmRefund(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Refunds"));
    layout->addWidget(label(this, QStringLiteral("Label3"),
                            QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit")));
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    const Picker account = picker(this, options, 0, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    options->addWidget(label(this, QStringLiteral("Lable1_1"), QStringLiteral("Company")), 0, 0);
    m_account = account.code;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 1, 0);
    const Picker signatory = picker(this, options, 1, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    options->addWidget(m_sort = check(this, QStringLiteral("chkSort"), QStringLiteral("Sort By Discharge Date")), 2, 1,
                       1, 3);
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Report Period"));
    dates->addWidget(m_dateRange = check(this, QStringLiteral("chkDateRange"), QStringLiteral("With Date Range")), 0, 0,
                     1, 4);
    dates->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral(" Start Date")), 1, 0);
    dates->addWidget(m_start = datePicker(this, QStringLiteral("dtpPeriod_0")), 1, 1);
    dates->addWidget(label(this, QStringLiteral("Label1_1"), QStringLiteral(" End Date")), 1, 2);
    dates->addWidget(m_end = datePicker(this, QStringLiteral("dtpPeriod_1")), 1, 3);
    // The dates count only with the range ticked, and are chosen only then.
    m_start->setEnabled(false);
    m_end->setEnabled(false);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));

    // Enter as Tab, capitals and the refused apostrophe in the boxes and find buttons only.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    applySetup(this, QStringLiteral("frmRefund"), setup);
    for (QWidget* w : {static_cast<QWidget*>(account.code), static_cast<QWidget*>(signatory.code),
                       static_cast<QWidget*>(account.find), static_cast<QWidget*>(signatory.find)}) {
        ui::installEnterAsTab(w);
        ui::installUpperCase(w, ui::Apostrophe::Refuse);
    }

    new statement::AccountField(this, account.code, account.name, account.find,
                                [] { return statement::AccountKind::Company; });
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    on(m_dateRange, &QCheckBox::clicked, [this] {
        m_start->setEnabled(!m_start->isEnabled());
        m_end->setEnabled(!m_end->isEnabled());
    });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmRefund::Form_FirstActivate()
{
    m_start->setDate(QDate::currentDate());
    m_end->setDate(QDate::currentDate());
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmRefund::print()
{
    RefundValues v;
    v.account = m_account->text().trimmed();
    v.hospitalAddress = ModORVA::gAddress1;
    v.byDischargeDate = m_sort->isChecked();
    if (m_dateRange->isChecked())
        v.period = std::make_pair(m_start->date(), m_end->date());
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        v.company = accountInfo(connection, v.account);
    }
    frame::launch(this, refundReport(v), false);
}
