#include <QTest>

#include "billsplit/modpackage.h"
#include "testregistry.h"

using billsplit::ItemColour;
using billsplit::MoveSource;

namespace {

QStringList charge(const QString& rev, const QString& code, const QString& date, const QString& group = QString())
{
    QStringList row(billsplit::kChargeColumns);
    row[billsplit::kChargeRevID] = rev;
    row[billsplit::kChargeCode] = code;
    row[billsplit::kChargeDate] = date;
    row[billsplit::kChargeGroup] = group;
    return row;
}

QStringList item(const QString& rev, const QString& code, const QString& group)
{
    QStringList row(billsplit::kItemColumns);
    row[billsplit::kItemRevID] = rev;
    row[billsplit::kItemCode] = code;
    row[billsplit::kItemGroup] = group;
    return row;
}

}  // namespace

// The package window's rules without the window: where a moved charge goes and what becomes of
// the row it left, the other charges Load All keeps, and the colours of the marks.
class TstPackageRules : public QObject {
    Q_OBJECT

private slots:
    void moves_data()
    {
        QTest::addColumn<bool>("fromPackage");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("sourceRows");
        QTest::addColumn<bool>("targetOnlyBlank");
        QTest::addColumn<bool>("blanked");
        // From the Actual Package grid: filling the other grid's blank row blanks the first row,
        // appending blanks only the grid's only row.
        QTest::newRow("package, first row, fills") << true << 0 << 3 << true << true;
        QTest::newRow("package, later row, fills") << true << 1 << 3 << true << false;
        QTest::newRow("package, only row, fills") << true << 0 << 1 << true << true;
        QTest::newRow("package, first row, appended") << true << 0 << 3 << false << false;
        QTest::newRow("package, later row, appended") << true << 2 << 3 << false << false;
        QTest::newRow("package, only row, appended") << true << 0 << 1 << false << true;
        // From the Other Charges grid: the other way round.
        QTest::newRow("other, first row, fills") << false << 0 << 3 << true << false;
        QTest::newRow("other, only row, fills") << false << 0 << 1 << true << true;
        QTest::newRow("other, first row, appended") << false << 0 << 3 << false << true;
        QTest::newRow("other, later row, appended") << false << 2 << 3 << false << false;
        QTest::newRow("other, only row, appended") << false << 0 << 1 << false << true;
    }
    void moves()
    {
        QFETCH(bool, fromPackage);
        QFETCH(int, row);
        QFETCH(int, sourceRows);
        QFETCH(bool, targetOnlyBlank);
        QFETCH(bool, blanked);
        const billsplit::ChargeMove move = billsplit::planChargeMove(fromPackage, row, sourceRows, targetOnlyBlank);
        QCOMPARE(move.fillsTarget, targetOnlyBlank);
        QCOMPARE(move.source, blanked ? MoveSource::Blank : MoveSource::Remove);
    }

    // One other charge per actual charge of the same revenue code, code and date is left out
    // (untrimmed), the first of them; the grid's only row always stays.
    void loadAllLeavesOutThePackageCharges()
    {
        const QList<QStringList> actual{charge("LB", "LB001", "08/01/2026 09:00:00"), QStringList(10),
                                        charge("XR", "XR001", "08/02/2026 10:00:00")};
        const QList<QStringList> others{
            charge("LB", "LB001", "08/01/2026 09:00:00"), charge("LB", "LB001", "08/01/2026 09:00:00"),
            charge("XR", "XR001 ", "08/02/2026 10:00:00"), charge("RB", "", "08/01/2026 00:00:00")};
        const QList<QStringList> kept = billsplit::withoutPackageCharges(others, actual);
        QCOMPARE(kept, (QList<QStringList>{others[1], others[2], others[3]}));

        const QList<QStringList> only{charge("LB", "LB001", "08/01/2026 09:00:00")};
        QCOMPARE(billsplit::withoutPackageCharges(only, actual), only);
    }

    void colours_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QList<ItemColour>>("expected");
        // Items: the charged CBC, two alternatives of group G1 (one charged by code), an item of
        // group "0" and one nobody charged.
        QTest::newRow("found by its code")
            << false
            << QList<ItemColour>{ItemColour::ItemMatch, ItemColour::GroupMatch, ItemColour::GroupMatch,
                                 ItemColour::None, ItemColour::None};
        QTest::newRow("picked from the list")
            << true
            << QList<ItemColour>{ItemColour::ItemMatch, ItemColour::ItemMatch, ItemColour::GroupMatch, ItemColour::None,
                                 ItemColour::None};
    }
    void colours()
    {
        QFETCH(bool, picked);
        QFETCH(QList<ItemColour>, expected);
        const QList<QStringList> items{item("LB", "LB001", "0"), item("PH", "PH-1", "G1"), item("PH", "PH-2", " G1"),
                                       item("RB", "", "0"), item("US", "US001", "")};
        const QList<QStringList> actual{charge("LB", "LB001", "d1", "0"), charge("PH", "PH-9", "d2", "G1 "),
                                        charge("XR", "XR001", "d3", "0"), QStringList(10)};
        QCOMPARE(billsplit::packageItemColours(items, actual, picked), expected);
        QVERIFY(billsplit::isGroupedCharge(actual[1]));
        QVERIFY(!billsplit::isGroupedCharge(actual[0]));
        QVERIFY(!billsplit::isGroupedCharge(actual[3]));
    }
};

ORVA_TEST_CLASS(TstPackageRules)
#include "tst_packagerules.moc"
