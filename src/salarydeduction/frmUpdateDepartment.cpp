/*
 * Records a department for a company account. Two look-up fields complete the account and
 * department codes with their names, and saveDepartment passes the text of both code boxes to the
 * update in one save, closing the window when it succeeds.
 */
#include "salarydeduction/frmUpdateDepartment.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/clsSearchDepartment.h"
#include "common/codelookupfield.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmUpdateDepartment.h"

frmUpdateDepartment::frmUpdateDepartment(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUpdateDepartment)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, QStringLiteral("frmUpdateDepartment"), setup);
    m_account = m_ui->txtAccount_0;
    m_department = m_ui->txtDepartment_0;

    new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdAccount,
                                [] { return statement::AccountKind::Company; });
    // Gives the field the code and description to show, or nothing when the trimmed text matches
    // no department, which brings up the message below. The description is read from the search
    // object, so it is valid only right after a successful search.
    new CodeLookupField(this, m_ui->txtDepartment_0, m_ui->txtDepartment_1, m_ui->cmdDepartment,
                        [this](const QString& text) -> std::optional<CodeLookupField::Found> {
                            if (!m_departments)
                                m_departments = std::make_unique<clsSearchDepartment>();
                            if (!m_departments->SearchDepartment(text.trimmed()))
                                return std::nullopt;
                            return CodeLookupField::Found{m_departments->code(), m_departments->Description()};
                        },
                        {.forcedListsAll = false, .notFoundMessage = QStringLiteral("Account Code does not exist...")});
    onClick(m_ui->optOptions_0, [this] { saveDepartment(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

// Defined here and not in the header, where the form and the search class are only declared: the
// unique pointers need the complete types to delete them.
frmUpdateDepartment::~frmUpdateDepartment() = default;

void frmUpdateDepartment::Form_FirstActivate()
{
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmUpdateDepartment::saveDepartment()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString account = m_account->text(), department = m_department->text();
    // A failed update returns before the message and leaves the window open with both codes, so
    // the user can correct them and save again.
    if (!save(connection, [&] { salarydeduction::UpdateEmployeesDepartment(connection, account, department); }))
        return;
    ui::MsgBox(QStringLiteral("Department was successfully updated."), ui::OKOnly | ui::Information);
    close();
}
