/*
 * Holds one process-wide notice callback and one wait limit in function-local statics, which the
 * setters replace and noticeLockWait and lockWaitLimitMs read.
 */
#include "platform/db/lockwait.h"

#include <utility>

namespace db {

namespace {

std::function<void(LockWait)>& notice()
{
    static std::function<void(LockWait)> current;
    return current;
}

int& limitMs()
{
    static int current = kLockWaitSeconds * 1000;
    return current;
}

}  // namespace

void setLockWaitNotice(std::function<void(LockWait)> shown)
{
    notice() = std::move(shown);
}

void noticeLockWait(LockWait step)
{
    // Calling an empty std::function throws, so no notice means silence.
    if (notice())
        notice()(step);
}

int lockWaitLimitMs()
{
    return limitMs();
}

void setLockWaitLimitMs(int milliseconds)
{
    limitMs() = milliseconds;
}

}  // namespace db
