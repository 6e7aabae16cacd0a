#include "platform/db/writerturn.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace db {

#ifdef Q_OS_UNIX

WriterTurn::WriterTurn(const QString& path)
{
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

WriterTurn::~WriterTurn()
{
    if (m_fd >= 0)
        ::close(m_fd);  // drops the mark with it
}

void WriterTurn::markWaiting()
{
    // A shared lock never meets another waiting one's, only a writer's look of a moment: the
    // next call takes it then.
    if (m_fd >= 0 && !m_marked)
        m_marked = ::flock(m_fd, LOCK_SH | LOCK_NB) == 0;
}

void WriterTurn::unmarkWaiting()
{
    if (m_fd >= 0 && m_marked) {
        ::flock(m_fd, LOCK_UN);
        m_marked = false;
    }
}

void WriterTurn::giveWay(int limitMs)
{
    if (m_fd < 0)
        return;
    unmarkWaiting();
    QElapsedTimer waited;
    waited.start();
    // The exclusive lock is free only while nobody is marked; it is let go at once.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (waited.elapsed() >= limitMs)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::flock(m_fd, LOCK_UN);
}

#else

WriterTurn::WriterTurn(const QString&)
{ }
WriterTurn::~WriterTurn() = default;
void WriterTurn::markWaiting()
{ }
void WriterTurn::unmarkWaiting()
{ }
void WriterTurn::giveWay(int)
{ }

#endif

}  // namespace db
