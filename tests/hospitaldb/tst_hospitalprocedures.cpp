#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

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
};

ORVA_TEST_CLASS(TstHospitalProcedures)
#include "tst_hospitalprocedures.moc"
