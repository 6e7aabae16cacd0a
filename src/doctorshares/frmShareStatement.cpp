/*
 * Issues a new numbered share statement for a period and prints it. The three options choose all
 * accounts, one business class or the personal accounts; only the class choice enables the account
 * box and has its code looked up. generate() collects the inputs, lets IssueShare draw the number
 * and record the statement inside save(), then looks up the class name and prints. The kind passed
 * to the constructor supplies the titles and is handed on to IssueShare and shareReport.
 */
#include "doctorshares/frmShareStatement.h"

#include <QEvent>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmShareStatement.h"

using namespace doctorshares;

namespace {

prjTamsel::Searches& searches()
{
    // Raises the error here when the billing component is not there, so callers can use the
    // reference without a test of their own.
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    return ModORVA::gBilling->clsSearch();
}

}  // namespace

frmShareStatement::frmShareStatement(const ShareKind& kind, const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_ui(std::make_unique<Ui::frmShareStatement>())
{
    setUpForm(this, *m_ui, name);
    ui::elideWhenCut(m_ui->txtAccount_1);
    setWindowTitle(kind.title);
    m_ui->lblTitle->setText(kind.title);
    m_ui->lblSTitle->setText(kind.title);
    for (QRadioButton* choice : {m_ui->optOption_0, m_ui->optOption_1, m_ui->optOption_2})
        onClick(choice, [this] { option(true); });
    m_ui->optOption_1->installEventFilter(this);
    m_ui->txtCollector_0->installEventFilter(this);
    onValidate(m_ui->txtAccount_0, [this] { return classLookUp(); });
    onValidate(m_ui->txtCollector_0, [this] { return sectionHeadLookUp(); });
    // Both look-up buttons work through the boxes: focus goes in, a Tab takes it out again, and
    // the validation attached to the box does the search.
    onClick(m_ui->cmdFind, [this] {
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        ui::sendTab();
    });
    onClick(m_ui->cmdBuild_0, [this] {
        m_ui->txtCollector_0->setFocus(Qt::OtherFocusReason);
        ui::sendTab();
    });
    onClick(m_ui->optOptions_0, [this] { generate(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmShareStatement::~frmShareStatement() = default;

void frmShareStatement::Form_Load()
{
    const QDate today = db::readDate(ModORVA::gCurDate);
    for (QDateEdit* picker : {m_ui->dtpBeginningDate, m_ui->dtpEndingDate}) {
        // With an unreadable current date the pickers keep their own date and limit; otherwise
        // today is both the default and the latest date that can be chosen.
        if (today.isValid()) {
            picker->setMaximumDate(today);
            picker->setDate(today);
        }
    }
    // The class option starts checked while its box starts disabled. The box opens once that
    // option gets the focus, in eventFilter, or is clicked, in option().
    m_ui->optOption_1->setChecked(true);
    m_ui->txtAccount_0->setEnabled(false);
    m_ui->cmdFind->setEnabled(false);
}

void frmShareStatement::Form_FirstActivate()
{
    m_ui->dtpBeginningDate->setFocus(Qt::OtherFocusReason);
}

bool frmShareStatement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_ui->optOption_1) {
            m_ui->txtAccount_0->setEnabled(true);
            m_ui->cmdFind->setEnabled(true);
            // Focus is still on its way to the option during this event, so the move on to the
            // account box is queued until that is done.
            QMetaObject::invokeMethod(
                m_ui->txtAccount_0, [box = m_ui->txtAccount_0] { box->setFocus(Qt::TabFocusReason); },
                Qt::QueuedConnection);
        } else if (watched == m_ui->txtCollector_0) {
            // Queued because the filter runs before the box handles the focus itself, and the
            // selection should come after that.
            QMetaObject::invokeMethod(m_ui->txtCollector_0, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmShareStatement::byClass() const
{
    return m_ui->optOption_1->isChecked();
}

// The boxes keep their texts whatever the selection.
void frmShareStatement::option(bool clicked)
{
    m_ui->txtAccount_0->setEnabled(byClass());
    m_ui->cmdFind->setEnabled(byClass());
    if (byClass() && clicked)
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

bool frmShareStatement::classLookUp()
{
    // With another option chosen the text left in the box is not checked, so an unknown code there
    // does not hold the user up.
    if (!byClass())
        return true;
    prjTamsel::Searches& search = searches();
    if (search.SearchBusinessClass(m_ui->txtAccount_0->text().trimmed())) {
        m_ui->txtAccount_0->setText(search.BusinessClassCode());
        m_ui->txtAccount_1->setText(search.BusinessClass());
        return true;
    }
    m_ui->txtAccount_0->clear();
    m_ui->txtAccount_1->clear();
    ui::MsgBox(QStringLiteral("Business Class Code does not exist..."), ui::Critical);
    return false;
}

// The certifier is not printed, yet every code left is asked of the billing component, a blank one
// too (which offers the list of section heads).
bool frmShareStatement::sectionHeadLookUp()
{
    prjTamsel::Searches& search = searches();
    if (search.SearchSectionHead(m_ui->txtCollector_0->text().trimmed())) {
        m_ui->txtCollector_0->setText(search.ResultCode());
        m_ui->txtCollector_1->setText(search.SectionHead());
        return true;
    }
    m_ui->txtCollector_0->clear();
    m_ui->txtCollector_1->clear();
    // No message is shown here, unlike in classLookUp; the cleared boxes are the only sign this
    // method gives.
    return false;
}

void frmShareStatement::generate()
{
    ShareStatement statement;
    statement.begin = m_ui->dtpBeginningDate->date();
    statement.end = m_ui->dtpEndingDate->date();
    // Business class is the fallback: it results whenever neither of the other two options is
    // checked.
    statement.selection = m_ui->optOption_0->isChecked()   ? ShareSelection::All
                          : m_ui->optOption_2->isChecked() ? ShareSelection::Personal
                                                           : ShareSelection::BusinessClass;
    statement.account = m_ui->txtAccount_0->text();
    // Without a current user the statement is issued all the same, with an empty sender.
    statement.sender = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    db::Connection connection = ModORVA::LoginConnection();
    QString number;
    // On failure the window stays open with its entries, so the user can try again.
    if (!save(connection, [&] { number = IssueShare(connection, m_kind, statement); }, {.hourglass = true}))
        return;
    QString className;
    // The statement is already recorded under its number, so a failed look-up costs only the class
    // name and the printing goes on without it.
    if (!runStep([&] { className = BusinessClassName(connection, statement.account); }, {}))
        className.clear();
    const report::Request request = shareReport(m_kind, number, ModORVA::gAddress1, statement.begin, statement.end,
                                                className);
    close();
    reportkit::runAfterCommit(request, [] {});
}
