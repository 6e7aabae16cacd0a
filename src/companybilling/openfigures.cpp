/*
 * Supplies the refusal error and the row lock that a posting uses around re-reading its open
 * figures.
 */
#include "companybilling/openfigures.h"

#include "platform/db/latin1.h"

namespace companybilling {

PostingRefused::PostingRefused(const QString& text, const QString& title_, int row_, bool netAmount_)
    : db::Error(text)
    , title(title_)
    , row(row_)
    , netAmount(netAmount_)
{ }

void LockAdmission(db::Connection& connection, const QString& admission)
{
    // The selected row is ignored; only its lock matters, so a transaction must already be open.
    connection.Execute(db::text("SELECT IDNum FROM Billing..tbOrvaMaster WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"),
                       {admission.trimmed()});
}

}  // namespace companybilling
