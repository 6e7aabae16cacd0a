/*
 * Keeps the figures of a promissory note in step as they change, loads and stores the note, and
 * builds the requests that print it. The amounts live as texts in NoteAmounts: setAmount writes
 * one and follows ruleOf from box to box, while LoadPromisory fills them directly. SavePromisory
 * checks the amounts first, then settles the note's number and hands the list of
 * UpdatePromisoryValues to the procedure inside one transaction. The value lists are positional,
 * so their order must match the procedure or report that receives them.
 */
#include "collection/modpromisory.h"

#include <QVariant>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/formatfunction.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace collection {

namespace {

using db::text;

// The width of a note number. The query and the message in NextNoteNumber carry the same eight as
// literals, so they must change together.
constexpr int kNumberDigits = 8;

// Gives a reference into the caller's amounts, so assigning through it changes the box itself.
// Amount leaves the switch and is served by the last return, which gives every path a result.
QString& boxText(NoteAmounts& a, AmountBox box)
{
    switch (box) {
    case AmountBox::ARBalance:
        return a.arBalance;
    case AmountBox::Deduction:
        return a.deduction;
    case AmountBox::LOA:
        return a.loa;
    case AmountBox::CreditCard:
        return a.creditCard;
    case AmountBox::MBF:
        return a.mbf;
    case AmountBox::Total:
        return a.total;
    case AmountBox::PF:
        return a.pf;
    case AmountBox::Amount:
        break;
    }
    return a.amount;
}

// What a rule writes into its box, from the boxes as they stand.
std::optional<std::pair<AmountBox, QString>> ruleOf(const NoteAmounts& a, AmountBox changed)
{
    // The rules close into a loop: the total leads to the amount and the amount back to the total,
    // so the caller has to stop on an unchanged text.
    switch (changed) {
    case AmountBox::LOA:
    case AmountBox::CreditCard:
    case AmountBox::MBF:
        // The deduction is summed afresh from its three parts: 200, 100 and 50 make 350, whatever
        // was typed into the box before.
        return std::pair{AmountBox::Deduction,
                         db::numberText(boxNumber(a.loa) + boxNumber(a.creditCard) + boxNumber(a.mbf))};
    case AmountBox::Deduction:
    case AmountBox::Amount:
        // A balance of 1000 less a deduction of 350 gives 650. An amount typed by hand also leads
        // here, and it stands as typed if the total comes out unchanged.
        return std::pair{AmountBox::Total, db::numberText(boxNumber(a.arBalance) - boxNumber(a.deduction))};
    case AmountBox::Total:
    case AmountBox::PF:
        // A total of 650 and a PF of 50 make 700. This sum is made on currency values, unlike the
        // two rules above, which work on doubles.
        return std::pair{AmountBox::Amount, (ModORVA::ToCurrency(a.total) + ModORVA::ToCurrency(a.pf)).toString()};
    case AmountBox::ARBalance:
        // A new balance sets off nothing by itself; the total takes it up when its own rule next
        // runs.
        break;
    }
    return std::nullopt;
}

QString plainNumber(const db::Field& field)
{
    return field.IsNull() ? text("0") : db::numberText(field.toDouble());
}

// Wraps the box's number so that the procedure is given a numeric value instead of the typed text.
QVariant number(const QString& box)
{
    return boxNumber(box);
}

}  // namespace

// Lenient on purpose of the running rules: "12X" counts as 12 here, whereas SavePromisory refuses
// such a text before it stores anything.
double boxNumber(const QString& text)
{
    return db::leadingNumber(text);
}

void setAmount(NoteAmounts& amounts, AmountBox box, const QString& value)
{
    QString& target = boxText(amounts, box);
    // Setting a box to the text it already holds runs no rules at all.
    if (target == value)
        return;
    target = value;
    // Each rule's box sets off the next; the chain ends where a text stays as it was (the total
    // and the amount settle after at most two rounds).
    AmountBox changed = box;
    for (;;) {
        const auto rule = ruleOf(amounts, changed);
        if (!rule)
            return;
        QString& next = boxText(amounts, rule->first);
        // Texts are compared, not values. With a balance of 1000, a deduction of 200 and a PF of
        // 50, a typed total of 900 makes the amount 950, which sets the total back to 800, which
        // makes the amount 850; the total then comes out as 800 again and the chain ends.
        if (next == rule->second)
            return;
        next = rule->second;
        changed = rule->first;
    }
}

// Writes the amounts straight into the note without setAmount, so no rule recalculates what was
// stored. The AR balance, the patient's details and the makers' other columns are not read here
// and stay empty.
std::optional<PromissoryNote> LoadPromisory(db::Connection& connection, const QString& admission)
{
    db::Recordset row = connection.Call(text("Billing..sp_ORVA_LoadPromisory"), {admission});
    if (row.Eof())
        return std::nullopt;
    auto field = [&row](const char* name) { return row.Fields(text(name)); };
    auto str = [&field](const char* name) { return field(name).toString(); };
    PromissoryNote note;
    note.admission = admission;
    note.pnNumber = str("PnNumber");
    // A Null amount leaves its box blank, unlike the other figures, which plainNumber turns into
    // "0".
    note.amounts.amount = field("Amount").IsNull() ? QString() : db::numberText(field("Amount").toDouble());
    note.dueDate = str("DueDate");
    note.noticeDate = str("PromisoryDate");
    note.remarks = str("Remarks");
    note.interestRate = plainNumber(field("InterestRate"));
    note.amounts.deduction = plainNumber(field("deduction"));
    note.amounts.total = plainNumber(field("HospBill"));
    note.amounts.pf = plainNumber(field("ProfFee"));
    note.amounts.loa = plainNumber(field("loa"));
    note.amounts.mbf = plainNumber(field("MBF"));
    note.amounts.creditCard = plainNumber(field("CreditCard"));
    note.approvedBy = str("ApprovedBy");
    note.admitting = str("AdmittingStaff");
    note.billing = str("BillingStaff");
    note.receivable = str("ReceivableStaff");
    note.collateral = str("Collateral");
    note.terms = str("Terms");
    for (int i = 0; i < 6; ++i) {
        // The columns count from 1 and the arrays from 0, so index 0 reads Additional1 and index 5
        // reads Additional6.
        note.additional[i] = row.Fields(text("Additional%1").arg(i + 1)).toString().trimmed();
        note.additionalValue[i] = row.Fields(text("AdditionalValue%1").arg(i + 1)).toString().trimmed();
    }
    // The order fixes what each index of flags means; the Update in SavePromisory and the printed
    // note rely on the same order.
    const char* flags[5] = {"TCT", "RCM", "CHM", "PostDated", "Others"};
    for (int i = 0; i < 5; ++i)
        note.flags[i] = field(flags[i]).toBool();
    // Index 0 is the maker and 1 to 4 the co-makers. The column names follow no single pattern, so
    // they are listed.
    const char* makers[5] = {"MakerCode", "CoMakerCode", "CoMaker3", "CoMaker4", "CoMaker5"};
    for (int i = 0; i < 5; ++i)
        note.makers[i][0] = str(makers[i]);
    return note;
}

QString NextNoteNumber(db::Connection& connection)
{
    // The numbers the notes get are eight digits: the highest of them is the last entry of the
    // numbers' index in that range, read without going through every note.
    db::Recordset last = connection.Execute(
        text("Select Top 1 PnNumber From Billing..tbOrvaPromisory Where PnNumber Between '00000000' And '99999999' "
             "And Len(PnNumber) = 8 Order By PnNumber Desc"));
    // Without any eight-digit number stored, the count starts at "00000001".
    if (last.Eof())
        return ModAR::PadLeft(text("1"), text("0"), kNumberDigits);
    bool isNumber = false;
    // The range is compared as text, so an entry with a letter inside can fall within it; such a
    // number is refused here instead of being counted on from. "00000041" reads as 41 and leads to
    // "00000042".
    const qlonglong highest = last.Fields(0).toString().toLongLong(&isNumber);
    if (!isNumber)
        throw db::Error(text("The promissory note number \"%1\" is no number.").arg(last.Fields(0).toString()));
    const QString next = QString::number(highest + 1);
    // Cut to eight digits, a ninth would give a number already used.
    if (next.size() > kNumberDigits)
        throw db::Error(text("The promissory note numbers are used up: no number of eight digits is left."));
    return ModAR::PadLeft(next, text("0"), kNumberDigits);
}

bool NoteExists(db::Connection& connection, const QString& admission)
{
    return !connection.Execute(text("Select IDNum from Billing..tbOrvaPromisory where IDNum = ?"), {admission}).Eof();
}

// An admission without a bill gives "0.00", so the PF box always has a figure to show.
QString ProfFeeText(db::Connection& connection, const QString& admission)
{
    db::Recordset row = connection.Call(text("Billing..sp_ORVA_LoadConfinementBill"), {admission});
    if (row.Eof())
        return text("0.00");
    return report::Format(row.Fields(text("ProfFee")).toDouble(), text("#,###,#00.00"));
}

// One returned row is enough; the fees themselves are not looked at.
bool HasDoctorsFees(db::Connection& connection, const QString& admission)
{
    return !connection.Call(text("Billing..sp_Billing_LoadPF"), {admission}).Eof();
}

std::optional<MakerRow> LoadCoMakerDetails(db::Connection& connection, const QString& code)
{
    db::Recordset rows = connection.Call(text("Billing..sp_Orva_Load_CoMakers"), {code});
    // The search also lists co-makers whose last name begins with the text: the one whose code it is.
    for (; !rows.Eof(); rows.MoveNext()) {
        auto str = [&rows](const char* name) { return rows.Fields(text(name)).toString(); };
        // Only the typed code is trimmed, and case is ignored. Taking the first row unchecked
        // could put another person into the grid.
        if (str("code").compare(code.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // The order is that of the MakerRow columns, starting with the code. The name is put
        // together as "Last, First Middle", the address from the barangay and zip code.
        return MakerRow{str("code"),
                        str("LastName") + text(", ") + str("FirstName") + text(" ") + str("MiddleName"),
                        str("Barangay") + text(" ") + str("ZipCode"),
                        str("TelNo"),
                        str("Relationship"),
                        str("Employer Name"),
                        str("Employer Address"),
                        str("Employer Tel. No."),
                        str("Remarks")};
    }
    return std::nullopt;
}

// Builds 28 fixed values, then 5 maker codes and 6 additional lines, 39 in all; the 6 additional
// values make 45. A value moved or inserted shifts all those after it.
QVariantList UpdatePromisoryValues(const PromissoryNote& n, const QString& site)
{
    const NoteAmounts& a = n.amounts;
    QVariantList values{n.admission,
                        n.dueDate,
                        n.pnNumber,
                        n.makers[0][1],
                        n.makers[1][1],
                        number(a.amount),
                        n.remarks.trimmed(),
                        n.makers[0][2],
                        n.makers[0][3],
                        n.makers[1][2],
                        n.makers[1][3],
                        number(n.interestRate),
                        number(a.deduction),
                        number(a.total),
                        number(a.pf),
                        number(a.arBalance),
                        number(a.loa),
                        number(a.creditCard),
                        number(a.mbf),
                        n.hospNum,
                        n.dcrDate,
                        n.noticeDate,
                        n.approvedBy.trimmed(),
                        n.admitting.trimmed(),
                        n.billing.trimmed(),
                        n.receivable.trimmed(),
                        n.collateral.trimmed(),
                        n.terms.trimmed()};
    for (const MakerRow& maker : n.makers)
        values << maker[0];
    for (const QString& line : n.additional)
        values << line;
    // Only these two sites get the six extra values, so the length of the list depends on the
    // site.
    if (site == text("DEFAULT") || site == text("RUQ")) {
        for (const QString& value : n.additionalValue)
            values << value;
    }
    return values;
}

QString SavePromisory(db::Connection& connection, const PromissoryNote& note, const QString& site)
{
    // Every amount box is read whole by the one amount reader before anything is written: a
    // text that is no amount ("12X", "1.2.3") or one no amount can hold ("1e309") is refused,
    // naming its box, never read as its leading number nor left to the database to refuse.
    const NoteAmounts& a = note.amounts;
    for (const auto& [box, typed] : {std::pair{"Amount Due", &a.amount}, std::pair{"AR Balance", &a.arBalance},
                                     std::pair{"Total Hosp", &a.total}, std::pair{"PF", &a.pf},
                                     std::pair{"LOA", &a.loa}, std::pair{"Credit Card", &a.creditCard},
                                     std::pair{"MBF", &a.mbf}, std::pair{"Total Deductions", &a.deduction}})
        db::requireTypedAmount(*typed, text(box));
    db::Transaction transaction(connection);
    // The caller's note stays untouched; the number that counts is set in this copy and returned.
    PromissoryNote stored = note;
    // Read and used inside the unit that stores it, so that no two notes get one number.
    db::Recordset own = connection.Execute(text("Select PnNumber from Billing..tbOrvaPromisory where IDNum = ?"),
                                           {note.admission});
    // A stored note keeps its number even if the window shows another; otherwise a new one is
    // drawn, and the number in the note passed in is ignored.
    stored.pnNumber = own.Eof() ? NextNoteNumber(connection) : own.Fields(0).toString();
    connection.Call(text("Billing..sp_ORVA_UpdatePromisory"), UpdatePromisoryValues(stored, site));
    // The flags are not among the procedure's values, so they are written separately. This comes
    // after the call, since for a first note the Update has no row to find before it.
    if (site == text("VOND")) {
        QVariantList flags;
        for (bool flag : note.flags)
            flags << text(flag ? "1" : "0");
        // The admission goes last because it fills the final placeholder, the one in the Where
        // clause.
        flags << note.admission;
        connection.Execute(text("Update Billing..tbOrvaPromisory set TCT = ?, RCM = ?, CHM = ?, PostDated = ?, "
                                "Others = ? where IDNum = ?"),
                           flags);
    }
    transaction.commit();
    return stored.pnNumber;
}

// Passes 42 parameters at every site: 25 fixed ones, 5 flags, 6 additional lines and 6 additional
// values. Nothing is checked or stored here.
report::Request noteRequest(const PromissoryNote& n, bool reprint, const QString& site, const QString& company,
                            const QString& hospitalAddress)
{
    // A blank box prints as 0, and any other text by its leading number, without raising an error.
    auto amount = [](const QString& box) { return box.trimmed().isEmpty() ? 0.0 : boxNumber(box); };
    QVariantList values{n.admission,
                        n.patientName,
                        amount(n.amounts.amount),
                        n.noticeDate,
                        n.dueDate,
                        amount(n.amounts.total),
                        n.approvedBy,
                        n.admitting,
                        n.billing,
                        n.receivable,
                        n.address,
                        n.telNum,
                        n.makers[0][1],
                        n.makers[0][2],
                        n.makers[0][3],
                        n.makers[1][1],
                        n.makers[1][2],
                        n.makers[1][3],
                        n.collateral,
                        n.remarks,
                        n.terms,
                        text(reprint ? "REPRINT" : ""),
                        company,
                        hospitalAddress,
                        n.pnNumber};
    for (bool flag : n.flags)
        values << flag;
    for (const QString& line : n.additional)
        values << line;
    for (const QString& value : n.additionalValue)
        values << value;
    report::Request request{.file = text("PromissoryNote.rpt"), .caption = text("Promissory Note"), .params = values};
    // The fees are left out in one case only, a first print at ZIQ; a reprint there includes them.
    if (reprint || site != text("ZIQ"))
        request.subreports = {{text("ProfessionalFees"), {n.admission}}};
    return request;
}

report::Request doctorsNoteRequest(const PromissoryNote& n, const QString& userName)
{
    return {.file = text("DoctorsNote.rpt"),
            .caption = text("Doctors Note"),
            .params = {n.admission, n.patientName, n.dueDate, userName}};
}

}  // namespace collection
