/*
 * Turns one admission's billing data into print jobs: a LayoutChoice holds the report file, its
 * parameters by position, its subreports and, for some layouts, a load procedure. The database
 * readers fetch the header, footers, payer split and other values; a StatementContext carries such
 * values into statementLayout, summaryLayout and departmentLayout, which run no query themselves.
 * headerList and tabularHead build the two long parameter lists that many layouts extend, so a
 * change to their order or length shifts what follows in those layouts. SaveFooters writes back
 * only the footer lines that differ from the text last loaded or saved.
 */
#include "statement/modstatement.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "ledger/modledger.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace statement {

namespace {

using db::text;

// The payer names in slot order: the primary, then 1 to 5.
std::array<QString, kFurtherPayers + 1> payerNames(const Payers& p)
{
    // Slot i must stay the same payer here, in ledgerAmounts and in PayerSplit, because names and
    // amounts are matched by index alone.
    std::array<QString, kFurtherPayers + 1> names;
    names[0] = p.primaryCompany;
    for (int i = 0; i < kFurtherPayers; ++i)
        names[i + 1] = p.companies[i];
    return names;
}

std::array<double, kFurtherPayers + 1> ledgerAmounts(const Payers& p)
{
    std::array<double, kFurtherPayers + 1> amounts;
    // The primary amount is held as a number, while the further ones are text that ToNumber
    // converts.
    amounts[0] = p.primaryAmount;
    for (int i = 0; i < kFurtherPayers; ++i)
        amounts[i + 1] = ModORVA::ToNumber(p.amounts[i]);
    return amounts;
}

// Works as a pair with companyChoice. With the account box empty the statement is for the
// admission's own account, by code and name; with a payer in the box the code is sent empty and
// the box text goes as the name.
QString accountChoice(const StatementContext& c)
{
    return c.accountBox.isEmpty() ? c.header.AccountNumber : QString();
}

QString companyChoice(const StatementContext& c)
{
    return c.accountBox.isEmpty() ? c.header.AccountName : c.accountBox;
}

// Confinements and out-patient visits have separate report files for most layouts, and the
// admission number alone decides between them.
QString file(const StatementContext& c, const char* inPatient, const char* outPatient)
{
    return text(components::isConfinement(c.admissionNumber) ? inPatient : outPatient);
}

// The names go first as one block, then the amounts as another, not in pairs. That adds twelve
// values, with the primary at the head of each block.
void appendNamesAndAmounts(QVariantList& list, const StatementContext& c,
                           const std::array<double, kFurtherPayers + 1>& amounts)
{
    for (const QString& name : payerNames(c.payers))
        list << name;
    for (double amount : amounts)
        list << amount;
}

QString completeText(bool complete)
{
    return complete ? text("Y") : text("N");
}

// The load procedures share these four arguments: admission, an empty second value, "Y" or "N" for
// complete, and the user. Executive adds a fifth after this call.
LoadProcedure loadSOA(const char* name, const StatementContext& c, bool complete)
{
    return {text(name), {c.admissionNumber, QString(), completeText(complete), c.userId}};
}

}  // namespace

// Builds 30 values. Callers depend on the positions: ByORDate overwrites index 29, the age, and
// option 10 cuts out indexes 6 to 28. A value inserted here must be followed up in both places.
QVariantList headerList(const StatementContext& c)
{
    const StatementHeader& h = c.header;
    QVariantList list{c.admissionNumber, accountChoice(c), c.hospitalAddress, h.PatientName,
                      h.PatientAddress,  companyChoice(c), c.hospNum,         h.AdmissionDate,
                      h.DischargeDate,   h.Room,           h.RoomRate,        h.AdmissionTime,
                      h.DischargeTime,   c.userName,       h.BillingDate,     h.BillingTime};
    // Only the first eight footers stand together, at indexes 16 to 23. The last two come after
    // the credit line, at 27 and 28.
    for (int i = 0; i < 8; ++i)
        list << c.footers[i];
    list << c.tin << c.contact << h.CreditLine << c.footers[8] << c.footers[9] << h.PatientAge;
    return list;
}

// Gives the amounts of the payers other than the chosen one, whose own slot becomes 0. With
// amounts 500 and 300 and the primary's name in the box, the result begins 0, 300. An empty box
// clears only slots that have no name, whose amounts then go as 0.
std::array<double, kFurtherPayers + 1> payerAmounts(const StatementContext& c, bool hmoRule, bool trimPrimary)
{
    const QString chosen = c.accountBox.trimmed();
    const auto names = payerNames(c.payers);
    auto amounts = ledgerAmounts(c.payers);
    for (int i = 0; i <= kFurtherPayers; ++i) {
        // The box text is trimmed, but the payer names are compared as stored, except the primary
        // when trimPrimary asks for it.
        const QString name = i == 0 && trimPrimary ? names[i].trimmed() : names[i];
        if (name == chosen)
            amounts[i] = 0;
    }
    // Where the rule applies, any HMO amount clears the primary's slot, whether or not the primary
    // was chosen.
    if (hmoRule && c.hmoAmount != 0)
        amounts[0] = 0;
    return amounts;
}

// The variant of payerAmounts that option 10 uses at NUVRA. It takes either the ledger amounts or
// the hospital bill shares for the whole list, depending on the chosen payer. Say the ledger has
// 500 and 300, the hospital shares are 400 and 250, and the primary is chosen: with a professional
// fee the result begins 0, 300 and chosenAmount is 500; without one it begins 0, 250 and
// chosenAmount is 400.
std::array<double, kFurtherPayers + 1> splitPayerAmounts(const StatementContext& c, std::optional<double>* chosenAmount)
{
    std::array<double, kFurtherPayers + 1> amounts{};
    // Without a split the amounts are all 0 and chosenAmount is left untouched, so the caller's
    // own default applies.
    if (!c.split)
        return amounts;
    const auto names = payerNames(c.payers);
    const auto ledger = ledgerAmounts(c.payers);
    int chosen = -1;
    // The loop stops at the first match, so a company named in two slots counts as the earlier
    // one.
    for (int i = 0; i <= kFurtherPayers && chosen < 0; ++i)
        if (names[i] == c.accountBox)
            chosen = i;
    // The chosen payer's fee decides for the other slots as well. If no name matches, the hospital
    // shares are used.
    const bool profFee = chosen >= 0 && c.split->profFee[chosen] != 0;
    // Written before the zeroing below, since the chosen payer's own slot is about to be cleared.
    // The pointer may be null.
    if (chosen >= 0 && chosenAmount)
        *chosenAmount = profFee ? ledger[chosen] : c.split->hospBill[chosen];
    const QString trimmedChoice = c.accountBox.trimmed();
    for (int i = 0; i <= kFurtherPayers; ++i)
        amounts[i] = names[i] == trimmedChoice ? 0 : (profFee ? ledger[i] : c.split->hospBill[i]);
    // Applied last, so it clears the primary's slot whichever source was used. The amount already
    // given to chosenAmount is not affected.
    if (c.hmoAmount != 0)
        amounts[0] = 0;
    return amounts;
}

// Only RUQ is asked, and not for the listed options: the four summaries, the PHIC statement and
// the PHIC package.
bool asksLetterhead(int option, const QString& site)
{
    if (site != QLatin1String("RUQ"))
        return false;
    return !QList<int>{1, 4, 5, 7, 16, 18}.contains(option);
}

// Keys are numbered from 1, so F1 gives option 0, F5 gives 7 and F12 gives 10. Options 12 to 18
// have no key. Any other key gives -1, which callers must check before using it as an option.
int optionOfFunctionKey(int key)
{
    static const std::array<int, 12> options{0, 2, 3, 4, 7, 6, 9, 8, 5, 11, 1, 10};
    return key >= 1 && key <= 12 ? options[key - 1] : -1;
}

namespace {

// The detailed statements: one file for confinements and one for consultations; the complete
// ones print the letterhead flag; two carry the bill and the fees; three open with the tree.
struct DetailedLayout {
    // Rows are found by this number and not by their place in the table, so their order is free
    // but each number may appear once: a second row with the same number would not be reached.
    int option;
    const char* inPatient;
    const char* outPatient;
    bool letterhead, billAndFees, groupTree;
};
// An option listed here is answered before the switch in statementLayout is reached, so one number
// must not be handled in both places.
constexpr DetailedLayout kDetailedLayouts[] = {
    {0, "SOADetailed.rpt", "OPD_SOADetailed.rpt", false, true, false},
    {2, "SOA_ConfinementDepartmental.rpt", "OPD_SOA_ConfinementDepartmental.rpt", false, false, false},
    {3, "SOA_ConfinementByUser.rpt", "OPD_SOA_ConfinementByUser.rpt", false, false, false},
    {13, "SOA_ConfinementChargeslip.rpt", "OPD_SOA_ConfinementChargeslip.rpt", false, false, false},
    {6, "SOACompleteDetailed.rpt", "OPD_SOACompleteDetailed.rpt", true, true, false},
    {8, "SOA_CompleteByUser.rpt", "SOA_CompleteByUser.rpt", true, false, true},
    {9, "SOA_CompleteDepartmental.rpt", "OPD_SOA_CompleteDepartmental.rpt", true, false, true},
    {11, "SOACompleteByDate.rpt", "OPD_SOACompleteByDate.rpt", true, false, true},
    {12, "SOA_CompleteChargeslip.rpt", "OPD_SOA_CompleteChargeslip.rpt", true, false, false},
};

// The departmental statement's file: without personal payments where the box is cleared.
QString departmentalFile(const StatementContext& c)
{
    // Shared by option 9 and the single-department item, so both follow the personal payment
    // choice in the same way.
    return c.withPersonalPayment
               ? file(c, "SOA_CompleteDepartmental.rpt", "OPD_SOA_CompleteDepartmental.rpt")
               : file(c, "SOA_CompleteDepartmental_NOPY.rpt", "OPD_SOA_CompleteDepartmental_NOPY.rpt");
}

// The first 25 values of the tabular statements: what differs between them is the address, the
// account code and name, the code again at 16, the flag at 18 and the text at 20.
QVariantList tabularHead(const StatementContext& c, const QString& address, const QString& account,
                         const QString& company, const QString& flag, const QString& text20)
{
    // Positions are counted from 1 here. summaryLayout appends from position 26 for three of its
    // statements, and Block keeps only the first 15 values, so this list has to stay at 25.
    const StatementHeader& h = c.header;
    return {c.admissionNumber,
            c.hospitalAddress,
            h.PatientName,
            address,
            account,
            company,
            c.hospNum,
            h.AdmissionDate,
            h.DischargeDate,
            h.Room,
            h.RoomRate,
            h.AdmissionTime,
            h.DischargeTime,
            0,
            c.userName,
            account,
            h.PatientAge,
            flag,
            h.AttendingDoctor,
            text20,
            h.Remarks,
            c.userId,
            c.tin,
            c.contact,
            QString()};
}

// Returns nothing for an option outside the table, which tells statementLayout to go on to its
// switch.
std::optional<LayoutChoice> detailedLayout(int option, const StatementContext& c)
{
    for (const DetailedLayout& d : kDetailedLayouts) {
        if (d.option != option)
            continue;
        LayoutChoice choice;
        // Option 9 does not use the two file names in its row: departmentalFile chooses among four
        // files, adding the pair without personal payments.
        choice.file = option == 9 ? departmentalFile(c) : file(c, d.inPatient, d.outPatient);
        choice.params = headerList(c);
        // The letterhead flag becomes value 31, after the 30 of headerList. The other detailed
        // files get exactly 30.
        if (d.letterhead)
            choice.params << c.letterhead;
        // Both subreports get the admission's own account number, even when another payer is in
        // the account box.
        if (d.billAndFees)
            for (const char* sub : {"HospitalBill", "MedicalFee"})
                choice.subreports << std::pair{text(sub), QVariantList{c.admissionNumber, c.header.AccountNumber}};
        choice.groupTree = d.groupTree;
        return choice;
    }
    return std::nullopt;
}

}  // namespace

// Maps options 0 to 18 to a layout: the table first, then the switch. The summaries are passed on
// to summaryLayout, where the tabular setting picks the form and the option fixes the complete
// flag.
LayoutChoice statementLayout(int option, const StatementContext& c)
{
    if (std::optional<LayoutChoice> detailed = detailedLayout(option, c))
        return *detailed;
    LayoutChoice choice;
    const StatementHeader& h = c.header;
    switch (option) {
    case 4:
        // Options 4 and 5 are one summary, not complete and complete. Options 7 and 1 are the
        // executive pair in the same order. Without the tabular format the four share the Block
        // form, and isBlockSummary must list the same four.
        return summaryLayout(c.tabularFormat ? Summary::Columnar : Summary::Block, false, c);
    case 5:
        return summaryLayout(c.tabularFormat ? Summary::Columnar : Summary::Block, true, c);
    case 7:
        return summaryLayout(c.tabularFormat ? Summary::Executive : Summary::Block, false, c);
    case 1:
        return summaryLayout(c.tabularFormat ? Summary::Executive : Summary::Block, true, c);
    case 10: {
        // Stays empty when there is no split or no payer name equals the box, and also at sites
        // other than NUVRA.
        std::optional<double> chosen;
        const auto amounts = c.site == QLatin1String("NUVRA") ? splitPayerAmounts(c, &chosen)
                                                              : payerAmounts(c, true, false);
        choice.file = text("SOACompleteSummarized_Multiple.rpt");
        // Sends the box text itself as the company, even when it is empty, with an empty account
        // code. companyChoice would put the admission's company there instead.
        choice.params = {c.admissionNumber, QString(),        c.hospitalAddress,
                         h.PatientName,     h.PatientAddress, c.accountBox};
        // Takes the hospital number through the last footer from headerList. The first six values
        // were set above and the age at index 29 is left out, so the list ends at 31 values.
        choice.params << headerList(c).mid(6, 23) << c.letterhead << c.admissionNumber;
        // Holds 14 values: the admission, the chosen payer, six names and six amounts.
        QVariantList fees{c.admissionNumber, c.accountBox};
        appendNamesAndAmounts(fees, c, amounts);
        choice.subreports = {{text("HospitalBill"), {c.admissionNumber, QString()}}, {text("MedicalFee"), fees}};
        if (c.site == QLatin1String("NUVRA")) {
            // A copy, because the plain MedicalFee subreport must keep its 14 values while this
            // one takes a fifteenth: the chosen payer's amount, or the header's when the split
            // gave none.
            QVariantList fees01 = fees;
            fees01 << chosen.value_or(c.header.ChosenPayerAmount);
            choice.subreports << std::pair{text("MedicalFee - 01"), fees01};
        }
        break;
    }
    case 14:
        choice.file = text("SOA_CompleteDepartmental_MultipleNew.rpt");
        choice.params = headerList(c);
        // Unlike option 10, an HMO amount does not clear the primary here, and the primary's name
        // is compared untrimmed.
        appendNamesAndAmounts(choice.params, c, payerAmounts(c, false, false));
        choice.params << c.letterhead;
        break;
    case 15:
        choice.file = text("SOA_Summarized_Columns_Multiple.rpt");
        choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA", c, true);
        choice.params = tabularHead(c, h.PatientAddress, accountChoice(c), companyChoice(c), text("Y"),
                                    c.creditLineText);
        // Follows the 25 values of the tabular head, so the names take positions 26 to 31, the
        // amounts 32 to 37 and the letterhead 38.
        appendNamesAndAmounts(choice.params, c, payerAmounts(c, true, true));
        choice.params << c.letterhead;
        choice.subreports = {{text("ReportFooter"), {c.admissionNumber}}};
        break;
    case 16:
        choice.file = text("SOA_Summarized_Columns_PHIC.rpt");
        // Elsewhere this layout runs with no load procedure set.
        if (c.site == QLatin1String("WUNK"))
            choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA_PHIC", c, true);
        // The address is the PHIC member's, not the patient's, and the company is the admission's
        // own even if another payer is in the box.
        choice.params = tabularHead(c, c.memberAddress, accountChoice(c), h.AccountName, text("N"), c.creditLineText);
        choice.params << c.footerFlag;
        choice.subreports = {{text("ReportFooter"), {c.admissionNumber}}};
        break;
    case 17:
        choice.file = text("SOA_Detailed_HMO.rpt");
        choice.breakdownFirst = true;
        // A list of its own with 16 values. It leaves out the room rate and the billing date and
        // time, so headerList cannot stand in for it.
        choice.params = {c.admissionNumber, c.hospitalAddress, h.PatientName,   h.PatientAddress, accountChoice(c),
                         h.AccountName,     c.hospNum,         h.AdmissionDate, h.DischargeDate,  h.Room,
                         h.AdmissionTime,   h.DischargeTime,   c.userName,      h.PatientAge,     c.tin,
                         c.contact};
        break;
    case 18: {
        // The context is const and shared with the caller, so the package flag is set on a copy.
        // summaryLayout reads the flag only when hmoTabular is set; otherwise the NoHMO file is
        // used.
        StatementContext package = c;
        package.phicPackage = true;
        return summaryLayout(Summary::Columnar, true, package);
    }
    default:
        // An unknown option prints as option 0. The recursion ends there because option 0 is in
        // the detailed table, so its row must not be removed.
        return statementLayout(0, c);
    }
    return choice;
}

// Builds the four summarized forms, each of which sets a load procedure. The complete flag goes to
// that procedure, and the tabular forms also repeat it at position 18 of their parameters.
LayoutChoice summaryLayout(Summary summary, bool complete, const StatementContext& c)
{
    const StatementHeader& h = c.header;
    LayoutChoice choice;
    const QString completeFlag = completeText(complete);
    // Positions 26 to 32 of the columnar and second-HMO statements.
    const QVariantList tail{QString(), 0, c.letterhead, QString(), QString(), c.medicareType, QString()};
    const std::pair<QString, QVariantList> footer{text("ReportFooter"), {c.admissionNumber}};
    switch (summary) {
    case Summary::Columnar:
        // The procedure and the file must change together, since each branch pairs one load with
        // its own report.
        if (c.hmoTabular) {
            choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA", c, complete);
            choice.file = text(c.phicPackage ? "SOA_Summarized_Columns_PHICPackage.rpt" : "SOA_Summarized_Columns.rpt");
        } else {
            choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA_NoHMO", c, complete);
            choice.file = text("SOA_Summarized_Columns_NoHMO.rpt");
        }
        choice.params = tabularHead(c, h.PatientAddress, accountChoice(c), h.AccountName, completeFlag, QString());
        // The control number is position 33, which the second-HMO form does not send. The
        // letterhead is at 28 and the medicare type at 31.
        choice.params << tail << h.ControlNum;
        // Placed before the footer, so at YVQ the partition charges are the first subreport and
        // the footer the second.
        if (c.site == QLatin1String("YVQ"))
            choice.subreports << std::pair{text("PartitionCharges"), QVariantList{c.admissionNumber}};
        choice.subreports << footer;
        break;
    case Summary::Block: {
        choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA_Ver2", c, complete);
        choice.file = text(c.withPersonalPayment ? "SOA_Summarized_Block.rpt" : "SOA_Summarized_BlockWOPayement.rpt");
        const QString remarks = blockRemarks(c);
        choice.params =
            tabularHead(c, h.PatientAddress, accountChoice(c), h.AccountName, QString(), QString()).mid(0, 15);
        // Ten values follow the 15 kept above, which again makes 25, but from position 16 on they
        // differ from the tabular head. The billing date and time are joined into the last one.
        choice.params << h.PatientAge << h.AttendingDoctor << QString() << remarks << c.tin << c.contact << QString()
                      << QString() << c.userPosition << (h.BillingDate + QLatin1Char(' ') + h.BillingTime);
        // Both subreports take the same four arguments, with a fixed "N" whatever the complete
        // flag says.
        const QVariantList sub{c.admissionNumber, accountChoice(c), text("N"), c.userId};
        choice.subreports = {{text("HospitalBill"), sub}, {text("MedicalFee"), sub}, footer};
        break;
    }
    case Summary::Executive:
        choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA", c, complete);
        // The fifth argument sets this load apart from the Columnar one, which calls the same
        // procedure with four and prints the same file. It must be added after loadSOA has filled
        // the list.
        choice.load->args << text("Y");
        choice.file = text("SOA_Summarized_Columns.rpt");
        // Uses the account number directly, so it is sent even when the account box names another
        // payer.
        choice.params = tabularHead(c, h.PatientAddress, h.AccountNumber, h.AccountName, completeFlag, QString());
        choice.params << c.letterhead;
        choice.subreports = {footer};
        break;
    case Summary::SecondHMO: {
        choice.load = loadSOA("BILLING..sp_ORVA_LoadSOA", c, complete);
        choice.file = text("SOA_Summarized_Columns_HMO2.rpt");
        choice.caption = text("Summarized Statement Of Accounts");
        // The same rule as accountChoice, applied to the second HMO's account: a payer in the box
        // empties the code. The name is still the second HMO's.
        const QString account = c.accountBox.isEmpty() ? c.hmo2Account : QString();
        choice.params = tabularHead(c, h.PatientAddress, account, c.hmo2Name, completeFlag, QString());
        choice.params << tail;
        choice.subreports = {footer};
        break;
    }
    }
    return choice;
}

// Builds the four statements of the department menu. None sets a load procedure, and each sets its
// own caption.
LayoutChoice departmentLayout(DepartmentItem item, const StatementContext& c)
{
    const StatementHeader& h = c.header;
    LayoutChoice choice;
    switch (item) {
    case DepartmentItem::Maxicare:
        choice.file = text("SOA_CompleteDepartmental_maxicareFormat.rpt");
        choice.params = headerList(c);
        choice.params << text("N");
        choice.caption = text("Statement of Account By Department ");
        break;
    case DepartmentItem::ByORDate:
        choice.file = file(c, "SOA_CompleteDepartmental_ByORDate.rpt", "OPD_SOA_CompleteDepartmental_ByORDate.rpt");
        choice.params = headerList(c);
        // Replaces the age that headerList put last. LookedUpAge gives an empty text for an
        // unknown age, where LoadPrintValues gives "0".
        choice.params[29] = c.lookedUpAge;
        choice.caption = text("Statement of Account By Date of Company Payment ");
        break;
    case DepartmentItem::SpecificDept:
        choice.file = departmentalFile(c);
        // The department code and the period come right after the admission and there is no
        // account code, so positions differ from headerList and the list is written out. With the
        // footers and the tail it has 32 values.
        choice.params = {c.admissionNumber, c.departmentCode, c.startDate,      c.endDate,       c.hospitalAddress,
                         h.PatientName,     h.PatientAddress, companyChoice(c), c.hospNum,       h.AdmissionDate,
                         h.DischargeDate,   h.Room,           h.RoomRate,       h.AdmissionTime, h.DischargeTime,
                         c.userName,        h.BillingDate,    h.BillingTime};
        for (int i = 0; i < 8; ++i)
            choice.params << c.footers[i];
        choice.params << c.tin << c.contact << h.CreditLine << c.footers[8] << c.footers[9] << c.lookedUpAge;
        choice.caption = text("Statement of Account By Department ") + c.departmentName;
        break;
    case DepartmentItem::ExecutivePlan:
        choice.file = text("StatementOfAccountPatientsLedgerByDepartmentPackage.rpt");
        // Has 21 values and no footers. The last two are sent empty to keep their places.
        choice.params = {
            c.admissionNumber, accountChoice(c), c.hospitalAddress, h.PatientName, h.PatientAddress, companyChoice(c),
            c.hospNum,         h.AdmissionDate,  h.DischargeDate,   h.Room,        h.RoomRate,       h.AdmissionTime,
            h.DischargeTime,   c.userName,       h.BillingDate,     h.BillingTime, h.CreditLine,     c.tin,
            c.contact,         QString(),        QString()};
        choice.groupTree = true;
        choice.caption = text("Statement of Account By Department");
        break;
    }
    return choice;
}

// ---- footers ----------------------------------------------------------------------------------

QList<int> changedFooters(const std::array<FooterLine, kFooterLines>& lines)
{
    // Collects footer numbers from 1, as the stored procedure expects them, not array indexes.
    // Blanks at either end do not count as a change, so "Paid " against "Paid" is left out.
    QList<int> changed;
    for (int i = 0; i < kFooterLines; ++i)
        if (lines[i].text.trimmed() != lines[i].loaded.trimmed())
            changed << i + 1;
    return changed;
}

FooterRecord LoadFooters(db::Connection& connection, const QString& admissionNumber)
{
    FooterRecord record;
    db::Recordset rs = connection.Call(text("Billing..sp_ORVA_LoadSOAFooter"), {admissionNumber});
    // An admission without a footer row gives a record with its default lines.
    if (rs.Eof())
        return record;
    for (int i = 0; i < kFooterLines; ++i) {
        const QString n = QString::number(i + 1);
        // Text and loaded start equal, so changedFooters reports nothing until a line is edited.
        record.lines[i].text = record.lines[i].loaded = rs.Fields(text("Footer") + n).toString();
        record.userNames[i] = rs.Fields(text("UserName") + n).toString();
        record.userIds[i] = rs.Fields(text("UserID") + n).toString();
    }
    return record;
}

// Returns the numbers of the lines written, or an empty list without opening a transaction when
// nothing changed. The lines are passed by reference because their loaded text is brought up to
// date.
QList<int> SaveFooters(db::Connection& connection, const QString& admissionNumber,
                       std::array<FooterLine, kFooterLines>& lines, const QString& userId)
{
    const QList<int> changed = changedFooters(lines);
    if (changed.isEmpty())
        return changed;
    // Groups the calls, one for each changed line, so that they are committed together.
    db::Transaction transaction(connection);
    for (int n : changed) {
        const FooterLine& line = lines[n - 1];
        connection.Call(text("Billing..sp_ORVA_UpdateFooterNew"),
                        {admissionNumber, line.text.trimmed(), userId, QString::number(n)});
    }
    transaction.commit();
    // Done only after the commit. If a call throws, the loaded texts stay as they were and the
    // next save still sees the same lines as changed.
    for (int n : changed)
        lines[n - 1].loaded = lines[n - 1].text;
    return changed;
}

QList<RUVLine> LoadRUVLines(db::Connection& connection, const QString& admissionNumber)
{
    QList<RUVLine> lines;
    db::Recordset rs = connection.Call(text("Billing..spBilling_ComputeRUV_Footer"), {admissionNumber});
    // Keeps the rows in the order the procedure returns them; no rows give an empty list.
    for (; !rs.Eof(); rs.MoveNext())
        lines << RUVLine{rs.Fields(text("Footer")).toString(), rs.Fields(text("RUVDescription")).toString()};
    return lines;
}

// ---- what the print looks up ------------------------------------------------------------------

namespace {

// A template because confinements and out-patient visits are opened through different classes that
// offer the same accessors for account and dates.
template <class Record> void readDates(StatementHeader& h, const Record& r)
{
    // The date and the time of a header are two texts cut from one value, so the printed pair
    // belongs to the same moment.
    h.AccountNumber = r.Account().AccountNumber();
    h.AccountName = r.Account().Company();
    h.AdmissionDate = ledger::cardDate(r.AdmissionDate());
    h.DischargeDate = ledger::cardDate(r.DischargeDate());
    h.BillingDate = ledger::cardDate(r.BillingDate());
    h.AdmissionTime = ledger::cardTime(r.AdmissionDate());
    h.DischargeTime = ledger::cardTime(r.DischargeDate());
    h.BillingTime = ledger::cardTime(r.BillingDate());
}

}  // namespace

// Fills the header from the admission or visit, then adds the patient's name and address from the
// hospital number. If the admission cannot be opened its fields stay at their defaults, while the
// patient's part is still filled. The age, control number and remarks come later, from
// LoadPrintValues.
StatementHeader LoadStatementHeader(const QString& admissionNumber, const QString& hospNum)
{
    StatementHeader h;
    if (components::isConfinement(admissionNumber)) {
        // Uses the application's shared admission object, which must exist by now, and opening
        // this admission changes what that object holds for its other users.
        Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
        if (admission.OpenAdmission(admissionNumber, hospNum)) {
            readDates(h, admission);
            h.Room = admission.Room().RoomId();
            h.RoomRate = admission.Room().RoomRate().toPlain();
            h.AttendingDoctor = admission.AttendingDoctor1().CompleteName();
            // The amount is formatted to text and read back, so the header holds the value as
            // FormatAmount renders it.
            h.CreditLine = ModORVA::ToNumber(ModORVA::FormatAmount(admission.Creditline().toPlain(), 1));
        }
    } else {
        Ostrine::clsOutPatient& visit = ModORVA::gPatientClass->clsoutpatient();
        bool opened = false;
        try {
            opened = visit.OpenOutPatient(admissionNumber);
        } catch (const std::exception&) {
            // An out-patient visit that throws on opening is treated as not found, so the header
            // still comes back. A confinement has no such guard, and its exception reaches the
            // caller.
            opened = false;
        }
        if (opened) {
            readDates(h, visit);
            // Visits have no room record, so the room is a fixed text and the rate stays at its
            // default.
            h.Room = text("OPD");
            h.AttendingDoctor = visit.Doctor1().CompleteName();
        }
    }
    const ledger::PatientInfo patient = ledger::LoadPatientInfo(hospNum);
    // Without a hospital number the name stays at its default, not a bare comma and blanks.
    if (!hospNum.isEmpty())
        h.PatientName = patient.lastName + text(", ") + patient.firstName + QLatin1Char(' ') + patient.middleName;
    h.PatientAddress = patient.houseStreet.trimmed() + QLatin1Char(' ') + patient.barangay.trimmed() + QLatin1Char(' ')
                       + patient.town.trimmed() + text(", ") + patient.province + QLatin1Char(' ') + patient.zipCode;
    return h;
}

void LoadPrintValues(db::Connection& connection, const QString& admissionNumber, const QString& hospNum,
                     const QString& site, StatementHeader& header, QString& creditLineText)
{
    // The header may still hold an earlier print's values, so these are reset first. A query
    // without a row then leaves "0" or empty text, not old data.
    header.PatientAge = text("0");
    header.ControlNum.clear();
    header.Remarks.clear();
    creditLineText.clear();
    const bool vond = site == QLatin1String("VOND");
    if (components::isConfinement(admissionNumber)) {
        db::Recordset two = connection.Execute(
            text("select CreditLine, Remarks from PATIENT_DATA..tbPatient2 where IDNum = ?"), {admissionNumber});
        if (!two.Eof()) {
            const QVariant credit = two.Fields(text("CreditLine")).Value();
            // No credit line and a credit line of 0 both print as empty text. Otherwise the amount
            // gets two decimals in the default locale's style, such as 15,000.00 for 15000 in an
            // English one.
            if (!credit.isNull() && credit.toDouble() != 0)
                creditLineText = QLocale().toString(credit.toDouble(), 'f', 2);
            header.Remarks = two.Fields(text("Remarks")).toString();
        }
        db::Recordset patient = connection.Execute(
            text("select Age, ControlNum from PATIENT_DATA..tbPatient where IDNum = ?"), {admissionNumber});
        if (!patient.Eof()) {
            const QVariant age = patient.Fields(text("Age")).Value();
            if (!age.isNull())
                header.PatientAge = age.toInt() != 0 ? age.toString() : text("0");
            // The control number is filled only at VOND, for confinements here and for visits
            // below.
            if (vond)
                header.ControlNum = patient.Fields(text("ControlNum")).toString();
        }
        // The rest is for out-patients, whose age is in the master record under the hospital
        // number. Their remarks and credit line text stay empty.
        return;
    }
    if (vond) {
        db::Recordset visit = connection.Execute(
            text("Select ControlNum from Patient_Data..tbOutPatient where IDNum = ?"), {admissionNumber});
        if (!visit.Eof())
            header.ControlNum = visit.Fields(text("ControlNum")).toString();
    }
    db::Recordset master = connection.Execute(text("select Age from PATIENT_DATA..tbMaster where HospNum = ?"),
                                              {hospNum});
    if (!master.Eof()) {
        const QVariant age = master.Fields(text("Age")).Value();
        if (!age.isNull() && age.toInt() != 0)
            header.PatientAge = age.toString();
    }
}

QString GetPackageName(db::Connection& connection, const QString& admissionNumber)
{
    // The stand-in package table names its package's name Description.
    const QString from = components::isConfinement(admissionNumber) ? text(" from PATIENT_DATA..tbPatient2 Px")
                                                                    : text(" from PATIENT_DATA..tbOutPatient Px");
    // The left join keeps the admission's row even when no package matches it. The table name is
    // joined in from two fixed texts, and the admission number is bound as a parameter.
    db::Recordset rs = connection.Execute(text("select Px.PackageID, P.Description as Package") + from
                                              + text(" left join BUILD_FILE..tbCoAdmPackage P on Px.PackageID = "
                                                     "P.PackageID where Px.IDNum = ?"),
                                          {admissionNumber});
    return rs.Eof() ? QString() : rs.Fields(text("Package")).toString();
}

QString blockRemarks(const StatementContext& c)
{
    // Only PELDOR prints the package name, in the remarks place of the Block summary. Elsewhere
    // that place is sent empty.
    return c.site == QLatin1String("PELDOR") ? c.packageName : QString();
}

bool isBlockSummary(int option, bool tabularFormat)
{
    // Must name the same options that statementLayout sends to Summary::Block.
    return !tabularFormat && (option == 4 || option == 5 || option == 7 || option == 1);
}

bool readsMedicareType(int option, bool tabularFormat, const QString& site)
{
    // These are the options that end in the Columnar summary, whose tail carries the medicare
    // type. Option 18 is Columnar whatever the tabular setting, while 4 and 5 are so only with it.
    // Options 7 and 1 become Executive, which has no such value.
    return site == QLatin1String("VOND") && (option == 18 || (tabularFormat && (option == 4 || option == 5)));
}

QString MedicareType(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset type = connection.Call(text("Billing..Billing_GetMedicareType"), {admissionNumber});
    return type.Eof() ? QString() : type.Fields(text("MedicareType")).toString();
}

db::Recordset LoadStatementViewing(db::Connection& connection, const QString& admissionNumber, const QString& sortType)
{
    // Takes the same admission and sort type as accountViewingLayout, so the grid and its printout
    // are asked for alike.
    return connection.Call(QStringLiteral("Billing..sp_ORVA_RepStatementOfAccountViewing"),
                           {admissionNumber, sortType});
}

double HMOAmount(db::Connection& connection, const QString& admissionNumber)
{
    // The having clause drops sums that are 0 or negative, so the result is either 0 or a positive
    // amount.
    db::Recordset rs = connection.Execute(
        text("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillHMOCharges where IDNum = ? "
             "Group by IDNum having sum(Amount) > 0 "),
        {admissionNumber});
    return rs.Eof() ? 0.0 : rs.Fields(text("Amount")).toDouble();
}

std::optional<PayerSplit> LoadPayerSplit(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset split = connection.Call(text("Billing..sp_ORVA_LoadMultipleCompanies"), {admissionNumber});
    if (split.Eof())
        return std::nullopt;
    PayerSplit s;
    for (int i = 0; i <= kFurtherPayers; ++i) {
        // Columns are named by slot, ProfFeePrimary and then ProfFee1 onward, in the slot order of
        // payerNames.
        const QString n = i == 0 ? text("Primary") : QString::number(i);
        s.profFee[i] = split.Fields(text("ProfFee") + n).toDouble();
        s.hospBill[i] = split.Fields(text("HospBill") + n).toDouble();
    }
    return s;
}

std::optional<QString> PHICMemberAddress(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset member = connection.Call(text("Billing..sp_Billing_GetPHICMemAddress"), {admissionNumber});
    // No row is told apart from a row with an empty address, so the caller can choose another
    // address only in the first case.
    if (member.Eof())
        return std::nullopt;
    return member.Fields(text("MemAddress")).toString();
}

std::optional<SecondHMO> LoadSecondHMO(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset hmo2 = connection.Call(text("Billing..Billing_GetHMO2"), {admissionNumber});
    // No row means there is no second HMO, which the empty optional lets the caller test before
    // asking for that summary.
    if (hmo2.Eof())
        return std::nullopt;
    return SecondHMO{hmo2.Fields(text("Company")).toString(), hmo2.Fields(text("AccountNum")).toString()};
}

// Reads the age from the same tables as LoadPrintValues, by admission for confinements and by
// hospital number for visits. A missing, null or zero age gives empty text here.
QString LookedUpAge(db::Connection& connection, const QString& admissionNumber, const QString& hospNum)
{
    db::Recordset rs = components::isConfinement(admissionNumber)
                           ? connection.Execute(text("select Age from PATIENT_DATA..tbPatient where IDNum = ?"),
                                                {admissionNumber})
                           : connection.Execute(text("select Age from PATIENT_DATA..tbMaster where HospNum = ?"),
                                                {hospNum});
    if (rs.Eof())
        return {};
    const QVariant age = rs.Fields(text("Age")).Value();
    return age.isNull() || age.toInt() == 0 ? QString() : age.toString();
}

QString ConsolidationCaption(db::Connection& connection, const QString& admissionNumber)
{
    const bool inPatient = components::isConfinement(admissionNumber);
    // The second argument tells the procedure which kind of number it receives: 1 for a
    // confinement, 2 for a visit. The answer is the linked number of the other kind, hence the
    // swapped labels at the end.
    db::Recordset rs = connection.Call(text("Billing..sp_Billing_Search_OPDIdNum"),
                                       {admissionNumber, inPatient ? 1 : 2});
    if (rs.Eof())
        return {};
    const QString other = rs.Fields(text("OPDIdnum")).toString();
    if (other.isEmpty())
        return {};
    return text(" ( Consolidated With ") + text(inPatient ? "OPD # " : "ADM # ") + other;
}

// ---- the other windows ------------------------------------------------------------------------

LayoutChoice certificationLayout(const CertificationValues& v, const QString& additionalText, const QString& head,
                                 const QString& headTitle)
{
    LayoutChoice choice;
    choice.file = text("Certification.rpt");
    choice.params = {v.admissionNumber, v.patientName, v.address, v.admDate, v.dcrDate,
                     additionalText,    head,          headTitle, v.sex};
    // Both subreports take only the admission number, unlike their use in the statements, where an
    // account goes with it.
    choice.subreports = {{text("HospitalBill"), {v.admissionNumber}}, {text("MedicalFee"), {v.admissionNumber}}};
    choice.caption = text("Certification");
    return choice;
}

double interestRate(const QString& rateText)
{
    // Turns a percentage into a fraction, so "12.5" gives 0.125. Text after the number is ignored,
    // and text that begins with no number gives 0.
    return db::leadingNumber(rateText.trimmed()) * 0.01;
}

QString exportFileName(const QString& folder, const QString& layoutFile, const QDateTime& when)
{
    // QFileInfo takes a backslash as a separator only on Windows, so the path is changed to
    // slashes first, on a copy. "Bills\Unpaid.rpt" then gives "Unpaid", followed by the time to
    // the second and ".xls". Two exports of one layout within the same second get the same name.
    const QString name = QFileInfo(QString(layoutFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName()
                         + QLatin1Char('.') + when.toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss")) + text(".xls");
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

LayoutChoice rozaLayout(const RozaValues& v)
{
    LayoutChoice choice;
    choice.file = text("StatementOfAccountRozaFormat.rpt");
    // Eight values in the report's order. The dates go as text in the database's date form, and
    // only the company's name and address are put in capitals.
    choice.params = {v.accountCode.trimmed(),
                     v.beginning.toString(QLatin1String(db::kDateForm)),
                     v.ending.toString(QLatin1String(db::kDateForm)),
                     v.hospitalAddress,
                     v.certifierName,
                     v.certifierTitle,
                     v.companyName.toUpper(),
                     v.companyAddress.toUpper()};
    choice.caption = text("Statement of Account(Roza Format)");
    return choice;
}

LayoutChoice accountViewingLayout(const QString& admissionNumber, const QString& sortType)
{
    LayoutChoice choice;
    choice.file = text("AccountViewing.rpt");
    // The show mode is left at its default, and the viewing window sets it to the printer before
    // running this.
    choice.params = {admissionNumber, sortType};
    choice.caption = text("Patient's Statement of Account");
    return choice;
}

std::pair<QString, QString> AccountNameAndAddress(db::Connection& connection, const QString& accountCode)
{
    db::Recordset rs = connection.Call(text("Billing..sp_Orva_GetAccountName"), {accountCode.trimmed()});
    // An unknown or empty code without a row gives two empty texts, so the callers' statements
    // still print, only without a company name and address.
    if (rs.Eof())
        return {};
    return {rs.Fields(text("Company")).toString(), rs.Fields(text("Address")).toString()};
}

}  // namespace statement
