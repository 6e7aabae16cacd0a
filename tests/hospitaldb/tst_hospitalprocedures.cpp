#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

const QString kDatabases = QStringLiteral(
    "Billing|Patient_Data|Build_File|Password|Prepaid|Radiology|Station|Accounting");

QString sourceRoot()
{
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..")).absolutePath();
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// "Billing..sp_X", "BILLING.dbo.[sp_X]" and "sp_X" all name the procedure "sp_x".
QString key(const QString& name)
{
    QString n = name;
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return n.section(QLatin1Char('.'), -1).trimmed().toLower();
}

QSet<QString> hospitalProcedures()
{
    QSet<QString> names;
    const QStringList lines =
        readText(sourceRoot() + QStringLiteral("/tests/hospitaldb/hospital-procedures.txt")).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            names.insert(key(line));
    return names;
}

// Every table, view and work table of the stand-in databases: a name of these in the program's
// texts is read or written, not called.
QSet<QString> tablesAndViews()
{
    QSet<QString> names;
    static const QRegularExpression created(
        QStringLiteral(R"(CREATE\s+(?:TEMP\s+)?(?:TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:\w+\.)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (const char* folder : {"schema", "worktables"}) {
        QDirIterator it(sourceRoot() + QStringLiteral("/hospitaldb/") + QLatin1String(folder),
                        {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString text = readText(it.next());
            for (const QRegularExpressionMatch& m : created.globalMatch(text))
                names.insert(m.captured(1).toLower());
        }
    }
    return names;
}

}  // namespace

// The program runs on the hospital's own server, which has only the hospital's procedures: every
// procedure it calls, and every stand-in the embedded folder offers in place of one, must be
// among them.
class TstHospitalProcedures : public QObject {
    Q_OBJECT

private slots:
    void everyProcedureCalledIsTheHospitals()
    {
        const QSet<QString> hospital = hospitalProcedures();
        QVERIFY2(hospital.size() > 100, "the hospital's list of procedures was not read");
        const QSet<QString> tables = tablesAndViews();
        QVERIFY(tables.contains(QStringLiteral("tbbillrefundvouchernumber")));

        QStringList unknown;
        QDirIterator standIns(sourceRoot() + QStringLiteral("/hospitaldb/procedures"), {QStringLiteral("*.sql")},
                              QDir::Files, QDirIterator::Subdirectories);
        while (standIns.hasNext()) {
            const QFileInfo file(standIns.next());
            if (!hospital.contains(key(file.completeBaseName())))
                unknown << QStringLiteral("stand-in %1/%2").arg(file.dir().dirName(), file.completeBaseName());
        }

        // A database-qualified name in the program's texts or its layouts' queries that is no table
        // is a procedure or function it calls.
        static const QRegularExpression qualified(
            QStringLiteral(R"(\b(?:%1)\s*(?:\.\.|\.dbo\.)\s*\[?(\w+)\]?)").arg(kDatabases),
            QRegularExpression::CaseInsensitiveOption);
        for (const char* folder : {"src", "layouts"}) {
            QDirIterator it(sourceRoot() + QLatin1Char('/') + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.rpt")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Comments name examples, not calls.
                QStringList code = readText(path).split(QLatin1Char('\n'));
                for (QString& line : code) {
                    const QString t = line.trimmed();
                    if (t.startsWith(QLatin1Char('*')) || t.startsWith(QLatin1String("/*")))
                        line.clear();
                    for (qsizetype at = line.indexOf(QLatin1String("//")); at >= 0;
                         at = line.indexOf(QLatin1String("//"), at + 2))
                        if (line.left(at).count(QLatin1Char('"')) % 2 == 0) {
                            line.truncate(at);
                            break;
                        }
                }
                for (const QRegularExpressionMatch& m : qualified.globalMatch(code.join(QLatin1Char('\n')))) {
                    const QString name = m.captured(1).toLower();
                    if (!tables.contains(name) && !hospital.contains(name))
                        unknown
                            << QStringLiteral("%1 in %2").arg(m.captured(0), QDir(sourceRoot()).relativeFilePath(path));
                }
            }
        }
        unknown.removeDuplicates();
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
    }

    // A call sends the number of values the hospital's procedure takes: each stand-in declares
    // the values it takes (the embedded folder refuses a call with more or fewer), and those are
    // the numbers the callers give the hospital's procedure.
    void everyStandInTakesTheHospitalsValues()
    {
        QHash<QString, QSet<int>> reference;
        for (const QString& line : readText(sourceRoot() + QStringLiteral("/tests/support/procedure-arguments.tsv"))
                                       .split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QSet<int>& counts = reference[key(line.section(QLatin1Char('\t'), 0, 0))];
            for (const QString& n : line.section(QLatin1Char('\t'), 1).split(QLatin1Char(',')))
                counts.insert(n.trimmed().toInt());
        }
        QVERIFY2(reference.size() > 300, "the list of procedure values was not read");
        QCOMPARE(reference.value(QStringLiteral("spOrva_Save_MedicalFeeCollection").toLower()), QSet<int>{5});

        static const QRegularExpression argLine(QStringLiteral(R"(^--\s*\?(\d+)\b)"));
        static const QRegularExpression shorter(QStringLiteral(R"(^--\s*Also called with ([\d, or]+) values?\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression number(QStringLiteral(R"(\d+)"));
        QStringList differ;
        int checked = 0;
        QDirIterator standIns(sourceRoot() + QStringLiteral("/hospitaldb/procedures"), {QStringLiteral("*.sql")},
                              QDir::Files, QDirIterator::Subdirectories);
        while (standIns.hasNext()) {
            const QString path = standIns.next();
            const QString name = key(QFileInfo(path).completeBaseName());
            if (!reference.contains(name))
                continue;  // a procedure the callers name without its values
            int arity = 0;
            QSet<int> takes;
            bool output = false;
            for (const QString& line : readText(path).split(QLatin1Char('\n'))) {
                const QString t = line.trimmed();
                if (!t.startsWith(QLatin1String("--")))
                    break;
                if (const auto m = argLine.match(t); m.hasMatch())
                    arity = std::max(arity, m.captured(1).toInt());
                if (const auto m = shorter.match(t); m.hasMatch())
                    for (auto it = number.globalMatch(m.captured(1)); it.hasNext();)
                        takes.insert(it.next().captured(0).toInt());
                output |= t.contains(QLatin1String("output parameter"), Qt::CaseInsensitive);
            }
            takes.insert(arity);
            if (output) {  // the output parameter is a value of the call as well
                QSet<int> withOutput;
                for (int n : std::as_const(takes))
                    withOutput.insert(n + 1);
                takes = withOutput;
            }
            ++checked;
            if (takes != reference.value(name)) {
                auto listed = [](const QSet<int>& counts) {
                    QList<int> sorted(counts.begin(), counts.end());
                    std::sort(sorted.begin(), sorted.end());
                    QStringList out;
                    for (int n : sorted)
                        out << QString::number(n);
                    return out.join(u',');
                };
                differ << QStringLiteral("%1 takes %2, the hospital's %3")
                              .arg(QFileInfo(path).completeBaseName(), listed(takes), listed(reference.value(name)));
            }
        }
        QVERIFY(checked > 200);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral("; "))));
    }

    // The demo's codes stay apart: a discount type never shares its code with a department, and
    // every code the program posts lines under names what the line is on a statement.
    void theDemosPostingCodesAreApart()
    {
        testsupport::TestDatabase demo(true);
        db::Connection& c = demo.connection();
        QStringList clashes;
        for (db::Recordset rs =
                 c.Execute(QStringLiteral("SELECT d.DiscountCode, r.ItemName FROM Billing..tbBillDiscountType d "
                                          "JOIN Build_File..tbCoRevenueCode r ON r.RevenueID = d.DiscountCode "
                                          "WHERE r.DrCr <> 'C' OR r.ItemName NOT LIKE '%DISCOUNT%'"));
             !rs.Eof(); rs.MoveNext())
            clashes << rs.Fields(0).toString() + QLatin1Char('=') + rs.Fields(1).toString();
        QCOMPARE(clashes, QStringList{});

        QStringList missing;
        QStringList codes{"RV", "99", "FP", "WD", "FD", "EP", "PK", "VT", "95", "96", "97", "98", "MC"};
        for (db::Recordset rs = c.Execute(QStringLiteral("SELECT DiscountCode FROM Billing..tbBillDiscountType"));
             !rs.Eof(); rs.MoveNext())
            codes << rs.Fields(0).toString();
        for (const QString& code : codes)
            if (c.Execute(QStringLiteral("SELECT 1 FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?"), {code})
                    .Eof())
                missing << code;
        QCOMPARE(missing, QStringList{});
        // A fee's discount and the tax withheld from a refunded fee are credits against the fees.
        QCOMPARE(c.Execute(QStringLiteral("SELECT count(*) FROM Build_File..tbCoRevenueCode "
                                          "WHERE RevenueID IN ('FD', 'WD') AND DrCr = 'P' AND LGRP <> 'F'"))
                     .Fields(0)
                     .toInt(),
                 2);
    }
};

ORVA_TEST_CLASS(TstHospitalProcedures)
#include "tst_hospitalprocedures.moc"
