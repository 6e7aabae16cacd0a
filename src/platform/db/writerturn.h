#pragma once

#include <QString>

namespace db {

// The folder's writers take its write lock in turn. The engine lets through whoever asks while
// the lock is free, and a workstation waiting for it only looks again now and then: one that
// takes the lock again right after each commit could pass a waiting one over for as long as it
// goes on, however short each of its transactions. So a waiting workstation marks itself waiting
// (a shared lock on a file beside the folder's) until it has the lock, and one about to take the
// write lock first gives way to any marked waiting. The system drops a mark when its workstation
// dies; a folder where the file cannot be made has no turns.
class WriterTurn {
public:
    explicit WriterTurn(const QString& path);
    ~WriterTurn();
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

    // Marks this connection waiting (again each call until the mark is taken).
    void markWaiting();
    void unmarkWaiting();
    // Returns once no other connection is marked waiting, or after `limitMs` at the most.
    void giveWay(int limitMs);

private:
    int m_fd = -1;
    bool m_marked = false;
};

}  // namespace db
