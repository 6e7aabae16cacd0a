#include "platform/ui/hourglass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>

#include "platform/db/lockwait.h"

namespace ui {

HourGlass::HourGlass()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourGlass::~HourGlass()
{
    QGuiApplication::restoreOverrideCursor();
}

bool isHourGlass()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// While a save waits for another workstation's write lock: the hourglass, and a message over
// the active window saying why nothing answers. Only painting runs meanwhile, never the
// clerk's keys or clicks.
struct LockWaitNotice {
    std::unique_ptr<HourGlass> hourglass;
    QPointer<QLabel> message;
};

LockWaitNotice& lockWaitNotice()
{
    static LockWaitNotice notice;
    return notice;
}

void showLockWait(db::LockWait step)
{
    // A connection of a thread of its own (an opening, a background build) waits unseen: only the
    // window's thread may show anything.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    LockWaitNotice& notice = lockWaitNotice();
    switch (step) {
    case db::LockWait::Began: {
        notice.hourglass = std::make_unique<HourGlass>();
        auto* label = new QLabel(QStringLiteral("Another workstation is saving. Please wait..."), nullptr,
                                 Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        label->setObjectName(QStringLiteral("lblLockWait"));
        label->setAttribute(Qt::WA_DeleteOnClose);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(12);
        label->adjustSize();
        if (const QWidget* over = QApplication::activeWindow())
            label->move(over->geometry().center() - label->rect().center());
        label->show();
        notice.message = label;
        break;
    }
    case db::LockWait::StillWaiting:
        break;
    case db::LockWait::Ended:
        if (notice.message)
            notice.message->close();
        notice.hourglass.reset();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const bool kLockWaitNoticeInstalled = (db::setLockWaitNotice(&showLockWait), true);

}  // namespace

// Whether the notice of a wait for another workstation's lock is showing.
bool isLockWaitShowing()
{
    (void)kLockWaitNoticeInstalled;
    return lockWaitNotice().message && lockWaitNotice().message->isVisible();
}

}  // namespace ui
