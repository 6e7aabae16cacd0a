#include <QFileInfo>
#include <QTest>

#include "additionalreports/reporttables.h"
#include "common/reportrunner.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/document.h"
#include "platform/reportengine/render.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace additionalreports;
using reportfixtures::ReportSession;

Q_DECLARE_METATYPE(report::Request)

namespace {

// A period that holds every demo line.
const QDate kFrom(2000, 1, 1);
const QDate kTo(2030, 12, 31);

SiteValues demoSite()
{
    SiteValues s;
    s.hospital = QStringLiteral("LAKESIDE DEMO HOSPITAL");
    s.address = QStringLiteral("12 RIZAL AVENUE, DEMO CITY");
    s.tin = QStringLiteral("000-123-456");
    s.contact = QStringLiteral("(02) 555-0100");
    s.financeOfficer = QStringLiteral("ROSARIO DE LEON");
    s.userId = QStringLiteral("1002");
    s.userName = QStringLiteral("CARLITO BUENAFLOR");
    s.collectors = {QStringLiteral("ANA"), QStringLiteral("BEN"), QString(), QString(), QString()};
    return s;
}

// Every request the hub's dialogs make of values over the whole demo, each variant of a row.
QList<report::Request> everyRequest(const QDate& dischargeDay, const QDate& paymentDay)
{
    QList<report::Request> out;
    {
        PeriodValues v;
        v.start = v.cutoff = kFrom;
        v.end = v.footer = kTo;
        v.site = demoSite();
        PeriodValues w = v;
        w.cutOff = w.withProf = w.byBusinessClass = true;
        w.detailed = false;
        for (const auto& row : periodTable().rows())
            for (const PeriodValues& values : {v, w}) {
                PeriodChoice c = row.request(values);
                out << (c.job == PeriodJob::Report ? c : dayRequest(c, values, dischargeDay));
            }
    }
    {
        IncomeValues v;
        v.start = kFrom;
        v.end = kTo;
        v.site = demoSite();
        for (const auto& row : incomeTable().rows())
            out << row.request(v);
    }
    {
        MonthValues v;
        v.picked = dischargeDay;
        v.site = demoSite();
        for (const auto& row : monthTable().rows())
            out << row.request(v);
    }
    {
        DayValues v;
        v.date = paymentDay;
        v.site = demoSite();
        for (const auto& row : dayTable().rows())
            out << row.request(v);
    }
    {
        RangeValues v;
        v.from = kFrom;
        v.to = kTo;
        v.site = demoSite();
        RangeValues w = v;
        w.byDepartment = w.cutOff = true;
        for (const auto& row : rangeTable().rows())
            for (const RangeValues& values : {v, w})
                out << row.request(values);
    }
    return out;
}

}  // namespace

// Every layout of the hub's dialogs over the demo hospital: its preparing procedure runs, it
// loads with the values its dialog gives, fills, and prints every text whole.
class TstHubLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportSession> m_session;

private slots:
    // One demo hospital serves every layout: the layouts only read it, and the preparing
    // procedures replace the workstation's own rows each time.
    void initTestCase() { m_session = std::make_unique<ReportSession>(); }
    void cleanupTestCase() { m_session.reset(); }

    void everyLayoutPrints_data()
    {
        QTest::addColumn<report::Request>("request");
        // A day the demo discharged a patient and one it took a payment.
        db::Connection& c = m_session->connection();
        const QDate discharged = c.Execute(
                                      QStringLiteral("select max(DischargeDate) as Day from Billing..tbOrvaMaster"))
                                     .Fields(QStringLiteral("Day"))
                                     .toDate();
        const QDate paid = c
                               .Execute(QStringLiteral(
                                   "select max(TransDate) as Day from Billing..vwBillLedgerLines where BillPart = 'Y'"))
                               .Fields(QStringLiteral("Day"))
                               .toDate();
        QSet<QString> seen;
        for (const report::Request& r : everyRequest(discharged, paid)) {
            const QString key = r.file + QLatin1Char(':') + QString::number(r.params.size());
            if (seen.contains(r.file))
                continue;
            seen.insert(r.file);
            QTest::newRow(qPrintable(key)) << r;
        }
    }
    void everyLayoutPrints()
    {
        QFETCH(report::Request, request);
        const QString path = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/")
                                                                      + request.file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        try {
            if (request.load)
                m_session->connection().Call(request.load->name, request.load->args);
            ModORVA::LoadReport(
                reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + request.file),
                request.params);
            for (const auto& [sub, values] : request.subreports)
                ModORVA::LoadSubreport(sub, values);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        const report::Document& doc = ModORVA::gReport->document();
        // A summary prints its groups' totals without the lines.
        const bool printsRows = std::any_of(doc.flow.begin(), doc.flow.end(), [](const report::BandInstance& band) {
            return band.depth == 0
                   && (band.section == report::Section::Details || band.section == report::Section::GroupFooter);
        });
        QVERIFY2(printsRows, "the demo gives the report no row");
        QVERIFY(doc.pageCount() > 0);
        QStringList clipped;
        for (int page = 0; page < doc.pageCount(); ++page)
            clipped << report::clippedTexts(doc, page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        ModORVA::gReport.reset();
    }
};

ORVA_TEST_CLASS(TstHubLayouts)
#include "tst_layouts.moc"
