/*
 * Checks two separate pieces of the doctor search without opening a window: the functions that
 * turn the current row into the next one for a key, and the TypeAhead lookup from typed text to a
 * row. Rows count from 1, and 0 means no row, both for the selection and for a search that finds
 * nothing. The lookup is tested against fixed answers and then against a plain walk over a long
 * generated list.
 */
#include <QRandomGenerator>
#include <QTest>

#include "doctors/typeahead.h"
#include "testregistry.h"

// The arithmetic of the search box's keys and the type-ahead's first match.
class TstTypeAhead : public QObject {
    Q_OBJECT

private slots:
    void keysMoveTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("to");
        const int down = Qt::Key_Down, up = Qt::Key_Up, pageUp = Qt::Key_PageUp, pageDown = Qt::Key_PageDown;
        QTest::newRow("down from the top") << down << 1 << 300 << 2;
        QTest::newRow("down at the last row stays") << down << 300 << 300 << 300;
        QTest::newRow("down with none selected") << down << 0 << 300 << 1;
        QTest::newRow("up from row 3") << up << 3 << 300 << 2;
        QTest::newRow("up from row 2 to row 1") << up << 2 << 300 << 1;
        QTest::newRow("up from row 1 stays") << up << 1 << 300 << 1;
        QTest::newRow("up in an empty list") << up << 0 << 0 << 0;
        // The expected step is nine rows for 12 and 100, which go to 3 and 91, but row 11 goes to
        // 1 and not to 2.
        QTest::newRow("page up from row 11 to row 1") << pageUp << 11 << 300 << 1;
        QTest::newRow("page up from row 12 to row 3") << pageUp << 12 << 300 << 3;
        QTest::newRow("page up from row 100") << pageUp << 100 << 300 << 91;
        QTest::newRow("page down from row 1") << pageDown << 1 << 300 << 10;
        // Page Down adds nine and stops at the last row: 290 gives 299, 291 gives 300, and 1 in a
        // list of 5 gives 5.
        QTest::newRow("page down ten from the end") << pageDown << 290 << 300 << 299;
        QTest::newRow("page down within the last ten") << pageDown << 291 << 300 << 300;
        QTest::newRow("page down in a short list") << pageDown << 1 << 5 << 5;
        QTest::newRow("page down in an empty list") << pageDown << 0 << 0 << 0;
    }
    void keysMoveTheSelection()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, to);
        int moved = -1;
        switch (key) {
        case Qt::Key_Down:
            moved = doctors::rowAfterDown(from, count);
            break;
        case Qt::Key_Up:
            moved = doctors::rowAfterUp(from, count);
            break;
        case Qt::Key_PageUp:
            moved = doctors::rowAfterPageUp(from, count);
            break;
        // Page Down has no case of its own, so a key added to the table without a case would be
        // tested as Page Down.
        default:
            moved = doctors::rowAfterPageDown(from, count);
        }
        QCOMPARE(moved, to);
    }

    void theFirstMatchFromTheTop_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::newRow("a letter") << "S" << 2;
        // Rows 4, 5 and 6 begin with this text. In name order the ABE of row 6 would come first,
        // so the answer 4 shows that list order decides.
        QTest::newRow("a name in two rows: the upper one") << "SANTOS, A" << 4;
        QTest::newRow("the whole name") << "CRUZ, JUAN" << 3;
        QTest::newRow("a letter no name begins with") << "X" << 0;
        QTest::newRow("case counts") << "s" << 0;
        QTest::newRow("the empty text: the first row") << "" << 1;
        QTest::newRow("longer than every name") << "CRUZ, JUAN P" << 0;
    }
    void theFirstMatchFromTheTop()
    {
        QFETCH(QString, prefix);
        QFETCH(int, row);
        doctors::TypeAhead typeAhead;
        // Not in name order: the list keeps the order the server gave.
        typeAhead.setNames({"TAN, ROSA", "SY, PEDRO", "CRUZ, JUAN", "SANTOS, ANA", "SANTOS, ANA", "SANTOS, ABE"});
        QCOMPARE(typeAhead.firstRowStartingWith(prefix), row);
    }

    // The index finds what a walk from the top finds, over a list of many names.
    void agreesWithAWalkFromTheTop()
    {
        // The fixed seed gives the same names on each run. Names have one to four letters from A
        // to D, so at most 340 differ and the 3000 rows hold many duplicates, of which the
        // uppermost must be returned.
        QRandomGenerator random(34);
        QStringList names;
        for (int i = 0; i < 3000; ++i) {
            QString name;
            for (int c = 0, n = 1 + int(random.bounded(4)); c < n; ++c)
                name += QChar(u'A' + int(random.bounded(4)));
            names << name;
        }
        doctors::TypeAhead typeAhead;
        typeAhead.setNames(names);
        // ABCDA has five letters, more than any generated name, so both sides must give 0.
        for (const char* text : {"A", "AB", "DDD", "CAB", "BBBB", "ABCDA", "D"}) {
            const QString prefix = QString::fromLatin1(text);
            int walked = 0;
            for (int i = 0; i < names.size() && walked == 0; ++i) {
                if (names.at(i).startsWith(prefix))
                    walked = i + 1;
            }
            QCOMPARE(typeAhead.firstRowStartingWith(prefix), walked);
        }
    }
};

ORVA_TEST_CLASS(TstTypeAhead)
#include "tst_typeahead.moc"
