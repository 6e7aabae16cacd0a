#include "doctorshares/doctorshares.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "startup/modorva.h"

namespace doctorshares {

namespace {

QString mdy(const QDate& date)
{
    return db::dateText(date);
}

report::Request periodReport(const char* file, const char* caption, bool groupTree, QVariantList params)
{
    report::Request r;
    r.file = QString::fromLatin1(file);
    r.caption = QString::fromLatin1(caption);
    r.groupTree = groupTree;
    r.params = std::move(params);
    return r;
}

reportkit::ReportRow<PeriodValues> periodRow(const char* type, std::optional<bool> detailed, const char* file,
                                             const char* caption, bool groupTree,
                                             std::function<QVariantList(const PeriodValues&)> values)
{
    return {QString::fromLatin1(type),
            [=](const PeriodValues& v) { return periodReport(file, caption, groupTree, values(v)); },
            {},
            detailed ? std::function<bool(const PeriodValues&)>(
                [want = *detailed](const PeriodValues& v) { return v.detailed == want; })
                     : nullptr};
}

QList<PeriodValues> periodSamples()
{
    QList<PeriodValues> samples;
    for (bool detailed : {false, true}) {
        PeriodValues v;
        v.detailed = detailed;
        v.start = QDate(2026, 11, 1);
        v.end = QDate(2026, 11, 30);
        v.address = QStringLiteral("ADDRESS");
        v.documentNumber = QStringLiteral("2");
        v.form = QString();
        samples << v;
    }
    return samples;
}

const reportkit::ReportTable<PeriodValues> kPeriodTable{
    QStringLiteral("doctors' referral and receivable"),
    {
        periodRow(kReceivable, false, "DoctorOutstandingBalanceSummary.rpt", "Doctors Outstanding Patient Bill", true,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), QStringLiteral("[ALL]")};
                  }),
        periodRow(kReceivable, true, "DoctorOutstandingBalanceDetailed.rpt", "Doctors Outstanding Patient Bill", true,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), QStringLiteral("[ALL]")};
                  }),
        // The file whose name ends in "ByDrcrDate" answers the invoice-number type and "New" the
        // confinement-date one; either button prints it.
        periodRow(kAgingWithInvoice, std::nullopt, "AgingWAdd_Ver2_ByDrcrDate.rpt", "Doctors Outstanding Patient Bill",
                  true,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), v.address,          QString(),
                                          QString(),    QString(),  QStringLiteral("0")};
                  }),
        periodRow(kAgingByDcrDate, std::nullopt, "AgingWAdd_Ver2_New.rpt", "Doctors Outstanding Patient Bill", true,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), v.address,          QString(),
                                          QString(),    QString(),  QStringLiteral("0")};
                  }),
        periodRow(kReferral, false, "DoctorsReferralDiscountReportSummary.rpt",
                  "Doctors Referral Discount Summary Report", false,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), QString(), QStringLiteral("1")};
                  }),
        periodRow(kReferral, true, "DoctorsReferralDiscountReportDetailed.rpt",
                  "Doctors Referral Discount Detailed Report", false,
                  [](const PeriodValues& v) {
                      return QVariantList{mdy(v.start), mdy(v.end), v.documentNumber, v.form};
                  }),
    },
    periodSamples()};

// The counter's last number; none while the counter has no row.
std::optional<qint64> lastDocNum(db::Connection& connection)
{
    db::Recordset counter = connection.Call(QStringLiteral("Billing.dbo.[ORVA_GetLastDocNum]"));
    if (!counter.IsOpen() || counter.Eof())
        return std::nullopt;
    return counter.Fields(QStringLiteral("DocNum")).toLongLong();
}

QString postedDocument(db::Connection& connection, const QString& start, const QString& end)
{
    db::Recordset posted = connection.Call(QStringLiteral("Billing.dbo.[ORVA_CheckIfPosted]"), {start, end});
    if (!posted.IsOpen() || posted.Eof())
        return {};
    const QString number = posted.Fields(QStringLiteral("DocNum")).toString().trimmed();
    // A row says the range is posted even when the server names no number.
    return number.isEmpty() ? QStringLiteral("?") : number;
}

const ShareKind kER{QStringLiteral("ER"),
                    QStringLiteral("ER Share"),
                    static_cast<QString (*)(db::Connection&)>(&ModORVA::GetNewERShareNum),
                    QStringLiteral("Billing..sp_ORVA_UpdateERShareNumber"),
                    QStringLiteral("BILLING..sp_ORVA_SaveERShare"),
                    QStringLiteral("Billing..sp_ORVA_LoadERShare"),
                    QStringLiteral("ERShare.rpt"),
                    QStringLiteral("ER Share"),
                    QStringLiteral("ER Share Reprinting"),
                    QStringLiteral("Company/ER Share #"),
                    QStringLiteral("List Of ER Share #"),
                    QStringLiteral("ER SHARE DATE"),
                    QStringLiteral("ER SHARE #"),
                    QStringLiteral("ER Share Number does not exist..."),
                    QStringLiteral("Please select ER Share number from the grid!")};

const ShareKind kOB{QStringLiteral("OB"),
                    QStringLiteral("OB Share"),
                    static_cast<QString (*)(db::Connection&)>(&ModORVA::GetNewOBShareNum),
                    QStringLiteral("Billing..sp_ORVA_UpdateOBShareNumber"),
                    QStringLiteral("BILLING..sp_ORVA_SaveOBShare"),
                    QStringLiteral("Billing..sp_ORVA_LoadOBShare"),
                    QStringLiteral("OBShare.rpt"),
                    QStringLiteral("OB Share"),
                    QStringLiteral("OB Share Reprinting"),
                    QStringLiteral("Company/OB Share#"),
                    QStringLiteral("List Of OB Share #"),
                    QStringLiteral("OB SHARE DATE"),
                    QStringLiteral("OB SHARE #"),
                    QStringLiteral("OB Share Number does not exist..."),
                    QStringLiteral("Please select OB Share number from the grid!")};

}  // namespace

QString reportKey(const QString& reportType)
{
    const QString key = reportType.toUpper();
    for (const char* type : {kReceivable, kAgingWithInvoice, kAgingByDcrDate})
        if (key == QLatin1String(type))
            return key;
    return QString::fromLatin1(kReferral);
}

const reportkit::ReportTable<PeriodValues>& periodTable()
{
    return kPeriodTable;
}

ReferralPosting PostReferral(db::Connection& connection, const QDate& start, const QDate& end, const QString& user,
                             const QDateTime& now)
{
    const QString startText = mdy(start), endText = mdy(end);
    ReferralPosting result;
    db::Transaction transaction(connection);
    // The transaction holds the write lock from its start, so the check, the counter and the
    // header are one step against every other workstation's posting.
    const std::optional<qint64> last = lastDocNum(connection);
    if (!last)
        connection.Execute(QStringLiteral("Insert into Billing..tbDoctorLastNum values(1)"));
    result.number = postedDocument(connection, startText, endText);
    if (!result.number.isEmpty()) {
        transaction.commit();
        return result;
    }
    if (last) {
        connection.Execute(QStringLiteral("Update Billing..tbDoctorLastNum set DocNum = DocNum + 1"));
        result.number = QString::number(lastDocNum(connection).value_or(*last + 1));
    } else {
        result.number = QStringLiteral("1");
    }
    connection.Execute(QStringLiteral("Insert into Billing..tbDoctorsReferralHeader (DocNum, UserID, StartDate, "
                                      "EndDate, PostingDate, Status) values(?, ?, ?, ?, ?, 'P')"),
                       {result.number, user, startText, endText,
                        mdy(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"))});
    transaction.commit();
    result.posted = true;
    return result;
}

bool RevokeReferral(db::Connection& connection, const QString& number)
{
    // The number goes as the clerk typed it: the document numbers are texts, so one typed with
    // blanks around it names no document.
    const QString& key = number;
    db::Transaction transaction(connection);
    const bool posted = !connection
                             .Execute(QStringLiteral("select DocNum from Billing..TbDoctorsReferralHeader where "
                                                     "DocNum = ? and Status = 'P'"),
                                      {key})
                             .Eof();
    if (!posted) {
        transaction.commit();  // nothing written; a save it joins may still commit
        return false;
    }
    connection.Execute(QStringLiteral("UPDATE Billing..TbDoctorsReferralHeader SET Status = 'C' where DocNum = ?"),
                       {key});
    connection.Execute(QStringLiteral("DELETE from Billing..TbDoctorsReferral where DocNum = ?"), {key});
    transaction.commit();
    return true;
}

const ShareKind& erShare()
{
    return kER;
}

const ShareKind& obShare()
{
    return kOB;
}

QString IssueShare(db::Connection& connection, const ShareKind& kind, const ShareStatement& statement)
{
    db::Transaction transaction(connection);
    const QString number = kind.drawNumber(connection);
    if (number.isEmpty())
        throw db::Error(QStringLiteral("The %1 number series has no row: no statement was issued.").arg(kind.title));
    const QString begin = mdy(statement.begin), end = mdy(statement.end);
    const bool byClass = statement.selection == ShareSelection::BusinessClass;
    connection.Call(kind.numbering,
                    {begin, end, number, byClass ? statement.account : QString(),
                     statement.selection == ShareSelection::Personal ? QStringLiteral("Y") : QStringLiteral("N")});
    // The account box goes with the statement whatever the selection: the reprint lists it and
    // prints its class name, as the statement did at its issue.
    connection.Call(kind.save, {begin, end, number, statement.account, statement.sender});
    transaction.commit();
    return number;
}

bool isShareNumber(const QString& searchText)
{
    return ModORVA::IsNumeric(searchText);
}

db::Recordset LoadShares(db::Connection& connection, const ShareKind& kind, const QString& searchText)
{
    return connection.Call(kind.load, {searchText});
}

QString BusinessClassName(db::Connection& connection, const QString& code)
{
    db::Recordset found = connection.Call(QStringLiteral("Billing..sp_ORVA_GetBusinessClassName"), {code.trimmed()});
    if (!found.IsOpen() || found.Eof())
        return {};
    return found.Fields(QStringLiteral("Classification")).toString();
}

report::Request shareReport(const ShareKind& kind, const QString& number, const QString& address, const QDate& begin,
                            const QDate& end, const QString& className)
{
    report::Request r;
    r.file = kind.reportFile;
    r.caption = kind.caption;
    r.params = {number, address, mdy(begin), mdy(end), className};
    r.show = report::ShowMode::MainWindow;
    return r;
}

}  // namespace doctorshares
