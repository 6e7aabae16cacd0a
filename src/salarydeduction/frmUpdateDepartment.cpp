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
#include "receivables/reportframe.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

frmUpdateDepartment::frmUpdateDepartment(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Update Employees' Department"));
    // The openers' names for the heading and its shadow.
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setObjectName(QStringLiteral("label2_0"));
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setObjectName(QStringLiteral("label2_1"));
    QGridLayout* grid = section(this, layout, QStringLiteral("Frame1"), QString());
    const Picker account = picker(this, grid, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdAccount"));
    const Picker department = picker(this, grid, 1, QStringLiteral("Department"), QStringLiteral("txtDepartment"),
                                     QStringLiteral("cmdDepartment"));
    m_account = account.code;
    m_department = department.code;

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(ui::indexedName(QStringLiteral("optOptions"), 0));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(ui::indexedName(QStringLiteral("optOptions"), 1));
    ui::setCausesValidation(cancel, false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    ui::FormSetup setup;
    setup.escapeCloses = false;
    applySetup(this, QStringLiteral("frmUpdateDepartment"), setup);

    new statement::AccountField(this, account.code, account.name, account.find,
                                [] { return statement::AccountKind::Company; });
    new CodeLookupField(this, department.code, department.name, department.find,
                        [this](const QString& text) -> std::optional<CodeLookupField::Found> {
                            if (!m_departments)
                                m_departments = std::make_unique<clsSearchDepartment>();
                            if (!m_departments->SearchDepartment(text.trimmed()))
                                return std::nullopt;
                            return CodeLookupField::Found{m_departments->code(), m_departments->Description()};
                        },
                        {.forcedListsAll = false, .notFoundMessage = QStringLiteral("Account Code does not exist...")});
    onClick(save, [this] { saveDepartment(); });
    onClick(cancel, [this] { close(); });
}

frmUpdateDepartment::~frmUpdateDepartment() = default;

void frmUpdateDepartment::Form_FirstActivate()
{
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmUpdateDepartment::saveDepartment()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString account = m_account->text(), department = m_department->text();
    if (!save(connection, [&] { salarydeduction::UpdateEmployeesDepartment(connection, account, department); }))
        return;
    ui::MsgBox(QStringLiteral("Department was successfully updated."), ui::OKOnly | ui::Information);
    close();
}
