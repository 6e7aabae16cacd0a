#pragma once

#include <functional>

class QString;

class QWidget;

namespace ui {

// The entry keys of the windows. One application-wide filter sees every key and mouse press
// before the control does (as a form that previews its keys) and applies the rules below to the
// windows they are installed on. A rule installed on a window covers its controls (not the
// message boxes and pop-ups it opens); installed on one control, it covers that control and
// overrides the window's.

enum class Enter {
    Press,         // Enter keeps its own meaning: the control handles it
    Tab,           // Enter is replaced by a Tab: the focus moves on to the next control
    PressThenTab,  // the control handles Enter first, then the focus moves on
};

// Enter on a window: in a line edit, combo box, spin box, date edit, check box or option button
// it moves the focus on as Tab would (Validate included); on a push or tool button it presses the
// button; a multi-line text box and a grid (and a cell editor inside it) keep Enter for
// themselves. Installed on a control, the mode applies to it whatever its kind. Enter::Press
// switches the rule off for a control.
void installEnterAsTab(QWidget* target, Enter mode = Enter::Tab);

// Escape anywhere in the window closes it at once (it is unloaded): no question, no save, also
// while a grid's editor is open. Escape in a drop-down list or a message box is theirs.
void installEscapeCloses(QWidget* window);

enum class Apostrophe {
    Keep,
    Refuse,                // the key is swallowed
    ReplaceWithBackQuote,  // "'" arrives as "`"
};
enum class LetterCase { Keep, Upper };

// Letters typed into target (a control, or every control of a window) arrive in capitals, and the
// apostrophe is refused or replaced. installTyping with LetterCase::Keep handles only the
// apostrophe.
void installUpperCase(QWidget* target, Apostrophe apostrophe);
void installTyping(QWidget* target, LetterCase letters, Apostrophe apostrophe);

// Only the characters of allowed (and the control keys below the blank: Backspace, Enter, ...)
// can be typed into target; any other key is dropped before the letter-case rule sees it.
void installAllowedKeys(QWidget* target, const QString& allowed);

// The Validate event: handler runs before the focus leaves control for a control whose
// CausesValidation is true, on Tab and Shift+Tab, on Enter sent on as Tab, on a mnemonic
// (Alt+letter) and on a mouse press that gives another control the focus. It returns false to
// cancel: the key or click is swallowed and the focus stays in control. An exception escaping
// the handler is shown titled "Error!" and cancels. An empty handler removes it.
void setValidateHandler(QWidget* control, std::function<bool()> handler);

// CausesValidation of a control (true unless set false): whether moving the focus to it runs the
// Validate of the control left. It is the dynamic property "CausesValidation", so a form's .ui
// file can set it (false on Cancel and "..." buttons).
void setCausesValidation(QWidget* control, bool causes);
bool causesValidation(const QWidget* control);

// A Validate skipped because the focus went from its control to one whose CausesValidation is
// false stays pending: it runs as soon as the focus moves on to a control that causes validation
// (a cancel puts the focus back into its control), or when a command asks for it.

// Runs the checks that stand before a command acts: the pending Validate of window, then the
// handler of the control that has the focus, when it is in window (any window when null). False
// when one cancels; true when they pass or there are none. A save button that does not take the
// focus calls this before it acts.
bool validateNow(QWidget* window = nullptr);
// Runs only the pending Validate of window (any window when null); FormBase's buttons that cause
// validation run it before their handler.
bool validatePending(QWidget* window = nullptr);

// Gives the focus to the control Tab would reach from control, running no Validate: a "..."
// button whose look-up has run passes the focus on past itself.
void focusPast(QWidget* control);

// A synthesised Tab: the focus moves on from the control that has it to the next, as Tab would,
// and that control's Validate runs first. False when the focus stayed.
bool sendTab();

}  // namespace ui
