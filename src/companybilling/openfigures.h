#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/error.h"

// What a posting of the company billing pays against is read again inside the posting's own
// transaction, never taken from what its window showed: the lock that keeps two workstations from
// reading one open figure at once, and the refusal of a posting that would pay more than is open.
namespace companybilling {

// A posting that would pay more than is open: raised inside the posting's transaction, which it
// rolls back, so nothing is written. Its description names the doctor or the bill and the open
// amount, in the window's own words; title, row and netAmount say how the window shows it.
class PostingRefused : public db::Error {
public:
    explicit PostingRefused(const QString& text, const QString& title = QString(), int row = -1,
                            bool netAmount = false);

    QString title;
    int row = -1;  // the entry row to correct, -1 for none
    bool netAmount = false;
};

// Takes the posting's hold on the admission before its figures are read again, held to the
// commit: on the hospital's server an update lock on the admission's receivable row (which
// another posting's re-read waits for); on the data folder the transaction holds the write lock
// from its start already. Raises db::Error.
void LockAdmission(db::Connection& connection, const QString& admission);

}  // namespace companybilling
