/*
 * Works frmCoMakerEntry as a clerk would: searches the list, picks, adds, changes and deletes
 * co-makers, looks up zip codes and closes the window. Each test starts with open(), which loads
 * the window and forgets the statements sent so far, so that writes() and changes() tell of the
 * test's own actions. Saving needs a new entry or a pick first, because the button is off until
 * then. The expected counts and codes rest on the six co-makers the demo data starts with.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using patientstest::PatientSessionTest;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmCoMakerEntry");
const QString kSaveCall = QStringLiteral("Billing..sp_Orva_Save_CoMaker");

// The boxes the tests rely on by index: 0 is the search text, 1 the town, 2 the code, 3 the last
// name, 4 the first name, 6 the street and barangay, 7 the zip code and 9 the relationship.
QLineEdit* box(QWidget* window, int index)
{
    return testsupport::findControl<QLineEdit>(window, QStringLiteral("txtFileValue(%1)").arg(index));
}
// By index: 1 looks up the zip code, 2 starts a new co-maker, 3 deletes, 4 saves and 5 closes.
QPushButton* button(QWidget* window, int index)
{
    return testsupport::findControl<QPushButton>(window, QStringLiteral("cmdFileValue(%1)").arg(index));
}
QTableView* coMakers(QWidget* window)
{
    return testsupport::findControl<QTableView>(window, QStringLiteral("mshFileValue"));
}

}  // namespace

// The co-maker build file: its list, a pick, and its save and delete.
class TstCoMaker : public PatientSessionTest {
    Q_OBJECT

    QWidget* open()
    {
        QWidget* window = m_session->open(kWindow);
        // Comes after the load, since the statements that fill the lists are recorded too and
        // would otherwise show up in writes().
        m_session->forget();
        return window;
    }
    bool pick(QWidget* window, const QString& code)
    {
        // Finds the row by the code in column 0 and makes it the current one. The window reacts to
        // the change of the current row, so no click is needed. False when no row holds the code.
        QAbstractItemModel* model = coMakers(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == code) {
                coMakers(window)->setCurrentIndex(model->index(row, 1));
                return true;
            }
        }
        return false;
    }
    void fill(QWidget* window, const QStringList& texts)  // boxes 3 to 12 in order
    {
        // The first text goes to box 3, so {"CRUZ", "ELENA", "", "STREET"} puts STREET in box 6
        // and leaves boxes 7 to 12 alone. setText() bypasses the keyboard, so nothing here tests
        // what typing does to a text.
        for (int i = 0; i < texts.size(); ++i)
            box(window, 3 + i)->setText(texts[i]);
    }
    // The writes sent, without the list loads.
    QStringList changes() const
    {
        // A save or a delete also reloads lists, and those calls are recorded among the writes.
        // They are dropped by name, while BEGIN, COMMIT and ROLLBACK stay in, so the order of a
        // transaction can still be compared.
        QStringList sent = m_session->writes();
        sent.removeIf([](const QString& call) { return call.contains(QLatin1String("sp_Orva_Load_")); });
        return sent;
    }
    QString stored(const QString& where, const QVariantList& values = {})
    {
        // Joins the columns with '|' so that one compare covers the row. A null in a SQL
        // concatenation makes the whole result null, which is why Relationship goes through
        // ifnull. The condition follows WHERE as it is, and values fill its question marks.
        return m_session
            ->value(QStringLiteral("SELECT Code || '|' || LastName || '|' || FirstName || '|' || Barangay || '|' || "
                                   "ifnull(Relationship, '') || "
                                   "'|' || UserID FROM Billing..tbOrvaCoMaker WHERE ")
                        + where,
                    values)
            .toString();
    }

private slots:
    void theListFollowsTheSearchText()
    {
        QWidget* window = open();
        QVERIFY(window);
        QCOMPARE(coMakers(window)->model()->rowCount(), 6);
        QCOMPARE(coMakers(window)->model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("EMPLOYER'S NAME"));
        QVERIFY(coMakers(window)->isColumnHidden(4));
        // Nothing is picked yet, so there is nothing to save or to delete.
        QVERIFY(!button(window, 4)->isEnabled());
        QVERIFY(!button(window, 3)->isEnabled());
        // The list narrows as the text is typed, with no button pressed: "sal" leaves two of the
        // six.
        QVERIFY(testsupport::type(window, QStringLiteral("txtFileValue(0)"), QStringLiteral("sal")));
        QCOMPARE(coMakers(window)->model()->rowCount(), 2);
        // A text nobody matches leaves the list as it was.
        QVERIFY(testsupport::type(window, QStringLiteral("txtFileValue(0)"), QStringLiteral("zzz")));
        QCOMPARE(coMakers(window)->model()->rowCount(), 2);
    }

    // A pick fills the boxes, loads the co-maker's patients into the second table, two for CM001,
    // and turns save and delete on.
    void aPickShowsTheCoMakerAndHisPatients()
    {
        QWidget* window = open();
        QVERIFY(pick(window, QStringLiteral("CM001")));
        QCOMPARE(box(window, 2)->text(), QStringLiteral("CM001"));
        QCOMPARE(box(window, 3)->text(), QStringLiteral("VILLARAMA"));
        QCOMPARE(box(window, 7)->text(), QStringLiteral("9901"));
        QVERIFY(!box(window, 1)->text().isEmpty());
        QCOMPARE(box(window, 12)->text(), QStringLiteral("(099) 555-0000"));
        QTableView* patients = testsupport::findControl<QTableView>(window, QStringLiteral("mshFlexPx"));
        QCOMPARE(patients->model()->rowCount(), 2);
        QCOMPARE(patients->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("PATIENT NAME"));
        QVERIFY(button(window, 4)->isEnabled());
        QVERIFY(button(window, 3)->isEnabled());
    }

    void aNewCoMakerIsSavedUnderANewCode()
    {
        QWidget* window = open();
        // Starting a new entry puts NEW in the code box and turns its own button off until the
        // entry is saved.
        QVERIFY(testsupport::click(button(window, 2)));
        QCOMPARE(box(window, 2)->text(), QStringLiteral("NEW"));
        QVERIFY(!button(window, 2)->isEnabled());
        QVERIFY(!button(window, 3)->isEnabled());  // nothing to delete yet
        // Typing into the last name changes it on the way: letters become capitals and an
        // apostrophe becomes a back quote, so o'hara reads O`HARA. The relationship box does
        // neither and keeps God'son.
        QVERIFY(testsupport::type(window, QStringLiteral("txtFileValue(3)"), QStringLiteral("o'hara")));
        QCOMPARE(box(window, 3)->text(), QStringLiteral("O`HARA"));
        QVERIFY(testsupport::type(window, QStringLiteral("txtFileValue(9)"), QStringLiteral("God'son")));
        QCOMPARE(box(window, 9)->text(), QStringLiteral("God'son"));
        box(window, 4)->setText(QStringLiteral("ELENA"));
        // An empty street is refused by theSaveIsRefused, but three blanks count as filled in and
        // reach the table as three blanks.
        box(window, 6)->setText(QStringLiteral("   "));  // blanks pass
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save this data?"), ui::Yes)
            .title(QStringLiteral("Warning"));
        dialogs.expectMessage(QStringLiteral("Data succesfully saved."), ui::OK).title(QStringLiteral("Message"));
        QVERIFY(testsupport::click(button(window, 4)));
        QVERIFY(dialogs.verifyDone());
        // The arguments are the code, boxes 3 to 8, the user 1001 and then boxes 9 to 12. The
        // empty ones show as nothing between two commas, and the three blanks of box 6 make the
        // wider gap.
        QCOMPARE(m_session->writes().filter(kSaveCall),
                 QStringList{kSaveCall + "(NEW, O`HARA, ELENA, ,    , , , 1001, God'son, , , )"});
        // The save was sent with the code NEW and the row came out as CM007, the next after the
        // six already there.
        QCOMPARE(stored(QStringLiteral("LastName = ?"), {"O`HARA"}),
                 QStringLiteral("CM007|O`HARA|ELENA|   |God'son|1001"));
        // The window is back where it started: boxes empty, the list reloaded with its seventh
        // row, save off and new on.
        QCOMPARE(box(window, 2)->text(), QString());
        QCOMPARE(box(window, 3)->text(), QString());
        QCOMPARE(coMakers(window)->model()->rowCount(), 7);
        QVERIFY(!button(window, 4)->isEnabled());
        QVERIFY(button(window, 2)->isEnabled());
    }

    // With a picked code the same save call changes the row instead of adding one. The
    // relationship becomes COUSIN, the other columns stay, and the count remains 6.
    void aPickedCoMakerIsChangedInPlace()
    {
        QWidget* window = open();
        QVERIFY(pick(window, QStringLiteral("CM003")));
        box(window, 9)->setText(QStringLiteral("COUSIN"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save this data?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Data succesfully saved."), ui::OK);
        QVERIFY(testsupport::click(button(window, 4)));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(stored(QStringLiteral("Code = 'CM003'")),
                 QStringLiteral("CM003|TABLANTE|LOURDES|45 RIZAL AVE., BAGUMBAYAN|COUSIN|1001"));
        // A save that added a row under a new code would give 7 here.
        QCOMPARE(m_session->value(QStringLiteral("SELECT COUNT(*) FROM Billing..tbOrvaCoMaker")).toInt(), 6);
    }

    // The focus column is the index of the box that must hold the focus after the message, with -1
    // for not checked. A missing first name sends it to box 3 as well, the first of the two names,
    // and not to the empty box 4.
    void theSaveIsRefused_data()
    {
        QTest::addColumn<QStringList>("texts");  // boxes 3 to 12
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no last name") << QStringList{"", "ELENA", "", "STREET"}
                                      << "Please Enter Last Name and First Name." << 3;
        QTest::newRow("no first name") << QStringList{"CRUZ", "", "", "STREET"}
                                       << "Please Enter Last Name and First Name." << 3;
        QTest::newRow("no street") << QStringList{"CRUZ", "ELENA", "", ""} << "Please Enter Street and Barangay." << 6;
        QTest::newRow("10,000 characters") << QStringList{"CRUZ", "ELENA", "", QString(10000, QLatin1Char('S'))}
                                           << "The street and barangay is too long" << -1;
    }
    void theSaveIsRefused()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, focus);
        QWidget* window = open();
        // Save is off in a window just opened, so a new entry has to be started before it can be
        // clicked.
        QVERIFY(testsupport::click(button(window, 2)));
        fill(window, texts);
        ScriptedDialogs dialogs;
        // No question is scripted, only the refusal: the entries are checked before the clerk is
        // asked whether to save.
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("Important"));
        QVERIFY(testsupport::click(button(window, 4)));
        QVERIFY(dialogs.verifyDone());
        // Uses writes() and not changes(), because a refused save does not even reload a list.
        QCOMPARE(m_session->writes(), QStringList());
        if (focus >= 0)
            QCOMPARE(testsupport::focusedName(), QStringLiteral("txtFileValue_%1").arg(focus));
        QCOMPARE(box(window, 3)->text(), texts[0]);
    }

    // When the save call fails, the transaction is rolled back and the clerk sees the database's
    // own text, here "Disk full". The entries stay in the boxes for another try, and the table
    // still has its six rows.
    void aFailedSaveIsRolledBackAndKeepsTheEntries()
    {
        QWidget* window = open();
        QVERIFY(testsupport::click(button(window, 2)));
        fill(window, {"CRUZ", "ELENA", "", "STREET"});
        m_session->recorder().failOn(kSaveCall, QStringLiteral("Disk full"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save this data?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Disk full"), ui::OK).title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(button(window, 4)));
        QVERIFY(dialogs.verifyDone());
        const QStringList sent = changes();
        QCOMPARE(sent.size(), 3);  // BEGIN, the save that failed, ROLLBACK
        // The start is enough here; aNewCoMakerIsSavedUnderANewCode compares the full list of
        // arguments.
        QVERIFY(sent[1].startsWith(kSaveCall + "(NEW, CRUZ"));
        QCOMPARE(sent.constLast(), QStringLiteral("ROLLBACK"));
        QCOMPARE(box(window, 3)->text(), QStringLiteral("CRUZ"));
        QCOMPARE(m_session->value(QStringLiteral("SELECT COUNT(*) FROM Billing..tbOrvaCoMaker")).toInt(), 6);
    }

    // After the delete the code box reads NEW instead of CM002, so the window no longer points at
    // the deleted row. Delete is off until the next pick, and the focus is back in the search
    // text.
    void aPickedCoMakerIsDeletedAndDeleteIsOffAfter()
    {
        QWidget* window = open();
        QVERIFY(pick(window, QStringLiteral("CM002")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to delete this Co-Maker?"), ui::Yes)
            .title(QStringLiteral("Warning"));
        dialogs.expectMessage(QStringLiteral("Co-Maker was successfully deleted"), ui::OK)
            .title(QStringLiteral("Message"));
        QVERIFY(testsupport::click(button(window, 3)));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(changes(), (QStringList{"BEGIN", "Billing..sp_Orva_Delete_CoMaker(CM002)", "COMMIT"}));
        QCOMPARE(m_session->value(QStringLiteral("SELECT COUNT(*) FROM Billing..tbOrvaCoMaker WHERE Code = 'CM002'"))
                     .toInt(),
                 0);
        QCOMPARE(box(window, 2)->text(), QStringLiteral("NEW"));
        QVERIFY(!button(window, 3)->isEnabled());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtFileValue_0"));
    }

    // The zip code's town: looked up when the box is left, on Enter (the box keeps the focus) and
    // by the "..." button (which takes it); an unknown code empties the town silently and, when
    // the box is left, keeps the focus there; a blank one passes as it is.
    void theZipCodeLooksUpItsTown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // leave, enter or button
        QTest::addColumn<QString>("town");
        QTest::addColumn<bool>("staysInTheBox");
        QTest::newRow("left") << "9902"
                              << "leave"
                              << "BAGONG ARAW, DEMO PROVINCE" << false;
        QTest::newRow("entered") << "9911"
                                 << "enter"
                                 << "BATONG PUTI, NORTH LAKESIDE" << true;
        QTest::newRow("by the button") << "9901"
                                       << "button"
                                       << "DEMO CITY, DEMO PROVINCE" << false;
        QTest::newRow("unknown, left") << "0000"
                                       << "leave"
                                       << "" << true;
        QTest::newRow("unknown, by the button") << "0000"
                                                << "button"
                                                << "" << false;
        QTest::newRow("blank, left") << ""
                                     << "leave"
                                     << "OLD TOWN" << false;
    }
    void theZipCodeLooksUpItsTown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, town);
        QFETCH(bool, staysInTheBox);
        QWidget* window = open();
        QVERIFY(window);
        QLineEdit* zip = box(window, 7);
        // A known text in the town box tells two outcomes apart: 0000 empties it, while a blank
        // zip code leaves OLD TOWN standing because no lookup touches it.
        box(window, 1)->setText(QStringLiteral("OLD TOWN"));
        // The zip box must hold the focus first; clicking another control would otherwise not
        // count as leaving it.
        QVERIFY(testsupport::focusOn(zip));
        zip->setText(typed);
        ScriptedDialogs dialogs;  // nothing may be asked
        if (how == QLatin1String("leave"))
            QVERIFY(testsupport::click(box(window, 8)));
        else if (how == QLatin1String("enter"))
            QVERIFY(testsupport::press(zip, Qt::Key_Return));
        else
            QVERIFY(testsupport::click(button(window, 1)));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(window, 1)->text(), town);
        QCOMPARE(zip->text(), typed);
        // Compares two truth values, so a focus that stays when it should move fails just like one
        // that moves when it should stay: 0000 left by a click expects true, 9902 expects false.
        QCOMPARE(testsupport::focusedControl() == zip, staysInTheBox);
        // Looking up a town must not open a transaction or store anything.
        QCOMPARE(changes(), QStringList());
    }

    void closeAsksFirst()
    {
        QWidget* window = open();
        ScriptedDialogs dialogs;
        // The two answers are used in order, one for each click on the close button: after No the
        // window is still loaded, after Yes it is gone.
        dialogs.expectMessage(QStringLiteral("Are you sure?"), ui::No).title(QStringLiteral("Warning"));
        dialogs.expectMessage(QStringLiteral("Are you sure?"), ui::Yes);
        QVERIFY(testsupport::click(button(window, 5)));
        QVERIFY(PatientSession::isLoaded(kWindow));
        QVERIFY(testsupport::click(button(window, 5)));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }
};

// The .moc include stays below the class, since the code moc makes for TstCoMaker needs its full
// declaration.
ORVA_TEST_CLASS(TstCoMaker)
#include "tst_comaker.moc"
