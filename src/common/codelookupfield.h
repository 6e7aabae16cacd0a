#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "platform/ui/dialogs.h"

class QAbstractButton;
#include <QLineEdit>
class QWidget;

namespace Pelvarn {
class clsCodeSearch;
}

// A code found: the code as the list holds it and its name.
struct LookupFound {
    QString code;
    QString name;
};

// When a code look-up runs.
enum class LookupTrigger {
    Validate,   // before the focus leaves the code box; not found keeps the focus there
    LostFocus,  // after the focus left it for another control of the window
    Change,     // at every change of the code box's text
};

// How a code look-up behaves; the defaults are the common pattern.
struct LookupOptions {
    LookupTrigger trigger = LookupTrigger::Validate;
    // A blank code (no forced look-up) clears the name and passes without a look-up.
    bool blankClearsName = true;
    // A forced look-up searches a blank text, which lists everything, rather than the code.
    bool forcedListsAll = true;
    // A code not found empties both boxes; with keepNameOnNotFound only the code box.
    bool clearOnNotFound = true;
    bool keepNameOnNotFound = false;
    // Shown when a code is not found (nothing when empty).
    QString notFoundMessage = {};
    ui::MsgBoxStyle notFoundStyle = ui::OKOnly | ui::Critical;
    QString notFoundTitle = {};
    // A code the window takes as it stands, without a look-up (it may fill the name itself).
    std::function<bool(const QString& code)> takenAsIs = {};
    // After a code was found and shown.
    std::function<void(const LookupFound&)> onFound = {};
};

// The code look-up of the entry windows: a code box, a locked name box beside it and a "..."
// button. A blank code clears the name; the button forces the look-up (gForceLookup) and tabs
// on; a code found fills both boxes, one not found clears both, shows the window's message and
// keeps the focus in the code box.
//
//   m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
//       [](const QString& text) { return companyByCode(text); },
//       {.notFoundMessage = QStringLiteral("Account Code does not exist...")});
class CodeLookupField : public QObject {
    Q_OBJECT

public:
    using Found = LookupFound;
    using Trigger = LookupTrigger;
    using Options = LookupOptions;
    // The look-up of a text (blank for a forced look-up that lists everything); none when
    // nothing was found or picked. May raise db::Error.
    using Search = std::function<std::optional<Found>(const QString& text)>;

    // The field's handlers are installed on code (Validate, LostFocus or Change) and button (may
    // be null: the window handles it); the field belongs to window.
    CodeLookupField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* button, Search search,
                    Options options = {});

    // Runs the look-up on the code box's text now; false when the code was refused. A look-up
    // started while one runs (the boxes it fills, the list it opens) does nothing and passes.
    bool lookUp();
    // The "..." button: forces a look-up of the code box; when it passes, the focus moves on past
    // button (past the code box when null).
    void find(QAbstractButton* button = nullptr);
    // Shows a code and its name without a look-up.
    void show(const Found& found);

    QLineEdit* codeBox() const { return m_code.data(); }
    QLineEdit* nameBox() const { return m_name.data(); }

private:
    QPointer<QLineEdit> m_code;
    QPointer<QLineEdit> m_name;
    Search m_search;
    Options m_options;
    bool m_busy = false;
};

// Runs look-up with the code search's list mode set to interactive (true: a list is shown to pick
// from; false: only a code typed in full is taken), and the mode it had restored after, an error
// included.
std::optional<CodeLookupField::Found>
withSearchMode(Pelvarn::clsCodeSearch& search, bool interactive,
               const std::function<std::optional<CodeLookupField::Found>()>& lookUp);
