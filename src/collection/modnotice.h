#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/reportengine/request.h"

// The collection notices of one admission without their window: the six letters and their
// levels, the level due at opening, the stored notice of a level and the doctors' fees, the
// notice's save, the letters' values and the reminder marks.
namespace collection {

// The options of the notice window, by index.
enum class Letter { First = 0, Second = 1, Third = 2, Demand = 3, Final = 4, Reminder = 5 };

struct LetterKind {
    const char* caption;  // the option's
    const char* level;    // "1" to "5"
    const char* layoutKey;
    bool doctors;        // the "&Doctors" button is enabled
    const char* file;    // the printed letter
    const char* viewer;  // the viewer's caption
    const char* mark;    // the reminder mark after printing, "" for none
};
const LetterKind& letterKind(Letter letter);

// The letter the window selects at opening, from the admission's reminder dates (first, second
// printed): none without a row, the first notice until it was printed, the second until it was,
// then the third.
std::optional<Letter> startLetter(std::optional<std::pair<bool, bool>> reminded);
std::optional<Letter> StartLetter(db::Connection& connection, const QString& admission);

// The notice the window holds, as its boxes show it.
struct Notice {
    QString level, admission, patientName, confinement;
    QString address1, address2, payee, settlement;
    QString dueDate, noticeDate, accountAsOf, totalAsOf, interestFrom, interestTo;  // "MM/dd/yyyy"
    QString amount, interest, total;
    std::array<QString, 5> doctorCodes, doctorNames, doctorAmounts;
};

// A stored notice as its level's loader reads it: every column as text, amounts "#,##0.00",
// dates "MM/dd/yyyy"; no value when none is stored.
struct StoredNotice {
    QString payee, addressee, address1, address2, amountDue, outstanding, hospitalBill, dueDate, noticeDate, settlement,
        interest, startDate, endDate, interestStart, interestEnd, outstandingAsOf, totalOutstanding,
        totalOutstandingAsOf, totalDue, totalDueAsOf, idNum;
    std::array<QString, 5> doctorNames, doctorCodes, doctorFees;
};
std::optional<StoredNotice> LoadNotice(db::Connection& connection, const QString& admission, const QString& level);

// The first five doctors' fees of the admission: code, name and amount "#,##0.00".
struct DoctorFee {
    QString code, name, amount;
};
QList<DoctorFee> LoadDoctorFees(db::Connection& connection, const QString& admission);

// An amount box read for the save and the letters: blank is 0, a number its value to two
// decimals ("1,500.00" is 1500); no value for a text that is no number.
std::optional<double> noticeNumber(const QString& text);

// The notice's values for its procedure, 26 in order. Raises db::Error naming the box whose text
// is no number, and for a notice without a level.
QVariantList UpdateNoticeValues(const Notice& notice, const QString& user);
// Stores the notice of its level in one unit. Raises db::Error.
void SaveNotice(db::Connection& connection, const Notice& notice, const QString& user);
// Records the letter's reminder mark, when it has one.
void MarkReminder(db::Connection& connection, const QString& admission, Letter letter);

// The letter printed for the option chosen (the demand letter when none is). Raises db::Error as
// the save's values do.
report::Request letterRequest(std::optional<Letter> letter, const Notice& notice, const QString& userName);

}  // namespace collection
