#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/db/connection.h"

// The doctors' build file as its window reads and writes it: the list, one doctor's record, the
// code and name checks, the next code, and the two saves (the record with its flags; the rental
// terms). Each save is one transaction, joining the caller's when one is open. Every function
// raises db::Error.
namespace doctors {

// Every doctor by name: the name, code, licence and tax number, then the record's columns.
db::Recordset DoctorList(db::Connection& c);
// The record of the doctor with the code (upper-trimmed as the list shows it); no row when none.
db::Recordset DoctorByCode(db::Connection& c, const QString& code);
bool CodeIsUsed(db::Connection& c, const QString& code);
// Whether another doctor has exactly these last, first and middle names.
bool NameIsUsed(db::Connection& c, const QString& lastName, const QString& firstName, const QString& middleName);
// The next numeric doctor code, when it fits a 16-bit code; none for an empty file.
std::optional<qint16> NextDoctorID(db::Connection& c);

// The record as the save sends it: the 48 values in the procedures' order (the first is the code),
// and the two flags the procedures leave out.
constexpr int kRecordValues = 48;
struct DoctorRecord {
    QStringList values;
    bool resident = false;
    bool courtesy = false;
};
enum class SaveKind { Insert, Update };
// Adds the doctor (or stores the record over the one of its code) and then its two flags.
void SaveDoctor(db::Connection& c, const DoctorRecord& record, SaveKind kind);

// The clinic-rental terms: the amounts and rates as plain numbers ("1500", "12.5").
struct RentalTerms {
    QString code;
    QString grossRental, lightBill, telephoneBill, waterBill, cable;
    QString room;
    QString withholdingTax, electricRate, vat;
};
void SaveRental(db::Connection& c, const RentalTerms& terms);

}  // namespace doctors
