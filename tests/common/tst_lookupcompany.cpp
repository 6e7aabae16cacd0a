/*
 * Checks how clsMultipleCompany::Validate() offers the accounts of one admission in
 * frmSearchCompany and keeps the one the user picks. Validate() blocks while the window is open,
 * so each test queues its onModal() handler first and inspects the company object afterwards. The
 * window takes its caption, criteria and query from static setters and reports through the static
 * Valid(), so this state outlives a single window. The last test uses those setters directly,
 * without the company class, to show how a query with a search marker behaves.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "common/clsMultipleCompany.h"
#include "common/frmSearchCompany.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "tst_lookupsession.h"
#include "uidriver.h"

using lookupfixtures::child;
using lookupfixtures::Leave;
using lookupfixtures::listColumn;

class TestLookupCompany : public QObject {
    Q_OBJECT

private:
    // Holds the seeded database for one test; theDemoHospitalsSplitAdmission() swaps it for
    // another one.
    std::unique_ptr<lookupfixtures::LookupSession> m_session;

private slots:
    void init()
    {
        // Three kinds of admission: 100003 has a stored split with an empty Account2 and a company
        // without a name, 4501B is an outpatient whose split has no primary account, and 100004
        // has no split and uses its hospital number as account.
        m_session = lookupfixtures::sessionWith({
            QStringLiteral(
                "INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('1003', 'SAGIP HEALTH SYSTEMS INC.'),"
                "('0101', 'LAKESIDE HOSPITAL EMPLOYEES BENEFIT'), ('1001', 'BANTAYOG HEALTH CARE INC.'), ('2002', "
                "NULL)"),
            QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, isMultiple) VALUES "
                           "('100003', '00008015', '1003', 1),"
                           "('100004', '00008022', '00008022', 0)"),
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('4501B', "
                           "'00008030', '1001')"),
            QStringLiteral("INSERT INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, "
                           "Account2, Account3) VALUES "
                           "('100003', '1003', '0101', '', '2002'), ('4501B', NULL, '00008030', NULL, NULL)"),
        });
    }

    void cleanup() { m_session.reset(); }

    void theAdmissionsAccountsAreListed_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("names");
        // Primary account first, then the stored accounts in order, then the patient's own. The
        // empty Account2 gives no row, 2002 stays with an empty name because its company name is
        // NULL, and hospital number 00008015 is added as PERSONAL although the split does not
        // contain it.
        QTest::newRow("split admission") << "100003" << QStringList{"1003", "0101", "2002", "00008015"}
                                         << QStringList{"SAGIP HEALTH SYSTEMS INC.",
                                                        "LAKESIDE HOSPITAL EMPLOYEES BENEFIT", "", "PERSONAL"};
        // PrimaryAccount is NULL, so 1001 comes from the outpatient record. Account1 is already
        // the hospital number, which must appear once and not be added a second time.
        QTest::newRow("consultation, personal account in the split")
            << "4501B" << QStringList{"1001", "00008030"} << QStringList{"BANTAYOG HEALTH CARE INC.", "PERSONAL"};
        // Account and hospital number are the same here, so a single row is expected.
        QTest::newRow("no stored split") << "100004" << QStringList{"00008022"} << QStringList{"PERSONAL"};
        // Nothing is found, yet the window still opens with an empty list, and the handler has to
        // close it.
        QTest::newRow("unknown admission") << "999999" << QStringList{} << QStringList{};
    }
    void theAdmissionsAccountsAreListed()
    {
        QFETCH(QString, admission);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, names);
        testsupport::ScriptedDialogs dialogs;
        QStringList listedCodes;
        QStringList listedNames;
        dialogs.onModal<frmSearchCompany>([&](frmSearchCompany* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Companies"));
            QCOMPARE(child<QLabel>(w, "lblSTitle")->text(), QStringLiteral("Companies"));
            QCOMPARE(child<QLabel>(w, "lblHospital")->text(), QString());
            auto* list = child<QTreeWidget>(w, "lvwDispWindow");
            listedCodes = listColumn(list, 1);
            listedNames = listColumn(list, 0);
            // Select may only be available when there is a row to take.
            QCOMPARE(child<QPushButton>(w, "cmdSelect")->isEnabled(), !codes.isEmpty());
            QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel")));
        });
        clsMultipleCompany company;
        // Always False, as the handler cancels in every data row; the lists are what this test is
        // about.
        QVERIFY(!company.Validate(admission));
        QCOMPARE(listedCodes, codes);
        QCOMPARE(listedNames, names);
    }

    void enterRightAwayPicksTheSelectedRow()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmSearchCompany>([](frmSearchCompany* w) {
            // The focus is in the search box and not in the list, so Enter has to work from there
            // and take the row selected at opening, which is the primary account.
            QVERIFY(child<QLineEdit>(w, "txtSearchStr")->hasFocus());
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        clsMultipleCompany company;
        QVERIFY(company.Validate(QStringLiteral("100003")));
        QCOMPARE(company.AccountNum(), QStringLiteral("1003"));
        QCOMPARE(company.Company(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
    }

    void aPersonalAccountComesBackAsPersonal()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmSearchCompany>([](frmSearchCompany* w) {
            auto* box = child<QLineEdit>(w, "txtSearchStr");
            // The list query has no search text: typing lists the same accounts again.
            QVERIFY(testsupport::type(box, QStringLiteral("x")));
            auto* list = child<QTreeWidget>(w, "lvwDispWindow");
            // The same four accounts as for the split admission in the data table above, although
            // none of them contains an x.
            QCOMPARE(list->topLevelItemCount(), 4);
            // Down is the way from the search box into the list by keyboard.
            QVERIFY(testsupport::pressKey(Qt::Key_Down));
            QVERIFY(list->hasFocus());
            // Index 3 is the last row, the patient's own account 00008015.
            list->setCurrentItem(list->topLevelItem(3));
            QVERIFY(testsupport::doubleClick(list->viewport(), list->visualItemRect(list->topLevelItem(3)).center()));
        });
        clsMultipleCompany company;
        QVERIFY(company.Validate(QStringLiteral("100003")));
        // A personal pick returns the hospital number as account and the word PERSONAL as company.
        QCOMPARE(company.AccountNum(), QStringLiteral("00008015"));
        QCOMPARE(company.Company(), QStringLiteral("PERSONAL"));
    }

    void leavingKeepsTheEarlierPick_data() { lookupfixtures::addLeaveRows(); }
    void leavingKeepsTheEarlierPick()
    {
        QFETCH(Leave, how);
        clsMultipleCompany company;
        {
            testsupport::ScriptedDialogs dialogs;
            // Selects without moving, which takes the first row, 1001. This is the pick that must
            // survive the second window.
            dialogs.onModal<frmSearchCompany>(
                [](frmSearchCompany* w) { QVERIFY(testsupport::click(w, QStringLiteral("cmdSelect"))); });
            QVERIFY(company.Validate(QStringLiteral("4501B")));
            QCOMPARE(company.AccountNum(), QStringLiteral("1001"));
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmSearchCompany>([how](frmSearchCompany* w) { lookupfixtures::leave(w, how, "cmdCancel"); });
        QVERIFY(!company.Validate(QStringLiteral("100003")));
        QVERIFY(dialogs.verifyDone());
        // The first window was closed with a pick, so the static flag has to be set back when the
        // second one is left.
        QVERIFY(!frmSearchCompany::Valid());
        QCOMPARE(company.AccountNum(), QStringLiteral("1001"));
        QCOMPARE(company.Company(), QStringLiteral("BANTAYOG HEALTH CARE INC."));
    }

    void theDemoHospitalsSplitAdmission()
    {
        // Ends the session from init() first, because make_unique would otherwise build the new
        // one while the old still exists.
        m_session.reset();
        m_session = std::make_unique<lookupfixtures::LookupSession>(true);
        testsupport::ScriptedDialogs dialogs;
        QStringList listed;
        dialogs.onModal<frmSearchCompany>([&](frmSearchCompany* w) {
            listed = listColumn(child<QTreeWidget>(w, "lvwDispWindow"), 1);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdSelect")));
        });
        clsMultipleCompany company;
        QVERIFY(company.Validate(QStringLiteral("100003")));
        // One account fewer than with the rows from init(): this split has no 2002.
        QCOMPARE(listed, (QStringList{"1003", "0101", "00008015"}));
        QCOMPARE(company.Company(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
    }

    void aQueryWithTheMarkerSearchesAsTheUserTypes()
    {
        frmSearchCompany::setSearchCaption(QStringLiteral("Payers"));
        frmSearchCompany::setCriteria(QString());
        // The ## marker is where the typed text goes. IsNull keeps 2002 in the list: its company
        // is NULL, and NULL is not Like anything, not even a lone %.
        frmSearchCompany::setQuery(QStringLiteral("Select Company, AccountNum As code From Build_File..tbCoCompany "
                                                  "Where IsNull(Company, '') Like '##%' Order By Company"));
        testsupport::ScriptedDialogs dialogs;
        QStringList first;
        QStringList typed;
        QStringList quoted;
        dialogs.onModal<frmSearchCompany>([&](frmSearchCompany* w) {
            auto* list = child<QTreeWidget>(w, "lvwDispWindow");
            first = listColumn(list, 1);
            // Here, unlike in the window opened by Validate(), each typed text narrows the list
            // without Enter.
            QVERIFY(testsupport::type(child<QLineEdit>(w, "txtSearchStr"), QStringLiteral("ba")));
            typed = listColumn(list, 1);
            QVERIFY(testsupport::type(child<QLineEdit>(w, "txtSearchStr"), QStringLiteral("' or ''='")));
            quoted = listColumn(list, 1);
            QVERIFY(!child<QPushButton>(w, "cmdSelect")->isEnabled());
            // With no row to take, Enter must leave the window open, so Cancel is needed to end
            // it.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
            QVERIFY(w->isVisible());
            QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel")));
        });
        ui::ShowModal(ui::Form<frmSearchCompany>());
        QVERIFY(dialogs.verifyDone());
        // No text is typed yet, so the pattern is just % and every company is listed by name: the
        // empty name of 2002 first, then BANTAYOG, LAKESIDE and SAGIP.
        QCOMPARE(first, (QStringList{"2002", "1001", "0101", "1003"}));
        QCOMPARE(typed, (QStringList{"1001"}));
        QCOMPARE(quoted, QStringList{});
    }
};

ORVA_TEST_CLASS(TestLookupCompany)
#include "tst_lookupcompany.moc"
