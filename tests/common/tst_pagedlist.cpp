#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sqlite3.h>

#include "common/recordsetmodel.h"
#include "hospitaldb/datafolder.h"
#include "platform/db/error.h"
#include "platform/db/rowcursor.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

const QString kList = QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments");
constexpr int kRemittances = 1200;  // more than two of the model's pages

// Each row as one text, in the order given.
QStringList texts(const QVector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& row : rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList texts(const db::Recordset& rs)
{
    return texts(rs.GetRows());
}

QStringList modelTexts(const RecordsetModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Resets the folder's write-ahead log from a handle of its own, as any workstation's save may:
// true when no reader held it back.
bool logCanBeReset(const QString& folder)
{
    sqlite3* handle = nullptr;
    const QByteArray path = QDir(folder).filePath(QStringLiteral("Default.db")).toUtf8();
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool reset = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        reset = sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return reset && QFileInfo(QDir(folder).filePath(QStringLiteral("Default.db-wal"))).size() == 0;
}

}  // namespace

// The remittances' list read a page at a time: the model shows the first page and fetches the
// next as the view asks, the rows and their cells the same as the whole call's; the list open on
// a page never keeps its own connection or another workstation from saving, and shows the folder
// as it stood when it opened; inside a transaction it shows that transaction's own rows. A list
// left half scrolled reads the rest ahead from the event loop and lets go of the folder.
class TstPagedList : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    void addRemittance(db::Connection& c, const QString& orNum)
    {
        c.Execute(QStringLiteral("INSERT INTO Billing..tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, "
                                 "TransDate, Amount, CollectorID) VALUES (?, '1000', 'C004', 'CHK', '01/02/2024', 50, "
                                 "'C01')"),
                  {orNum});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        // Every third one wholly allocated (not listed), every fifth one cancelled.
        m_db->exec(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                       "INSERT INTO Billing.tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, TransDate, "
                       "Amount, CollectorID) SELECT printf('OR%05d', i), '1000', 'C004', printf('CHK%d', i), "
                       "datetime('2024-01-01', '+' || (i % 300) || ' days'), 100 + i, 'C01' FROM n"),
                   {kRemittances});
        m_db->exec(QStringLiteral("INSERT INTO Billing.tbOrvaAllocatedCharges (IDNum, LineCode, Amount, ORNum) "
                                  "SELECT '', 'CP', Amount - (CAST(substr(ORNum, 3) AS INTEGER) % 3 <> 0) * 40, ORNum "
                                  "FROM Billing.tbOrvaCompanyRemittance"));
        m_db->exec(QStringLiteral("INSERT INTO Billing.tbOrvaCancelledRemittance (ORNum) SELECT ORNum FROM "
                                  "Billing.tbOrvaCompanyRemittance WHERE CAST(substr(ORNum, 3) AS INTEGER) % 5 = 0"));
    }
    void cleanup() { m_db.reset(); }

    void theCursorGivesTheWholeCallsRowsInPages_data()
    {
        QTest::addColumn<QString>("orNum");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("page");
        QTest::newRow("every remittance left to allocate, by pages of 100") << "" << "P" << 100;
        QTest::newRow("the allocated ones, one page") << "" << "A" << 1000;
        QTest::newRow("an OR number's beginning, by pages of 7") << "OR001" << "P" << 7;
        QTest::newRow("none") << "XX" << "P" << 10;
    }
    void theCursorGivesTheWholeCallsRowsInPages()
    {
        QFETCH(QString, orNum);
        QFETCH(QString, formType);
        QFETCH(int, page);
        try {
            const db::Recordset whole = m_db->connection().Call(kList, {orNum, formType});
            auto cursor = db::OpenCursor(m_db->connection(), kList, {orNum, formType});
            QCOMPARE(cursor->columns(), whole.FieldNames());
            QVector<db::Row> rows;
            int pages = 0;
            for (bool more = true; more; ++pages) {
                const qsizetype before = rows.size();
                more = cursor->fetch(page, rows);
                QVERIFY(rows.size() - before <= page);
                QVERIFY(pages <= kRemittances);
            }
            QCOMPARE(texts(rows), texts(whole));
            QVERIFY(!cursor->fetch(page, rows));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    void theModelShowsAPageAndFetchesTheNext()
    {
        try {
            const db::Recordset whole = m_db->connection().Call(kList, {QString(), QStringLiteral("P")});
            RecordsetModel expected;
            expected.setRows(whole);
            QVERIFY(expected.rowCount() > 2 * RecordsetModel::kPageRows);

            RecordsetModel model;
            model.setCursor(db::OpenCursor(m_db->connection(), kList, {QString(), QStringLiteral("P")}));
            QCOMPARE(model.rowCount(), RecordsetModel::kPageRows);
            QCOMPARE(model.columnCount(), 8);
            QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Amount"));
            QVERIFY(model.canFetchMore());
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            model.fetchMore();
            QCOMPARE(model.rowCount(), 2 * RecordsetModel::kPageRows);
            QCOMPARE(inserted.count(), 1);
            model.fetchAll();
            QVERIFY(!model.canFetchMore());
            QCOMPARE(modelTexts(model), modelTexts(expected));
            // A list shorter than a page is whole at once.
            model.setCursor(db::OpenCursor(m_db->connection(), kList, {QStringLiteral("OR0001"), QStringLiteral("P")}));
            QVERIFY(!model.canFetchMore());
            QCOMPARE(model.rowCount(), 6);  // OR00011, 13, 14, 16, 17 and 19
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    void aListLeftIdleLetsGoOfTheFolder()
    {
        try {
            db::Connection& c = m_db->connection();
            const db::Recordset whole = c.Call(kList, {QString(), QStringLiteral("P")});
            RecordsetModel model;
            model.setCursor(db::OpenCursor(c, kList, {QString(), QStringLiteral("P")}));
            QCOMPARE(model.rowCount(), RecordsetModel::kPageRows);
            QVERIFY(model.isReading());
            // A save after the list opened: while the list reads the folder as it stood, the log
            // cannot be reset.
            addRemittance(c, QStringLiteral("OR99998"));
            QVERIFY(!logCanBeReset(m_db->folder()));

            // Left idle, the window's event loop reads the rest; the view is shown no more rows
            // than it asked for, and the folder is let go.
            const int turns = int(whole.RecordCount()) / RecordsetModel::kSliceRows + 2;
            for (int turn = 0; turn < turns && model.isReading(); ++turn)
                QCoreApplication::processEvents();
            QVERIFY(!model.isReading());
            QCOMPARE(model.rowCount(), RecordsetModel::kPageRows);
            QVERIFY(logCanBeReset(m_db->folder()));

            // Scrolled on, it shows the rows as they stood when it opened, a page at a time.
            QVERIFY(model.canFetchMore());
            model.fetchMore();
            QCOMPARE(model.rowCount(), 2 * RecordsetModel::kPageRows);
            model.fetchAll();
            QVERIFY(!model.canFetchMore());
            RecordsetModel expected;
            expected.setRows(whole);
            QCOMPARE(modelTexts(model), modelTexts(expected));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    void anOpenListNeverHoldsUpASave()
    {
        try {
            db::Connection& c = m_db->connection();
            RecordsetModel model;
            model.setCursor(db::OpenCursor(c, kList, {QString(), QStringLiteral("P")}));
            const int listed = c.Call(kList, {QString(), QStringLiteral("P")}).RecordCount();
            QVERIFY(model.canFetchMore());

            // This workstation's own save, and another's on the same folder, while a page is shown.
            addRemittance(c, QStringLiteral("OR99998"));
            hospitaldb::Options options;
            options.demo = false;
            db::Connection other = hospitaldb::openDataFolder(m_db->folder(), options);
            other.setCommandTimeout(2);
            other.BeginTrans();
            addRemittance(other, QStringLiteral("OR99999"));
            other.CommitTrans();

            // The list goes on as the folder stood when it opened; opened again it has both.
            model.fetchAll();
            QCOMPARE(model.rowCount(), listed);
            model.setCursor(db::OpenCursor(c, kList, {QString(), QStringLiteral("P")}));
            model.fetchAll();
            QCOMPARE(model.rowCount(), listed + 2);
            other.Close();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    void insideATransactionTheListShowsItsRows()
    {
        try {
            db::Connection& c = m_db->connection();
            c.BeginTrans();
            addRemittance(c, QStringLiteral("OR77777"));
            RecordsetModel model;
            model.setCursor(db::OpenCursor(c, kList, {QStringLiteral("OR777"), QStringLiteral("P")}));
            c.RollbackTrans();
            QCOMPARE(model.rowCount(), 1);
            QCOMPARE(model.text(0, 0), QStringLiteral("OR77777"));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    void aWrongCallRaisesAsTheWholeCallDoes_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("values");
        QTest::newRow("too many values") << kList << 3;
        QTest::newRow("too few values") << kList << 1;
        QTest::newRow("no such procedure") << "Billing..sp_ORVA_NoSuchList" << 2;
    }
    void aWrongCallRaisesAsTheWholeCallDoes()
    {
        QFETCH(QString, procedure);
        QFETCH(int, values);
        db::Params args;
        for (int i = 0; i < values; ++i)
            args << QStringLiteral("P");
        QString whole, cursor;
        try {
            m_db->connection().Call(procedure, args);
        } catch (const db::Error& e) {
            whole = e.Description();
        }
        try {
            db::OpenCursor(m_db->connection(), procedure, args);
        } catch (const db::Error& e) {
            cursor = e.Description();
        }
        QVERIFY(!whole.isEmpty());
        QCOMPARE(cursor, whole);
    }
};

ORVA_TEST_CLASS(TstPagedList)
#include "tst_pagedlist.moc"
