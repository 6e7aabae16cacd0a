/*
 * Opens the frmCompanyBF window in a test session, sends it key presses and clicks, and compares
 * its grid, boxes and labels with known demo rows. Each test starts from open(), which also makes
 * the session forget what opening sent, so that writes() later shows what the test's own actions
 * caused. The small helpers look controls up by object name at the moment of asking, so a value
 * read after a key press is the one then on screen.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using patientstest::PatientSessionTest;

namespace {

const QString kWindow = QStringLiteral("frmCompanyBF");

QTableWidget* list(QWidget* window)
{
    return testsupport::findControl<QTableWidget>(window, QStringLiteral("Grid1"));
}
// Reads from the current row. item() gives null for an unset cell or when no row is current, and
// both become an empty string.
QString current(QWidget* window, int column)
{
    const QTableWidgetItem* item = list(window)->item(list(window)->currentRow(), column);
    return item ? item->text() : QString();
}
QString boxText(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name))->text();
}

}  // namespace

// The company build-file browser: the list, the incremental search by name and by code, and the
// details of the current company.
class TstCompanyBF : public PatientSessionTest {
    Q_OBJECT

    QWidget* open()
    {
        QWidget* window = m_session->open(kWindow);
        // Without this the statements sent while opening would be counted by the checks on
        // writes().
        m_session->forget();
        return window;
    }

private slots:
    void opensOnTheFirstCompanyWithNoDetails()
    {
        QWidget* window = open();
        QVERIFY(window);
        // The expected row count is asked from the table itself, so this test does not depend on
        // how many companies the demo data holds.
        const int companies = m_session->value(QStringLiteral("SELECT COUNT(*) FROM Build_File..tbCoCompany")).toInt();
        QCOMPARE(list(window)->rowCount(), companies);
        QCOMPARE(list(window)->columnCount(), 5);
        QCOMPARE(list(window)->horizontalHeaderItem(1)->text(), QStringLiteral("Company"));
        // Column 0 exists but has no width, which is why the visible columns start at 1.
        QCOMPARE(list(window)->columnWidth(0), 0);
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblRecordNum"))->text(),
                 QStringLiteral("[1]  out of  [%1]").arg(companies));
        QCOMPARE(current(window, 1), QStringLiteral("BANTAYOG HEALTH CARE INC."));
        // A company is current, yet its details stay empty and their frame disabled right after
        // opening.
        QCOMPARE(boxText(window, "txtCompany"), QString());
        QVERIFY(!testsupport::findControl<QWidget>(window, QStringLiteral("frameCompany"))->isEnabled());
    }

    void typingANameFindsTheFirstCompanyItBegins()
    {
        QWidget* window = open();
        QVERIFY(testsupport::focusOn(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"))));
        // One entry per key press. T and TA both stop at TALAMPAS, TAN moves on to TANGLAW, and
        // TANX begins no name, so the current company stays where TAN left it.
        QStringList seen;
        for (const char* letters : {"t", "a", "n", "x"}) {
            QTest::keyClicks(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch")),
                             QString::fromLatin1(letters));
            seen << current(window, 1);
        }
        QCOMPARE(seen, (QStringList{"TALAMPAS MINING DEVELOPMENT CORP.", "TALAMPAS MINING DEVELOPMENT CORP.",
                                    "TANGLAW LIFE ASSURANCE CO.", "TANGLAW LIFE ASSURANCE CO."}));
        // The letters were typed in lower case and the box holds them in upper case.
        QCOMPARE(boxText(window, "txtSearch"), QStringLiteral("TANX"));
        // The details follow the current company.
        QCOMPARE(boxText(window, "txtAccountNum"), QStringLiteral("1004"));
        QCOMPARE(boxText(window, "txtCompany"), QStringLiteral("TANGLAW LIFE ASSURANCE CO."));
        // 1004 is the account number shown above. The check asks for at least one such call,
        // because several key presses may load the same company.
        QVERIFY(m_session->writes().filter("build_file..sp_bui_search_company(1004, 2)").size() >= 1);
    }

    void typingACodeFindsOnlyTheWholeCode()
    {
        QWidget* window = open();
        // Ticking the box switches the search from names to codes.
        testsupport::findControl<QCheckBox>(window, QStringLiteral("ChkCode"))->setChecked(true);
        auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"));
        QVERIFY(testsupport::focusOn(box));
        QStringList seen;
        for (const char* digits : {"2", "0", "0", "3"}) {
            QTest::keyClicks(box, QString::fromLatin1(digits));
            seen << current(window, 2);
        }
        // 2, 20 and 200 are no whole code, so the company current at opening, 1001, stays until
        // the fourth digit completes 2003.
        QCOMPARE(seen, (QStringList{"1001", "1001", "1001", "2003"}));
        QTest::keyClick(box, Qt::Key_Backspace);  // searches with "2003", the text it shortens
        QCOMPARE(current(window, 2), QStringLiteral("2003"));
        QCOMPARE(box->text(), QStringLiteral("200"));
    }

    void aCommaOrABlankCannotBeginTheSearch()
    {
        QWidget* window = open();
        auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"));
        QVERIFY(testsupport::focusOn(box));
        // The comma, the blank and the apostrophe are all refused while the box is empty.
        QTest::keyClicks(box, QStringLiteral(", '"));
        QCOMPARE(box->text(), QString());
        // Once a letter stands first a comma is accepted, but the second one is dropped: "a,b,"
        // ends as "A,B".
        QTest::keyClicks(box, QStringLiteral("a,b,"));
        QCOMPARE(box->text(), QStringLiteral("A,B"));
    }

    // The moving keys over the demo's thirteen companies: in the search box a page is eleven
    // rows and Home and End only move the caret; in the list Home and End go to the first and the
    // last company. The details follow the current company.
    void movingKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("from");  // rows counted from 1
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const QString search = QStringLiteral("txtSearch");
        const QString grid = QStringLiteral("Grid1");
        QTest::newRow("down") << search << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("down at the last") << search << 13 << int(Qt::Key_Down) << 13;
        QTest::newRow("up") << search << 5 << int(Qt::Key_Up) << 4;
        QTest::newRow("up from the second") << search << 2 << int(Qt::Key_Up) << 1;
        // A page of eleven rows leads from 1 to 1 + 11 = 12.
        QTest::newRow("page down, a page") << search << 1 << int(Qt::Key_PageDown) << 12;
        QTest::newRow("page down, less than a page left") << search << 2 << int(Qt::Key_PageDown) << 13;
        QTest::newRow("page up, less than a page above") << search << 13 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("home in the box") << search << 5 << int(Qt::Key_Home) << 5;
        QTest::newRow("end in the box") << search << 5 << int(Qt::Key_End) << 5;
        QTest::newRow("home in the list") << grid << 7 << int(Qt::Key_Home) << 1;
        QTest::newRow("end in the list") << grid << 3 << int(Qt::Key_End) << 13;
    }
    void movingKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QWidget* window = open();
        // The rows of movingKeys_data() are written for exactly thirteen companies, so a change of
        // the demo data stops the test here instead of at a puzzling row number.
        QCOMPARE(list(window)->rowCount(), 13);
        // The data counts rows from 1 and the table from 0, hence the - 1 here and the + 1 when
        // the result is read.
        list(window)->setCurrentCell(from - 1, 1);
        QTest::keyClick(testsupport::findControl<QWidget>(window, control), Qt::Key(key));
        QCOMPARE(list(window)->currentRow() + 1, to);
        // This is checked also for the keys that move nothing, such as Home in the search box.
        QCOMPARE(boxText(window, "txtCompany"), current(window, 1));
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblRecordNum"))->text(),
                 QStringLiteral("[%1]  out of  [13]").arg(to));
    }

    // Cancel is enabled at opening. One click disables it, sets the mode label to VIEW and fills
    // in the details of the first company, 1001.
    void cancelRefillsAndStaysOff()
    {
        QWidget* window = open();
        auto* cancel = testsupport::findControl<QPushButton>(window, QStringLiteral("cmdCancel"));
        QVERIFY(cancel->isEnabled());
        QVERIFY(testsupport::click(cancel));
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblMode"))->text(),
                 QStringLiteral("( VIEW)"));
        QCOMPARE(boxText(window, "txtAccountNum"), QStringLiteral("1001"));
        QVERIFY(testsupport::findControl<QCheckBox>(window, QStringLiteral("chkActive"))->isChecked());
        // The count is exact because open() has already dropped the search that filled the list at
        // opening.
        QCOMPARE(m_session->writes().filter(QStringLiteral("search_company")).size(), 2);  // the list and the details
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included here, after the
// full class definition.
ORVA_TEST_CLASS(TstCompanyBF)
#include "tst_companybf.moc"
