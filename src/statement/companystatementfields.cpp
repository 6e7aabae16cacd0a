#include "statement/companystatementfields.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "common/codelookupfield.h"
#include "patients/modpatients.h"
#include "platform/components/prjtamsel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace statement {

AccountField::AccountField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* find,
                           std::function<AccountKind()> kind)
    : QObject(window)
    , m_kind(std::move(kind))
{
    // A blank code passes (the clerk may leave the box for another choice, and printing says what
    // is missing); the find button searches the code typed, a blank one listing every account.
    CodeLookupField::Options options;
    options.forcedListsAll = false;
    options.takenAsIs = [this](const QString& text) {
        return ModORVA::IsNumeric(text) || m_kind() == AccountKind::None;
    };
    m_field = new CodeLookupField(
        window, code, name, find,
        [this](const QString& text) -> std::optional<CodeLookupField::Found> {
            if (m_kind() != AccountKind::BusinessClass)
                return patients::companyByCode(text);
            prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
            if (!search.SearchBusinessClass(text.trimmed()))
                return std::nullopt;
            return CodeLookupField::Found{search.BusinessClassCode(), search.BusinessClass()};
        },
        options);
    for (QLineEdit* box : {code, name})
        ui::setValidateHandler(box, [this] { return lookUp(); });
}

bool AccountField::lookUp()
{
    const AccountKind kind = m_kind();
    if (m_field->lookUp())
        return true;
    ui::MsgBox(QString::fromLatin1(kind == AccountKind::BusinessClass ? "Business Code does not exist..."
                                                                      : "Account Code does not exist..."),
               ui::OKOnly | ui::Critical);
    return false;
}

CertifierField::CertifierField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* find)
    : QObject(window)
{
    // A blank code passes: a statement may go without a certifier.
    CodeLookupField::Options options;
    options.forcedListsAll = false;
    m_field = new CodeLookupField(
        window, code, name, find,
        [this](const QString& text) -> std::optional<CodeLookupField::Found> {
            prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
            if (!search.SearchSectionHead(text.trimmed()))
                return std::nullopt;
            m_title = search.SectionHeadTitle();
            return CodeLookupField::Found{search.ResultCode(), search.SectionHead()};
        },
        options);
    for (QLineEdit* box : {code, name}) {
        ui::setValidateHandler(box, [this] { return lookUp(); });
        box->installEventFilter(this);
    }
}

bool CertifierField::lookUp()
{
    const bool found = m_field->lookUp();
    if (!found || ModORVA::TrimLen(m_field->codeBox()->text()) == 0)
        m_title.clear();
    return found;
}

bool CertifierField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus, which would place the cursor instead.
        QTimer::singleShot(0, m_field->codeBox(), [box = m_field->codeBox()] { box->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace statement
