/*
 * Fills two pairs of PatientRows lists alike, empties one source row by row and the other with a
 * single moveAllTo, and requires both pairs to end with the same text. The single moves are the
 * yardstick, so no expected rows are written out by hand. Signal spies then bound how often the
 * bulk move reports inserted and removed rows.
 */
#include <QSignalSpy>
#include <QTest>

#include "platform/db/recordset.h"
#include "testregistry.h"
#include "transmittals/transmittalrows.h"

using transmittals::PatientRows;

namespace {

// A search's rows: a name, an admission number (empty for a blank row), a discharge and an amount.
db::Recordset searchRows(const QStringList& admissions)
{
    // Only name and admission number differ between rows, so a lost, doubled or swapped row shows
    // in the comparison.
    QVector<db::Row> rows;
    for (const QString& a : admissions)
        rows << db::Row{QStringLiteral("PATIENT ") + a, a, QVariant(), QStringLiteral("100"), QStringLiteral("C"),
                        QStringLiteral("K")};
    return db::Recordset({QStringLiteral("Name"), QStringLiteral("IDNum"), QStringLiteral("Disch"),
                          QStringLiteral("Amount"), QStringLiteral("Company"), QStringLiteral("Class")},
                         rows);
}

void fillWith(PatientRows& rows, const QStringList& admissions)
{
    if (admissions == QStringList{QStringLiteral("-")})
        rows.clearAll();
    else if (admissions.isEmpty())
        rows.resetLayout();
    else
        rows.fill(searchRows(admissions));
}

// The last line holds the column count and the heading of column 1, so two lists with the same
// rows but another layout still differ, and an empty list still yields a line.
QStringList shown(const PatientRows& rows)
{
    QStringList out;
    for (const QStringList& r : rows.rowsShown())
        out << r.join(QLatin1Char('|'));
    out << QString::number(rows.columnCount()) + QLatin1Char('/') + rows.headerData(1, Qt::Horizontal).toString();
    return out;
}

}  // namespace

// "Add All" and "Remove All": every patient row moved as the single moves would leave both lists,
// each list's views told once, not once a row.
class TstPatientRows : public QObject {
    Q_OBJECT

private slots:
    void moveAllAsTheSingleMoves_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("target");  // "-" none yet, empty the blank layout
        QTest::newRow("into a list not laid out") << QStringList{"1", "2", "3"} << QStringList{"-"};
        QTest::newRow("into the blank layout") << QStringList{"1", "2", "3"} << QStringList{};
        QTest::newRow("after rows already there") << QStringList{"1", "2"} << QStringList{"7", "8"};
        QTest::newRow("one row") << QStringList{"1"} << QStringList{};
        QTest::newRow("up to a blank row") << QStringList{"1", "2", "", "4"} << QStringList{"7"};
        QTest::newRow("a blank row first") << QStringList{"", "2"} << QStringList{"7"};
    }
    void moveAllAsTheSingleMoves()
    {
        QFETCH(QStringList, source);
        QFETCH(QStringList, target);
        PatientRows one, oneTarget, all, allTarget;
        fillWith(one, source);
        fillWith(oneTarget, target);
        fillWith(all, source);
        fillWith(allTarget, target);
        // Row 0 is moved each time because the rows below shift up. With 1, 2, blank, 4 the loop
        // stops after two moves and 4 stays behind.
        while (one.isPatientRow(0))
            one.moveRowTo(0, oneTarget);
        // Connected after the lists are filled, so the spies count only the signals of the bulk
        // move.
        QSignalSpy inserted(&allTarget, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&all, &QAbstractItemModel::rowsRemoved);
        all.moveAllTo(allTarget);
        QCOMPARE(shown(all), shown(one));
        QCOMPARE(shown(allTarget), shown(oneTarget));
        // Zero passes as well: with a blank first row there is nothing to move.
        QVERIFY(inserted.count() <= 1);
        QVERIFY(removed.count() <= 1);
    }
};

ORVA_TEST_CLASS(TstPatientRows)
#include "tst_patientrows.moc"
