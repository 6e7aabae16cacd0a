#pragma once

#include <QString>

#include <functional>

// A save that finds another workstation writing the same data folder waits for it, for a
// bounded time, and the clerk is told why the window does not answer meanwhile.
namespace db {

// Long enough for any save of another workstation; short enough that a workstation which holds
// the lock for ever (a clerk's window left on a question in the middle of a save) does not hold
// every other workstation with it.
inline constexpr int kLockWaitSeconds = 15;

// What a clerk reads when the wait ran out: nothing of the save was written.
inline constexpr const char* kLockedOut =
    "Nothing was saved: another workstation was saving at the same moment and did not finish within "
    "15 seconds. Please try again in a moment.";

enum class LockWait {
    Began,         // the wait has lasted long enough to be seen: the notice shows
    StillWaiting,  // called every few tenths of a second while it lasts
    Ended,         // the lock was had, or the wait ran out
};

// The program's notice (the hourglass and a message that another workstation is saving); none
// by default. The user interface installs it.
void setLockWaitNotice(std::function<void(LockWait)> notice);
void noticeLockWait(LockWait step);

// The longest wait in milliseconds (kLockWaitSeconds unless a test makes it shorter); the
// command timeout shortens it further when it is shorter.
int lockWaitLimitMs();
void setLockWaitLimitMs(int milliseconds);

}  // namespace db
