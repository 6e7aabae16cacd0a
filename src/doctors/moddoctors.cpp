/*
 * Reads and writes doctors through stored procedures, with direct statements for the next code and
 * the flags. The look-ups share one search procedure and differ in its last argument: "3" lists,
 * "1" finds a code, "2" finds names. Each save commits as its last step, so an error on the way
 * skips the commit.
 */
#include "doctors/moddoctors.h"

#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "startup/modorva.h"

namespace doctors {

namespace {

const QString kSearch = QStringLiteral("build_file..sp_Bui_Search_Doctor");
const QString kInsert = QStringLiteral("build_file..sp_Bui_Insert_Doctor");
const QString kUpdate = QStringLiteral("build_file..sp_Bui_Update_Doctor_Details");
const QString kRental = QStringLiteral("Billing..ORVA_Update_Doctor");

}  // namespace

db::Recordset DoctorList(db::Connection& c)
{
    return c.Call(kSearch, {QString(), QString(), QString(), QStringLiteral("3")});
}

db::Recordset DoctorByCode(db::Connection& c, const QString& code)
{
    return c.Call(kSearch, {ModORVA::UpperTrim(code), QString(), QString(), QStringLiteral("1")});
}

bool CodeIsUsed(db::Connection& c, const QString& code)
{
    return !DoctorByCode(c, code).Eof();
}

bool NameIsUsed(db::Connection& c, const QString& lastName, const QString& firstName, const QString& middleName)
{
    return !c.Call(kSearch, {lastName, firstName, middleName, QStringLiteral("2")}).Eof();
}

std::optional<qint16> NextDoctorID(db::Connection& c)
{
    // The codes are compared as numbers, since as text "9" would rank above "10".
    const db::Recordset next = c.Execute(
        QStringLiteral("Select Convert(VarChar(10),Max( Convert(Float,Replace(doctorid,'','')) ) + 1) as DoctorID "
                       "from Build_File..tbcodoctor"));
    // Max over an empty table still gives one row, holding null, so Eof alone would not catch it.
    if (next.Eof() || next[QStringLiteral("DoctorID")].IsNull())
        return std::nullopt;
    const double value = db::leadingNumber(next[QStringLiteral("DoctorID")].toString());
    // A highest code of 32766 gives 32767, which still fits; 32767 gives 32768 and so no code.
    if (value > 32767 || value < -32768)
        return std::nullopt;
    return qint16(value);
}

void SaveDoctor(db::Connection& c, const DoctorRecord& record, SaveKind kind)
{
    // Checked before anything is written; it also guarantees that values.first() exists below.
    if (record.values.size() != kRecordValues)
        throw db::Error(
            QStringLiteral("A doctor's record has %1 values, not %2.").arg(kRecordValues).arg(record.values.size()));
    db::Params args;
    for (const QString& value : record.values)
        args << value;
    // The record and its two flags are one save: both are written or neither.
    db::Transaction transaction(c);
    // The procedure goes first: a new doctor has no row for the UPDATE to find until the insert.
    c.Call(kind == SaveKind::Update ? kUpdate : kInsert, args);
    c.Execute(QStringLiteral("UPDATE Build_file..tbCoDoctor SET isResident = ?, isCourtesy = ? WHERE DoctorID = ?"),
              {record.resident ? QStringLiteral("1") : QStringLiteral("0"),
               record.courtesy ? QStringLiteral("1") : QStringLiteral("0"), record.values.first()});
    transaction.commit();
}

void SaveRental(db::Connection& c, const RentalTerms& terms)
{
    db::Transaction transaction(c);
    // The terms are matched by position and are all texts, so two swapped ones would still
    // compile.
    c.Call(kRental, {terms.code, terms.grossRental, terms.lightBill, terms.telephoneBill, terms.waterBill, terms.cable,
                     terms.room, terms.withholdingTax, terms.electricRate, terms.vat});
    transaction.commit();
}

}  // namespace doctors
