#pragma once

#include <QString>

#include "ledger/modledger.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"
#include "platform/components/prjtamsel.h"
#include "startup/globals.h"
#include "statement/modstatement.h"

// What the books of an admission say, each read as its own window or report reads it: the
// ledger card's balance and fees, the statement's balance and the receivable. A test that posts
// compares them before and after (linking the ledger, the statement and the start-up).
namespace bookstest {

struct Books {
    db::Currency card, fees, statement, receivable;
};

inline Books booksOf(db::Connection& c, const QString& admission)
{
    Books b;
    const ledger::BillTotals bill = ledger::LoadBillTotals(c, admission);
    b.card = bill.total();
    b.fees = bill.profFee;
    for (db::Recordset rs = statement::LoadStatementViewing(c, admission, QString()); !rs.Eof(); rs.MoveNext())
        b.statement += rs.Fields(QStringLiteral("Balance")).toCurrency();
    b.receivable = ModORVA::gBilling->HospitalBill(admission) + ModORVA::gBilling->MedicalFee(admission);
    return b;
}

}  // namespace bookstest
