#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include "testregistry.h"

// What is owed is one figure: every stand-in procedure that sums ledger lines reads them through
// the ledger's one rule (Billing.vwBillLedgerLines, its two arms, or the figures made from them),
// never the ledgers' tables with a rule of its own. The check reads the procedures' texts.
namespace {

QString sourceRoot()
{
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..")).absolutePath();
}

// A procedure's statements without its comments.
QString statementsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    return QString::fromUtf8(file.readAll()).remove(comment);
}

// Every procedure and shared part of the stand-in databases, by file name, with its statements.
QMap<QString, QString> procedures()
{
    QMap<QString, QString> texts;
    QDirIterator it(sourceRoot() + QStringLiteral("/hospitaldb/procedures"),
                    {QStringLiteral("*.sql"), QStringLiteral("*.sqlpart")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        texts.insert(QFileInfo(path).fileName(), statementsOf(path));
    }
    return texts;
}

bool sums(const QString& sql)
{
    static const QRegularExpression sum(QStringLiteral(R"(\b(tsql_)?(sum|total)\s*\()"),
                                        QRegularExpression::CaseInsensitiveOption);
    return sql.contains(sum);
}

bool readsLedgerTables(const QString& sql)
{
    static const QRegularExpression ledger(QStringLiteral(R"(\b(tbBillDailyBill|tbBillOPDailyOut)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return sql.contains(ledger);
}

// The procedures that sum and name a ledger's table and may: each with why. A new procedure does
// not come here; it reads the rule.
const QMap<QString, const char*> kRawSums = {
    // The sum of one discount's own lines under its control number: no balance, no rule to apply.
    {QStringLiteral("sp_Billing_SearchComputedDiscount.sql"), "one discount's lines under its number"},
    // Reports and documents of the receivables, the transmittals and the promissory note whose
    // figures are mended on their own; each is to read the rule as it is.
    {QStringLiteral("hubreceivables.sqlpart"), "the report hub's receivables at a cut-off"},
    {QStringLiteral("sp_ORVA_LoadPatientsPerAccountNum_New.sql"), "the transmittal's amounts"},
    {QStringLiteral("sp_ORVA_SaveBillingStatement_Form3.sql"), "the transmittal's Form 3"},
};

// Every stand-in text of the databases (procedures, schema, work tables), by its path under
// hospitaldb, with its statements.
QMap<QString, QString> standInTexts()
{
    QMap<QString, QString> texts;
    const QString root = sourceRoot() + QStringLiteral("/hospitaldb");
    for (const char* folder : {"procedures", "schema", "worktables"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.sql"), QStringLiteral("*.sqlpart")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            texts.insert(QDir(root).relativeFilePath(path), statementsOf(path));
        }
    }
    return texts;
}

// The texts that may still sum with SQLite's floating-point sum or total: each with why. None
// does now; a text added here must say why a sum of money in it may come out inexact.
const QMap<QString, const char*> kFloatSums = {};

}  // namespace

class LedgerRuleReadersTest : public QObject {
    Q_OBJECT

private slots:
    // A procedure that sums and names a ledger's table sums the lines with a rule of its own.
    void everySumReadsTheRule()
    {
        const QMap<QString, QString> texts = procedures();
        QVERIFY(texts.size() > 100);
        QStringList own, stale;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const bool raw = sums(it.value()) && readsLedgerTables(it.value());
            if (raw && !kRawSums.contains(it.key()))
                own << it.key();
            if (!raw && kRawSums.contains(it.key()))
                stale << it.key();
        }
        QVERIFY2(own.isEmpty(), qPrintable(QStringLiteral("sums the ledgers' lines with a rule of its own: ")
                                           + own.join(QStringLiteral(", "))));
        // The list names only procedures that still need their place in it.
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("reads the rule now; take it off the list: ")
                                             + stale.join(QStringLiteral(", "))));
    }

    // A stand-in text sums as the server sums money, exactly (tsql_sum, tsql_total): SQLite's own
    // sum and total add in floating point, and lines netting to nothing leave 3e-14 that a
    // comparison with 0 keeps.
    void everySumIsExact()
    {
        static const QRegularExpression sqliteSum(QStringLiteral(R"((?<![\w.])(sum|total)\s*\()"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QMap<QString, QString> texts = standInTexts();
        QVERIFY(texts.size() > 150);
        QStringList floating, stale;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const bool sqlite = it.value().contains(sqliteSum);
            if (sqlite && !kFloatSums.contains(it.key()))
                floating << it.key();
            if (!sqlite && kFloatSums.contains(it.key()))
                stale << it.key();
        }
        QVERIFY2(floating.isEmpty(),
                 qPrintable(QStringLiteral("sums in floating point: ") + floating.join(QStringLiteral(", "))));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("sums exactly now; take it off the list: ")
                                             + stale.join(QStringLiteral(", "))));
    }

    // The figures the allocation and the deposit windows show, load and check come from the
    // figure of their kind.
    void windowsReadTheirFigure_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("figure");
        QTest::newRow("the allocation's fees") << "sp_ORVA_LoadProfFees.sql"
                                               << "Billing.vwOwedDoctorFees";
        QTest::newRow("the deposit's doctors") << "sp_Orva_LoadApplyToPF_Admission.sql"
                                               << "Billing.vwOwedDoctorFees";
        QTest::newRow("the allocation's patients, in-patients' ledger")
            << "sp_ORVA_ListOfPatientsForAllocatedAccount.sql"
            << "Billing.vwBillDailyBillLines";
        QTest::newRow("the allocation's patients, out-patients' ledger")
            << "sp_ORVA_ListOfPatientsForAllocatedAccount.sql"
            << "Billing.vwBillOPDailyOutLines";
        QTest::newRow("the list of deposits") << "sp_Orva_LoadApplyToPF.sql"
                                              << "Billing.vwBillDailyBillLines";
    }
    void windowsReadTheirFigure()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, figure);
        const QString sql = procedures().value(procedure);
        QVERIFY(!sql.isEmpty());
        QVERIFY(sql.contains(figure, Qt::CaseInsensitive));
        QVERIFY(!readsLedgerTables(sql));
    }
};

ORVA_TEST_CLASS(LedgerRuleReadersTest)
#include "tst_ledgerrulereaders.moc"
