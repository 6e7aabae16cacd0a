/*
 * Sends key presses to the doctor window and checks which control holds the focus afterwards. One
 * session and one window are opened before the first test and shared by the rest, so each test
 * first cancels whatever mode was left open and then enters Add or Edit. The table gives the mode,
 * the starting box, the key and the object name expected to have the focus; a last test covers the
 * sex buttons, which need a button set beforehand.
 */
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "doctors/frmDoctorBF.h"
#include "doctorsfixture.h"
#include "testregistry.h"
#include "uidriver.h"

namespace {

QLineEdit* box(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
}

}  // namespace

// The keys of the doctor's record boxes, on one build file opened for the class.
class TstDoctorRecordKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<doctorstest::DoctorSession> m_session;
    // Set once in initTestCase and never deleted here; it is not used after cleanupTestCase drops
    // the session.
    frmDoctorBF* m_window = nullptr;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<doctorstest::DoctorSession>();
        QVERIFY(m_session->started());
        m_window = dynamic_cast<frmDoctorBF*>(m_session->openBuildFile());
        QVERIFY(m_window);
        auto* tabs = testsupport::findControl<QTabWidget>(m_window, QStringLiteral("SSTab1"));
        // The page has to be visible and current, since a widget on a hidden page does not take
        // the focus that the tests check.
        tabs->setTabVisible(0, true);
        tabs->setCurrentIndex(0);
    }
    void cleanupTestCase() { m_session.reset(); }

    // Enter, Down and Up in the record's boxes (shown here: their tab stays hidden in use). A move
    // to a disabled box (the vendor code, the code outside Add) is not made.
    void theRecordKeysMoveBetweenTheBoxes_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const int enter = Qt::Key_Return;
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        QTest::newRow("last name, Enter") << false << "txtLastName" << enter << "txtFirstName";
        QTest::newRow("last name, Down") << false << "txtLastName" << down << "txtFirstName";
        // Up from the last name leads to the code box, which takes the focus in Add but not in
        // Edit; there the focus stays put, so the expected name equals the start.
        QTest::newRow("last name, Up outside Add") << false << "txtLastName" << up << "txtLastName";
        QTest::newRow("last name, Up in Add") << true << "txtLastName" << up << "txtDoctorID";
        QTest::newRow("first name, Up") << false << "txtFirstName" << up << "txtLastName";
        QTest::newRow("middle name, Enter") << false << "txtMiddleName" << enter << "txtAddress";
        QTest::newRow("address, Down") << false << "txtAddress" << down << "txtPMCC";
        QTest::newRow("address, Up") << false << "txtAddress" << up << "txtMiddleName";
        QTest::newRow("PMCC, Enter") << false << "txtPMCC" << enter << "txtSpCode_0";
        QTest::newRow("PMCC, Up") << false << "txtPMCC" << up << "txtAddress";
        QTest::newRow("title, Enter to the disabled vendor code") << false << "txtTitle" << enter << "txtTitle";
        QTest::newRow("title, Up") << false << "txtTitle" << up << "txtCategoryID";
        QTest::newRow("telephone, Down") << false << "txtTelephone" << down << "txtLicense";
        QTest::newRow("telephone, Up to the disabled vendor code") << false << "txtTelephone" << up << "txtTelephone";
        QTest::newRow("licence, Up") << false << "txtLicense" << up << "txtTelephone";
        QTest::newRow("tax number, Enter") << false << "txtTaxNum" << enter << "txtBankAccount";
        QTest::newRow("bank account, Enter") << false << "txtBankAccount" << enter << "txtDocClinic";
        QTest::newRow("clinic, Up") << false << "txtDocClinic" << up << "txtBankAccount";
        // With neither button checked the move lands on optMale; theClinicGoesToTheSexSet covers
        // the other case.
        QTest::newRow("clinic, Enter with no sex set") << true << "txtDocClinic" << enter << "optMale";
        QTest::newRow("a new code, Down") << true << "txtDoctorID" << down << "txtLastName";
    }
    void theRecordKeysMoveBetweenTheBoxes()
    {
        QFETCH(bool, add);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        frmDoctorBF* window = m_window;
        window->cmdCancel_Click();
        if (add) {
            window->cmdAdd_Click();
            box(window, "txtDoctorID")->setText(QStringLiteral("NEWCODE"));
        } else {
            window->cmdEdit_Click();
        }
        // The Latin-1 bytes are a temporary that lives to the end of this statement, long enough
        // for box() to copy them into a QString.
        QLineEdit* start = box(window, from.toLatin1().constData());
        QVERIFY(testsupport::focusOn(start));
        QVERIFY(testsupport::pressKey(Qt::Key(key)));
        // Without this check a lost focus would end in a null pointer dereference on the next line
        // instead of a failed test.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void theClinicGoesToTheSexSet()
    {
        frmDoctorBF* window = m_window;
        window->cmdCancel_Click();
        window->cmdAdd_Click();
        // The button is checked before the key goes out, so Down from the clinic box must land on
        // optFemale and not on optMale.
        testsupport::findControl<QRadioButton>(window, QStringLiteral("optFemale"))->setChecked(true);
        QVERIFY(testsupport::focusOn(box(window, "txtDocClinic")));
        QVERIFY(testsupport::pressKey(Qt::Key_Down));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optFemale"));
    }
};

ORVA_TEST_CLASS(TstDoctorRecordKeys)
#include "tst_recordkeys.moc"
