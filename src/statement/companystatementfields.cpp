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
    // A blank code passes without asking the billing component: in several of these windows a
    // blank account is the choice of every account, which a list thrown up at each pass through the
    // box would make unreachable. The find button searches the code typed, a blank one listing
    // every account.
    CodeLookupField::Options options;
    options.forcedListsAll = false;
    options.takenAsIs = [this, name](const QString& text) {
        if (m_kind() == AccountKind::None)
            return true;
        if (!ModORVA::IsNumeric(text))
            return false;
        // A hospital number is taken as typed; the name of a company picked before it must not
        // stay beside it, or the report would print that company's name over the patient's.
        name->clear();
        return true;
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
    // A class typed into a class box of its own is refused as an account code; a class typed into
    // the account box that doubles as a class box is named as a business code.
    const bool ownClassBox = m_field->codeBox()->objectName().startsWith(QLatin1String("txtClass"));
    ui::MsgBox(QString::fromLatin1(kind == AccountKind::BusinessClass && !ownClassBox ? "Business Code does not exist..."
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
