/*
 * Carries a slip of up to fifteen lines from cell editing to posting, along with the doctor-fee
 * deletion and loyalty redemption that go with it. Each line is an array of strings indexed by
 * Column; the look-up fills its code, description and price, computeLineAmount derives its Amount,
 * and the check, the total and the save read that stored text. Amounts must therefore be
 * recomputed after a price or quantity changes and before the check and the save. The routing
 * functions only answer where the editor goes next and leave it to the caller to apply that. The
 * database functions work on the caller's connection and group their writes in one transaction;
 * the sole state kept between calls is the loyalty dialog.
 */
#include "ledger/modtransactionentry.h"

#include <QSet>

#include "platform/components/admission.h"
#include "platform/components/pelvarn.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/celleditor.h"
#include "startup/globals.h"
#include "startup/modar.h"

namespace ledger::entry {

namespace {

using db::text;

// The comparison is exact, so "lb" or "LB " does not match "LB". Trimming or changing case is left
// to the callers, and of the three below only isDoctorDeletionCode trims.
bool oneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// "No current record" of the component's recordset.
constexpr int kNoCurrentRecord = 3021;

}  // namespace

// ---- the line grid ------------------------------------------------------------------------

const std::array<const char*, kGridCols>& columnHeadings()
{
    static const std::array<const char*, kGridCols> headings{
        "", "Dept. Code", "Item Code", "Doc. Num", "Description", "Price", "Quantity", "Amount", "", "", "", "", "",
        "", "",           "",          ""};
    return headings;
}

const std::array<int, kGridCols>& columnWidths()
{
    static const std::array<int, kGridCols> widths{0, 1000, 1000, 0, 4000, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return widths;
}

SkipFlags initialSkipFlags()
{
    SkipFlags skip{};
    // These two start closed because writeLookedUpItem fills them. Price can open later, when a
    // RevenueRoute comes back with skipPrice false.
    skip[kDescription] = skip[kPrice] = true;
    for (int col = kWithItems; col <= kARAdjustCode; ++col)
        skip[std::size_t(col)] = true;
    return skip;
}

int columnFilter(int col)
{
    switch (col) {
    case kDeptCode:
    case kItemCode:
        return 1;
    case kQuantity:
        return 2;
    case kPrice:
        return 3;
    default:
        return 0;
    }
}

bool keyPasses(int filter, QChar typed)
{
    // Characters below 32 must pass under the quantity filter too, or control keys such as
    // Backspace (8) and Enter (13) would be swallowed.
    if (filter != 2 || typed.unicode() < 32)
        return true;
    return QStringLiteral("1234567890.+-").contains(typed);
}

NextCell nextEntryCell(const SkipFlags& skip, int row, int col)
{
    // The predicate ignores the row it is given: one set of flags serves the whole grid, so
    // changing a flag for one line changes it for the others as well.
    const ui::CellPosition next = ui::nextEditableCell(row, col, kGridCols,
                                                       [&](int, int c) { return skip[std::size_t(c)]; });
    if (next.row > row && row >= kLastLine)
        return {row, col, true};
    return {next.row, next.col, false};
}

bool isCorrectionMode(const QString& formType)
{
    return formType == kCorrectionMode;
}

bool savesAsEntry(const QString& formType)
{
    // Any other form type, an empty one included, is saved as a correction, and chargeLineValues
    // then negates its amounts. Unlike isCorrectionMode this ignores case, so "transaction entry"
    // still saves as an entry.
    return formType.toUpper() == QLatin1String("TRANSACTION ENTRY");
}

bool isExamSection(const QString& revenueId)
{
    return oneOf(revenueId, {"LB", "EL", "XR", "US", "CT", "AU", "PT", "NU", "PA", "HS"});
}

bool isDoctorFeeCode(const QString& revenueId)
{
    return oneOf(revenueId, {"MD", "AN", "EE", "EF", "OB", "PD", "RF", "SU"});
}

bool isDoctorDeletionCode(const QString& revenueId)
{
    // This set overlaps isDoctorFeeCode but is not the same: SN, PU and RV occur only here, while
    // EE, EF, PD and RF occur only there. A code added to one does not reach the other.
    return oneOf(revenueId.trimmed(), {"SN", "PU", "OB", "AN", "RV", "SU", "MD"});
}

double cellValue(const QString& text)
{
    return db::leadingNumber(text);
}

QString twoDecimals(double value)
{
    // Round settles the half cents first, so the formatting only has to pad zeros: 10.125 becomes
    // "10.12" and 3 becomes "3.00".
    return QString::number(db::Round(value, 2), 'f', 2);
}

RevenueRoute routeAfterRevenue(const std::optional<QString>& withItems, const QString& drCr, const QString& revenueId)
{
    // With changesFlags false the two skip values carry no meaning, and the caller must keep the
    // flags it has.
    if (!withItems)
        return {false, false, false, kItemCode};
    // This test comes before the exam test, so an "LB" code marked "Y" keeps its Price column
    // open, while "LB" marked "N" skips Price.
    if (*withItems == QLatin1String("Y") || drCr == QLatin1String("P") || revenueId == QLatin1String("CP"))
        return {true, false, false, kItemCode};
    if (isExamSection(revenueId))
        return {true, false, true, kItemCode};
    // What is left has no item to look up: the Item Code is passed over, the Price is typed by
    // hand and the editor goes on to Doc. Num.
    return {true, true, false, kDocNum};
}

std::optional<int> routeAfterDocNum(const std::optional<QString>& withItems, const QString& validatedRevenueId,
                                    const QString& lineRevenueId)
{
    if (withItems && *withItems == QLatin1String("Y"))
        return kPrice;
    // Two codes are in play: the exam test uses the code validated last, the "MD" test below uses
    // the line's own. If the validated code is "XR", the answer is Quantity whatever the line
    // holds.
    if (isExamSection(validatedRevenueId))
        return kQuantity;
    if (lineRevenueId != QLatin1String("MD"))
        return kPrice;
    return std::nullopt;
}

bool isQuantityText(const QString& text)
{
    // The whole text has to read as a number here, whereas cellValue is content with a leading
    // one. That is why checkLineAmounts asks this separately instead of relying on the computed
    // amount.
    return db::readNumber(text).has_value();
}

void computeLineAmount(Line& line)
{
    // A product beyond the currency's range raises Overflow and leaves no amount behind, so the
    // line cannot be saved with the amount of an earlier quantity.
    line[kAmount].clear();
    // A price of "150.00" and a quantity of "2" give "300.00". A blank quantity counts as 0 and
    // gives "0.00", which checkLineAmounts later refuses unless the line is a "P" line.
    const double amount = cellValue(line[kPrice]) * cellValue(line[kQuantity]);
    if (!db::Currency::fits(amount))
        db::raiseOverflow();
    line[kAmount] = twoDecimals(amount);
}

db::Currency computeEntryTotal(const Lines& lines)
{
    db::Currency total;
    for (int row = 1; row <= kLastLine; ++row) {
        const Line& line = lines[std::size_t(row)];
        const db::Currency amount = db::Currency::fromDouble(cellValue(line[kAmount]));
        // A charge of 1200, a "P" line of 500 in group "S" and a "C" line of 100 total 600. With
        // group "F" the same "P" line adds, and the total is 1600. The stored Amount stays
        // positive; only the total applies the sign.
        const bool subtracts = (line[kDrCr] == QLatin1String("P") && line[kLgrp] != QLatin1String("F"))
                               || line[kDrCr] == QLatin1String("C");
        total += subtracts ? -amount : amount;
    }
    return total;
}

std::optional<LineRefusal> checkLineAmounts(const Lines& lines, bool checkQuantities)
{
    for (int row = 1; row <= kLastLine; ++row) {
        const Line& line = lines[std::size_t(row)];
        // Only a truly empty code is passed over here. A code of blanks is still checked, although
        // isPostedLine trims it and would not post it.
        if (line[kDeptCode].isEmpty())
            continue;
        // An empty quantity is let through at this point, because the zero amount it produces is
        // caught below with a message that names the exam.
        if (checkQuantities && !line[kQuantity].isEmpty() && !isQuantityText(line[kQuantity]))
            return LineRefusal{row, text("Input quantity.")};
        const double amount = cellValue(line[kAmount]);
        if (!db::Currency::fits(amount))
            return LineRefusal{row, text("The amount of the exam ") + line[kItemCode] + text(" is too large.")};
        // A "P" line may stand at 0, and isPostedLine posts it as well. The test for negative
        // amounts that follows has no such exception.
        if (amount == 0 && line[kDrCr] != QLatin1String("P"))
            return LineRefusal{row, text("Enter the quantity for the exam ") + line[kItemCode] + QLatin1Char('.')};
        if (amount < 0)
            return LineRefusal{row, text("You are not allowed to enter a negative amount for the exam.")
                                        + line[kItemCode] + QLatin1Char('.')};
    }
    return std::nullopt;
}

// ---- the exam and other-revenue look-up ---------------------------------------------------

namespace {

struct ExamList {
    const char* section;
    qint32 kind;
};
// "EL" counts as an exam section in isExamSection but has no row here, so lookUpExamOrRevenue
// searches it as other revenue only.
constexpr ExamList kExamLists[] = {
    {"HS", Pelvarn::clsCodeSearch::kHSExam},      {"LB", Pelvarn::clsCodeSearch::kLABExam},
    {"PT", Pelvarn::clsCodeSearch::kPTExam},      {"US", Pelvarn::clsCodeSearch::kUltraSound},
    {"XR", Pelvarn::clsCodeSearch::kXRayExam},    {"CT", Pelvarn::clsCodeSearch::kCTExam},
    {"NU", Pelvarn::clsCodeSearch::kNuclearExam}, {"PA", Pelvarn::clsCodeSearch::kRTSExam},
    {"AU", Pelvarn::clsCodeSearch::kAudioExam},
};

const Pelvarn::PricedItemResult& recordOf(const Pelvarn::clsCodeSearch& search, qint32 kind)
{
    using S = Pelvarn::clsCodeSearch;
    // Each kind listed in kExamLists needs its own case. A kind added there but not here would
    // fall to the default and silently read the other-revenue record.
    switch (kind) {
    case S::kHSExam:
        return search.HSExamRecord();
    case S::kLABExam:
        return search.LABExamRecord();
    case S::kPTExam:
        return search.PTExamRecord();
    case S::kUltraSound:
        return search.UltraSoundRecord();
    case S::kXRayExam:
        return search.XRayExamRecord();
    case S::kCTExam:
        return search.CTExamRecord();
    case S::kNuclearExam:
        return search.NuclearExamRecord();
    case S::kRTSExam:
        return search.RTSExamRecord();
    case S::kAudioExam:
        return search.AudioExamRecord();
    default:
        return search.OtherRevenueRecord();
    }
}

}  // namespace

// The text is the caller's own string, so once emptied it stays empty after the return. A search
// that simply answers false is not repeated; only the raised error leads to a second attempt.
bool searchWithRetry(const std::function<bool(const QString&)>& search, QString& text)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return search(text);
        } catch (const db::Error& e) {
            // Any other error is rethrown at once, on the first attempt as on the second, so a
            // lost connection is not mistaken for nothing found.
            if (e.NativeError() != kNoCurrentRecord)
                throw;
            text.clear();
        }
    }
    return false;
}

namespace {

bool searchStep(Pelvarn::clsCodeSearch& search, QString& text, qint32 kind)
{
    return searchWithRetry([&search, kind](const QString& t) { return search.SearchListing(t, kind); }, text);
}

LookedUpItem itemOf(const Pelvarn::PricedItemResult& record, const QString& rateClass)
{
    LookedUpItem item;
    item.code = record.ResultCode();
    item.description = record.Description();
    // Without a rate for the class the price keeps its default of 0, and the line ends up as one
    // whose price may be typed.
    if (const std::optional<db::Currency> rate = record.Rate(rateClass))
        item.price = rate->roundHalfEven(2);
    // Compared after rounding, so a rate of 0.004 becomes 0.00 and counts as no price.
    item.zeroPrice = item.price == db::Currency();
    return item;
}

}  // namespace

std::optional<LookedUpItem> lookUpExamOrRevenue(Pelvarn::clsCodeSearch& search, QString& text, const QString& section,
                                                const QString& rateClass)
{
    search.setSearchMode(true);
    std::optional<LookedUpItem> found;
    // Upper case is used only to match the exam list; the other-revenue search below receives the
    // section as it was given.
    const QString upper = section.toUpper();
    for (const ExamList& list : kExamLists) {
        if (upper == QLatin1String(list.section)) {
            if (searchStep(search, text, list.kind))
                found = itemOf(recordOf(search, list.kind), rateClass);
            break;
        }
    }
    // This second search runs even when the exam list gave an item, and replaces it if it finds
    // one. It uses the text as the first search left it, so text emptied by a retry there is empty
    // here too.
    search.setOtherSectionID(section);
    if (searchStep(search, text, Pelvarn::clsCodeSearch::kOtherRevenue))
        found = itemOf(search.OtherRevenueRecord(), rateClass);
    return found;
}

bool isExamAlreadySelected(const Lines& lines, int row, const QString& section, const QString& itemCode)
{
    for (int r = 1; r <= kLastLine; ++r) {
        // The line being edited is left out, or entering its own code again would count as a
        // duplicate.
        if (r == row)
            continue;
        const Line& line = lines[std::size_t(r)];
        // Empty codes compare equal too: with both arguments empty, any blank line answers true.
        // Ask only once the section and item code are filled in.
        if (line[kDeptCode] == section && line[kItemCode] == itemCode)
            return true;
    }
    return false;
}

void writeLookedUpItem(Line& line, const LookedUpItem& item)
{
    // Quantity and Amount are left alone, so an Amount computed from an earlier price stays in the
    // line until computeLineAmount runs again.
    line[kItemCode] = item.code;
    line[kDescription] = item.description;
    line[kPrice] = item.price.toPlain(2);
    line[kPriceTyping] = item.zeroPrice ? QStringLiteral("Y") : QStringLiteral("N");
}

// ---- the header --------------------------------------------------------------------------

QString companyName(db::Connection& connection, const QString& accountNum)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select Company from Build_File..tbCoCompany Where AccountNum = ?"), {accountNum});
    return rs.Eof() ? QStringLiteral("PERSONAL") : rs.Fields(QStringLiteral("Company")).toString();
}

QString outPatientRateClass(db::Connection& connection, const QString& admissionNumber, const QString& clientName)
{
    // Answered before the query, so the HMO function is not called at all for this client.
    if (clientName == QLatin1String("YVQ"))
        return QStringLiteral("A");
    db::Recordset rs = connection.Execute(QStringLiteral("Select Billing.dbo.fn_IsHMO(?) as IsHMO"), {admissionNumber});
    if (rs.Eof())
        return QStringLiteral("A");
    return rs.Fields(QStringLiteral("IsHMO")).toString() == QLatin1String("Y") ? QStringLiteral("C")
                                                                               : QStringLiteral("A");
}

std::optional<QDate> receivableDisbursementDate(db::Connection& connection, const QString& admissionNumber,
                                                const QString& itemId, const QString& refNum)
{
    db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_Orva_GetDisbursementType"),
                                       {admissionNumber, itemId, refNum});
    // Only the first row is looked at, and the date is read only once the type is known to be
    // "AR".
    if (rs.Eof() || rs.Fields(QStringLiteral("DisbursementType")).toString() != QLatin1String("AR"))
        return std::nullopt;
    return db::readDate(rs.Fields(QStringLiteral("ARTransDate")).toString());
}

bool allowManual(db::Connection& connection)
{
    // A null setting is turned into 0 by the query, so null, 0 and a table without rows all mean
    // that manual posting is not allowed.
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select isnull(isAllowManual,0) as isAllowManual from Patient_Data..tbHospitalInfo"));
    return !rs.Eof() && rs.Fields(QStringLiteral("isAllowManual")).toBool();
}

// ---- the save ----------------------------------------------------------------------------

QString correctionAmountText(double amount)
{
    // The sign is turned first and the zero dropped afterwards, hence the two cases: 0.50 becomes
    // "-0.5" and then "-.5", while -0.50 becomes "0.5" and then ".5".
    QString plain = db::numberText(-amount);
    if (plain.startsWith(QLatin1String("-0.")))
        plain.remove(1, 1);
    else if (plain.startsWith(QLatin1String("0.")))
        plain.remove(0, 1);
    return plain;
}

bool isPostedLine(const Line& line)
{
    // Rows refused here are passed over by SaveChargeSlip without an error, so a line with a code
    // but an amount of 0 simply does not reach the ledger unless it is a "P" line.
    if (line[kDeptCode].trimmed().isEmpty())
        return false;
    return cellValue(line[kAmount]) != 0 || line[kDrCr].trimmed() == QLatin1String("P");
}

QStringList chargeLineValues(const SlipHeader& header, const Line& line, const QString& docNum, const QString& user)
{
    const bool entry = savesAsEntry(header.formType);
    const QString revenue = line[kDeptCode];
    QString account;
    // An entry takes the account from the header, falling back to the hospital number when the box
    // is blank. A correction, and any "CP" line, keeps the account stored in the line itself.
    if (entry && revenue != QLatin1String("CP"))
        account = header.accountBox.trimmed().isEmpty() ? header.hospNumBox : header.accountBox;
    else
        account = line[kAccount];
    // Both ways need arDisburse: an "FP" line then qualifies by itself, and any other code only
    // when allowManual is set. The "AR" mark and the posting date below are sent together or both
    // left empty.
    const bool disbursed = header.arDisburse && (revenue == QLatin1String("FP") || header.allowManual);
    // The values go to the procedure by position, without names. The empty strings hold places,
    // and dropping or moving one would shift every value after it. The amount is the cell's own
    // text for an entry, but "150.00" goes out as "-150" for a correction.
    return {components::patientType(header.admissionNumber),
            header.admissionNumber,
            header.hospNum,
            docNum,
            revenue,
            line[kItemCode],
            line[kQuantity],
            entry ? line[kAmount] : correctionAmountText(cellValue(line[kAmount])),
            user,
            header.originalRoom.trimmed(),
            line[kDrCr],
            entry ? line[kARCode] : line[kARAdjustCode],
            QString(),
            account,
            QString(),
            QString(),
            disbursed ? QStringLiteral("AR") : QString(),
            disbursed ? db::dateText(header.postingDate) : QString(),
            header.manualOR ? db::dateText(header.orDate) : QString()};
}

QString vatAmountText(double amount)
{
    // The amount includes the tax, so the net is taken out first: 100 / 1.12 rounds to 89.29, and
    // 89.29 × 0.12 gives 10.7148. Only the net is rounded; the tax keeps its further decimals.
    const double net = db::Round(amount / 1.12, 2);
    return db::Str(net * 0.12);
}

QStringList vatLineValues(const SlipHeader& header, const Line& line, const QString& user)
{
    // The VAT line carries the item code of the fee line it belongs to, with a fixed quantity of 1
    // and the sign code "P". No document number is sent, even when the fee line has one.
    return {components::patientType(header.admissionNumber),
            header.admissionNumber,
            header.hospNum,
            QString(),
            QStringLiteral("VT"),
            line[kItemCode],
            QStringLiteral("1"),
            vatAmountText(cellValue(line[kAmount])),
            user,
            QString(),
            QStringLiteral("P"),
            QString(),
            QString()};
}

namespace {

db::Params params(const QStringList& values)
{
    db::Params out;
    for (const QString& v : values)
        out << v;
    return out;
}

}  // namespace

// Nothing here calls checkLineAmounts, so the caller has to run it first; otherwise a negative
// amount would be posted as it stands.
SlipResult SaveChargeSlip(db::Connection& connection, const SlipHeader& header, const Lines& lines,
                          const QString& accountStatus, const QString& user,
                          const std::function<QString()>& drawSlipNumber)
{
    SlipResult result;
    const bool entry = savesAsEntry(header.formType);
    // Opened before any slip number is drawn, so that the number and the lines stand or fall
    // together. An exception leaves this scope without reaching commit, which undoes them all.
    db::Transaction transaction(connection);
    for (int row = 1; row <= kLastLine; ++row) {
        const Line& line = lines[std::size_t(row)];
        if (!isPostedLine(line))
            continue;
        QString docNum = line[kDocNum].trimmed();
        if (docNum.isEmpty()) {
            // One number per save, drawn in the slip's own transaction: a slip rolled back gives
            // its number back, and no two workstations draw the same one.
            if (result.slipNumber.isEmpty())
                result.slipNumber = drawSlipNumber ? drawSlipNumber()
                                                   : ModAR::ChargeSlipText(ModAR::TakeChargeSlipNumber(connection), 0,
                                                                           ModORVA::gClientName);
            docNum = result.slipNumber;
        }
        connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
                        params(chargeLineValues(header, line, docNum, user)));
        // Sent directly after its fee line and only for an entry; correcting a doctor's fee posts
        // no VAT line from here.
        if (entry && isDoctorFeeCode(line[kDeptCode]))
            connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveDoctor_Vat"),
                            params(vatLineValues(header, line, user)));
        // Counts grid lines, not statements: a doctor's fee with its VAT line adds 1.
        ++result.posted;
    }
    // Runs once, after the last line and inside the same transaction, so the receivable is not
    // updated for a slip that fails. With no line posted it is left out, and the commit has
    // nothing to write.
    if (result.posted > 0)
        connection.Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"),
                        {header.admissionNumber, accountStatus, user});
    transaction.commit();
    return result;
}

// ---- deleting doctors' fees --------------------------------------------------------------

DoctorDeletion DeleteDoctorTransactions(db::Connection& connection, const QString& admissionNumber, const Lines& lines)
{
    DoctorDeletion result;
    const QString type = components::patientType(admissionNumber);
    // A table name cannot be bound as a parameter, so it is chosen from two fixed names and put
    // into the query text. The admission number and the doctor are bound.
    const QString table = type == QLatin1String("I") ? QStringLiteral("BILLING..BillingOthersSOA")
                                                     : QStringLiteral("BILLING..OPBillingOthersSOA");
    QStringList doctors;
    for (int row = 1; row <= kLastLine; ++row) {
        const Line& line = lines[std::size_t(row)];
        // Lines for doctors A, B and A again give A and B, in the order of the grid, so the delete
        // procedure runs once per doctor.
        if (isDoctorDeletionCode(line[kDeptCode]) && !doctors.contains(line[kItemCode]))
            doctors << line[kItemCode];
    }
    // Every doctor's payments first: a payment of any of them deletes nobody, so the message
    // that follows is the whole truth.
    for (const QString& doctor : doctors) {
        db::Recordset paid = connection.Execute(
            QStringLiteral("Select RefNum from %1 Where IDNUM = ? and DrCr = 'P' and ItemID = ? and Lgrp = 'S'")
                .arg(table),
            {admissionNumber, doctor});
        if (!paid.Eof()) {
            result.paidDoctor = doctor;
            result.receipt = paid.Fields(QStringLiteral("RefNum")).toString();
            // Leaves before the transaction is opened. The deleted list is still empty, and a
            // filled paidDoctor is how the caller tells this result from a completed deletion.
            return result;
        }
    }
    db::Transaction transaction(connection);
    for (const QString& doctor : doctors)
        connection.Call(QStringLiteral("BILLING..spBilling_DeleteDoctorTransaction"), {admissionNumber, doctor, type});
    transaction.commit();
    // Filled in only after the commit, so a deletion that raised an error reports no doctor as
    // deleted.
    result.deleted = doctors;
    return result;
}

// ---- doctors' loyalty points -------------------------------------------------------------

namespace {
LoyaltyDialog& dialogHook()
{
    // A local static is built on first use, so the dialog can be set even while other static
    // objects are still being initialised.
    static LoyaltyDialog dialog;
    return dialog;
}
}  // namespace

void setLoyaltyDialog(LoyaltyDialog dialog)
{
    dialogHook() = std::move(dialog);
}

const LoyaltyDialog& loyaltyDialog()
{
    // The reference is to the shared hook itself, so a later setLoyaltyDialog changes what its
    // holder sees. Test it before the call: calling an empty std::function throws
    // std::bad_function_call.
    return dialogHook();
}

db::Currency ComputeLoyaltyBill(db::Connection& connection, const QString& idNum)
{
    db::Recordset rs = connection.Call(QStringLiteral("BILLING..sp_ORVA_ComputeHospitalBill_Loyalty"), {idNum});
    if (rs.Eof())
        return {};
    return rs.Fields(QStringLiteral("Services")).toCurrency();
}

void PostLoyaltyRedemption(db::Connection& connection, const LoyaltyHeader& header, const QString& code,
                           const QString& cardNo, db::Currency amount, const QString& user)
{
    const QString type = components::patientType(header.idNum.trimmed());
    db::Transaction transaction(connection);
    // The redemption is written as an ordinary charge line: the loyalty code takes the revenue
    // place, the card number the item place, the quantity is 1, and "C" marks it as a credit.
    connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
                    params({type, header.idNum, header.hospNum, QString(), code, cardNo, QStringLiteral("1"),
                            amount.toPlain(2), user, header.room, QStringLiteral("C"), QString(), QString()}));
    // The points come off only after the credit line is accepted. If this call fails, the
    // exception skips the commit and the credit line is undone with it.
    connection.Call(QStringLiteral("BILLING..spDoctors_LoyaltyRedeem"),
                    {cardNo, header.idNum, type, QString(), QString(), amount.toDouble(), 0.0});
    transaction.commit();
}

}  // namespace ledger::entry
