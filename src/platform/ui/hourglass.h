#pragma once

namespace ui {

// The hourglass pointer for the lifetime of the object; the normal pointer comes back on every
// way out of the work, an exception included. Nested hourglasses keep the pointer until the
// outermost ends.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Whether an hourglass is showing.
bool isHourGlass();

// Whether the notice of a save waiting for another workstation's write lock is showing (the
// hourglass and "Another workstation is saving. Please wait...").
bool isLockWaitShowing();

// Lets the window system paint and deliver pending input in the middle of long work.
void DoEvents();

}  // namespace ui
