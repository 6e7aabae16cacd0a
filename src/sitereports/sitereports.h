#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

#include "common/reportdialog.h"
#include "platform/components/settingpassword.h"
#include "platform/db/connection.h"

// The site's own reports: the receivable movement and aging of a payer account, and the doctors'
// commission run on the X-ray, ultrasound and CT-scan examinations of fully paid admissions.
namespace sitereports {

void registerWindows();

// The previous calendar month, its first to its last day (December of the year before in January).
std::pair<QDate, QDate> previousMonth(const QDate& today = QDate::currentDate());

// A period's refusal: the message and whether the start picker (else the end picker) takes the focus.
struct PeriodProblem {
    QString message;
    bool atStart = true;
};
// The checks of a period of the movement and aging reports: both days before today, the start
// not after the end.
std::optional<PeriodProblem> periodProblem(const QDate& start, const QDate& end,
                                           const QDate& today = QDate::currentDate());

// The account that typed text denotes (by name, then by code): its AccountNum, upper-trimmed;
// none when neither finds it.
std::optional<QString> findAccountCode(db::Connection& connection, const QString& typed);
// The business class typed (a one-character code or a longer name): its code, upper-trimmed;
// none when it is not found.
std::optional<QString> findBusinessClassCode(db::Connection& connection, const QString& typed);

// ---- receivable movement --------------------------------------------------------------------
struct MovementValues {
    bool detailed = false;
    bool withPF = true;
    bool debit = true;
    bool credit = true;
    QString accountCode, accountName, address, townProvince;
    QDate start, end;
    QDate today = QDate::currentDate();
};
const reportkit::ReportTable<MovementValues>& movementTable();

// ---- receivable aging -------------------------------------------------------------------------
enum class AgingAccount { Company, Classification, Personal };
struct AgingValues {
    bool summary = false;
    bool withPF = false;
    AgingAccount account = AgingAccount::Company;
    QString code;  // the account or business-class code; ignored for the personal accounts
    QDate start, end;
};
const reportkit::ReportTable<AgingValues>& agingTable();

// ---- doctors' commission ------------------------------------------------------------------------

// The commission pass phrase: a setting of the installation kept only as a salted hash in the
// workstation's system-wide settings, set by the administrator from the command line. While it
// is not set the run stays shut and says so.
namespace CommissionGate {
inline constexpr const char* kSettingsKey = "Commission/PassPhraseHash";
inline constexpr const char* kSetPasswordOption = "set-commission-pass-phrase";
inline constexpr const char* kNoPassPhraseMessage =
    "The commission pass phrase has not been set on this workstation. The administrator sets it by running the "
    "program once with --set-commission-pass-phrase.";
inline constexpr components::SettingPassword kPassPhrase{kSettingsKey};
// What is typed, upper-cased and trimmed, against the stored hash.
bool matches(const QString& typed);
}  // namespace CommissionGate

// The revenue centre of a run by its place in the lists: 0 X-ray, 1 ultrasound, 2 CT scan.
struct RevenueCentre {
    qint16 searchType;
    QString code;
    QString department;
};
RevenueCentre revenueCentre(int index);

// A commission number as it is sent, stored and printed: ten digits.
QString commissionText(qint64 number);

// The header of a stored commission: empty when no commission has the number.
struct CommissionHeader {
    QString issueDate, issueTime, dateRange, department;
    bool found() const { return !dateRange.isEmpty(); }
};
CommissionHeader loadCommissionHeader(db::Connection& connection, const QString& number);

report::Request commissionReport(const CommissionHeader& header, const QString& number);
report::Request unpaidCommissionReport(int centre, const QDate& start, const QDate& end);
report::Request examsWithoutCommissionReport();

// The steps of one run on a connection; the window performs one a tick.
class CommissionRun {
public:
    explicit CommissionRun(db::Connection connection)
        : m_connection(std::move(connection))
    { }

    // The period's lines of the centre still to be given commission (the first field the admission).
    db::Recordset coveredTransactions(const QDate& start, const QDate& end, int centre);
    // Keeps, for this run, the admissions of the lines whose balance is not above zero, one per
    // line; progress(done) after each. The number kept. Nothing is written yet.
    int loadFullyPaid(const QStringList& admissions, const std::function<void(int)>& progress = {});
    // In one transaction: holds the series (on the server by an update lock to the commit, so
    // that two workstations never take the same number), takes the next number, fills the work
    // table with this run's admissions, tags the lines, stores the commission and the series and
    // empties the work table again. The work rows are thus this run's alone: no other run sees
    // them or empties them meanwhile. None, with nothing written, when the series has no last
    // number.
    std::optional<qint64> tagAndStore(const QDate& start, const QDate& end, int centre,
                                      const QDateTime& now = QDateTime::currentDateTime());

private:
    db::Connection m_connection;
    QStringList m_paid;
};

inline constexpr const char* kNoLastNumberMessage = "The table tbOrvaLastCommissionNum has no data.";

}  // namespace sitereports
