#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "common/reportdialog.h"
#include "platform/db/connection.h"

// The doctors' referral-discount documents and their revocation, the doctors' receivable and
// aging reports of a period, and the numbered ER and OB-ultrasound share statements.
namespace doctorshares {

void registerWindows();

// ---- the period window's reports ----------------------------------------------------------------

inline constexpr const char* kReceivable = "DOCTORS RECEIVABLE";
inline constexpr const char* kAgingWithInvoice = "AGING WITH INVOICE NUMBER";
inline constexpr const char* kAgingByDcrDate = "AGING BY DCR DATE";
inline constexpr const char* kReferral = "DOCTOR REFERRAL DISCOUNT";

// The key of a report type as the window compares it: upper-cased, and every type but the
// receivable and the two aging ones is the referral type.
QString reportKey(const QString& reportType);

struct PeriodValues {
    bool detailed = false;  // Post Transaction (Detailed chosen) rather than Ok (Summary)
    QDate start, end;
    QString address;
    // The referral document's two values: the number just issued (empty when a posted range is
    // shown again) and the form ("" a new document, "0" a reprint, "1" viewing).
    QString documentNumber, form = QStringLiteral("1");
};
// Rows by the report key.
const reportkit::ReportTable<PeriodValues>& periodTable();

// ---- referral documents ----------------------------------------------------------------------------

struct ReferralPosting {
    bool posted = false;             // false: the range already has a posted document, nothing was written
    QString number;                  // the new document's number, or the counter's newest one
    bool counterWasMissing = false;  // the first posting ever: the counter was made by this one
};
// Posts the range as one numbered document in one transaction: the counter held, the posted
// check, the header and the counter's new number. A range already posted writes nothing but the
// counter's first row. The period is sent and stored as the workstation's short dates, the form
// the documents of earlier years have.
ReferralPosting PostReferral(db::Connection& connection, const QDate& start, const QDate& end, const QString& user,
                             const QDateTime& now = QDateTime::currentDateTime());

// A date and a moment as the workstation's regional settings write them ("1/31/2025",
// "1/31/2025 3:05:09 PM" with month-first settings), four-digit years.
QString regionalShortDate(const QDate& date);
QString regionalDateTime(const QDateTime& moment);

// Revokes the posted document of the number in one transaction (its header "C", its detail
// rows gone): false, with nothing written, when no posted document has the number.
bool RevokeReferral(db::Connection& connection, const QString& number);

// ---- share statements -------------------------------------------------------------------------------

// What tells the ER and OB twins apart.
struct ShareKind {
    QString kind;   // "ER" or "OB"
    QString title;  // the generation window's title
    QString (*drawNumber)(db::Connection&);
    QString numbering, save, load;  // procedures
    QString reportFile, caption;
    // the reprint window
    QString reprintTitle, searchLabel, listFrame, dateCaption, numberCaption, noNumberMessage, noSelectionMessage;
};
const ShareKind& erShare();
const ShareKind& obShare();

enum class ShareSelection { All, BusinessClass, Personal };
struct ShareStatement {
    QDate begin, end;
    ShareSelection selection = ShareSelection::BusinessClass;
    QString account;  // the account box as it stands, whatever the selection
    QString sender;   // the user's name
};
// Draws the next number of the kind's series and numbers and records the statement, all in one
// transaction on connection; raises db::Error (nothing written) when the series has no row.
QString IssueShare(db::Connection& connection, const ShareKind& kind, const ShareStatement& statement);

// The statements of a number (a text of digits) or of a business class: date, number, account,
// report start and end, sender.
db::Recordset LoadShares(db::Connection& connection, const ShareKind& kind, const QString& searchText);
// True when the text is taken as a statement number rather than a business class code.
bool isShareNumber(const QString& searchText);

// The name of a business class; empty when there is none.
QString BusinessClassName(db::Connection& connection, const QString& code);

// The statement as printed, at its issue and at a reprint.
report::Request shareReport(const ShareKind& kind, const QString& number, const QString& address, const QDate& begin,
                            const QDate& end, const QString& className);

}  // namespace doctorshares
