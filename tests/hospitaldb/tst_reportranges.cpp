#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>
#include <memory>
#include <span>

#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/tsql.h"
#include "platform/db/currency.h"
#include "platform/db/unicodecase.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/report.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The query the layout sends for these parameter values.
report::Query layoutQuery(const QString& file, const QVariantList& values)
{
    auto r = std::make_shared<report::Report>(
        report::loadLayout(QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/") + file));
    auto source = std::make_shared<report::MemoryDataSource>();
    r->setDataSource(source);
    r->setEnableParameterPrompting(false);
    auto fields = r->ParameterFields();
    for (int i = 0; i < values.size() && i < int(fields.size()); ++i)
        fields[i].AddCurrentValue(values[i]);
    // The memory source has no rows for the layout's fields: only the query it asked is wanted.
    try {
        r->refresh();
        r->PageCount();
    } catch (...) { }
    for (const report::Query& q : source->requests()) {
        if (q.kind == report::Query::Kind::Sql)
            return q;
    }
    return {};
}

QStringList texts(db::Recordset rs)
{
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int c = 0; c < rs.FieldCount(); ++c)
            f << rs.Fields(c).toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// The layout's rows for these parameter values, one text per row, in the layout's order: as the
// connection runs its query (its date columns read through their indexes), or with every date
// column converted before it is compared (`converted`).
QStringList orderedRowsOf(db::Connection& connection, const QString& file, const QVariantList& values,
                          bool converted = false)
{
    const report::Query q = layoutQuery(file, values);
    if (q.text.isEmpty())
        return {};
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(connection.backend());
    return texts(converted ? backend.executeNative(
                     db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::tsql::rewrite(q.text))), q.params)
                           : connection.Execute(q.text, q.params));
}

// The same, sorted.
QStringList rowsOf(db::Connection& connection, const QString& file, const QVariantList& values, bool converted)
{
    QStringList out = orderedRowsOf(connection, file, values, converted);
    std::sort(out.begin(), out.end());
    return out;
}

// How the folder would run the layout's query for these values.
QString planOf(db::Connection& connection, const QString& file, const QVariantList& values)
{
    const report::Query q = layoutQuery(file, values);
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(connection.backend());
    QStringList plan;
    for (db::Recordset rs =
             backend.executeNative(QStringLiteral("EXPLAIN QUERY PLAN ") + backend.statementText(q.text), q.params);
         !rs.Eof(); rs.MoveNext())
        plan << rs.Fields(3).toString();
    return plan.join(QLatin1Char('\n'));
}

// Dates on and around the edges of January 2025, in the forms the folder holds.
const char* const kDates[] = {"2024-12-31 23:59:59",     "2025-01-01", "2025-01-01 00:00:00", "2025-01-01 00:00:00.000",
                              "2025-01-15 10:30:00",     "2025-01-31", "2025-01-31 23:59:59", "2025-01-31 23:59:59.000",
                              "2025-01-31 23:59:59.500", "2025-02-01", "2025-02-01 00:00:00", nullptr};

void fill(testsupport::TestDatabase& db)
{
    int n = 0;
    for (const char* const* d = kDates; *d; ++d, ++n) {
        const QString id = QStringLiteral("%1").arg(100 + n, 7, 10, QLatin1Char('0'));
        const QString date = QString::fromLatin1(*d);
        const QString account = n % 2 ? QStringLiteral("C001") : QStringLiteral("H%1").arg(n);
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'ANA')"),
                {QStringLiteral("H%1").arg(n), QStringLiteral("CRUZ%1").arg(n)});
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, TransDate, DischargeDate, "
                               "UserID) VALUES (?, ?, ?, ?, ?, 'U1')"),
                {id, QStringLiteral("H%1").arg(n), account, date, date});
        db.exec(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, DrCr, Amount, TransDate) "
                               "VALUES (?, 'RB', 'D', 100, ?)"),
                {id, date});
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                               "VALUES (?, ?, ?, '2024-12-01', ?)"),
                {id, QStringLiteral("H%1").arg(n), account, date});
        const QString doc = QStringLiteral("A250131%1").arg(n);
        db.exec(QStringLiteral("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, TransType, "
                               "PatientType, Amount, RemittanceDate) VALUES (?, '2025-01-01', ?, 'CC', 'A', 100, ?)"),
                {doc, date, date});
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, "
                               "TransDate, Amount, DocNumber) VALUES ('A', 'CC', ?, 'D01', ?, 100, ?)"),
                {id, date, doc});
    }
}

// Fee lines of two demo doctors on and around the edges of January 2025, in both ledgers, beside
// an item line that carries a doctor's code without being a fee.
void fillFeeLines(testsupport::TestDatabase& db)
{
    struct Line {
        const char* ledger;
        const char* doctor;
        const char* drCr;
        const char* date;
    };
    const Line lines[] = {
        {"tbBillDailyBill", "101", "P", "2024-12-31 23:59:59"},
        {"tbBillDailyBill", "101", "P", "2025-01-01"},
        {"tbBillDailyBill", "101", "P", "2025-01-31 23:59:59"},
        {"tbBillDailyBill", "101", "P", "2025-02-01"},
        {"tbBillDailyBill", "101", "D", "2025-01-15"},
        {"tbBillOPDailyOut", "102", "P", "2025-01-01 00:00:00"},
        {"tbBillOPDailyOut", "102", "P", "2025-01-31"},
        {"tbBillOPDailyOut", "101", "P", "2025-01-20"},
        {"tbBillOPDailyOut", "102", "P", "2025-02-01 00:00:00"},
    };
    int n = 0;
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, ItemID, DrCr, Amount, TransDate) "
                               "VALUES (?, 'PF', ?, ?, 100, ?)")
                    .arg(QLatin1String(l.ledger)),
                {QStringLiteral("F25-%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromLatin1(l.doctor),
                 QString::fromLatin1(l.drCr), QString::fromLatin1(l.date)});
}

// Share lines whose statement order (date, then admission) differs from the order they were
// written in, beside the other kind's and other statements' lines under the same number.
void fillShareLines(testsupport::TestDatabase& db)
{
    struct Line {
        const char* kind;
        const char* id;
        const char* date;
        QVariant num;
    };
    const Line lines[] = {
        {"ER", "E25-0003", "2025-01-20", 9001},       {"ER", "E25-0002", "2025-01-05", 9001},
        {"ER", "E25-0001", "2025-01-20", 9001},       {"ER", "E25-0004", "2025-01-02", 9002},
        {"ER", "E25-0005", "2025-01-01", QVariant()}, {"OB", "O25-0002", "2025-01-03", 9001},
        {"OB", "O25-0001", "2025-01-03", 9001},
    };
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaShareLine (Kind, IDNum, PatientName, TransDate, Amount, "
                               "Share, ShareNum) VALUES (?, ?, 'PATIENT', ?, 1000, 300, ?)"),
                {QString::fromLatin1(l.kind), QString::fromLatin1(l.id), QString::fromLatin1(l.date), l.num});
}
// Receivables of one company whose figures differ in every way the ledgers allow: lines on both
// ledgers, a doctor's fee on both, a fee credit (a "P" line of a revenue code outside the fees'
// ledger group), credits beyond the charges, a receivable without lines, a line without an
// amount, a charge after the period's end, and charges that a credit on the other ledger nets to
// nothing in cents (summed in floating point they leave 5.7e-14).
struct FigureLine {
    bool outPatient;
    const char* id;
    const char* revenue;
    const char* drCr;
    QVariant amount;
    const char* date;
};
const FigureLine kFigureLines[] = {
    {false, "0500001", "RB", "D", 1500.25, "2025-01-03"}, {true, "0500001", "LB", "D", 320, "2025-01-04"},
    {false, "0500001", "ZF", "P", 2000, "2025-01-05"},    {true, "0500001", "ZF", "P", 750.5, "2025-01-06"},
    {false, "0500001", "ZD", "P", 200, "2025-01-07"},     {false, "0500001", "CA", "C", 1000, "2025-01-08"},
    {true, "0500001", "RB", "D", 99, "2025-03-01"},       {false, "0500002", "RB", "D", 400, "2025-01-10"},
    {true, "0500002", "CA", "C", 900, "2025-01-11"},      {false, "0500002", "MC", "C", 100, "2025-01-11"},
    {false, "0500004", "RB", "D", QVariant(), "2025-01-12"}, {false, "0500004", "ZF", "P", 300, "2025-01-12"},
    {true, "0500004", "ZD", "P", 300, "2025-01-13"},      {false, "0500005", "RB", "D", 610.75, "2025-01-14"},
    {true, "0500005", "CA", "C", 610.75, "2025-01-15"},  {true, "0500006", "LB", "D", 45.5, "2025-01-16"},
    {false, "0500007", "RB", "D", 330.3, "2025-01-15"},  {false, "0500007", "LB", "D", 75.65, "2025-01-16"},
    {true, "0500007", "CA", "C", 405.95, "2025-01-17"},
};
const char* const kFigureReceivables[] = {"0500001", "0500002", "0500003", "0500004", "0500005", "0500006", "0500007"};

void insertLines(testsupport::TestDatabase& db, std::span<const FigureLine> lines)
{
    for (const FigureLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, DrCr, Amount, TransDate) VALUES (?, ?, ?, ?, ?)")
                    .arg(l.outPatient ? QLatin1String("tbBillOPDailyOut") : QLatin1String("tbBillDailyBill")),
                {QString::fromLatin1(l.id), QString::fromLatin1(l.revenue), QString::fromLatin1(l.drCr), l.amount,
                 QString::fromLatin1(l.date)});
}

void fillFigures(testsupport::TestDatabase& db)
{
    db.exec(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES ('C500', "
                           "'LAKANDULA SHIPPING', 'Q')"));
    for (const char* code : {"ZF", "ZD"})
        db.exec(QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, LGRP) VALUES (?, ?, ?)"),
                {QString::fromLatin1(code), QStringLiteral("CODE %1").arg(QLatin1String(code)),
                 QLatin1String(code) == QLatin1String("ZF") ? QStringLiteral("F") : QStringLiteral("D")});
    int n = 0;
    for (const char* id : kFigureReceivables) {
        const QString hosp = QStringLiteral("H5%1").arg(++n);
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'LUZ')"),
                {hosp, QStringLiteral("BAYANI%1").arg(n)});
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, "
                               "DischargeDate) VALUES (?, ?, 'C500', '2025-01-01', ?)"),
                {QString::fromLatin1(id), hosp, QStringLiteral("2025-01-%1").arg(10 + n)});
    }
    insertLines(db, kFigureLines);
}

// What each receivable's lines add up to, summed here line by line: the charges, the doctors'
// fees, and the credits (payments and fee credits), to `end` when given.
struct Figures {
    double charges = 0, fees = 0, credits = 0, feeCredits = 0;
    double balance() const { return charges + fees - credits - feeCredits; }
};
std::map<QString, Figures> figuresOf(std::span<const FigureLine> lines, std::span<const char* const> receivables,
                                     const QString& end = QString())
{
    std::map<QString, Figures> out;
    for (const char* id : receivables)
        out[QString::fromLatin1(id)];
    for (const FigureLine& l : lines) {
        if (!end.isEmpty() && QString::fromLatin1(l.date) > end)
            continue;
        Figures& f = out[QString::fromLatin1(l.id)];
        const double amount = l.amount.toDouble();
        const QString drCr = QString::fromLatin1(l.drCr);
        if (drCr == QLatin1String("C"))
            f.credits += amount;
        else if (drCr == QLatin1String("P") && QLatin1String(l.revenue) == QLatin1String("ZF"))
            f.fees += amount;
        else if (drCr == QLatin1String("P"))
            f.feeCredits += amount;
        else
            f.charges += amount;
    }
    return out;
}
std::map<QString, Figures> figuresOfTheLines(const QString& end = QString())
{
    return figuresOf(kFigureLines, kFigureReceivables, end);
}

// One patient's confinements (H71) and another's (H72) on two companies of two classes and on a
// personal account, discharged on and around the edges of January 2025 (the last day's afternoon
// and the next day's midnight among them), with lines of every kind on both ledgers: charges, a
// doctor's fee on each ledger, a fee credit (a "P" line of a revenue code outside the fees'
// ledger group), payments, a charge after the month, cents that net to nothing, and credits
// beyond the charges.
struct BalanceReceivable {
    const char* id;
    const char* hosp;
    const char* account;  // none: a personal account
    const char* discharge;
};
const BalanceReceivable kBalanceReceivables[] = {
    {"0600001", "H71", "C600", "2025-01-05 10:00:00"}, {"0600002", "H71", "C601", "2025-01-31 14:30:00"},
    {"0600003", "H71", "C600", "2025-01-20 09:00:00"}, {"0600004", "H72", "C600", "2025-01-10 08:00:00"},
    {"P600005", "H72", "C600", "2025-01-12 16:00:00"}, {"0600006", "H71", nullptr, "2025-01-25 11:00:00"},
    {"0600007", "H72", "C601", "2024-12-31 23:59:59"}, {"0600008", "H71", "C600", "2025-02-01 00:00:00"},
};
const FigureLine kBalanceLines[] = {
    {false, "0600001", "RB", "D", 1500.25, "2025-01-03"}, {true, "0600001", "LB", "D", 320, "2025-01-04"},
    {false, "0600001", "ZF", "P", 2000, "2025-01-05"},    {true, "0600001", "ZF", "P", 750.5, "2025-01-05"},
    {false, "0600001", "ZD", "P", 200, "2025-01-05"},     {false, "0600001", "CA", "C", 1000, "2025-01-08"},
    {true, "0600001", "RB", "D", 99, "2025-03-01"},       {false, "0600002", "RB", "D", 400, "2025-01-30"},
    {true, "0600002", "CA", "C", 100, "2025-01-31"},      {false, "0600003", "RB", "D", 330.3, "2025-01-18"},
    {true, "0600003", "LB", "D", 75.65, "2025-01-19"},    {false, "0600003", "CA", "C", 405.95, "2025-01-20"},
    {false, "0600004", "RB", "D", 250, "2025-01-09"},     {false, "0600004", "CA", "C", 400, "2025-01-10"},
    {true, "P600005", "LB", "D", 500, "2025-01-12"},      {true, "P600005", "ZF", "P", 120, "2025-01-12"},
    {true, "P600005", "ZD", "P", 20, "2025-01-12"},       {false, "0600006", "RB", "D", 75.5, "2025-01-24"},
    {false, "0600007", "RB", "D", 90, "2024-12-30"},      {false, "0600008", "RB", "D", 60, "2025-01-31"},
    {false, "0600008", "ZF", "P", 40, "2025-01-31"},
};
// The two companies: account, name, class.
const char* const kBalanceCompanies[][3] = {{"C600", "MALAYA TRADING", "Q"}, {"C601", "BANAHAW FOODS", "R"}};

void fillBalances(testsupport::TestDatabase& db)
{
    for (const auto& c : kBalanceCompanies)
        db.exec(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES (?, ?, ?)"),
                {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2])});
    db.exec(QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, LGRP) VALUES ('ZF', "
                           "'FEES', 'F'), ('ZD', 'FEE DISCOUNTS', 'D')"));
    db.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H71', "
                           "'DALISAY', 'LIWAYWAY'), ('H72', 'MARIKIT', 'TALA')"));
    for (const BalanceReceivable& r : kBalanceReceivables)
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, "
                               "DischargeDate) VALUES (?, ?, ?, '2024-12-20', ?)"),
                {QString::fromLatin1(r.id), QString::fromLatin1(r.hosp),
                 r.account ? QVariant(QString::fromLatin1(r.account)) : QVariant(), QString::fromLatin1(r.discharge)});
    insertLines(db, kBalanceLines);
    for (const auto& [id, diagnosis] : {std::pair{"0600001", "PNEUMONIA"}, std::pair{"0600001", "ASTHMA"},
                                        std::pair{"P600005", "GASTRITIS"}})
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, Diagnosis) VALUES (?, ?)"),
                {QString::fromLatin1(id), QString::fromLatin1(diagnosis)});
}

// An amount to the cent, a zero without its sign.
QString money(double v)
{
    return QString::number(std::round(v * 100) / 100 + 0.0, 'f', 2);
}

double amountOf(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<db::Currency>() ? v.value<db::Currency>().toDouble() : v.toDouble();
}

// A value as the figures tests compare it: an amount to the cent, a text as it stands.
QString figureText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : money(amountOf(v));
}

// What the layout prints in its group footers and its grand total, filled from the connection:
// each footer's first text ("Total MALAYA TRADING", "GRAND TOTAL") with its totals, "column=amount".
std::map<QString, QStringList> printedTotals(db::Connection& connection, const QString& file, const QVariantList& values)
{
    report::Report r(report::loadLayout(QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/") + file));
    r.setDataSource(std::make_shared<report::ConnectionDataSource>(connection));
    r.setEnableParameterPrompting(false);
    auto fields = r.ParameterFields();
    for (int i = 0; i < values.size() && i < int(fields.size()); ++i)
        fields[i].AddCurrentValue(values[i]);
    const report::Document& doc = r.document();
    std::map<QString, QStringList> out;
    for (int i = 0; i < doc.flow.size(); ++i) {
        const report::BandInstance& band = doc.flow[i];
        if (band.section != report::Section::GroupFooter && band.section != report::Section::ReportFooter)
            continue;
        QString label;
        QStringList sums;
        for (const report::Cell& cell : band.cells) {
            const report::Element& e = band.element(cell);
            if (e.kind == report::ElementKind::Text && label.isEmpty())
                label = doc.cellText(band, cell, doc.pageOfFlow.value(i));
            else if (e.kind == report::ElementKind::Aggregate)
                sums << e.source + QLatin1Char('=') + money(amountOf(cell.value));
        }
        if (!sums.isEmpty())
            out[label] = sums;
    }
    return out;
}

// The receivables a layout's figures test expects, with the columns of each row worked out here
// from the lines one by one; the footers' totals are those columns summed by account and in all.
struct ExpectedFigures {
    std::map<QString, QStringList> rows;
    std::map<QString, QStringList> totals;
};
ExpectedFigures expectedFigures(const QString& ids, const QStringList& columns, const QStringList& totalled,
                                const std::function<std::map<QString, QVariant>(const QString&, const Figures&)>& row)
{
    std::vector<const char*> receivables;
    for (const BalanceReceivable& r : kBalanceReceivables)
        receivables.push_back(r.id);
    const std::map<QString, Figures> figures = figuresOf(kBalanceLines, receivables);
    ExpectedFigures out;
    std::map<QString, std::map<QString, double>> sums;  // by footer label, by column
    for (const QString& id : ids.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto* r = std::find_if(std::begin(kBalanceReceivables), std::end(kBalanceReceivables),
                                     [&](const BalanceReceivable& b) { return QLatin1String(b.id) == id; });
        QString company = QStringLiteral("PERSONAL");
        for (const auto& c : kBalanceCompanies)
            if (r->account && QLatin1String(c[0]) == QLatin1String(r->account))
                company = QString::fromLatin1(c[1]);
        const std::map<QString, QVariant> values = row(id, figures.at(id));
        QStringList& printed = out.rows[id];
        for (const QString& column : columns)
            printed << figureText(values.at(column));
        for (const QString& column : totalled) {
            sums[QStringLiteral("Total ") + company][column] += values.at(column).toDouble();
            sums[QStringLiteral("GRAND TOTAL")][column] += values.at(column).toDouble();
        }
    }
    for (const auto& [label, byColumn] : sums)
        for (const QString& column : totalled)
            out.totals[label] << column + QLatin1Char('=') + money(byColumn.at(column));
    return out;
}

// The layout's rows for these values by admission, with the columns asked as figureText reads
// them; an admission listed again is kept apart.
std::map<QString, QStringList> layoutRows(db::Connection& connection, const QString& file, const QVariantList& values,
                                          const QStringList& columns)
{
    const report::Query q = layoutQuery(file, values);
    std::map<QString, QStringList> out;
    for (db::Recordset rs = connection.Execute(q.text, q.params); !rs.Eof(); rs.MoveNext()) {
        QString id = rs.Fields(QStringLiteral("IDNum")).toString();
        while (out.count(id))
            id += QStringLiteral(" again");
        QStringList& f = out[id];
        for (const QString& column : columns)
            f << figureText(rs.Fields(column).Value());
    }
    return out;
}
}  // namespace

class ReportRangesTest : public QObject {
    Q_OBJECT
private slots:
    // A period report reads its table through its date index and gives the rows its period test
    // gives on the dates converted one by one.
    void indexRangeKeepsThePeriodsRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        const QDate first(2025, 1, 1), last(2025, 1, 31);
        const QString from = QStringLiteral("01/01/2025"), to = QStringLiteral("01/31/2025");
        QTest::newRow("endorsements") << QStringLiteral("EndorsementSummary.rpt")
                                      << QVariantList{from, to, QString(), QString(), QString()};
        QTest::newRow("endorsements, in-patients") << QStringLiteral("EndorsementSummaryInPatient.rpt")
                                                   << QVariantList{from, to, QString(), QString(), QString()};
        QTest::newRow("aging by company") << QStringLiteral("agingcompany_JYX.rpt")
                                          << QVariantList{QStringLiteral("C001"), from, to, QStringLiteral("1")};
        QTest::newRow("aging of personal accounts")
            << QStringLiteral("agingcompany_JYX.rpt") << QVariantList{QString(), from, to, QStringLiteral("2")};
        QTest::newRow("posted disbursements") << QStringLiteral("rptDoctorsReport_AR_POSTED_Details.rpt")
                                              << QVariantList{first,
                                                              last,
                                                              QString(),
                                                              QString(),
                                                              0,
                                                              QString(),
                                                              QString(),
                                                              QString(),
                                                              QString(),
                                                              QStringLiteral("A"),
                                                              QStringLiteral("CC"),
                                                              QString()};
        QTest::newRow("consolidated, remitted on the last day")
            << QStringLiteral("rptDoctorsReport_Acctng_Consolidated_Details.rpt")
            << QVariantList{last, QString(), QString(), QDate(2024, 12, 1), QDate(2025, 3, 1)};
        QTest::newRow("consolidated, remitted on the first day")
            << QStringLiteral("rptDoctorsReport_Acctng_Consolidated_Details.rpt")
            << QVariantList{first, QString(), QString(), QDate(2024, 12, 1), QDate(2025, 3, 1)};
    }
    void indexRangeKeepsThePeriodsRows()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        if (!m_db) {
            m_db = std::make_unique<testsupport::TestDatabase>();
            fill(*m_db);
        }
        db::Connection& connection = m_db->connection();
        const QStringList converted = rowsOf(connection, file, values, true);
        QVERIFY(!converted.isEmpty());
        QCOMPARE(rowsOf(connection, file, values, false), converted);
        // The day after the period (its midnight, stored with and without a time) is not the period's.
        static const QRegularExpression nextDay(QStringLiteral(R"(\b(0000109|0000110)\b)"));
        if (!file.contains(QStringLiteral("Consolidated")))
            QVERIFY(converted.filter(nextDay).isEmpty());
    }

    // A layout that ends its period with a bare date (`TransDate <= {?End}`) means that day's
    // midnight, as on the server: stored with or without a time it is in, a later moment of the
    // day out; the date's index reads the period.
    void bareEndIsTheLastDaysMidnight_data()
    {
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<QString>("expected");  // the benefits' employees, in order
        QTest::newRow("the last day as typed") << QVariant(QStringLiteral("01/31/2025")) << "bcde";
        QTest::newRow("the last day as a date") << QVariant(QDate(2025, 1, 31)) << "bcde";
        QTest::newRow("the last day's last second") << QVariant(QStringLiteral("01/31/2025 23:59:59")) << "bcdef";
        QTest::newRow("the day before") << QVariant(QStringLiteral("01/30/2025")) << "b";
    }
    void bareEndIsTheLastDaysMidnight()
    {
        QFETCH(QVariant, end);
        QFETCH(QString, expected);
        try {
            testsupport::TestDatabase db;
            const char* const dates[] = {"2024-12-31 23:59:59", "2025-01-01 00:00:00",     "2025-01-31",
                                         "2025-01-31 00:00:00", "2025-01-31 00:00:00.000", "2025-01-31 08:00:00",
                                         "2025-02-01"};
            char employee = 'a';
            for (const char* d : dates)
                db.exec(
                    QStringLiteral("INSERT INTO Billing.tbOrvaMedicalStaffBenefit (TransDate, EmployeeID, "
                                   "EmployeeName, RevenueID, Amount, Benefit) VALUES (?, ?, 'STAFF', 'LB', 100, 10)"),
                    {QString::fromLatin1(d), QString(QLatin1Char(employee++))});
            const QStringList rows = rowsOf(db.connection(), QStringLiteral("MedicalStaffBenefits.rpt"),
                                            {QStringLiteral("01/01/2025"), end, QString(), QStringLiteral("DEMO")},
                                            false);
            QString employees;
            for (const QString& row : rows)
                employees += row.section(QLatin1Char('|'), 0, 0);
            QCOMPARE(employees, expected);
            auto& backend = dynamic_cast<db::EmbeddedBackend&>(db.connection().backend());
            const QString text = backend.statementText(QStringLiteral(
                "select b.EmployeeID from Billing..tbOrvaMedicalStaffBenefit b where b.TransDate >= ? and "
                "b.TransDate <= ?"));
            QStringList plan;
            for (db::Recordset rs = backend.executeNative(QStringLiteral("EXPLAIN QUERY PLAN ") + text,
                                                          {QStringLiteral("01/01/2025"), end});
                 !rs.Eof(); rs.MoveNext())
                plan << rs.Fields(3).toString();
            QVERIFY2(plan.join(QLatin1Char(' '))
                         .contains(QStringLiteral(
                             "USING INDEX ix_tbOrvaMedicalStaffBenefit_Date (TransDate>? AND TransDate<?)")),
                     qPrintable(text + QLatin1Char('\n') + plan.join(QLatin1Char('\n'))));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // A doctor's fee reports name one doctor or every doctor: one doctor's rows are the every-doctor
    // report's rows of that doctor (the code trimmed, in either case), and a named doctor's lines
    // are read through the ledgers' doctor-and-date index rather than every line of the period; the
    // fee reports read each line from that index alone.
    void oneDoctorsFeeRowsAreTheEveryDoctorRowsOfThatDoctor_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("someRows");
        QTest::addColumn<bool>("fromIndexAlone");
        const QString jan = QStringLiteral("01/01/2025"), janEnd = QStringLiteral("01/31/2025");
        const QString ever = QStringLiteral("01/01/2000"), everEnd = QStringLiteral("12/31/2030");
        QTest::newRow("ledger, in-patient and out-patient lines, January") << "DoctorsPFAccountLedger.rpt"
                                                                           << "101" << jan << janEnd << true << false;
        QTest::newRow("ledger, out-patient lines only, January") << "DoctorsPFAccountLedger.rpt"
                                                                 << "102" << jan << janEnd << true << false;
        QTest::newRow("ledger, code with spaces") << "DoctorsPFAccountLedger.rpt"
                                                  << " 101 " << jan << janEnd << true << false;
        QTest::newRow("ledger, every year of the demo") << "DoctorsPFAccountLedger.rpt"
                                                        << "101" << ever << everEnd << true << false;
        QTest::newRow("ledger, a doctor with no lines") << "DoctorsPFAccountLedger.rpt"
                                                        << "999" << ever << everEnd << false << false;
        QTest::newRow("charges detailed, every year") << "DoctorsReportDetailed.rpt"
                                                      << "102" << ever << everEnd << true << true;
        QTest::newRow("report, January") << "DoctorsReport.rpt"
                                         << "101" << jan << janEnd << true << true;
    }
    void oneDoctorsFeeRowsAreTheEveryDoctorRowsOfThatDoctor()
    {
        QFETCH(QString, file);
        QFETCH(QString, doctor);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(bool, someRows);
        QFETCH(bool, fromIndexAlone);
        if (!m_demo) {
            m_demo = std::make_unique<testsupport::TestDatabase>(true);
            fillFeeLines(*m_demo);
            fillShareLines(*m_demo);
        }
        db::Connection& connection = m_demo->connection();
        try {
            // DoctorsReport.rpt takes the doctor first as well; the rest of the values are left blank.
            const QStringList every = rowsOf(connection, file, {QString(), begin, end}, false);
            QStringList doctors;
            for (const QString& row : every)
                doctors << row.section(QLatin1Char('|'), 0, 0);
            doctors.removeDuplicates();
            QVERIFY2(doctors.size() > 1, qPrintable(doctors.join(QLatin1Char(' '))));
            const QStringList expected = every.filter(
                QRegularExpression(QStringLiteral("^%1\\|").arg(QRegularExpression::escape(doctor.trimmed()))));
            QCOMPARE(rowsOf(connection, file, {doctor, begin, end}, false), expected);
            QCOMPARE(!expected.isEmpty(), someRows);
            const QString plan = planOf(connection, file, {doctor, begin, end});
            for (const char* index : {"ix_tbBillDailyBill_ItemDate", "ix_tbBillOPDailyOut_ItemDate"}) {
                const QRegularExpression read(
                    QStringLiteral("USING %1INDEX %2 \\(ItemID=\\? AND TransDate>\\? AND TransDate<\\?\\)")
                        .arg(fromIndexAlone ? QStringLiteral("COVERING ") : QStringLiteral("(COVERING )?"),
                             QLatin1String(index)));
                QVERIFY2(plan.contains(read), qPrintable(plan));
            }
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // A company's aging is the every-account aging's rows of that company, in the same order, with
    // and without the fees and the cut-off; its receivables are read from the account's index and
    // their lines from the ledgers' admission indexes alone, without a page of either table.
    void aCompanysAgingIsTheEveryAccountAgingOfThatCompany_data()
    {
        QTest::addColumn<QString>("withPF");
        QTest::addColumn<QString>("cutoff");
        QTest::newRow("the bill") << "0" << "0";
        QTest::newRow("the bill and the fees") << "1" << "0";
        QTest::newRow("the bill to the period's end") << "0" << "1";
        QTest::newRow("the bill and the fees to the period's end") << "1" << "1";
    }
    void aCompanysAgingIsTheEveryAccountAgingOfThatCompany()
    {
        QFETCH(QString, withPF);
        QFETCH(QString, cutoff);
        if (!m_demo) {
            m_demo = std::make_unique<testsupport::TestDatabase>(true);
            fillFeeLines(*m_demo);
            fillShareLines(*m_demo);
        }
        db::Connection& connection = m_demo->connection();
        const QString file = QStringLiteral("Aging_Ver2.rpt");
        const auto values = [&](const QString& account) {
            return QVariantList{QStringLiteral("01/01/2000"), QStringLiteral("12/31/2030 23:59:59.99"), QString(),
                                account, QString(), withPF, cutoff, QStringLiteral("0")};
        };
        try {
            const QStringList every = orderedRowsOf(connection, file, values(QString()));
            QStringList accounts;
            for (const QString& row : every)
                accounts << row.section(QLatin1Char('|'), 2, 2);
            accounts.removeDuplicates();
            accounts.removeAll(QString());  // a receivable without an account: the aging of none is every one's
            QVERIFY2(accounts.size() > 1, qPrintable(accounts.join(QLatin1Char(' '))));
            for (const QString& account : std::as_const(accounts)) {
                QStringList expected;
                for (const QString& row : every)
                    if (row.section(QLatin1Char('|'), 2, 2) == account)
                        expected << row;
                QVERIFY2(orderedRowsOf(connection, file, values(account)) == expected, qPrintable(account));
            }
            const QString plan = planOf(connection, file, values(accounts.first()));
            for (const char* read : {"USING COVERING INDEX ix_tbOrvaMaster_AccountNum (AccountNum=?",
                                     "USING COVERING INDEX ix_tbBillDailyBill_IDNum (IDNum=?)",
                                     "USING COVERING INDEX ix_tbBillOPDailyOut_IDNum (IDNum=?)"})
                QVERIFY2(plan.contains(QLatin1String(read)), qPrintable(plan));
            QVERIFY2(!plan.contains(QLatin1String("sqlite_autoindex_tbOrvaMaster")), qPrintable(plan));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // The statement, the unpaid bills and the aging of a company give each receivable the sums of
    // its own lines on both ledgers: the statement every receivable, the unpaid bills those still
    // owing, the aging those with a balance either way, to the period's end when cut off there.
    void eachReceivableHasTheSumsOfItsLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("end");  // the last day of the lines counted; empty: every line
        const QString from = QStringLiteral("01/01/2025"), to = QStringLiteral("01/31/2025");
        QTest::newRow("statement") << "OverAllStatementOfAccount.rpt"
                                   << QVariantList{"C500", "ADDR", from, to, "S", "T", "N", "A", "A", "H"} << "";
        QTest::newRow("statement to the period's end")
            << "OverAllStatementOfAccount_CutOff.rpt"
            << QVariantList{"C500", "ADDR", from, to, "S", "T", "N", "A", "A", "H"} << "2025-01-31";
        QTest::newRow("unpaid bills") << "UnpaidBills_byPeriod.rpt"
                                      << QVariantList{from, to, "C500", "ADDR", "N", "U", "H", from} << "";
        QTest::newRow("aging with the fees") << "Aging_Ver2.rpt"
                                             << QVariantList{from, to, "ADDR", "C500", "", "1", "0", "0"} << "";
        QTest::newRow("aging to the period's end")
            << "Aging_Ver2.rpt" << QVariantList{from, to + QStringLiteral(" 23:59:59.99"), "ADDR", "C500", "", "1", "1", "0"}
            << "2025-01-31";
        QTest::newRow("aging of the bill alone")
            << "Aging_Ver2.rpt" << QVariantList{from, to, "ADDR", "C500", "", "0", "0", "0"} << "";
        QTest::newRow("signed aging with the fees")
            << "Aging.rpt" << QVariantList{from, to, "ADDR", "", "HADDR", "P", "H", "S", "C500", "", "1", "0", "0"}
            << "";
        QTest::newRow("invoiced aging with the fees")
            << "Aging_Invoice.rpt"
            << QVariantList{from, to, "C500", "1", "ADDR", "", "HADDR", "P", "H", "S", "O", "1", "0"} << "";
        QTest::newRow("detailed aging with the fees")
            << "AgingDetailedVer2.rpt" << QVariantList{from, to, "C500", "ADDR", "", "1", "0"} << "";
        QTest::newRow("summary aging with the fees")
            << "AgingSummaryVer2.rpt" << QVariantList{from, to, "C500", "ADDR", "", "1", "0"} << "";
    }
    void eachReceivableHasTheSumsOfItsLines()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, end);
        if (!m_figures) {
            m_figures = std::make_unique<testsupport::TestDatabase>();
            fillFigures(*m_figures);
        }
        const bool statement = file.startsWith(QLatin1String("OverAll"));
        const bool unpaid = file.startsWith(QLatin1String("Unpaid"));
        // The signed agings ask for their names before the choice of the fees.
        const qsizetype withPF = file == QLatin1String("Aging.rpt")           ? 10
                                 : file == QLatin1String("Aging_Invoice.rpt") ? 11
                                                                              : 5;
        const bool withFees = statement || unpaid || values.value(withPF).toString() == QLatin1String("1");
        std::map<QString, QStringList> expected;
        for (const auto& [id, f] : figuresOfTheLines(end)) {
            const double fees = withFees ? f.fees : 0, feeCredits = withFees ? f.feeCredits : 0;
            const double balance = f.charges + fees - f.credits - feeCredits;
            // In cents: the lines summed here in floating point may leave a trace of a cent.
            const double cents = std::round(balance * 100);
            if (statement)
                expected[id] = {money(f.charges), money(f.fees), money(f.credits + f.feeCredits), money(balance)};
            else if (unpaid && cents > 0)
                expected[id] = {money(f.charges + f.fees), money(f.credits + f.feeCredits), money(balance)};
            else if (!statement && !unpaid && cents != 0)
                expected[id] = {money(f.charges - f.credits), money(fees - feeCredits), money(balance)};
        }
        const QStringList columns = statement ? QStringList{"HospitalBill", "ProfessionalFee", "Credits", "Balance"}
                                    : unpaid  ? QStringList{"Charges", "Credits", "Balance"}
                                              : QStringList{"Hospital", "PF", "Balance"};
        try {
            const report::Query q = layoutQuery(file, values);
            std::map<QString, QStringList> printed;
            for (db::Recordset rs = m_figures->connection().Execute(q.text, q.params); !rs.Eof(); rs.MoveNext()) {
                QStringList f;
                for (const QString& column : columns)
                    f << QString::number(rs.Fields(column).toDouble(), 'f', 2);
                printed[rs.Fields(QStringLiteral("IDNum")).toString()] = f;
            }
            QVERIFY(expected.size() > 1);
            QCOMPARE(printed, expected);
            // The unpaid bills join each receivable to its ledgers' sums by a search, never by a
            // pass over every receivable's sums for each one.
            if (unpaid) {
                const QString plan = planOf(m_figures->connection(), file, values);
                QVERIFY2(plan.contains(QLatin1String("SEARCH I USING AUTOMATIC COVERING INDEX (IDNum=?)"))
                             && plan.contains(QLatin1String("SEARCH O USING AUTOMATIC COVERING INDEX (IDNum=?)")),
                         qPrintable(plan));
            }
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // The confinement balances list the patient's own receivables, of the one account when given,
    // each with the sums of its lines on both ledgers; with "Exclude Zero" only those that owe or
    // are owed something.
    void confinementBalancesAreTheSumsOfTheLines_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("excludeZero");
        QTest::addColumn<QString>("ids");  // the receivables listed
        QTest::newRow("every confinement of the patient") << "H71" << "" << "FALSE"
                                                          << "0600001 0600002 0600003 0600006 0600008";
        QTest::newRow("of one account") << "H71" << "C600" << "FALSE" << "0600001 0600003 0600008";
        QTest::newRow("zero balances left out, cents among them") << "H71" << "" << "TRUE" << "0600001 0600002 0600006 0600008";
        QTest::newRow("another patient") << "H72" << "" << "FALSE" << "0600004 P600005 0600007";
    }
    void confinementBalancesAreTheSumsOfTheLines()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, account);
        QFETCH(QString, excludeZero);
        QFETCH(QString, ids);
        const QVariantList values{hospNum, "ADDR", "MS. LIWAYWAY DALISAY", "SAMPALOC", account, excludeZero};
        const QStringList columns{"HospitalBill", "ProfessionalFee", "Credits", "Balance"};
        const ExpectedFigures expected = expectedFigures(ids, columns, columns, [](const QString&, const Figures& f) {
            return std::map<QString, QVariant>{{"HospitalBill", f.charges},
                                               {"ProfessionalFee", f.fees},
                                               {"Credits", f.credits + f.feeCredits},
                                               {"Balance", f.balance()}};
        });
        compareFigures("ConfinementBalances.rpt", values, columns, expected);
    }

    // The open items list the receivables of the account (of every account when none is given)
    // of the patient type asked (numbered admissions "I", the others "O", both "A") discharged
    // within the range, each that owes or is owed something, with the sums of its lines on both
    // ledgers; interest and the attorney's fee are the rates of what is owed.
    void openItemsAreTheSumsOfTheLines_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("attorney");
        QTest::addColumn<QVariantList>("range");  // the discharge range; none: the layout's own
        QTest::addColumn<QString>("ids");
        QTest::newRow("one account, every patient type")
            << "C600" << "A" << 0.12 << 0.05 << QVariantList{} << "0600001 0600004 P600005 0600008";
        QTest::newRow("one account, in-patients")
            << "C600" << "I" << 0.015 << 0.0 << QVariantList{} << "0600001 0600004 0600008";
        QTest::newRow("one account, out-patients") << "C600" << "O" << 0.12 << 0.05 << QVariantList{} << "P600005";
        QTest::newRow("another account") << "C601" << "A" << 0.12 << 0.05 << QVariantList{} << "0600002 0600007";
        QTest::newRow("another account, discharged in January")
            << "C601" << "A" << 0.12 << 0.05 << QVariantList{"01/01/2025", "01/31/2025"} << "0600002";
        QTest::newRow("no account given") << "" << "A" << 0.0 << 0.08 << QVariantList{}
                                          << "0600001 0600002 0600004 P600005 0600006 0600007 0600008";
        QTest::newRow("discharged in January")
            << "" << "A" << 0.12 << 0.05 << QVariantList{"01/01/2025", "01/31/2025"}
            << "0600001 0600002 0600004 P600005 0600006";
    }
    void openItemsAreTheSumsOfTheLines()
    {
        QFETCH(QString, account);
        QFETCH(QString, type);
        QFETCH(double, rate);
        QFETCH(double, attorney);
        QFETCH(QVariantList, range);
        QFETCH(QString, ids);
        const QVariantList values =
            QVariantList{account, type, "ADDR", rate, attorney, "SIGNATORY", "TITLE", "COMPANY", "COMPANY ADDRESS"}
            + range;
        const QStringList columns{"HospitalBill", "ProfessionalFee", "Credits", "Balance", "Interest", "AttorneysFee"};
        const ExpectedFigures expected = expectedFigures(
            ids, columns, columns.mid(0, 4), [&](const QString&, const Figures& f) {
                const double balance = f.balance();
                return std::map<QString, QVariant>{{"HospitalBill", f.charges},
                                                   {"ProfessionalFee", f.fees},
                                                   {"Credits", f.credits + f.feeCredits},
                                                   {"Balance", balance},
                                                   {"Interest", balance > 0 ? balance * rate : 0.0},
                                                   {"AttorneysFee", balance > 0 ? balance * attorney : 0.0}};
            });
        compareFigures("OpenItem.rpt", values, columns, expected);
    }

    // The summary of patients with diagnosis lists the receivables discharged in the period (its
    // last day whole), of the account or of the class when given, that owe at least the least
    // balance, each with the sums of its lines on both ledgers, its doctors' fees net of their
    // credits, and the first of its diagnoses by name; from the monthly dialog (four values) and from the
    // aging dialog (class, class name and least balance).
    void patientsWithDiagnosisAreTheSumsOfTheLines_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("ids");
        QTest::newRow("a month, every account")
            << QVariantList{"01/01/2025", "01/31/2025", "", "ADDR"} << "0600001 0600002 P600005 0600006";
        QTest::newRow("a month, one account") << QVariantList{"01/01/2025", "01/31/2025", "C600", "ADDR"}
                                              << "0600001 P600005";
        QTest::newRow("part of a month") << QVariantList{"01/11/2025", "01/20/2025", "", "ADDR"} << "P600005";
        QTest::newRow("a class") << QVariantList{"01/01/2025", "01/31/2025", "", "ADDR", "R", "CLASS R", 0.0}
                                 << "0600002";
        QTest::newRow("a least balance") << QVariantList{"01/01/2025", "01/31/2025", "", "ADDR", "", "", 200.0}
                                         << "0600001 0600002 P600005";
        QTest::newRow("a class and a least balance")
            << QVariantList{"01/01/2025", "01/31/2025", "", "ADDR", "Q", "CLASS Q", 700.0} << "0600001";
    }
    void patientsWithDiagnosisAreTheSumsOfTheLines()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, ids);
        const std::map<QString, QString> diagnoses{{"0600001", "ASTHMA"}, {"P600005", "GASTRITIS"}};
        const QStringList columns{"Hospital", "PF", "Balance", "Diagnosis"};
        const ExpectedFigures expected =
            expectedFigures(ids, columns, {"Balance"}, [&](const QString& id, const Figures& f) {
                const auto diagnosis = diagnoses.find(id);
                return std::map<QString, QVariant>{
                    {"Hospital", f.charges - f.credits},
                    {"PF", f.fees - f.feeCredits},
                    {"Balance", f.balance()},
                    {"Diagnosis", diagnosis == diagnoses.end() ? QString() : diagnosis->second}};
            });
        compareFigures("SummaryOfPatientWithDiagnosis.rpt", values, columns, expected);
    }

    // A posted line names its own patient, or, when it has no patient's number, the patient of
    // its admission or consultation.
    void aPostedLineNamesItsPatient_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("hospNum");
        QTest::addColumn<QString>("name");
        QTest::newRow("its own number") << "tbBillDailyBill" << "P600001" << QVariant("H63") << "TALA, MILA";
        QTest::newRow("an admission's, no number") << "tbBillDailyBill" << "P600001" << QVariant() << "DIWA, ROSA";
        QTest::newRow("an admission's, an empty number") << "tbBillDailyBill" << "P600001" << QVariant("") << "DIWA, ROSA";
        QTest::newRow("a consultation's") << "tbBillOPDailyOut" << "P600002" << QVariant() << "LAYA, NENA";
        QTest::newRow("no one's") << "tbBillDailyBill" << "P600009" << QVariant() << ", ";
    }
    void aPostedLineNamesItsPatient()
    {
        QFETCH(QString, ledger);
        QFETCH(QString, id);
        QFETCH(QVariant, hospNum);
        QFETCH(QString, name);
        testsupport::TestDatabase db;
        for (const auto& [hosp, last, first] : {std::tuple{"H61", "DIWA", "ROSA"}, std::tuple{"H62", "LAYA", "NENA"},
                                                std::tuple{"H63", "TALA", "MILA"}})
            db.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(hosp), QString::fromLatin1(last), QString::fromLatin1(first)});
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('P600001', 'H61')"));
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('P600002', 'H62')"));
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, HospNum, RefNum, RevenueID, DrCr, Amount, TransDate) "
                               "VALUES (?, ?, 'REF1', 'RB', 'D', 100, '2025-02-10')")
                    .arg(ledger),
                {id, hospNum});
        try {
            const report::Query q = layoutQuery(QStringLiteral("PostedTransactions.rpt"),
                                                {QStringLiteral("02/01/2025"), QStringLiteral("02/28/2025"), QString(),
                                                 QString(), QStringLiteral("A"), QStringLiteral("ADDR"), QString()});
            QStringList names;
            for (db::Recordset rs = db.connection().Execute(q.text, q.params); !rs.Eof(); rs.MoveNext())
                names << rs.Fields(QStringLiteral("PatientName")).toString();
            QCOMPARE(names, QStringList{name});
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // A share statement lists its own lines, and only its kind's, by date and then admission, read
    // through the statement number's index with no sort of their own: the built statements and
    // every statement of the demo.
    void aShareStatementListsItsLinesInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");        // 0: every statement of the folder
        QTest::addColumn<QString>("expected");  // the admissions, in order; empty for "as the table holds"
        QTest::newRow("ER, ties on a date") << "ER" << 9001 << "E25-0002 E25-0001 E25-0003";
        QTest::newRow("ER, one line") << "ER" << 9002 << "E25-0004";
        QTest::newRow("OB under the ER's number") << "OB" << 9001 << "O25-0001 O25-0002";
        QTest::newRow("no such statement") << "ER" << 9003 << "";
        QTest::newRow("every ER statement") << "ER" << 0 << "";
        QTest::newRow("every OB statement") << "OB" << 0 << "";
    }
    void aShareStatementListsItsLinesInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, expected);
        if (!m_demo) {
            m_demo = std::make_unique<testsupport::TestDatabase>(true);
            fillFeeLines(*m_demo);
            fillShareLines(*m_demo);
        }
        db::Connection& connection = m_demo->connection();
        const QString file = kind + QStringLiteral("Share.rpt");
        try {
            QList<int> numbers{number};
            if (number == 0) {
                numbers.clear();
                for (db::Recordset rs = connection.Execute(
                         QStringLiteral("select distinct ShareNum from Billing..tbOrvaShareLine where Kind = ? and "
                                        "ShareNum is not null and ShareNum < 9000"),
                         {kind});
                     !rs.Eof(); rs.MoveNext())
                    numbers << rs.Fields(0).toInt();
                QVERIFY2(!numbers.isEmpty(), "the demo has statements of the kind");
            }
            for (int n : numbers) {
                const QVariantList values{QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), QString(),
                                          QStringLiteral("01/01/2000"), QStringLiteral("12/31/2030"),
                                          QStringLiteral("ALL")};
                QStringList ids;
                for (const QString& row : orderedRowsOf(connection, file, values))
                    ids << row.section(QLatin1Char('|'), 0, 0);
                if (number != 0) {
                    QCOMPARE(ids.join(QLatin1Char(' ')), expected);
                } else {
                    // The table's own lines of the statement, put in order here.
                    QList<QPair<QString, QString>> lines;
                    for (db::Recordset rs = connection.Execute(
                             QStringLiteral("select TransDate, IDNum from Billing..tbOrvaShareLine where Kind = ? "
                                            "and ShareNum = ?"),
                             {kind, n});
                         !rs.Eof(); rs.MoveNext())
                        lines << qMakePair(rs.Fields(0).toString(), rs.Fields(1).toString().toUpper());
                    std::sort(lines.begin(), lines.end());
                    QStringList want;
                    for (const auto& l : lines)
                        want << l.second;
                    QVERIFY(!want.isEmpty());
                    for (QString& id : ids)
                        id = id.toUpper();
                    QCOMPARE(ids, want);
                }
                const QString plan = planOf(connection, file, values);
                QVERIFY2(plan.contains(QStringLiteral("USING INDEX ix_tbOrvaShareLine_Num (Kind=? AND ShareNum=?)"))
                             && !plan.contains(QStringLiteral("TEMP B-TREE")),
                         qPrintable(plan));
            }
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;    // the one fixture every period case reads
    std::unique_ptr<testsupport::TestDatabase> m_demo;  // the demo folder with built fee and share lines
    std::unique_ptr<testsupport::TestDatabase> m_figures;  // a company's receivables of every kind of line
    std::unique_ptr<testsupport::TestDatabase> m_balances;  // two patients' receivables of every kind of line

    // The layout's rows and the totals it prints over the two patients' receivables, against those
    // worked out here.
    void compareFigures(const QString& file, const QVariantList& values, const QStringList& columns,
                        const ExpectedFigures& expected)
    {
        try {
            if (!m_balances) {
                m_balances = std::make_unique<testsupport::TestDatabase>();
                fillBalances(*m_balances);
            }
            db::Connection& connection = m_balances->connection();
            QCOMPARE(layoutRows(connection, file, values, columns), expected.rows);
            QCOMPARE(printedTotals(connection, file, values), expected.totals);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }
};

ORVA_TEST_CLASS(ReportRangesTest)
#include "tst_reportranges.moc"
