#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/reportengine/request.h"

// The company transmittals: a numbered billing statement for a company or a business class (its
// generation, the site's forms of its number and layout), the invoice list of the reprint and
// the cancellation (search, receipt data, reprint layouts), and the lump-sum payments' list and
// correction. Every function that writes takes the connection it writes on and runs inside the
// caller's transaction; none shows a message.
namespace transmittals {

// ---- generation -----------------------------------------------------------------------------

enum class Mode { Company, Class };
// The "Patient Type" options: "In Patient", "Out Patient", "BOTH".
enum class PatientOption { In = 0, Out = 1, Both = 2 };

// A row of the list of patients to be included, as the generation reads it: the admission
// number (column 2), the amount as the list shows it (column 4, grouped) and the row's company
// (column 5).
struct IncludedRow {
    QString idNum;
    QString amount;
    QString company;
};

// An account's name block, each text in capitals; empty when the account has no row.
struct NameBlock {
    QString name;
    QString address;
    QString officer;
    QString position;
};

// What one generation is given by its window.
struct Generation {
    QString site;  // gClientName
    Mode mode = Mode::Company;
    PatientOption option = PatientOption::In;
    QString patientType = QStringLiteral("I");  // I, O or A
    QString code;                               // txtAccount(0), trimmed by the generation
    QString className;                          // txtAccount(1): the name printed in Class mode
    bool hmoFormat = false;                     // "Out-Patient Format"
    bool includePF = false;                     // "Include PF"
    QString begBalance;                         // the box as typed
    QDate balanceDate;
    QString remarks;
    QList<IncludedRow> rows;
    QString userName;  // employeename
    QString userId;    // employeecode
    QDate today;       // the workstation's date (the printed number's year and month at VOND)
};

// What a committed generation leaves for its print.
struct Generated {
    QString number;         // as drawn
    QString printedNumber;  // as printed on the statement
    QString reprintKey;
    NameBlock names;
    db::Currency total;
};

// "IPD" or "OPD" at the site with two series (NUVRA), by the option; empty elsewhere.
QString seriesType(const Generation& g);
// The number as the statement prints it, and the key recorded for its reprint.
QString printedNumber(const Generation& g, const QString& number);
QString reprintKey(const Generation& g, const QString& number);
// The sum of the rows' amounts, each read as the list shows it ("1,234.50").
db::Currency total(const QList<IncludedRow>& rows);
// The beginning balance as the header takes it: the number the box begins with, its grouping
// read ("1,500.00" is 1500), 0 for an empty box.
QString beginningBalance(const QString& typed);

// Why a generation cannot start, before anything is drawn or written: the window's message;
// none when it may.
std::optional<QString> refusal(const Generation& g);

// The name block of an account from Billing..sp_ORVA_GetAccountName (capitals, Null as empty).
NameBlock accountNameBlock(db::Connection& connection, const QString& code);

// The generation, in one transaction on connection (joining the caller's): the name block, the
// number drawn from its series (none stops it before anything is written), the stamp of every
// row that carries an admission number, the header, the reprint key, the site's remarks and the
// Form 3 rows. Raises db::Error; then nothing of it stays.
Generated Generate(db::Connection& connection, const Generation& g);

// The statement the generation prints (layout and parameters by site and options);
// address1 and collectionHead are gAddress1 and gCollectionHead.
report::Request generationReport(const Generation& g, const Generated& done, const QString& address1,
                                 const QString& collectionHead);

// ---- the invoice list (reprint and cancellation) ----------------------------------------------

// Positions of the invoice list's cells (after its hidden first column).
enum InvoiceColumn {
    kInvoiceDate = 1,
    kInvoiceNumber = 2,
    kSender = 3,
    kReceiver = 4,
    kAccountNum = 5,
    kPatientType = 6,
    kDateReceived = 7,
    kSecondDate = 8,
    kFreeText = 9,
};

// The transmittals of an account, or the one of a number (Billing..sp_ORVA_LoadInvoices).
db::Recordset LoadInvoices(db::Connection& connection, const QString& text);
// A search text that found no invoice is taken for an invoice number (no company search) when
// all but its last character reads as a number.
bool isInvoiceNumberText(const QString& text);

// Whether a column of the list takes the receipt cell editor.
bool isReceiptColumn(int column);
// The five arguments of Billing..spOrva_SaveReceivedInvoice for an entry in column of a row whose
// cells (by position) are given: the stored cells go with it unchanged.
QVariantList receiptArguments(int column, const QStringList& cells, const QString& entry);
void SaveInvoiceReceipt(db::Connection& connection, const QVariantList& arguments);

// What the reprint of a row reads besides the row.
struct ReprintFacts {
    bool businessClass = false;
    bool endorsementReprint = false;
    QString sender;
    NameBlock names;
};
bool isBusinessClass(db::Connection& connection, const QString& accountNum);
ReprintFacts reprintFacts(db::Connection& connection, const QString& invoiceNumber, const QString& accountNum);

// The reprint's statement of the row (cells by position), by the facts, the site and "Out-Patient
// Format"; updated is the NUVRA "Updated" statement.
struct ReprintContext {
    QString site;
    bool hmoFormat = false;
    QString address1;
    QString collectionHead;
    QString userName;
};
report::Request reprintReport(const ReprintContext& context, const ReprintFacts& facts, const QStringList& cells);
report::Request updatedStatementReport(const ReprintContext& context, const NameBlock& names, const QStringList& cells);

// Cancels the transmittal and records who cancelled it and when in the user's login log, on
// connection in one transaction.
void CancelInvoice(db::Connection& connection, const QString& invoiceNumber, const QString& userId);

// ---- lump-sum payments --------------------------------------------------------------------------

// The list of lump-sum payments: report type by option (0 "D", 1 "O", 2 "C", else "A") and order
// (0 "A", else "D").
report::Request lumpsumReport(int option, int order, const QString& address1);

struct Lumpsum {
    QString refNum;
    QString amount;  // plain text
};
std::optional<Lumpsum> SearchLumpsum(db::Connection& connection, const QString& refNum);
// The amount as the correction sends it: the number the box begins with (an empty box 0), plain,
// a value not negative with one leading blank.
QString lumpsumAmount(const QString& typed);
// The correction and its log entry (who, when, the amount), in one transaction.
void UpdateLumpsum(db::Connection& connection, const QString& refNum, const QString& amount, const QString& userId);

}  // namespace transmittals
