/*
 * Checks the two-step look-up of clsHELP: the exact query runs first and its first row is taken
 * without a window; only when it finds nothing does frmHelpSearch open with the rows of the list
 * query. The two paths give different results, since an exact row is returned as stored while a
 * picked one comes back trimmed and in capitals. An amount is filled in only when a revenue id is
 * passed. The tests queue a handler before Help_FindItem, which blocks while the window is open,
 * and then read the result from the same clsHELP. The pattern matcher, the fee update and the
 * section check are tested directly.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "common/clsHELP.h"
#include "common/frmHelpSearch.h"
#include "common/picklistdialog.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "tst_lookupsession.h"
#include "uidriver.h"

using lookupfixtures::child;
using lookupfixtures::gridColumn;
using lookupfixtures::Leave;

namespace {

// The laboratory's examinations, as a caller's two queries see them.
const QString kExact = QStringLiteral("Select ExamID As code, Description, RateF From Build_File..tbCoExamination "
                                      "Where SectionID = 'LB' And ExamID Like ? "
                                      "Order By ExamID");
// Sorted by description, unlike the exact query, which sorts by code; the row numbers used in the
// tests follow from this order.
const QString kList = QStringLiteral(
    "Select ExamID, Description From Build_File..tbCoExamination Where SectionID = 'LB' Order By Description");

// Gives -1 when the grid has no current row.
int currentRow(QWidget* window)
{
    return child<QTableWidget>(window, "gridRecord")->currentRow();
}

}  // namespace

class TestLookupHelp : public QObject {
    Q_OBJECT

private:
    // Has to outlive each use of a clsHELP in a test, since the look-ups run on the connection of
    // the user this session logs in.
    std::unique_ptr<lookupfixtures::LookupSession> m_session;

    // Gives a clsHELP with both queries set. The typed text is bound to the Like of the exact
    // query here, and callers pass the same text again to Help_FindItem.
    clsHELP lookup(const QString& typed)
    {
        clsHELP help;
        help.setHelpCaption(QStringLiteral("List Of Examinations"));
        help.setsqlQuery(kExact, {typed});
        help.setSQLQuerySearch(kList);
        return help;
    }

private slots:
    void init()
    {
        // The rows are chosen for their differences: lp1 is in small letters with blanks around
        // its description, SM1 and SM2 share a beginning, CXR is in another section, and RateE and
        // RateF differ in each row, so an amount tells which rate was read.
        m_session = lookupfixtures::sessionWith({
            QStringLiteral(
                "INSERT INTO Build_File.tbCoExamination (SectionID, ExamID, Description, RateE, RateF) VALUES "
                "('LB', 'CBC', 'COMPLETE BLOOD COUNT', 350, 400),"
                "('LB', 'FBS', 'FASTING BLOOD SUGAR', 150.5, 180.25),"
                "('LB', 'lp1', ' lipid profile ', 900, 1000),"
                "('LB', 'SM1', 'SMEAR FOR MALARIA', 200, 250),"
                "('LB', 'SM2', 'SMI ANTIBODY', 210, 260),"
                "('LB', 'UA', 'URINALYSIS', 120, 140),"
                "('XR', 'CXR', 'CHEST X-RAY', 500, 600)"),
            QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY'), "
                           "('XR', 'X-RAY')"),
        });
    }

    // Ends the login and closes the database before the next init, whose new login the old
    // session's destructor would otherwise clear.
    void cleanup() { m_session.reset(); }

    void pattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("beginning") << "SMEAR"
                                   << "SM*" << true;
        QTest::newRow("not the beginning") << "ASMEAR"
                                           << "SM*" << false;
        // The question mark stands for exactly one character, here the A.
        QTest::newRow("any one character") << "SAX"
                                           << "S?X" << true;
        // The number sign takes a digit only: S1X fits, and SAX in the next row does not.
        QTest::newRow("one digit") << "S1X"
                                   << "S#X" << true;
        QTest::newRow("not a digit") << "SAX"
                                     << "S#X" << false;
        QTest::newRow("in a range") << "B"
                                    << "[A-C]" << true;
        QTest::newRow("outside a range") << "D"
                                         << "[A-C]" << false;
        // An exclamation mark first in the brackets turns the list round, so D fits because it is
        // outside A to C.
        QTest::newRow("not in the list") << "D"
                                         << "[!A-C]" << true;
        // Brackets take away the special meaning of the star, so only a real star fits between A
        // and B.
        QTest::newRow("a star in brackets is a star") << "A*B"
                                                      << "A[*]B" << true;
        QTest::newRow("star in the middle") << "ABC"
                                            << "A*C" << true;
        // The star may take the B, but then no C is left for the end of the pattern.
        QTest::newRow("star needs the rest") << "AB"
                                             << "A*C" << false;
        QTest::newRow("empty text, star") << ""
                                          << "*" << true;
        // An unclosed bracket is not read as a plain character, so even a text that begins with A[
        // does not match.
        QTest::newRow("unclosed bracket matches nothing") << "A["
                                                          << "A[*" << false;
        // The matcher does not fold case; a caller that wants to ignore it has to bring text and
        // pattern to the same case first.
        QTest::newRow("case counts") << "smear"
                                     << "SM*" << false;
    }
    void pattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(picklist::likeMatches(text, pattern), matches);
    }

    void exactRowsAreTakenWithoutTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("amount");
        // The exact query reads RateF in this case too, but without a revenue id the amount stays
        // empty.
        QTest::newRow("one row") << "FBS"
                                 << ""
                                 << "FBS"
                                 << "FASTING BLOOD SUGAR"
                                 << "";
        // The text is bound to a Like, so the percent sign works as a wildcard. SM1 and SM2 both
        // fit, and the order by ExamID makes SM1 the first.
        QTest::newRow("the first of several") << "SM%"
                                              << ""
                                              << "SM1"
                                              << "SMEAR FOR MALARIA"
                                              << "";
        // LP1 finds lp1 because the comparison ignores case, and the stored small letters and
        // blanks come back unchanged.
        QTest::newRow("as the database gives them") << "LP1"
                                                    << ""
                                                    << "lp1"
                                                    << " lipid profile "
                                                    << "";
        // 180.25 is the RateF of FBS; its RateE is 150.5.
        QTest::newRow("with a revenue id, RateF") << "FBS"
                                                  << "LB"
                                                  << "FBS"
                                                  << "FASTING BLOOD SUGAR"
                                                  << "180.25";
    }
    void exactRowsAreTakenWithoutTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QString, revenue);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, amount);
        testsupport::ScriptedDialogs dialogs;  // no window may open
        clsHELP help = lookup(typed);
        QVERIFY(help.Help_FindItem(typed, revenue));
        QCOMPARE(help.ItemCode(), code);
        QCOMPARE(help.ItemDescription(), description);
        QCOMPARE(help.ItemAmount(), amount);
    }

    void theListHighlightsAsTheUserTypesAndGivesTheRowInCapitals()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList codes;
        // The rows start at -1, so a handler that never ran fails the comparisons below.
        int atOpening = -1;
        int afterSmi = -1;
        int afterNoMatch = -1;
        dialogs.onModal<frmHelpSearch>([&](frmHelpSearch* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Help Search"));
            QCOMPARE(child<QLabel>(w, "lblCaption")->text(), QStringLiteral("List Of Examinations"));
            auto* box = child<QLineEdit>(w, "txtSearch");
            // The typed fa is shown in capitals.
            QCOMPARE(box->text(), QStringLiteral("FA"));
            codes = gridColumn(child<QTableWidget>(w, "gridRecord"), 1);
            atOpening = currentRow(w);
            // The box still holds FA, which would otherwise stand before the typed letters.
            box->clear();
            QVERIFY(testsupport::type(box, QStringLiteral("smi")));
            afterSmi = currentRow(w);
            QVERIFY(testsupport::type(box, QStringLiteral("x")));
            afterNoMatch = currentRow(w);
            // The highlight stood on row 4, yet Enter gives the lipid profile in row 0, so the
            // match passes over the leading blank and the case of the description.
            box->setText(QStringLiteral("LIPID"));
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        // No exam code is like fa, so the exact query finds nothing and the list opens.
        clsHELP help = lookup(QStringLiteral("fa"));
        QVERIFY(help.Help_FindItem(QStringLiteral("fa"), QString()));
        // By description: " lipid profile " sorts first with its blank.
        QCOMPARE(codes, (QStringList{"lp1", "CBC", "FBS", "SM1", "SM2", "UA"}));
        QCOMPARE(atOpening, 2);     // FASTING BLOOD SUGAR
        QCOMPARE(afterSmi, 4);      // SMI ANTIBODY, not SMEAR FOR MALARIA
        QCOMPARE(afterNoMatch, 4);  // nothing begins with SMIX: the highlight stays
        QCOMPARE(help.ItemCode(), QStringLiteral("LP1"));
        QCOMPARE(help.ItemDescription(), QStringLiteral("LIPID PROFILE"));
        QCOMPARE(help.ItemAmount(), QString());
        // A static flag, not part of help: it tells how the last window was left.
        QVERIFY(frmHelpSearch::isSelectOk());
    }

    void aPickWithARevenueReadsTheExamsRate()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmHelpSearch>([](frmHelpSearch* w) {
            auto* grid = child<QTableWidget>(w, "gridRecord");
            // Down moves the focus from the box into the grid, and Up brings it back to the box.
            QVERIFY(testsupport::pressKey(Qt::Key_Down));
            QVERIFY(grid->hasFocus());
            QVERIFY(testsupport::pressKey(Qt::Key_Up));
            QVERIFY(child<QLineEdit>(w, "txtSearch")->hasFocus());
            // Row 5 is the last of the six, URINALYSIS.
            grid->setCurrentCell(5, 1);
            // The mouse event goes to the viewport because visualItemRect gives its position in
            // viewport coordinates.
            QVERIFY(testsupport::doubleClick(grid->viewport(), grid->visualItemRect(grid->item(5, 1)).center()));
        });
        clsHELP help = lookup(QStringLiteral("NONE"));
        QVERIFY(help.Help_FindItem(QStringLiteral("NONE"), QStringLiteral("LB")));
        QCOMPARE(help.ItemCode(), QStringLiteral("UA"));
        // The list query has no rate, so the amount is read separately after the pick. It is UA's
        // RateE of 120, not its RateF of 140.
        QCOMPARE(help.ItemAmount(), QStringLiteral("120.00"));
        // UA is not an exam of section XR. An exam that is not found gives 0.00, not an empty
        // text.
        QCOMPARE(help.GetAmount(QStringLiteral("XR"), QStringLiteral("UA")), QStringLiteral("0.00"));
        // The exam code is found whatever its case.
        QCOMPARE(help.GetAmount(QStringLiteral("XR"), QStringLiteral("cxr")), QStringLiteral("500.00"));
    }

    void leavingGivesNothing_data() { lookupfixtures::addLeaveRows(); }
    void leavingGivesNothing()
    {
        QFETCH(Leave, how);
        clsHELP help = lookup(QStringLiteral("NONE"));
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmHelpSearch>(
                [](frmHelpSearch* w) { QVERIFY(testsupport::click(w, QStringLiteral("cmdSelect"))); });
            // A successful pick comes first so that the code and the flag hold something the
            // cancelled look-up has to clear. No row begins with NONE, and Select then gives the
            // first row, LP1.
            QVERIFY(help.Help_FindItem(QStringLiteral("NONE"), QStringLiteral("LB")));
            QCOMPARE(help.ItemCode(), QStringLiteral("LP1"));
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmHelpSearch>([how](frmHelpSearch* w) { lookupfixtures::leave(w, how, "cmdCancel"); });
        QVERIFY(!help.Help_FindItem(QStringLiteral("NONE"), QStringLiteral("LB")));
        QVERIFY(dialogs.verifyDone());
        // The pick above had set this flag, so leaving the window must put it back.
        QVERIFY(!frmHelpSearch::isSelectOk());
        // Unlike a doctor's bill, which keeps its item when the window is left, the earlier result
        // is emptied.
        QCOMPARE(help.ItemCode(), QString());
        QCOMPARE(help.ItemDescription(), QString());
        QCOMPARE(help.ItemAmount(), QString());
    }

    void anEmptyListCannotBePicked()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmHelpSearch>([](frmHelpSearch* w) {
            auto* grid = child<QTableWidget>(w, "gridRecord");
            // An empty list still shows one row, so the row count alone does not tell whether
            // there is anything to pick.
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Code"));
            QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Description"));
            QVERIFY(!child<QPushButton>(w, "cmdSelect")->isEnabled());
            // With nothing to pick, Enter must neither close the window nor count as a pick.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
            QVERIFY(w->isVisible());
            QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel")));
        });
        // Set up by hand because the list query used by lookup finds the laboratory's rows. This
        // one takes its section as a parameter, and NU has no exams.
        clsHELP help;
        help.setsqlQuery(kExact, {QStringLiteral("NONE")});
        help.setSQLQuerySearch(
            QStringLiteral("Select ExamID, Description From Build_File..tbCoExamination Where SectionID = ?"),
            {QStringLiteral("NU")});
        QVERIFY(!help.Help_FindItem(QStringLiteral("NONE"), QString()));
    }

    void feesAndSections()
    {
        clsHELP help;
        // The five fees are passed by position, A to E. B and E are read back by name, which would
        // show a shifted argument, and the negative fee is stored as it is.
        QVERIFY(help.Update_ProfFee(QStringLiteral("LB"), QStringLiteral("CBC"), db::Currency::fromUnits(100),
                                    *db::Currency::parse("150.5"), db::Currency(), db::Currency(),
                                    db::Currency::fromUnits(-5)));
        db::Recordset fees = m_session->db().connection().Execute(
            QStringLiteral("SELECT ProfFeeA, ProfFeeB, ProfFeeE FROM Build_File.tbCoExamProfFee WHERE SectionID = 'LB' "
                           "AND ExamID = 'CBC'"));
        QCOMPARE(fees.RecordCount(), 1);
        QCOMPARE(fees[QStringLiteral("ProfFeeB")].toCurrency(), *db::Currency::parse("150.5"));
        QCOMPARE(fees[QStringLiteral("ProfFeeE")].toCurrency(), db::Currency::fromUnits(-5));

        m_session->replaceProcedure(QStringLiteral("Build_file..sp_Update_ProfFee"),
                                    [](db::EmbeddedBackend&, QList<db::ProcParam>&) -> db::Recordset {
                                        throw db::Error(QStringLiteral(" the fee table is locked"));
                                    });
        testsupport::ScriptedDialogs dialogs;
        // The word ERROR is put straight before the error's text, so the blank between them comes
        // from the text itself.
        dialogs.expectMessage(QStringLiteral("ERROR the fee table is locked"), ui::OK);
        // The database error does not leave the call: it is shown in a message and reported as
        // false.
        QVERIFY(!help.Update_ProfFee(QStringLiteral("LB"), QStringLiteral("CBC"), db::Currency(), db::Currency(),
                                     db::Currency(), db::Currency(), db::Currency()));
        QVERIFY(dialogs.verifyDone());

        // The two codes are compared without regard to case. XR is refused against LB although it
        // has a revenue row of its own, and ZZ has none.
        QVERIFY(help.SectionExists(QStringLiteral("LB"), QStringLiteral("lb")));
        QVERIFY(!help.SectionExists(QStringLiteral("LB"), QStringLiteral("XR")));
        QVERIFY(!help.SectionExists(QStringLiteral("LB"), QStringLiteral("ZZ")));
        // Both calls must give the same object, so that what one caller sets another can read.
        QCOMPARE(&ModORVA::gHelp(), &ModORVA::gHelp());
    }
};

ORVA_TEST_CLASS(TestLookupHelp)
#include "tst_lookuphelp.moc"
