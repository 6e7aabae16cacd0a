/*
 * Collection notices pass through here between the database, the window and the printed letter.
 * The kLetters table gives each letter its report file and reminder mark, and StartLetter works
 * out which letter is due from the reminder dates stored. UpdateNoticeValues and letterRequest
 * turn the window's notice into positional values, and both read amounts through numberOf, which
 * throws on text that is no number. Saving, marking and printing are separate steps, and the two
 * writes each have their own transaction, so a later failure does not undo an earlier step.
 */
#include "collection/modnotice.h"

#include <QVariant>

#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/formatfunction.h"
#include "startup/modorva.h"

namespace collection {

namespace {

using db::text;

// letterKind indexes this table by the Letter's number, so the rows must keep the order of that
// enum. Third and Final differ only in their first text and report file. The last value is the
// reminder mark: "A" for First and Reminder, "B" for Second, and empty where no reminder date is
// recorded.
const LetterKind kLetters[6] = {
    {"First Collection Notice", "1", "FIRST", false, "FirstNotice.rpt", "First Collection Notice", "A"},
    {"Second Collection Notice", "2", "SECOND", false, "SecondNotice.rpt", "Second Collection Notice", "B"},
    {"Third Collection Notice", "3", "THIRD", true, "ThirdNotice.rpt", "Third Collection Notice", ""},
    {"Demand Letter", "4", "DEMAND", false, "DemandLetter.rpt", "Demand Letter", ""},
    {"Final Notice", "3", "THIRD", true, "FinalNotice.rpt", "Third Collection Notice", ""},
    {"Reminder Letter", "5", "REMINDER", false, "Reminder.rpt", "First Collection Notice", "A"},
};

QString amountText(const db::Field& field)
{
    return report::Format(field.toDouble(), text("#,##0.00"));
}

// A box's number for the database or a letter; a text that is no number stops the save.
// A number past what an amount can hold is refused by the amount reader, naming the box, before
// the database is asked to store it.
double numberOf(const QString& box, const char* article, const char* name)
{
    const QString typed = box.trimmed();
    if (!typed.isEmpty() && !db::IsNumeric(typed))
        throw db::Error(text("%1 %2 should be of numeric value: \"%3\".").arg(text(article), text(name), box));
    db::requireTypedAmount(typed, text(name));
    // A box that yields no value counts as 0. Text such as "abc" has already thrown above, so it
    // cannot be stored as 0 unnoticed.
    return noticeNumber(box).value_or(0.0);
}

}  // namespace

const LetterKind& letterKind(Letter letter)
{
    return kLetters[int(letter)];
}

// The pair tells whether the first and the second reminder have a date. No pair gives no letter,
// (false, anything) First, (true, false) Second and (true, true) Third. A second date without a
// first therefore still starts at First, and Demand, Final and Reminder are never proposed.
std::optional<Letter> startLetter(std::optional<std::pair<bool, bool>> reminded)
{
    if (!reminded)
        return std::nullopt;
    if (!reminded->first)
        return Letter::First;
    return reminded->second ? Letter::Third : Letter::Second;
}

std::optional<Letter> StartLetter(db::Connection& connection, const QString& admission)
{
    db::Recordset row = connection.Call(text("Billing..sp_ORVA_SearchReminderDate"), {admission});
    if (row.Eof())
        return startLetter(std::nullopt);
    // Only the presence of a date counts, not its value, so an old reminder moves the level on
    // just like a recent one.
    return startLetter(
        std::pair{!row.Fields(text("FirstReminderDate")).IsNull(), !row.Fields(text("SecondReminderdate")).IsNull()});
}

std::optional<StoredNotice> LoadNotice(db::Connection& connection, const QString& admission, const QString& level)
{
    db::Recordset row = connection.Call(text("Billing..sp_ORVA_LoadNotice"), {admission, level});
    if (row.Eof())
        return std::nullopt;
    // Both helpers read the row the recordset stands on; amounts come out formatted, while dates
    // and names stay text.
    auto str = [&row](const char* name) { return row.Fields(text(name)).toString(); };
    auto amount = [&row](const char* name) { return amountText(row.Fields(text(name))); };
    StoredNotice n;
    n.payee = str("PayeeName");
    n.addressee = str("Addressee");
    n.address1 = str("Address1");
    n.address2 = str("Address2");
    n.amountDue = amount("AmountDue");
    n.outstanding = amount("OutstandingAccount");
    n.hospitalBill = amount("HospitalBill");
    n.dueDate = str("DueDate");
    n.noticeDate = str("NoticeDate");
    n.settlement = str("Settlement");
    n.interest = amount("Interest");
    n.startDate = str("StartDate");
    n.endDate = str("EndDate");
    n.interestStart = str("InterestStartDate");
    n.interestEnd = str("InterestEndDate");
    n.outstandingAsOf = str("OutstandingAccountAsOf");
    n.totalOutstanding = amount("TotalOutstandingAccount");
    n.totalOutstandingAsOf = str("TotalOutstandingAccountAsOf");
    n.totalDue = amount("TotalAccountDue");
    n.totalDueAsOf = str("TotalAccountDueAsOf");
    n.idNum = str("IDNum");
    // Columns are numbered from 1 and the arrays from 0, so i = 0 reads DoctorName1, Doctor1 and
    // DoctorFee1. Unlike the other amounts, the fees are not given the "#,##0.00" format.
    for (int i = 0; i < 5; ++i) {
        n.doctorNames[i] = row.Fields(text("DoctorName%1").arg(i + 1)).toString();
        n.doctorCodes[i] = row.Fields(text("Doctor%1").arg(i + 1)).toString();
        // As stored: a doctor without an amount shows none.
        const db::Field fee = row.Fields(text("DoctorFee%1").arg(i + 1));
        n.doctorFees[i] = fee.IsNull() ? QString() : db::numberText(fee.toDouble());
    }
    return n;
}

QList<DoctorFee> LoadDoctorFees(db::Connection& connection, const QString& admission)
{
    db::Recordset rows = connection.Call(text("Billing..sp_ORVA_LoadProfFees"), {admission});
    QList<DoctorFee> fees;
    // Five is also the number of doctors a stored notice holds; rows past the fifth are not read.
    for (; !rows.Eof() && fees.size() < 5; rows.MoveNext())
        fees << DoctorFee{rows.Fields(text("ItemID")).toString(), rows.Fields(text("Reference")).toString(),
                          amountText(rows.Fields(text("Amount")))};
    return fees;
}

// No value means the text is not a number, which lets a caller tell it from 0. Where that has to
// stop the work, numberOf throws instead.
std::optional<double> noticeNumber(const QString& box)
{
    const QString typed = box.trimmed();
    // FormatAmount hands back a text that is no number as it stands: that text goes nowhere.
    if (!typed.isEmpty() && !db::IsNumeric(typed))
        return std::nullopt;
    return db::readNumber(ModORVA::FormatAmount(typed, 1));
}

// The order is that of the procedure's parameters: fifteen values of the notice, the doctors'
// codes, their amounts, and the user last. A new value must go in at the same place on both sides.
QVariantList UpdateNoticeValues(const Notice& n, const QString& user)
{
    if (n.level.isEmpty())
        throw db::Error(text("A collection notice is saved only with its letter chosen."));
    QVariantList values{n.level,
                        n.admission,
                        n.address1,
                        n.address2,
                        n.payee,
                        n.dueDate,
                        n.noticeDate,
                        numberOf(n.amount, "The", "amount"),
                        n.accountAsOf,
                        n.settlement,
                        numberOf(n.interest, "The", "interest"),
                        numberOf(n.total, "The", "total amount"),
                        n.totalAsOf,
                        n.interestFrom,
                        n.interestTo};
    for (const QString& code : n.doctorCodes)
        values << code;
    // All codes come before all amounts, so a doctor's code and amount are matched by their
    // position within each group, not by standing side by side.
    for (const QString& amount : n.doctorAmounts)
        values << numberOf(amount, "A", "doctor's amount");
    values << user;
    return values;
}

void SaveNotice(db::Connection& connection, const Notice& notice, const QString& user)
{
    // The values are built before the transaction opens, so a missing level or a wrong amount is
    // reported without anything having been started in the database.
    const QVariantList values = UpdateNoticeValues(notice, user);
    db::Transaction transaction(connection);
    connection.Call(text("Billing..sp_ORVA_UpdateNotice"), values);
    transaction.commit();
}

void MarkReminder(db::Connection& connection, const QString& admission, Letter letter)
{
    // Third, Demand and Final have an empty mark and return without a database call. A first
    // reminder date, once recorded, makes StartLetter propose Second the next time.
    const QString mark = text(letterKind(letter).mark);
    if (mark.isEmpty())
        return;
    db::Transaction transaction(connection);
    connection.Call(text("Billing..sp_ORVA_UpdateReminderDate"), {admission, mark});
    transaction.commit();
}

report::Request letterRequest(std::optional<Letter> letter, const Notice& n, const QString& userName)
{
    // With no letter chosen the demand letter is printed.
    const Letter chosen = letter.value_or(Letter::Demand);
    const LetterKind& kind = letterKind(chosen);
    // This runs ahead of the switch, so an amount that is no number stops any letter. First,
    // Reminder and Demand print this text, where 1250.5 shows as "1,250.50"; the others pass the
    // number itself.
    const QString amountShown = report::Format(numberOf(n.amount, "The", "amount"), text("#,##0.00"));
    auto number = [](const QString& box) { return QVariant(numberOf(box, "An", "amount")); };
    QVariantList v;
    // Each report reads its parameters by position, so the lists differ in order as well as in
    // content. Letters sharing a case must keep reports that expect the same order.
    switch (chosen) {
    case Letter::First:
    case Letter::Reminder:
        v = {n.admission, n.patientName, n.noticeDate,  n.dueDate,    amountShown, n.payee,
             n.address1,  n.address2,    n.confinement, n.settlement, userName};
        break;
    case Letter::Second:
        v = {n.admission, n.patientName,  n.noticeDate,  n.dueDate,     number(n.amount),   n.payee,
             n.address1,  n.address2,     n.confinement, n.accountAsOf, number(n.interest), number(n.total),
             n.totalAsOf, n.interestFrom, n.interestTo,  userName};
        break;
    case Letter::Third:
    case Letter::Final:
        v = {n.admission, n.patientName,  n.noticeDate,  number(n.amount), n.payee,
             n.address1,  n.address2,     n.confinement, n.accountAsOf,    number(n.interest),
             n.totalAsOf, n.interestFrom, n.interestTo};
        // As in the saved notice, the doctors go in as two groups, here all names and then all
        // amounts.
        for (const QString& name : n.doctorNames)
            v << name;
        for (const QString& amount : n.doctorAmounts)
            v << number(amount);
        v << n.dueDate << userName;
        // The final notice takes the same list as the third with the admission repeated at its
        // end, so the addition has to stay last.
        if (chosen == Letter::Final)
            v << n.admission;
        break;
    case Letter::Demand:
        // This list has no due date and no user name, and it is the one place where the settlement
        // text is trimmed.
        v = {n.admission, n.patientName, n.noticeDate,  amountShown,           n.payee,
             n.address1,  n.address2,    n.confinement, n.settlement.trimmed()};
        break;
    }
    return {.file = text(kind.file), .caption = text(kind.viewer), .params = v};
}

}  // namespace collection
