#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/reportengine/request.h"

// The promissory note of one admission without its window: the amount rules the boxes follow,
// the stored note and the next note number, the co-makers, the save of one note in one unit (its
// number drawn inside it) and the printed note and doctors' note.
namespace collection {

// ---- the amounts --------------------------------------------------------------------------------

// The amount boxes of the note window as texts.
struct NoteAmounts {
    QString arBalance, deduction, loa, creditCard, mbf, total, pf, amount;
};

enum class AmountBox { ARBalance, Deduction, LOA, CreditCard, MBF, Total, PF, Amount };

// The box's text is set (typed or loaded) and every rule it sets off runs in turn: the LOA,
// credit card and MBF make the deduction; the deduction and the amount make the total (balance
// less deduction); the total and the PF make the amount. A rule whose result leaves its box's
// text as it was sets off nothing more.
void setAmount(NoteAmounts& amounts, AmountBox box, const QString& text);
// The number a box holds for the rules and the save: its leading number, grouping commas passed
// over ("1,500.00" is 1500), 0 for none.
double boxNumber(const QString& text);

// ---- the note -----------------------------------------------------------------------------------

// One row of the makers' grid, columns 1 to 9: code, name, address, telephone, relationship,
// employer, employer's address, employer's telephone, remarks.
using MakerRow = std::array<QString, 9>;

// What the window holds of a note, as its boxes show it.
struct PromissoryNote {
    QString admission, hospNum, dcrDate;
    QString patientName, address, telNum;  // printed only
    QString pnNumber;
    QString dueDate, noticeDate;  // "MM/dd/yyyy"
    QString remarks, interestRate;
    NoteAmounts amounts;
    QString approvedBy, admitting, billing, receivable, collateral, terms;
    std::array<MakerRow, 5> makers;  // the maker, then four co-makers
    std::array<QString, 6> additional, additionalValue;
    std::array<bool, 5> flags{};  // TCT, RCM, CHM, post-dated cheques, others
};

// The stored note of an admission as the window shows it (no value: none stored). Amounts as
// plain numbers, a Null one "0"; the makers' codes only.
std::optional<PromissoryNote> LoadPromisory(db::Connection& connection, const QString& admission);
// The next note number: the highest stored one plus one, eight digits ("00000001" for the
// first). Raises db::Error when the numbers of eight digits are used up.
QString NextNoteNumber(db::Connection& connection);
// Whether the admission has a stored note.
bool NoteExists(db::Connection& connection, const QString& admission);
// The confinement's doctors' fees as the PF box shows them ("#,###,#00.00"; "0.00" for an
// admission without a bill).
QString ProfFeeText(db::Connection& connection, const QString& admission);
// Whether the doctors' note prints: a doctor has a fee on the admission.
bool HasDoctorsFees(db::Connection& connection, const QString& admission);

// A co-maker of the build file as a grid row (columns 2 to 9 from the record, the code in 1);
// no value for a code the build file does not hold.
std::optional<MakerRow> LoadCoMakerDetails(db::Connection& connection, const QString& code);

// The values of the note's procedure call in order: 39, and 45 at the sites that keep the
// additional values ("DEFAULT", "RUQ").
QVariantList UpdatePromisoryValues(const PromissoryNote& note, const QString& site);
// Stores the note in one unit: an admission without a note gets the next number drawn there
// (what the window proposed may have gone to another note meanwhile), one with a note keeps
// its own; at VOND the security flags follow. Returns the number stored. Raises db::Error.
QString SavePromisory(db::Connection& connection, const PromissoryNote& note, const QString& site);

// ---- printing -----------------------------------------------------------------------------------

// The promissory note with its doctors' fees (left out on a save and print at ZIQ), "REPRINT"
// marked on a reprint.
report::Request noteRequest(const PromissoryNote& note, bool reprint, const QString& site, const QString& company,
                            const QString& hospitalAddress);
// The doctors' note of the admission, signed by the user.
report::Request doctorsNoteRequest(const PromissoryNote& note, const QString& userName);

}  // namespace collection
