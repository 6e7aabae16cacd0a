/*
 * Works the patient list picker and the ER findings viewer through their controls and checks what
 * they show and hand back. SearchPatient does not return while the modal picker is open, so each
 * picker test registers a function beforehand that acts on the window and closes it. The outcome
 * is then read from the clsPatientList object, from the list's rows or from the recorded
 * statements. The viewer needs no such script: the session opens it and the test reads its
 * controls directly.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <memory>

#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/clspatientlist.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using patientstest::PatientSessionTest;
using testsupport::ScriptedDialogs;

namespace {

const QString kPicker = QStringLiteral("frmPatientList");

QTreeView* list(QWidget* picker)
{
    return testsupport::findControl<QTreeView>(picker, QStringLiteral("lvwLookUp"));
}

// Reads through the model, so the texts come in the order the list shows them, including after a
// sort.
QStringList column(QWidget* picker, int column)
{
    QStringList texts;
    QAbstractItemModel* model = list(picker)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Filling the box is followed by the Return key, which is what sets off the search.
void searchFor(QWidget* picker, const QString& text)
{
    auto* box = testsupport::findControl<QLineEdit>(picker, QStringLiteral("txtSearch"));
    box->setText(text);
    testsupport::press(box, Qt::Key_Return);
}

}  // namespace

// The patient list picker through clsPatientList.SearchPatient, and the ER findings viewer.
class TstPatientList : public PatientSessionTest {
    Q_OBJECT

    // SearchPatient(lastName) with the picker driven by drive.
    bool searchPatient(ModORVA::clsPatientList& patients, const QString& lastName, std::function<void(QWidget*)> drive)
    {
        ScriptedDialogs dialogs;
        // Has to be registered before SearchPatient is called, since that call blocks until the
        // picker closes.
        dialogs.onModal(kPicker, std::move(drive));
        const bool picked = patients.SearchPatient(lastName);
        // QVERIFY can't be used here, as it returns without a value and this function returns a
        // bool. qFail only records the failure, so the caller still gets its result.
        if (!dialogs.verifyDone())
            QTest::qFail("the picker was not shown", __FILE__, __LINE__);
        return picked;
    }

private slots:
    void aPickHandsBackThePatient()
    {
        ModORVA::clsPatientList patients;
        QStringList shown;
        const bool picked = searchPatient(patients, QStringLiteral("ROSALES"), [&shown](QWidget* picker) {
            // The names are carried out and compared after the picker has closed, because a failed
            // check inside this function would leave only the function, not the test.
            shown = column(picker, 2);
            // Row 1 is the second patient, NICANOR. Picking a row other than the first shows that
            // the selection decides who is handed back.
            list(picker)->setCurrentIndex(list(picker)->model()->index(1, 0));
            testsupport::click(picker, QStringLiteral("cmdSelect"));
        });
        QVERIFY(picked);
        QCOMPARE(shown, (QStringList{"CARMELITA", "NICANOR"}));
        QCOMPARE(patients.HospNum, QStringLiteral("00008017"));
        QCOMPARE(patients.LastName + "/" + patients.FirstName + "/" + patients.MiddleName,
                 QStringLiteral("ROSALES/NICANOR/LOPEZ"));
        // The text given as last name is sent alone; the first and middle names go out empty.
        QVERIFY(m_session->trace().contains("Billing..sp_ORVA_LoadMasterFile(ROSALES, , )"));
        QVERIFY(!PatientSession::isLoaded(kPicker));
    }

    void cancelAndEscapePickNobody_data()
    {
        QTest::addColumn<Qt::Key>("key");  // Qt::Key_unknown: the Cancel button
        QTest::addColumn<QString>("lastName");
        // Both ways out return false and leave no hospital number. They differ in the last name:
        // the button keeps the searched one, while Escape clears it.
        QTest::newRow("cancel keeps the names") << Qt::Key_unknown << "ROSALES";
        QTest::newRow("escape empties them") << Qt::Key_Escape << "";
    }
    void cancelAndEscapePickNobody()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, lastName);
        ModORVA::clsPatientList patients;
        const bool picked = searchPatient(patients, QStringLiteral("ROSALES"), [key](QWidget* picker) {
            if (key == Qt::Key_unknown)
                testsupport::click(picker, QStringLiteral("cmdCancel"));
            else
                testsupport::press(list(picker), key);
        });
        QVERIFY(!picked);
        QCOMPARE(patients.HospNum, QString());
        QCOMPARE(patients.LastName, lastName);
    }

    void aSearchThatFindsNothingLeavesTheRowsButPicksNobody()
    {
        ModORVA::clsPatientList patients;
        // Starts at -1, a count no list can have, so the test can't pass if the function below
        // never ran.
        int rowsLeft = -1;
        const bool picked = searchPatient(patients, QStringLiteral("ROSALES"), [&rowsLeft](QWidget* picker) {
            searchFor(picker, QStringLiteral("NOBODY BY THIS NAME"));
            rowsLeft = list(picker)->model()->rowCount();
            // The two rows of the earlier search remain visible, but the list is disabled. Select
            // then closes the picker without a patient, so an old row can't be taken for a result
            // of the new search.
            QVERIFY(!list(picker)->isEnabled());
            testsupport::click(picker, QStringLiteral("cmdSelect"));
        });
        QVERIFY(!picked);
        QCOMPARE(rowsLeft, 2);
    }

    void theTextIsSentAsTypedAndBlanksDoNotSearch()
    {
        ModORVA::clsPatientList patients;
        searchPatient(patients, QString(), [this](QWidget* picker) {
            QCOMPARE(m_session->trace(), QStringList());  // no search on loading
            m_session->forget();
            // Blanks are tried both ways, by Return here and by the Find button next, and neither
            // may send a statement.
            searchFor(picker, QStringLiteral("   "));
            testsupport::click(picker, QStringLiteral("cmdFind"));
            QCOMPARE(m_session->trace(), QStringList());
            searchFor(picker, QStringLiteral(" ROS"));
            // The leading blank reaches the procedure untrimmed.
            QCOMPARE(m_session->trace(), QStringList{"Billing..sp_ORVA_LoadMasterFile( ROS, , )"});
            testsupport::click(picker, QStringLiteral("cmdCancel"));
        });
    }

    void headerClicksSortDescendingFirst()
    {
        ModORVA::clsPatientList patients;
        searchPatient(patients, QStringLiteral("R"), [](QWidget* picker) {
            QHeaderView* header = list(picker)->header();
            QStringList names = column(picker, 1);
            QStringList ascending = names;
            std::sort(ascending.begin(), ascending.end());
            // The rows arrive already in ascending order of this column, which is why the first
            // click is expected to reverse them.
            QCOMPARE(names, ascending);
            QStringList descending = ascending;
            std::reverse(descending.begin(), descending.end());
            // Emits the header's signal directly, so no mouse position in the header has to be
            // worked out.
            emit header->sectionClicked(1);
            QCOMPARE(column(picker, 1), descending);
            // The sorted column carries an icon in its header, which the next search must remove.
            QVERIFY(!list(picker)->model()->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
            emit header->sectionClicked(1);
            QCOMPARE(column(picker, 1), ascending);
            // This third click leaves the list descending. If the new search did not reset the
            // sort, the click after it would give ascending order instead of the descending one
            // checked below.
            emit header->sectionClicked(1);
            searchFor(picker, QStringLiteral("R"));
            QVERIFY(list(picker)->model()->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
            emit header->sectionClicked(1);
            QCOMPARE(column(picker, 1), descending);
            testsupport::click(picker, QStringLiteral("cmdCancel"));
        });
    }

    void aFailedSearchShowsTheError()
    {
        ModORVA::clsPatientList patients;
        // The error has to appear as a message box and not reach the caller as an exception. The
        // picker stays open behind it, so the script still has to cancel it, and the search then
        // counts as no pick.
        m_session->recorder().failOn(QStringLiteral("sp_ORVA_LoadMasterFile"), QStringLiteral("Timeout expired"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Timeout expired"), ui::OK);
        dialogs.onModal(kPicker, [](QWidget* picker) { testsupport::click(picker, QStringLiteral("cmdCancel")); });
        QVERIFY(!patients.SearchPatient(QStringLiteral("ROSALES")));
        QVERIFY(dialogs.verifyDone());
    }

    void theERFindingsOfAConsultation_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("findings");
        QTest::newRow("with findings") << "4501B"
                                       << "CASTRO, PABLO NAVARRO"
                                       << "LACERATED WOUND, LEFT FOREARM, 3 CM. SUTURED; TETANUS TOXOID GIVEN.";
        QTest::newRow("without") << "4502B"
                                 << ""
                                 << "";
        // The quotes must be treated as part of the admission number. Read as SQL, the condition
        // would hold for every row and a patient's name would appear where an empty one is
        // expected.
        QTest::newRow("a quote") << "X' OR '1'='1"
                                 << ""
                                 << "";
    }
    void theERFindingsOfAConsultation()
    {
        QFETCH(QString, admission);
        QFETCH(QString, name);
        QFETCH(QString, findings);
        QWidget* window = m_session->open(QStringLiteral("frmERFile"),
                                          {orva::admissionInput(components::AdmissionRef::of(admission, {}, {}))});
        QVERIFY(window);
        // The number asked for is shown even when no consultation is found; only the name and the
        // findings stay empty.
        QCOMPARE(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtIDNum"))->text(), admission);
        QCOMPARE(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtPatientName"))->text(), name);
        QCOMPARE(testsupport::findControl<QTextEdit>(window, QStringLiteral("txtFindings"))->toPlainText(), findings);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdClose")));
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmERFile")));
    }
};

ORVA_TEST_CLASS(TstPatientList)
#include "tst_patientlist.moc"
