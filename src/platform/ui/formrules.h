#pragma once

class QAbstractButton;

// The rules the form base holds for every window, as a form states them.
namespace ui {

// The Designer properties of a form (dynamic properties of its top widget) that say what its
// window has: ControlBox true gives it the close box, false takes it away; EscapeCloses says
// whether Escape closes it. Both win over the window's FormSetup.
inline constexpr const char* kControlBoxProperty = "ControlBox";
inline constexpr const char* kEscapeClosesProperty = "EscapeCloses";

// A button whose caption is Cancel, Exit or Reject: it leaves the window, so it causes no
// validation (the form base sets it so on every window).
bool leavesWithoutValidation(const QAbstractButton* button);

}  // namespace ui
