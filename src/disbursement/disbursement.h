#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "common/reportdialog.h"
#include "platform/db/connection.h"

// The doctors' professional-fee disbursement of a period: its reports, the final posting and its
// undoing, the card and check lists and their posting, the bank's diskette file and supporting
// copies, and the remittance date of a posted disbursement.
namespace disbursement {

void registerWindows();

// ---- the window's choices ----------------------------------------------------------------------

enum class PatientType { In, Out, Cash, AR };
// The transaction type of the accounting layout (its "Transaction Type" frame).
enum class TransType { Cash, Check, Card };
enum class Group { None, Day, WTax };
enum class ListKind { Card, Check };

// "I", "O", "C" or "A".
QString patientLetter(PatientType patient);
// The code of the patient type alone: "CA", "AR", else "CC".
QString postedCheckCode(PatientType patient);
// The code of the final posting (its already-posted check and its report posting) and of the
// unposting: "CA", "AR", "CH" (the check box ticked), else "CC".
QString postingCode(PatientType patient, bool checkTransaction);
// The code of the accounting layout and of the document number: "CA", "AR", "CC" for the
// out-patients whatever the type, else by the type "CH", "CD" or "CC".
QString accountingCode(PatientType patient, TransType type);
// The document number of a posted disbursement: letter, yymmdd of the period's end, code.
QString documentNumber(PatientType patient, TransType type, const QDate& end);
// 1 local copy, 2 bank copy, else 3 (both).
int copyOption(bool local, bool bank);

// A date as the reports and the postings send it, "mm/dd/yyyy".
QString dateText(const QDate& date);

// ---- reports -----------------------------------------------------------------------------------

// The choices of the main tab that choose and fill its report.
struct ViewValues {
    int reportType = 1;
    QDate start, end;
    QString doctor;  // the doctor code box as it stands
    bool perDoctor = false;
    PatientType patient = PatientType::In;
    int copy = 3;
    Group group = Group::None;
    bool detailed = false;
    TransType type = TransType::Cash;
};
// Layouts 1 and 2 (details, summary), 6 (accounting report) and 8 (local copy, per doctor).
const reportkit::ReportTable<ViewValues>& viewTable();

// The choices of the card or check tab for its "View Posted Transaction".
struct ListViewValues {
    int reportType = 1;
    QDate start, end;
    QString doctor;  // the main tab's doctor code box
    int copy = 3;
    bool outPatient = false;
    Group group = Group::None;
};
const reportkit::ReportTable<ListViewValues>& cardTable();
const reportkit::ReportTable<ListViewValues>& checkTable();

// The consolidated accounting report.
struct ConsolidatedValues {
    QDate remittance, start, end;
    bool byTax = false;
    bool detailed = false;
};
const reportkit::ReportTable<ConsolidatedValues>& consolidatedTable();

// The bank copies of layouts 3 and 4. The main tab's diskette and supporting copy, by patient
// type; the card and check tabs' own.
enum class BankTab { Main, Check, Card };
struct Diskette {
    QString procedure;  // prepares the period's lines
    QString report;     // lays them out, one bank record a line
};
Diskette diskette(BankTab tab, PatientType patient);
report::Request supportingCopy(BankTab tab, const QDate& start, const QDate& end, PatientType patient);

// ---- posting -----------------------------------------------------------------------------------

struct PostedBy {
    QString user, date;
};
// Who posted a period of the code and letter, and when; none while it is free.
std::optional<PostedBy> postedBy(db::Connection& connection, const QDate& start, const QDate& end,
                                 const QString& userId, const QString& code, const QString& letter);
// "Transaction for <start> to <end> has already been posted by <user> last <date>."
QString alreadyPostedMessage(const QDate& start, const QDate& end, const PostedBy& by);

struct FinalPosting {
    QDate start, end;
    PatientType patient = PatientType::In;
    bool checkTransaction = false;
    QString doctor;  // trimmed when sent
    int copy = 3;
};
// The period's disbursement procedure of the patient type, then the report posting, in one
// transaction. A period in which the two calls posted no fee (no header of its document number)
// is a Refusal: nothing is written and the period stays free.
void PostFinalTransaction(db::Connection& connection, const FinalPosting& posting, const QString& userId);
// The document number the final posting and the unposting record: letter, yymmdd, code.
QString postingDocument(const FinalPosting& posting);
// The unposting of the period, one call.
void UnpostDisbursement(db::Connection& connection, const FinalPosting& posting, const QString& userId);
// One check fee, one card fee marked posted.
void PostTransaction(db::Connection& connection, const QString& doctor, const QString& idNum, const QString& end);
void PostTransactionCard(db::Connection& connection, const QString& doctor, const QString& idNum, const QString& end);

// A posting refused before it is committed: its transaction is rolled back and the window
// shows the message alone. Not a std::exception, so that the save's own failure message does
// not cover it.
struct Refusal {
    QString message;
};

// One row of a card or check list as it shows it: columns 1 to 14 (the list's own texts, its
// key); blank when it names neither a doctor nor an admission.
using ListRow = QStringList;
bool isBlankRow(const ListRow& row);
inline constexpr const char* kPostFailedMessage = "An error occurred while updating the charges!";
// Posts exactly the listed fees (the blank rows left out) and then the period with "CD" or "CH",
// in one transaction. Inside it the period's list is read again (listLetter, as the list was
// loaded): every listed fee must still be open, and the row calls must take exactly the listed
// fees off it; otherwise a Refusal naming the doctor and admission, and nothing is written. A
// list without a fee raises kPostFailedMessage and writes nothing.
void postList(db::Connection& connection, ListKind kind, const QList<ListRow>& rows, const QDate& start,
              const QDate& end, const QString& userId, const QString& listLetter, const QString& letter);

// The period's unposted fees of the list, as the list shows them: columns 1 to 14 of each row.
QList<QStringList> loadList(db::Connection& connection, ListKind kind, const QDate& start, const QDate& end,
                            const QString& letter);
QStringList listHeaders(ListKind kind);
inline constexpr int kListWidths[15] = {250, 1500, 1500, 1000, 3500, 1000, 3500, 1300,
                                        500, 1300, 1300, 1600, 1500, 500,  1700};

// Sets the remittance date on the posted disbursement's header and logs it, in one transaction;
// false, with nothing written, when no header has the document number.
bool UpdateRemittanceDate(db::Connection& connection, const QString& docNumber, const QDate& remittance,
                          const QString& userId);

// ---- the bank file -----------------------------------------------------------------------------

// The workstation's setting naming the bank file; the diskette's "A:\PAYROLL.dat" while unset.
inline constexpr const char* kBankFileKey = "Disbursement/BankFile";
inline constexpr const char* kDefaultBankFile = "A:\\PAYROLL.dat";
QString bankFilePath();
// Whether the folder (or the drive) the bank file goes to is there.
bool bankFolderPresent(const QString& path);
// The text export rewritten for the bank: the empty lines dropped, one leading blank taken off
// each line, the lines joined by CR LF (none after the last). A line ends at CR or CR LF.
QByteArray cleanExport(const QByteArray& exported);

// The bank's record, one a line: the account (letters and digits, blanks after it), the net
// amount in cents (digits), the name, each exactly its width.
inline constexpr int kBankAccountWidth = 20;
inline constexpr int kBankAmountWidth = 15;
inline constexpr int kBankNameWidth = 30;
inline constexpr int kBankRecordWidth = kBankAccountWidth + kBankAmountWidth + kBankNameWidth;
struct BankFile {
    QByteArray bytes;      // the records in the bank's 8-bit code page (Latin-1), CR LF between them
    QStringList replaced;  // the doctors whose names held letters the code page has not ("?" now)
    QString refusal;       // why the file may not go to the bank; empty when it may
};
// The diskette report's text export (UTF-8) made into the bank's file: cleanExport's lines, each
// of which must be one record. A line that is none (an account too long or with a character that
// is no letter or digit, an amount that is not its digits, a line broken or run on) refuses the
// whole file, naming the line and its doctor; a control character of a name becomes a blank, a
// letter the code page cannot hold a "?".
BankFile bankFile(const QByteArray& exported);
// bankFile on the exported file, written back in place; a refused file is removed.
BankFile CleanExportFile(const QString& path);

}  // namespace disbursement
