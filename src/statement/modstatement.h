#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <optional>
#include <utility>

#include "platform/db/connection.h"
#include "platform/reportengine/request.h"

// The statements of account of one admission without their window: the header values the
// options window holds, the header list most layouts begin with, the payer amounts of the split
// accounts, and for every option, menu item and site the layout file with its parameter values,
// subreports, load procedure and viewer settings. The window only gathers the values and runs
// what these functions return.
namespace statement {

inline constexpr int kFooterLines = 10;
inline constexpr int kFurtherPayers = 5;
inline constexpr int kOptionCount = 19;

// The header values of the admission, loaded when the window opens and completed by each print.
struct StatementHeader {
    QString PatientName, PatientAddress, AccountNumber, AccountName, Room, RoomRate;
    QString AdmissionDate, DischargeDate, BillingDate;  // "MM/dd/yyyy", "" without a date
    QString AdmissionTime, DischargeTime, BillingTime;  // "hh:mm AM/PM", "" without a date
    QString AttendingDoctor;
    double CreditLine = 0;
    QString PatientAge, ControlNum, Remarks;  // set by each print
    double ChosenPayerAmount = 0;             // set by the multiple-company summary at NUVRA
};

// The payer split the ledger hands over: the primary payer and five others.
struct Payers {
    QString primaryCompany;
    std::array<QString, kFurtherPayers> companies;
    double primaryAmount = 0;
    std::array<QString, kFurtherPayers> amounts;  // amounts as text, as the ledger gives them
};

// The shares of each payer from the split procedure of site NUVRA: primary first, then 1 to 5.
struct PayerSplit {
    std::array<double, kFurtherPayers + 1> profFee{}, hospBill{};
};

// Everything a statement reads: the window's values, the site's and the user's, and what the
// print command looked up before the layout runs.
struct StatementContext {
    QString admissionNumber, hospNum;
    StatementHeader header;
    Payers payers;
    QString accountBox;  // the text of the account box; empty for a single payer
    bool withPersonalPayment = true;
    bool tabularFormat = false;
    std::array<QString, kFooterLines> footers;  // as typed in the boxes
    QString letterhead = QStringLiteral("N");
    QString creditLineText;  // the credit line as a number text, "" when none

    QString site;  // gClientName
    bool hmoTabular = false;
    bool phicPackage = false;  // gPHICPackageSOA
    QString hospitalAddress, tin, contact;
    QString userName, userId, userPosition;

    double hmoAmount = 0;             // HMO charges of the admission (0 without)
    std::optional<PayerSplit> split;  // NUVRA: the split procedure's row, none without a row
    QString medicareType;             // VOND
    QString memberAddress;            // the PhilHealth member's address (the patient's but at ZIQ)
    QString footerFlag = QStringLiteral("N");
    QString packageName;                                         // PELDOR, block summary
    QString hmo2Name, hmo2Account;                               // the second HMO
    QString startDate, endDate, departmentCode, departmentName;  // "Specific Dept"
    QString lookedUpAge;
};

// A procedure the statement runs before its report opens; its values are bound.
using LoadProcedure = report::LoadProcedure;

// One statement: a report request (the layout file, the parameter values in order, the
// subreports with theirs in the order they are filled, the load procedure, how it is shown) and
// what the statement window does before it.
struct LayoutChoice : report::Request {
    LayoutChoice() { caption = QStringLiteral("Statement Of Account Patients Ledger"); }
    bool breakdownFirst = false;  // the per-item partition window opens before the report
};

// The thirty values most statements begin with, in their order.
QVariantList headerList(const StatementContext& c);

// The six payer amounts (primary first): 0 for the payer chosen in the account box, else its
// amount; with hmoRule the primary's is 0 also when the admission has HMO charges; trimPrimary
// compares the primary's name trimmed. At NUVRA with a split (option 10) the amounts and the
// chosen payer's amount come from the split; chosenAmount receives it when a payer matched.
std::array<double, kFurtherPayers + 1> payerAmounts(const StatementContext& c, bool hmoRule, bool trimPrimary);
std::array<double, kFurtherPayers + 1> splitPayerAmounts(const StatementContext& c,
                                                         std::optional<double>* chosenAmount);

// Whether the print asks the letterhead question for the option (site RUQ only).
bool asksLetterhead(int option, const QString& site);

// The option a function key selects (1 to 12), -1 for none.
int optionOfFunctionKey(int key);

// The statement of an option 0 to 18 (option 17: the HMO breakdown window opens first).
// Options 4, 5, 7, 1 and 18 run the summaries below.
LayoutChoice statementLayout(int option, const StatementContext& c);

enum class Summary { Columnar, Block, Executive, SecondHMO };
LayoutChoice summaryLayout(Summary summary, bool complete, const StatementContext& c);

enum class DepartmentItem { Maxicare, SpecificDept, ByORDate, ExecutivePlan };
LayoutChoice departmentLayout(DepartmentItem item, const StatementContext& c);

// ---- footers ----------------------------------------------------------------------------------

struct FooterLine {
    QString text;    // as typed
    QString loaded;  // what the line held when it was loaded or last saved
};
// The line numbers (1 to 10) whose trimmed text differs from their trimmed loaded text.
QList<int> changedFooters(const std::array<FooterLine, kFooterLines>& lines);

struct FooterRecord {
    std::array<FooterLine, kFooterLines> lines;
    std::array<QString, kFooterLines> userNames, userIds;
};
FooterRecord LoadFooters(db::Connection& connection, const QString& admissionNumber);
// Saves the changed lines, in line order, in one transaction, then marks them saved, so that the
// next print does not save them again. Returns the lines saved. Raises db::Error (nothing saved,
// nothing marked).
QList<int> SaveFooters(db::Connection& connection, const QString& admissionNumber,
                       std::array<FooterLine, kFooterLines>& lines, const QString& userId);

struct RUVLine {
    QString computation, procedure;
};
// Every RUV line of the admission, in the order returned.
QList<RUVLine> LoadRUVLines(db::Connection& connection, const QString& admissionNumber);

// ---- what the print looks up ------------------------------------------------------------------

// The header of the admission through the patient component (empty fields when it cannot be
// opened).
StatementHeader LoadStatementHeader(const QString& admissionNumber, const QString& hospNum);

// Age, control number, remarks and the credit-line text, as each print reads them afresh.
void LoadPrintValues(db::Connection& connection, const QString& admissionNumber, const QString& hospNum,
                     const QString& site, StatementHeader& header, QString& creditLineText);

// The name of the package deal of the admission or consultation; "" without one.
QString GetPackageName(db::Connection& connection, const QString& admissionNumber);
// The remarks the block summary prints in place of the window's: the package's name at
// PELDOR, else none. They stay the window's remarks until the next print reads them afresh.
QString blockRemarks(const StatementContext& c);
// Whether the option's statement is the block summary (the summaries without "Tabular Format").
bool isBlockSummary(int option, bool tabularFormat);
// Whether the option's statement reads the Medicare type (the columnar summary, at VOND).
bool readsMedicareType(int option, bool tabularFormat, const QString& site);
// The admission's Medicare type; "" without a row.
QString MedicareType(db::Connection& connection, const QString& admissionNumber);

// The HMO charges of the admission; 0 without.
double HMOAmount(db::Connection& connection, const QString& admissionNumber);
// The payers' shares of the admission from the split procedure of site NUVRA (one row of every
// payer's fee and bill); none without a row.
std::optional<PayerSplit> LoadPayerSplit(db::Connection& connection, const QString& admissionNumber);
// The PHIC member's address of the admission; none without a row.
std::optional<QString> PHICMemberAddress(db::Connection& connection, const QString& admissionNumber);
// The admission's second HMO, the one the departmental statement prints a second time for.
struct SecondHMO {
    QString company, accountNum;
};
std::optional<SecondHMO> LoadSecondHMO(db::Connection& connection, const QString& admissionNumber);

// The lines of the on-screen statement of an admission, in the order the sort type names.
// Raises db::Error.
db::Recordset LoadStatementViewing(db::Connection& connection, const QString& admissionNumber, const QString& sortType);
// The looked-up age of the departmental statements; "" for none or 0.
QString LookedUpAge(db::Connection& connection, const QString& admissionNumber, const QString& hospNum);
// The consultation's caption: "" when not consolidated, else " ( Consolidated With OPD # n" /
// " ( Consolidated With ADM # n".
QString ConsolidationCaption(db::Connection& connection, const QString& admissionNumber);

// ---- the other windows ------------------------------------------------------------------------

struct CertificationValues {
    QString admissionNumber, patientName, address, admDate, dcrDate, sex;
};
inline const QString kCertificationText = QStringLiteral(
    "         This certification is issued for whatever purpose it may serve her/him best.\r\n");
LayoutChoice certificationLayout(const CertificationValues& v, const QString& additionalText, const QString& head,
                                 const QString& headTitle);

struct UnpaidBillsValues {
    QString reportType, patientType, accountCode;
    bool byDischargeDate = true;
    QString rateText, certifierName, certifierTitle, companyName, companyAddress;
    QString hospitalAddress, userName;
};
// The interest rate as a fraction: the number the text begins with (0 for none) times 0.01.
double interestRate(const QString& rateText);
LayoutChoice unpaidBillsLayout(const UnpaidBillsValues& v);
// The export file: the layout's base name, ".", the time "yyyy.MM.dd.hh.mm.ss" and ".xls", in
// the folder.
QString exportFileName(const QString& folder, const QString& layoutFile, const QDateTime& when);

struct RozaValues {
    QString accountCode;
    QDate beginning, ending;
    QString hospitalAddress, certifierName, certifierTitle, companyName, companyAddress;
};
LayoutChoice rozaLayout(const RozaValues& v);

LayoutChoice accountViewingLayout(const QString& admissionNumber, const QString& sortType);

// Company and address of the account (empty for Null or no row).
std::pair<QString, QString> AccountNameAndAddress(db::Connection& connection, const QString& accountCode);

}  // namespace statement
