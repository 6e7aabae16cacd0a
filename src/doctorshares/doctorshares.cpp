#include "doctorshares/doctorshares.h"

#include <QLocale>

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

// The posted check is a row test: a row says the range is posted, whatever the row holds.
bool isPosted(db::Connection& connection, const QString& start, const QString& end)
{
    db::Recordset posted = connection.Call(QStringLiteral("Billing.dbo.[ORVA_CheckIfPosted]"), {start, end});
    return posted.IsOpen() && !posted.Eof();
}

// The workstation's short date, as the platform's default conversion of a date writes it: the
// documents of earlier years were stored so, and the posted check compares with them. The year
// keeps its four digits, as the workstations' short dates write it.
QString regionalFormat(QString format)
{
    // A workstation's short date is all digits; a locale that names the month there (the plain
    // C locale) writes it month first.
    if (format.contains(QLatin1String("MMM")))
        return QStringLiteral("M/d/yyyy");
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

}  // namespace

QString regionalShortDate(const QDate& date)
{
    return QLocale().toString(date, regionalFormat(QLocale().dateFormat(QLocale::ShortFormat)));
}

QString regionalDateTime(const QDateTime& moment)
{
    QString time = QLocale().timeFormat(QLocale::LongFormat);
    time.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    return regionalShortDate(moment.date()) + QLatin1Char(' ') + QLocale().toString(moment.time(), time.trimmed());
}

namespace {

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
    const QString startText = regionalShortDate(start), endText = regionalShortDate(end);
    ReferralPosting result;
    db::Transaction transaction(connection);
    // The counter is held to the commit: on the server by an update lock (a plain read would let
    // two workstations take the same last number), on the embedded folder by the transaction's
    // write lock. The check, the number and the header are then one step against every other
    // workstation's posting.
    connection.Execute(QStringLiteral("Select DocNum From Billing..tbDoctorLastNum With (UpdLock, HoldLock)"));
    const std::optional<qint64> last = lastDocNum(connection);
    result.counterWasMissing = !last;
    if (!last)
        connection.Execute(QStringLiteral("Insert into Billing..tbDoctorLastNum values(1)"));
    if (isPosted(connection, startText, endText)) {
        result.number = last ? QString::number(*last) : QString();
        transaction.commit();
        return result;
    }
    result.number = last ? QString::number(*last + 1) : QStringLiteral("1");
    connection.Execute(QStringLiteral("Insert into Billing..tbDoctorsReferralHeader values(?, ?, ?, ?, ?, 'P')"),
                       {result.number, user, startText, endText, regionalDateTime(now)});
    if (last)
        connection.Execute(QStringLiteral("Update Billing..tbDoctorLastNum set DocNum = ?"), {result.number});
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
