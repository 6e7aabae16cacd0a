/*
 * Gathers one company's account code, a cut-off period and a certifier, and prints them as the
 * ROZA statement. Focusing or clicking the single account option leads through optOption_Click to
 * the code box. OK runs PrintReport, which copies the fields into RozaValues, adds the company's
 * name and address from the database and hands the result of rozaLayout to reportkit.
 */
#include "statement/frmStatementOfAccountsRozaFormat.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "common/programdate.h"
#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "statement/modstatement.h"
#include "ui_frmStatementOfAccountsRozaFormat.h"

frmStatementOfAccountsRozaFormat::frmStatementOfAccountsRozaFormat(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmStatementOfAccountsRozaFormat>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmStatementOfAccountsRozaFormat"));
    // The statement is always one company's: "All" stays disabled.
    m_account = new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                                            [] { return statement::AccountKind::Company; });
    m_certifier = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);

    // Both cut-off dates begin at the server's date, and neither can pass it.
    ui::startAtProgramDate({m_ui->dtpBeginningDate, m_ui->dtpEndingDate});

    // The click handler alone would miss focus that arrives by keyboard or from
    // Form_FirstActivate, so the option's focus events are watched too.
    m_ui->optOption_1->installEventFilter(this);
    onClick(m_ui->optOption_1, [this] { optOption_Click(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmStatementOfAccountsRozaFormat::~frmStatementOfAccountsRozaFormat() = default;

void frmStatementOfAccountsRozaFormat::Form_FirstActivate()
{
    // This focus is what starts the chain: eventFilter sees it and queues optOption_Click, so the
    // window opens with the cursor in the code box.
    m_ui->optOption_1->setFocus(Qt::OtherFocusReason);
}

bool frmStatementOfAccountsRozaFormat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->optOption_1 && event->type() == QEvent::FocusIn) {
        // Once the focus has settled on the option, which then hands it to the code box.
        QTimer::singleShot(0, this, ui::guarded([this] { optOption_Click(); }));
    }
    // The event is passed on, not consumed, so the option still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void frmStatementOfAccountsRozaFormat::optOption_Click()
{
    // Enabled before setFocus below, because a disabled Qt widget does not take the focus.
    m_ui->txtAccount_0->setEnabled(true);
    m_ui->cmdFind->setEnabled(true);
    m_ui->txtAccount_1->setEnabled(true);
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

void frmStatementOfAccountsRozaFormat::optOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    PrintReport();
}

void frmStatementOfAccountsRozaFormat::PrintReport()
{
    // The values go to the layout as they stand: an empty code, dates in either order, a
    // statement without bills.
    db::Connection connection = ModORVA::LoginConnection();
    statement::RozaValues values;
    values.accountCode = m_ui->txtAccount_0->text().trimmed();
    values.beginning = m_ui->dtpBeginningDate->date();
    values.ending = m_ui->dtpEndingDate->date();
    values.hospitalAddress = ModORVA::gAddress1;
    // The certifier's name is the text in the box, while his title comes from the field object.
    values.certifierName = m_ui->txtCollector_1->text();
    values.certifierTitle = m_certifier->title();

    {
        ui::HourGlass hourglass;
        // Looked up from the code just read, so the name box is not used. The hourglass ends with
        // this block, before the report runs.
        std::tie(values.companyName, values.companyAddress) = statement::AccountNameAndAddress(connection,
                                                                                               values.accountCode);
    }
    reportkit::run(statement::rozaLayout(values));
}
