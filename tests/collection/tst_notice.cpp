/*
 * Checks the collection notices at two levels. The first tests call plain functions on one sample
 * notice and compare the letter chosen, the print request and the values for the save, position by
 * position. The others open the reminder window through the session held by the base class, work
 * its controls, and then look at the boxes, the printed text and the database. Saving and printing
 * raise modal dialogs inside the click, so the answers to them are scripted before it.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include "collection/frmReminderLetter.h"
#include "collection/modnotice.h"
#include "collection/windows.h"
#include "collectionfixture.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using collection::Letter;
using collectiontest::box;
using testsupport::ScriptedDialogs;

using Reminded = std::optional<std::pair<bool, bool>>;
// Test data columns carry their values by meta-type, so both optionals are declared here. The
// alias Reminded keeps the comma of std::pair<bool, bool> out of the macro, where the preprocessor
// would split it into two arguments.
Q_DECLARE_METATYPE(std::optional<Letter>)
Q_DECLARE_METATYPE(Reminded)

namespace {

const QString kWindow = QStringLiteral("frmReminderLetter");
// The key under which a scripted handler waits for the modal viewer. The handler has to close the
// viewer, since the click that opened it returns only after that.
const QString kViewer = QStringLiteral("frmReportViewervbModal");

// The inputs are the same whichever admission is opened, so a difference between two tests comes
// from the stored rows. The bill of 12500.5 comes back in the amount box when there is no
// receivable, and as 12,500.50 in the printed first notice.
QList<std::pair<QString, QVariant>> letterOf(const QString& admission)
{
    return {orva::admissionInput(components::AdmissionRef::of(admission, {}, {})),
            {QStringLiteral("Address1"), QStringLiteral("12 Mabini St.")},
            {QStringLiteral("Address2"), QStringLiteral("Demo City")},
            {QStringLiteral("HospitalBill"), 12500.5},
            {QStringLiteral("PatientName"), QStringLiteral("Demo Patient")},
            {QStringLiteral("LastName"), QStringLiteral("Patient")},
            {QStringLiteral("ConfinementDate"), QStringLiteral("01/28/2024 - 01/31/2024")}};
}

// One notice with its amounts in several forms: grouped, blank and with three decimals. Of the
// doctors only slot 0 is filled, so the checks on the slot after it show what an empty name, code
// or amount turns into.
collection::Notice sampleNotice()
{
    collection::Notice n;
    n.level = QStringLiteral("3");
    n.admission = QStringLiteral("100003");
    n.patientName = QStringLiteral("Demo Patient");
    // The backquote is already in the text here and has to come through noticeValues() unchanged.
    // Turning a typed apostrophe into a backquote is covered by saveFirstNotice().
    n.payee = QStringLiteral("D`ANGELO");
    n.dueDate = QStringLiteral("03/15/2024");
    n.noticeDate = QStringLiteral("03/01/2024");
    n.amount = QStringLiteral("1,500.00");
    // A null string plays the box left blank; the save's values must carry it as 0.
    n.interest = QString();
    // The third decimal shows the rounding to cents: 1500.456 must be saved as 1500.46.
    n.total = QStringLiteral("1500.456");
    n.doctorCodes[0] = QStringLiteral("101");
    n.doctorNames[0] = QStringLiteral("DR. ABELLANA, RODRIGO");
    n.doctorAmounts[0] = QStringLiteral("2,000.00");
    return n;
}

}  // namespace

// The collection notices: the level due at opening, the letters and their values, the save's
// values and refusals, and the window driven on the demo hospital.
class tst_notice : public CollectionTest {
    Q_OBJECT

    QVariant value(const QString& sql) { return m_session->value(sql); }
    // The cast gives null for a window of another type as well as for no window, which is why the
    // tests put QVERIFY(w) before using the result.
    frmReminderLetter* open(const QString& admission)
    {
        return dynamic_cast<frmReminderLetter*>(m_session->open(kWindow, letterOf(admission)));
    }

private slots:
    void startLetter_data()
    {
        QTest::addColumn<Reminded>("reminded");
        QTest::addColumn<std::optional<Letter>>("letter");
        // An empty optional is not the same as a pair of two false values: without a row no letter
        // is proposed, while a row with neither reminder printed proposes the first.
        QTest::newRow("no row") << Reminded() << std::optional<Letter>();
        QTest::newRow("none printed") << Reminded(std::pair{false, false}) << std::optional(Letter::First);
        QTest::newRow("first printed") << Reminded(std::pair{true, false}) << std::optional(Letter::Second);
        QTest::newRow("both printed") << Reminded(std::pair{true, true}) << std::optional(Letter::Third);
    }
    void startLetter()
    {
        QFETCH(Reminded, reminded);
        QFETCH(std::optional<Letter>, letter);
        QCOMPARE(collection::startLetter(reminded), letter);
    }

    // Each letter's layout, viewer caption, number of values and the values that differ most.
    void letterChoice_data()
    {
        QTest::addColumn<std::optional<Letter>>("letter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");
        // Where the notice's amount stands among the letter's values: 4 in the first notice, the
        // reminder and the second notice, 3 in the others.
        QTest::addColumn<int>("amountAt");
        // A QVariant because the letters differ in type: some take the text "1,500.00" as typed,
        // others the number 1500.0 read from it.
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("mark");  // the reminder mark after printing
        QTest::newRow("first") << std::optional(Letter::First) << "FirstNotice.rpt"
                               << "First Collection Notice" << 11 << 4 << QVariant(QStringLiteral("1,500.00"))
                               << "A";
        // The reminder differs from the first notice only in its layout file; it shares the
        // caption, the values checked here and the mark "A".
        QTest::newRow("reminder") << std::optional(Letter::Reminder) << "Reminder.rpt"
                                  << "First Collection Notice" << 11 << 4 << QVariant(QStringLiteral("1,500.00"))
                                  << "A";
        QTest::newRow("second") << std::optional(Letter::Second) << "SecondNotice.rpt"
                                << "Second Collection Notice" << 16 << 4 << QVariant(1500.0) << "B";
        QTest::newRow("third") << std::optional(Letter::Third) << "ThirdNotice.rpt"
                               << "Third Collection Notice" << 25 << 3 << QVariant(1500.0) << "";
        // The final notice keeps the third notice's caption but carries one value more, 26 against
        // 25.
        QTest::newRow("final") << std::optional(Letter::Final) << "FinalNotice.rpt"
                               << "Third Collection Notice" << 26 << 3 << QVariant(1500.0) << "";
        QTest::newRow("demand") << std::optional(Letter::Demand) << "DemandLetter.rpt"
                                << "Demand Letter" << 9 << 3 << QVariant(QStringLiteral("1,500.00")) << "";
        // With no letter chosen the request falls back to the demand letter. The empty mark in
        // this row is not compared, because letterChoice() asks for a mark only when there is a
        // letter.
        QTest::newRow("none chosen") << std::optional<Letter>() << "DemandLetter.rpt"
                                     << "Demand Letter" << 9 << 3 << QVariant(QStringLiteral("1,500.00")) << "";
    }
    void letterChoice()
    {
        QFETCH(std::optional<Letter>, letter);
        QFETCH(int, amountAt);
        const report::Request r = collection::letterRequest(letter, sampleNotice(), QStringLiteral("JUAN"));
        QTEST(r.file, "file");
        QTEST(r.caption, "caption");
        // QTEST reads the column as the type of its first argument, so the size is cast to the int
        // the column was declared with. A wrong count ends the test here, before the list is
        // indexed below.
        QTEST(int(r.params.size()), "count");
        QTEST(r.params[amountAt], "amount");
        // letterKind() takes a letter and not an optional, so the row without one has to skip this
        // check.
        if (letter)
            QTEST(QString::fromLatin1(collection::letterKind(*letter).mark), "mark");
        QCOMPARE(r.params[0].toString(), QStringLiteral("100003"));
        // Only these two letters are checked for the doctors' part. Slot 0's name is at 13 and its
        // 2,000.00 at 18 as a number; the next amount, which the sample leaves empty, is 0. The
        // name passed to letterRequest() is at 24, the last value of the third notice and the last
        // but one of the final notice.
        if (letter == Letter::Third || letter == Letter::Final) {
            QCOMPARE(r.params[13].toString(), QStringLiteral("DR. ABELLANA, RODRIGO"));
            QCOMPARE(r.params[18].toDouble(), 2000.0);
            QCOMPARE(r.params[19].toDouble(), 0.0);
            QCOMPARE(r.params[24].toString(), QStringLiteral("JUAN"));
        }
    }

    // The values are known by position alone, so one put in or left out shifts all those after it.
    // The count of 26 and the last index, 25, which holds the second argument, pin both ends of
    // the list.
    void noticeValues()
    {
        const QVariantList v = collection::UpdateNoticeValues(sampleNotice(), QStringLiteral("1001"));
        QCOMPARE(v.size(), 26);
        QCOMPARE(v[0].toString(), QStringLiteral("3"));
        QCOMPARE(v[4].toString(), QStringLiteral("D`ANGELO"));
        QCOMPARE(v[5].toString(), QStringLiteral("03/15/2024"));  // due date
        QCOMPARE(v[6].toString(), QStringLiteral("03/01/2024"));  // notice date
        QCOMPARE(v[7].toDouble(), 1500.0);
        QCOMPARE(v[10].toDouble(), 0.0);  // a blank interest
        QCOMPARE(v[11].toDouble(), 1500.46);
        // Codes start at 15 and amounts at 20. An empty slot gives an empty text as its code but
        // the number 0 as its amount.
        QCOMPARE(v[15].toString(), QStringLiteral("101"));
        QCOMPARE(v[16].toString(), QString());
        QCOMPARE(v[20].toDouble(), 2000.0);
        QCOMPARE(v[21].toDouble(), 0.0);
        QCOMPARE(v[25].toString(), QStringLiteral("1001"));
    }

    // A text that is no number, or a number past what an amount can hold, reaches neither the
    // database nor a letter, and the message names the box; no level, no notice.
    void refusedValues_data()
    {
        // Chooses the field that gets the typed text: "doctor" is a doctor's amount, anything else
        // the notice's own amount.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("doctor's amount no number") << "doctor" << "ABC" << "amount should be of numeric value: \"ABC\".";
        // The typed number is the first whole number above the limit of 922,337,203,685,477.58
        // that the message states, so a limit set even slightly higher would let it through.
        QTest::newRow("amount past the range")
            << "amount" << "922,337,203,685,478"
            << "amount 922,337,203,685,478 is more than an amount can be (at most 922,337,203,685,477.58); "
               "nothing was saved.";
        // The exponent form counts as a number, so it must get the range message and not the one
        // about numeric values. Only the start of the message is given, as the test looks for a
        // part of it.
        QTest::newRow("doctor's amount past the range")
            << "doctor" << "1e16" << "amount 1e16 is more than an amount can be";
    }
    void refusedValues()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The conditional below yields a reference, so the text is written into the chosen field
        // itself. Doctor slot 2 is empty in the sample, which shows that slots after the first are
        // examined too.
        collection::Notice n = sampleNotice();
        (box == QLatin1String("doctor") ? n.doctorAmounts[2] : n.amount) = typed;
        // The save's values and the letter are each built from the same bad notice, and both must
        // throw. The third notice is used because it turns the amount and the doctors' amounts
        // into numbers, while the first notice passes the amount on as text.
        for (const std::function<void()>& use : std::initializer_list<std::function<void()>>{
                 [&] { collection::UpdateNoticeValues(n, QStringLiteral("1001")); },
                 [&] { collection::letterRequest(Letter::Third, n, QString()); }}) {
            try {
                use();
                // Reached only when the call did not throw; QFAIL records the failure and leaves
                // the test.
                QFAIL("taken");
            } catch (const db::Error& e) {
                QVERIFY2(e.Description().contains(message), qPrintable(e.Description()));
            }
        }
        // Starts again from a good notice so that the empty level is the only possible cause of
        // the throw.
        n = sampleNotice();
        n.level.clear();
        QVERIFY_THROWS_EXCEPTION(db::Error, collection::UpdateNoticeValues(n, QStringLiteral("1001")));
    }

    // The level chosen at opening by the admission's reminder dates, the same at every site,
    // hidden option or not.
    void startLevelBySite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("settlementShown");
        // The last column says whether the settlement box shows. In these rows it is hidden only
        // where the level due is "2".
        QTest::newRow("none printed") << "DEFAULT"
                                      << "100003"
                                      << "1" << true;
        QTest::newRow("first printed") << "DEFAULT"
                                       << "100002"
                                       << "2" << false;
        QTest::newRow("first printed at NUVRA, option hidden") << "NUVRA"
                                                               << "100002"
                                                               << "2" << false;
        QTest::newRow("no receivable") << "DEFAULT"
                                       << "P004010"
                                       << "" << true;
    }
    void startLevelBySite()
    {
        QFETCH(QString, site);
        QFETCH(QString, admission);
        QFETCH(QString, level);
        QFETCH(bool, settlementShown);
        // The site name is a global, so it has to be set before the window opens and lays out its
        // options.
        ModORVA::gClientName = site;
        frmReminderLetter* w = open(admission);
        QVERIFY(w);
        QCOMPARE(w->noticeLevel(), level);
        // isVisibleTo() asks whether the control would show if the window did, so the answer
        // doesn't depend on the window being on the screen.
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtSettlement"))->isVisibleTo(w),
                 settlementShown);
        // NUVRA hides option 1, yet admission 100002 must open there at level "2" just as it does
        // at DEFAULT.
        QCOMPARE(testsupport::findControl<QRadioButton>(w, QStringLiteral("optReminderOption(1)"))->isVisibleTo(w),
                 site != QStringLiteral("NUVRA"));
        // With no level due, the amount box keeps the bill from letterOf(), ungrouped.
        if (level.isEmpty())
            QCOMPARE(box(w, "txtAmount"), QStringLiteral("12500.5"));
    }

    // The stored first notice of 100002 is loaded by its option; the third notice without one
    // lists the admission's doctors' fees.
    void loaders()
    {
        frmReminderLetter* w = open(QStringLiteral("100002"));
        QVERIFY(w);
        // The handler is called directly with the letter, without a mouse click on the option.
        w->optReminderOption_Click(Letter::First);
        QCOMPARE(box(w, "txtPayeeName"), QStringLiteral("VILLARAMA, ROWENA DIAZ"));
        QCOMPARE(box(w, "txtSettlement"), QStringLiteral("WITHIN FIFTEEN DAYS"));
        w->optReminderOption_Click(Letter::Third);
        QCOMPARE(w->noticeLevel(), QStringLiteral("3"));
        // The doctors' boxes run in two groups: a name in box 0 has its amount in box 5.
        QVERIFY(box(w, "txtFileValue(0)").startsWith(QStringLiteral("DR. ")));
        QCOMPARE(box(w, "txtFileValue(5)"), QStringLiteral("5,500.00"));
        QCOMPARE(box(w, "txtInterest"), QStringLiteral("0.00"));
    }

    // The first notice saved and printed: the message after the commit, the letter, mark "A",
    // so that the next opening offers the second notice.
    void saveFirstNotice()
    {
        frmReminderLetter* w = open(QStringLiteral("100003"));
        QVERIFY(w);
        // The apostrophe is typed here so that the stored text can be checked for the backquote
        // that replaces it.
        QVERIFY(testsupport::type(w, QStringLiteral("txtSettlement"), QStringLiteral("Pay by O'Clock")));
        QString shown;
        {
            // The message and the viewer both come up inside the click, so they are announced
            // first, in the order in which the window raises them. The block ends the script
            // before the results are looked at.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Collection Notice is successfully saved."), ui::OK);
            // The texts are taken while the viewer is still open, before it is closed.
            dialogs.onModal(kViewer, [&shown](QWidget* viewer) {
                shown = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
                viewer->close();
            });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(shown.contains(QStringLiteral("FIRST COLLECTION NOTICE")));
        QVERIFY(shown.contains(QStringLiteral("12,500.50")));
        QCOMPARE(value(QStringLiteral("SELECT Settlement || '/' || Amount FROM Billing.tbOrvaNotice WHERE IDNum = "
                                      "'100003' AND NoticeLevel = '1'"))
                     .toString(),
                 QStringLiteral("Pay by O`Clock/12500.5"));
        // SQLite's date() gives null for a text it can't read as a date, so a value here shows
        // that the notice date was stored in a form it understands and not as 03/01/2024.
        QVERIFY(!value(QStringLiteral("SELECT date(NoticeDate) FROM Billing.tbOrvaNotice WHERE IDNum = '100003'"))
                     .isNull());
        // This date is what the mark "A" leaves behind, and the level at the next opening is
        // worked out from it.
        QVERIFY(!value(QStringLiteral("SELECT FirstReminderDate FROM Billing.tbOrvaReminderDate WHERE IDNum = "
                                      "'100003'"))
                     .isNull());
        // Closes the window so that the next open() reads the stored rows afresh; w must not be
        // used after this.
        testsupport::unloadAll();
        QCOMPARE(open(QStringLiteral("100003"))->noticeLevel(), QStringLiteral("2"));
    }

    // Without a letter chosen nothing is saved or printed.
    void noLevelSavesNothing()
    {
        frmReminderLetter* w = open(QStringLiteral("P004010"));
        QVERIFY(w);
        // Put between the opening and the click so that writes() below speaks for the click alone.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please choose the letter"), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The class is defined in a source file, so the generated moc code is included after it, where the
// full definition is known.
ORVA_TEST_CLASS(tst_notice)
#include "tst_notice.moc"
