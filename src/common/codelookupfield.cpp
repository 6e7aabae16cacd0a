#include "common/codelookupfield.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/components/pelvarn.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"

CodeLookupField::CodeLookupField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* button,
                                 Search search, Options options)
    : QObject(window)
    , m_code(code)
    , m_name(name)
    , m_search(std::move(search))
    , m_options(std::move(options))
{
    // The name box is the clerk's to read only; a long company name shows its beginning.
    ui::elideWhenCut(name);
    switch (m_options.trigger) {
    case Trigger::Validate:
        ui::setValidateHandler(code, [this] { return lookUp(); });
        break;
    case Trigger::LostFocus:
        ui::setLostFocusHandler(code, [this] { lookUp(); });
        break;
    case Trigger::Change:
        connect(code, &QLineEdit::textChanged, this, ui::guarded([this] { lookUp(); }));
        break;
    }
    if (button)
        connect(button, &QAbstractButton::clicked, this, ui::guarded([this, button] { find(button); }));
}

bool CodeLookupField::lookUp()
{
    if (m_busy)
        return true;
    const QString code = m_code->text();
    if (m_options.takenAsIs && m_options.takenAsIs(code)) {
        ModORVA::gForceLookup = false;
        return true;
    }
    if (m_options.blankClearsName && ModORVA::TrimLen(code) == 0 && !ModORVA::gForceLookup) {
        m_name->clear();
        return true;
    }
    const QString text = ModORVA::gForceLookup && m_options.forcedListsAll ? QString() : code;
    ModORVA::gForceLookup = false;

    std::optional<Found> found;
    m_busy = true;
    try {
        found = m_search(text);
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;

    if (found) {
        show(*found);
        if (m_options.onFound)
            m_options.onFound(*found);
        return true;
    }
    if (m_options.clearOnNotFound) {
        m_busy = true;
        m_code->clear();
        if (!m_options.keepNameOnNotFound)
            m_name->clear();
        m_busy = false;
    }
    if (!m_options.notFoundMessage.isEmpty())
        ui::MsgBox(m_options.notFoundMessage, m_options.notFoundStyle, m_options.notFoundTitle);
    return false;
}

void CodeLookupField::find(QAbstractButton* button)
{
    // A Tab from the code box would land on this very button, which causes no validation, so the
    // look-up runs here; found, the focus goes on past the button, refused, it stays in the box.
    ModORVA::gForceLookup = true;
    m_code->setFocus(Qt::OtherFocusReason);
    if (m_options.trigger != Trigger::Validate) {
        // Leaving the box runs a LostFocus look-up whatever the control entered.
        ui::sendTab();
        return;
    }
    const bool accepted = lookUp();
    // The force is this look-up's alone, however it ended: a later validation of any code box
    // must not inherit it.
    ModORVA::gForceLookup = false;
    if (!accepted)
        return;
    if (!m_code || !m_code->hasFocus())
        return;
    ui::focusPast(button ? static_cast<QWidget*>(button) : m_code.data());
}

void CodeLookupField::show(const Found& found)
{
    m_busy = true;
    if (m_code->text() != found.code)
        m_code->setText(found.code);
    m_name->setText(found.name);
    m_busy = false;
}

std::optional<CodeLookupField::Found>
withSearchMode(Pelvarn::clsCodeSearch& search, bool interactive,
               const std::function<std::optional<CodeLookupField::Found>()>& lookUp)
{
    const bool previous = search.SearchMode();
    search.setSearchMode(interactive);
    std::optional<CodeLookupField::Found> found;
    try {
        found = lookUp();
    } catch (...) {
        search.setSearchMode(previous);
        throw;
    }
    search.setSearchMode(previous);
    return found;
}
