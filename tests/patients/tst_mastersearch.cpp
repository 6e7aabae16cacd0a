/*
 * Checks the patient search at three levels: the functions that turn typed text into criteria, the
 * window that sends them as eight bound values, and the rows the procedure gives back. The window
 * tests open through openWith, work the controls and read what was sent from the session's
 * recorder through searches(). The record is cleared before the opening, so a search sent by the
 * opening itself is seen; a test that wants only a later search clears it again. The rows are
 * compared with those of a query over the whole master table, run with the same values.
 */
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

#include "patients/mastersearch.h"
#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/modar.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using patientstest::PatientSessionTest;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmMasterSearch");
// The leading "EXEC " is part of the recorded text that searches() looks for; a direct call has to
// cut these five characters off.
const QString kProcedure = QStringLiteral("EXEC Patient_Data..sp_Adm_MasterPatientSearch");

// The search as it stood when it read every patient of the master: the reference its indexed
// branches must give the same rows as.
const QString kWholeMasterSearch = QStringLiteral(R"sql(
SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, m.Sex,
       strftime('%m/%d/%Y', m.BirthDate) AS BirthDate, m.Age,
       trim(ifnull(m.Housestreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '')) AS Address
  FROM Patient_Data.tbMaster m
 WHERE (trim(ifnull(?1, '')) <> '' OR trim(ifnull(?2, '')) <> '' OR trim(ifnull(?3, '')) <> ''
        OR trim(ifnull(?5, '')) <> '' OR trim(ifnull(?6, '')) <> '' OR ifnull(?8, 0) <> 0)
   AND (trim(ifnull(?1, '')) = '' OR substr(m.LastName, 1, length(trim(?1))) = trim(?1) COLLATE NOCASE)
   AND (trim(ifnull(?2, '')) = '' OR substr(m.FirstName, 1, length(trim(?2))) = trim(?2) COLLATE NOCASE)
   AND (trim(ifnull(?3, '')) = '' OR substr(m.MiddleName, 1, length(trim(?3))) = trim(?3) COLLATE NOCASE)
   AND (trim(ifnull(?4, '')) = '' OR m.Sex = trim(?4))
   AND (trim(ifnull(?5, '')) = '' OR m.HospNum = trim(?5))
   AND (trim(ifnull(?6, '')) = ''
        OR (substr(trim(?6), 1, 1) = '.' AND instr(strftime('%Y.%m.%d', m.BirthDate), trim(?6)) = 5)
        OR substr(strftime('%Y.%m.%d', m.BirthDate), 1, length(trim(?6))) = trim(?6))
   AND (ifnull(?8, 0) = 0 OR (m.Age >= ?7 AND m.Age <= ?8))
 ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum
)sql");

// Every row of a result, each "a|b|…".
QStringList rowsOf(db::Recordset rs)
{
    // Reads the result forward to its end and keeps the order, so comparing two lists compares
    // their sorting too. A null field becomes an empty text and cannot be told from a blank one.
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << rs.Fields(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace

// The master patient search: the birth-date text and the ages it sends, the year check, and what
// the window sends and hands back.
class TstMasterSearch : public PatientSessionTest {
    Q_OBJECT

    QWidget* openWith(const QList<std::pair<QString, QVariant>>& inputs)
    {
        // Cleared before the opening, not after it, because a window opened with a last name
        // searches at once and that search must stay in the record.
        m_session->forget();
        return m_session->open(kWindow, inputs);
    }
    // The values of the searches sent since the last forget(), one "a|b|…" text each.
    QStringList searches() const
    {
        QStringList sent;
        for (const patientstest::Statement& statement : m_session->recorder().statements) {
            if (!statement.text.startsWith(kProcedure))
                continue;
            // Numbers turn into text and nulls into nothing, so eight values always give seven
            // bars: a last name alone reads "ROSALES||||||0|0".
            QStringList values;
            for (const QVariant& value : statement.values)
                values << value.toString();
            sent << values.join(QLatin1Char('|'));
        }
        return sent;
    }
    static QTableView* grid(QWidget* window)
    {
        return testsupport::findControl<QTableView>(window, QStringLiteral("grdPatient"));
    }
    static QPushButton* searchButton(QWidget* window)
    {
        return testsupport::findControl<QPushButton>(window, QStringLiteral("Command1(0)"));
    }

private slots:
    void birthDateText_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        // Month and day are padded to two digits because the text is matched against the beginning
        // of a date written as 1985.03.07.
        QTest::newRow("year, month and day") << "1985"
                                             << "3"
                                             << "7"
                                             << "1985.03.07";
        QTest::newRow("two-digit month and day") << "1985"
                                                 << "12"
                                                 << "31"
                                                 << "1985.12.31";
        // A month out of range drops the day as well, even a valid one: a text matched from its
        // start cannot skip its middle part.
        QTest::newRow("month 13 ends at the year") << "1985"
                                                   << "13"
                                                   << "7"
                                                   << "1985";
        QTest::newRow("month 0 ends at the year") << "1985"
                                                  << "0"
                                                  << "7"
                                                  << "1985";
        // Here the month is good, so only the day is lost and the text still selects all of March
        // 1985.
        QTest::newRow("day 0 ends at the month") << "1985"
                                                 << "3"
                                                 << "0"
                                                 << "1985.03";
        QTest::newRow("day 32 ends at the month") << "1985"
                                                  << "3"
                                                  << "32"
                                                  << "1985.03";
        // The leading dot marks a missing year. The search then looks for ".03" at the fifth
        // character of the date, right behind the four digits of any year.
        QTest::newRow("no year, month 3") << ""
                                          << "3"
                                          << ""
                                          << ".03";
        QTest::newRow("blanks around are trimmed") << " 1985 "
                                                   << " 3 "
                                                   << " 7 "
                                                   << "1985.03.07";
        QTest::newRow("a month of letters") << "1985"
                                            << "MAR"
                                            << "7"
                                            << "1985";
        // 400 digits lie beyond the range of a double, so the reading must treat them as no month
        // instead of overflowing.
        QTest::newRow("a month beyond any number") << "1985" << QString(400, QLatin1Char('9')) << "7"
                                                   << "1985";
        // With the row below, this fixes the edge of the padding: 10 stays as it is and 9 becomes
        // 09.
        QTest::newRow("month 10 has two digits of its own") << "1985"
                                                            << "10"
                                                            << "7"
                                                            << "1985.10.07";
        QTest::newRow("month 9 takes a leading zero") << "1985"
                                                      << "9"
                                                      << "10"
                                                      << "1985.09.10";
        // An empty text is no criterion at all, so three blank boxes do not narrow the search.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void birthDateText()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, text);
        QCOMPARE(patients::ConvertToDate(year, month, day), text);
    }

    void agesAreWholeNumbersWithoutSign_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("age");
        // A half goes to the even neighbour: 30.5 gives 30 where rounding up would give 31. The
        // next row rules out plain cutting, as 31.5 must give 32.
        QTest::newRow("a half goes to the even number") << "30.5" << 30;
        QTest::newRow("31.5 goes up") << "31.5" << 32;
        QTest::newRow("the sign is dropped") << "-40" << 40;
        QTest::newRow("letters read 0") << "ABC" << 0;
        // The number at the beginning counts and the rest is ignored; a text that starts with
        // letters reads 0, as in the row above.
        QTest::newRow("a leading number") << "25 YRS" << 25;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("the largest 16-bit age") << "32767" << 32767;
        // Held at 32767, the largest signed 16-bit number, instead of wrapping around to some
        // other age.
        QTest::newRow("beyond 16 bits") << "99999999" << 32767;
        QTest::newRow("beyond any number") << QString(400, QLatin1Char('9')) << 32767;
    }
    void agesAreWholeNumbersWithoutSign()
    {
        QFETCH(QString, typed);
        QFETCH(int, age);
        QCOMPARE(patients::searchAge(typed), age);
    }

    void theYearOfBirthIsChecked_data()
    {
        // Taken from the clock, so the upper limit moves with the calendar and the rows need no
        // upkeep.
        const int year = QDate::currentDate().year();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        // Both ends of the range are allowed, 1800 and the current year; the rows beside them try
        // the first year outside.
        QTest::newRow("1800") << "1800" << true;
        QTest::newRow("1799") << "1799" << false;
        QTest::newRow("this year") << QString::number(year) << true;
        QTest::newRow("next year") << QString::number(year + 1) << false;
        // Blanks pass, since leaving the box empty only means that no year is searched for.
        QTest::newRow("blank") << "  " << true;
        QTest::newRow("letters") << "19A5" << false;
    }
    void theYearOfBirthIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        QCOMPARE(patients::birthYearAllowed(typed, QDate::currentDate().year()), allowed);
        // In the window a refused year keeps the focus in its box, with the message.
        QWidget* window = openWith({});
        QVERIFY(window);
        // The year box sits on the third tab, and a widget on a hidden page cannot take the focus.
        testsupport::findControl<QTabWidget>(window, QStringLiteral("tabSearch"))->setCurrentIndex(2);
        ScriptedDialogs dialogs;
        // For an allowed year nothing is scripted, since no message is expected.
        if (!allowed)
            dialogs.expectMessage(QString::fromLatin1(patients::kInvalidBirthYear), ui::OK).icon(ui::Critical);
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtBirthYear"), typed));
        QVERIFY(dialogs.verifyDone());
        // Compares two truths, so it fails both when a refused year lets the focus go and when an
        // allowed one holds it.
        QCOMPARE(testsupport::focusedName() == QLatin1String("txtBirthYear"), !allowed);
    }

    // The spelling checks on leaving the last and the middle name: a suffix is refused; a name
    // the patients' last names do not hold is asked about, and No keeps the focus in the box; a
    // blank last name is refused, a blank middle name passes.
    void theNamesAreSpellChecked_data()
    {
        // Written with an underscore, unlike the "txtName(1)" of other tests, because it is also
        // compared with the name of the focused control.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: nothing is asked
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysInTheBox");
        const QString unsure = QStringLiteral(
            "The %1 ' %2 ' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' "
            "botton if not...");
        const QString suffix = QString::fromLatin1(ModAR::kNameSuffixMessage);
        QTest::newRow("a known last name") << "txtName_0"
                                           << "ROSALES" << QString() << 0 << false;
        // This row and the next type the same name and differ only in the answer, so the answer
        // alone decides whether the focus may leave.
        QTest::newRow("an unknown last name, kept")
            << "txtName_0"
            << "ROSALEZ" << unsure.arg("last name", "ROSALEZ") << int(ui::Yes) << false;
        QTest::newRow("an unknown last name, retyped")
            << "txtName_0"
            << "ROSALEZ" << unsure.arg("last name", "ROSALEZ") << int(ui::No) << true;
        QTest::newRow("a suffix in the last name") << "txtName_0"
                                                   << "ROSALES JR" << suffix << int(ui::OK) << true;
        // Nothing is asked, yet the focus stays. The empty message therefore does not mean that
        // the name was accepted.
        QTest::newRow("a blank last name") << "txtName_0"
                                           << "" << QString() << 0 << true;
        QTest::newRow("an unknown middle name, retyped")
            << "txtName_2"
            << "QXZ" << unsure.arg("middle name", "QXZ") << int(ui::No) << true;
        QTest::newRow("a suffix in the middle name") << "txtName_2"
                                                     << "III" << suffix << int(ui::OK) << true;
        QTest::newRow("a blank middle name") << "txtName_2"
                                             << "" << QString() << 0 << false;
    }
    void theNamesAreSpellChecked()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, staysInTheBox);
        QWidget* window = openWith({});
        QVERIFY(window);
        ScriptedDialogs dialogs;
        // The answer 0 appears only in rows without a message, so it is never turned into a
        // MsgBoxResult.
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::MsgBoxResult(answer)).icon(ui::Critical);
        QVERIFY(patientstest::enterAndLeave(window, box, typed));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(testsupport::focusedName() == box, staysInTheBox);
    }

    void openedWithALastNameSearchesAtOnce()
    {
        QWidget* window = openWith(
            {{"LastName", "ROSALES"}, {"FirstName", ""}, {"MiddleName", ""}, {"ReturnColumn", 3}});
        QVERIFY(window);
        // The blank first and middle names travel as empty values, and the list has one entry, so
        // the opening searched exactly once.
        QCOMPARE(searches(), QStringList{"ROSALES||||||0|0"});
        QCOMPARE(grid(window)->model()->rowCount(), 2);
        QVERIFY(grid(window)->isEnabled());
        // The button rests while the grid already shows the result of the current criteria.
        QVERIFY(!searchButton(window)->isEnabled());
        // A changed criterion enables the search again.
        QVERIFY(testsupport::type(window, QStringLiteral("txtName(1)"), QStringLiteral("N")));
        QVERIFY(searchButton(window)->isEnabled());
        // Drops the search sent by the opening, so that the next check sees only the one from the
        // click.
        m_session->forget();
        QVERIFY(testsupport::click(searchButton(window)));
        QCOMPARE(searches(), QStringList{"ROSALES|N|||||0|0"});
        // The first name is matched from its beginning, and N narrows the two patients to one.
        QCOMPARE(grid(window)->model()->rowCount(), 1);
    }

    void openedWithNoNameSearchesNothing()
    {
        QWidget* window = openWith({{"LastName", ""}, {"ReturnColumn", 3}});
        QVERIFY(window);
        // A last name that is present but blank counts as none; searching on it would send no
        // criterion.
        QCOMPARE(searches(), QStringList());
        QVERIFY(!searchButton(window)->isEnabled());
    }

    void theCriteriaSent_data()
    {
        // The steps run in the order given, which matters for rows that change the tab or clear
        // the form halfway.
        QTest::addColumn<QStringList>("steps");  // control=text typed, control! clicked, tab:N
        QTest::addColumn<QString>("sent");
        QTest::newRow("name and sex") << QStringList{"txtName(0)=DE GUZMAN", "Option1(0)!"} << "DE GUZMAN|||M|||0|0";
        QTest::newRow("hospital number on its tab")
            << QStringList{"tab:1", "txtHospNum=00008015"} << "||||00008015||0|0";
        // The number was typed, but the name tab is in front at the search, so its place stays
        // empty.
        QTest::newRow("hospital number, back on the name tab")
            << QStringList{"tab:1", "txtHospNum=00008015", "tab:0"} << "||||||0|0";
        // The month 6 is sent as 06. The age 30.5 becomes 30 by the rounding to even and fills
        // both ends of the range.
        QTest::newRow("birth date and equal age")
            << QStringList{"tab:2",          "txtBirthYear=1985", "cboBirthMonth=6",
                           "cboBirthDay=24", "optAge(0)!",        "txtAge(0)=30.5"}
            << "|||||1985.06.24|30|30";
        // The two ages are sent as typed and not swapped. A range from 20 to 10 holds no age, so
        // such a search finds nobody.
        QTest::newRow("between, in the order typed")
            << QStringList{"tab:2", "optAge(1)!", "txtAge(1)=20", "txtAge(2)=10"} << "||||||20|10";
        QTest::newRow("a negative age") << QStringList{"tab:2", "optAge(0)!", "txtAge(0)=-40"} << "||||||40|40";
        // The sex is chosen first and must be gone after Command1(1). The first name typed last
        // gives the search something to send.
        QTest::newRow("new search clears the sex")
            << QStringList{"Option1(1)!", "Command1(1)!", "txtName(1)=X"} << "|X|||||0|0";
    }
    void theCriteriaSent()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, sent);
        QWidget* window = openWith({{"ReturnColumn", 3}});
        QVERIFY(window);
        // A step is told by its shape, tested in this order: the "tab:" prefix, a closing "!",
        // then control=text. A text to type must therefore not end in "!".
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("tab:"))) {
                testsupport::findControl<QTabWidget>(window, QStringLiteral("tabSearch"))
                    ->setCurrentIndex(step.mid(4).toInt());
            } else if (step.endsWith(QLatin1Char('!'))) {
                QVERIFY2(testsupport::click(window, step.chopped(1)), qPrintable(step));
            } else {
                const QString control = step.section(QLatin1Char('='), 0, 0);
                const QString text = step.section(QLatin1Char('='), 1);
                // The lookup takes any kind of control and the cast gives null for all but combo
                // boxes, so month and day are set as a combo's text and the rest is typed.
                if (auto* combo = qobject_cast<QComboBox*>(testsupport::findControl(window, control)))
                    combo->setCurrentText(text);
                else
                    QVERIFY2(testsupport::type(window, control, text), qPrintable(step));
            }
        }
        // The steps may have left statements in the record; clearing it right before the click
        // leaves one search to compare.
        m_session->forget();
        QVERIFY(testsupport::click(searchButton(window)));
        QCOMPARE(searches(), QStringList{sent});
    }

    // The criteria split at "|": last, first, middle, sex, hospital number, birth date, lowest and
    // highest age.
    void eachSearchFindsThePatientsTheWholeMasterFound_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("count");
        // Without any criterion the result is empty, not the whole master.
        QTest::newRow("nothing") << "||||||0|0" << 0;
        QTest::newRow("sex alone is no criterion") << "|||F|||0|0" << 0;
        // The highest age decides whether ages count at all. With 0 there, the lowest age of 30 is
        // ignored and no criterion is left.
        QTest::newRow("a lowest age alone is none") << "||||||30|0" << 0;
        QTest::newRow("last name, letter case aside") << "al||||||0|0" << 1;
        QTest::newRow("last name in blanks") << " ALCANTARA ||||||0|0" << 1;
        // Finds only PEÑALOSA: "de la peña" holds the same letters, but names are matched from
        // their beginning.
        QTest::newRow("last name, every letter's case") << "peña||||||0|0" << 1;
        QTest::newRow("last and first name") << "DE|ángel|||||0|0" << 1;
        QTest::newRow("first name alone") << "|ANTONIO|||||0|0" << 2;
        // Matches both added patients, "ángel" and "Ángela"; the next row asks for F and drops the
        // first of them, whose sex is null.
        QTest::newRow("first name, other letters") << "|ángel|||||0|0" << 2;
        QTest::newRow("first name and sex") << "|ÁNGEL||F|||0|0" << 1;
        QTest::newRow("middle name alone") << "||CRUZ||||0|0" << 2;
        QTest::newRow("middle name, other letters") << "||ÑI||||0|0" << 1;
        QTest::newRow("hospital number") << "||||00008001||0|0" << 1;
        QTest::newRow("hospital number, letter case aside") << "||||t9001||0|0" << 1;
        // The number exists, but the criteria are joined by AND and the last name does not fit.
        QTest::newRow("hospital number, other name") << "CASTRO||||00008001||0|0" << 0;
        QTest::newRow("birth date") << "|||||1985.06.24|0|0" << 1;
        QTest::newRow("birth year") << "||||| 1985 |0|0" << 2;
        // The date is matched as text from its start, so "19" takes every patient with a birth
        // year from 1900 to 1999.
        QTest::newRow("beginning of the year") << "|||||19|0|0" << 39;
        QTest::newRow("birth year and month, sex") << "|||F||1985.06|0|0" << 2;
        QTest::newRow("a month of any year") << "|||||.06|0|0" << 5;
        QTest::newRow("a month and day of any year") << "|||||.06.24|0|0" << 1;
        // Meets the added patient born 1985-06-03 at 10:30: the date is formatted without its time
        // before it is matched.
        QTest::newRow("a date with its hour") << "|||||.06.03|0|0" << 1;
        // Without the leading dot the text is compared with the beginning of the year, so 06 is
        // not read as a month.
        QTest::newRow("a text no date starts with") << "|||||06|0|0" << 0;
        // Both ends of the range belong to it, so 40 to 40 finds age 40, the added PEÑALOSA
        // included. A null age fits no range.
        QTest::newRow("equal ages") << "||||||40|40" << 2;
        QTest::newRow("ages between") << "||||||20|30" << 6;
        QTest::newRow("ages in the wrong order") << "||||||30|20" << 0;
        QTest::newRow("ages and a name") << "B||||||40|90" << 2;
    }
    void eachSearchFindsThePatientsTheWholeMasterFound()
    {
        QFETCH(QString, criteria);
        QFETCH(int, count);
        // Patients the demo lacks: names of other letters, no birth date or age, a date with its hour.
        m_session->exec(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Age) VALUES "
            "('T9001', 'de la peña', 'ángel', NULL, NULL, NULL, NULL), "
            "('T9002', 'PEÑALOSA', 'Ángela', 'ñiguez', 'F', '1985-06-03 10:30:00', 40)");
        const QStringList parts = criteria.split(QLatin1Char('|'));
        // The values are taken by position next, so a row with a bar too few has to stop here
        // before the list is read past its end.
        QCOMPARE(parts.size(), 8);
        // The ages must be bound as numbers. SQLite does not hold a bound text "0" equal to the
        // number 0, so the reference would take it for a highest age that was given.
        const db::Params args{parts[0], parts[1], parts[2],         parts[3],
                              parts[4], parts[5], parts[6].toInt(), parts[7].toInt()};
        const QStringList found = rowsOf(m_session->connection().Call(kProcedure.mid(5), args));
        // Names, values and sorting must agree. The order ends with the hospital number, so
        // patients of the same name also have a fixed place.
        QCOMPARE(found, rowsOf(m_session->tool().Execute(kWholeMasterSearch, args)));
        // The count is checked as well, since two results that are wrongly empty would still equal
        // each other.
        QCOMPARE(found.size(), count);
    }

    void hostileTextsTravelBoundAndFindNothing_data()
    {
        QTest::addColumn<QString>("lastName");
        // The quote would end a text pasted into the statement; as a bound value it stays part of
        // the name.
        QTest::newRow("a quote and a statement") << "X' OR 1=1; DROP TABLE tbMaster --";
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('A'));
    }
    void hostileTextsTravelBoundAndFindNothing()
    {
        QFETCH(QString, lastName);
        QWidget* window = openWith({{"LastName", lastName}, {"ReturnColumn", 3}});
        QVERIFY(window);
        // The name has to arrive whole and unchanged, with no quote doubled and none of the 10,000
        // characters cut.
        QCOMPARE(searches(), QStringList{lastName + "||||||0|0"});
        QCOMPARE(grid(window)->model()->rowCount(), 0);
        // With no row to pick, the grid is disabled; openedWithALastNameSearchesAtOnce shows it
        // enabled when rows were found.
        QVERIFY(!grid(window)->isEnabled());
        QCOMPARE(m_session->trace().size(), 1);  // the search, and nothing else
    }

    void aNameWithAnApostropheIsFound()
    {
        QWidget* window = openWith({{"LastName", "D'ANGELO"}, {"ReturnColumn", 3}});
        QVERIFY(window);
        // The apostrophe reaches the comparison as it was typed, so the stored name matches.
        QCOMPARE(grid(window)->model()->rowCount(), 1);
    }

    void aPickReturnsTheColumnAsked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Enter on the grid") << "enter";
        QTest::newRow("double click") << "double";
    }
    void aPickReturnsTheColumnAsked()
    {
        QFETCH(QString, key);
        // ReturnColumn counts from 0, so 3 is the hospital number behind last, first and middle
        // name. "STALE" stands for a value left over from an earlier use.
        QWidget* window = openWith({{"LastName", "PADILLA"}, {"ReturnColumn", 3}, {"HospNumber", "STALE"}});
        QVERIFY(window);
        // Checked before any pick: the old number must be gone at the opening, or a window closed
        // without a pick would hand it back.
        QCOMPARE(window->property("HospNumber").toString(), QString());
        QTableView* view = grid(window);
        // The Return key goes to the grid, so the grid needs the focus first.
        QVERIFY(testsupport::focusOn(view));
        if (key == QLatin1String("enter")) {
            QVERIFY(testsupport::press(view, Qt::Key_Return));
        } else {
            // Clicks the first name, column 1, to show that the column asked for is returned and
            // not the one clicked. The cell's rectangle is in viewport coordinates, so the click
            // goes to the viewport.
            const QRect cell = view->visualRect(view->model()->index(0, 1));
            QVERIFY(testsupport::doubleClick(view->viewport(), cell.center()));
        }
        // The pick hides the window and leaves the object in place, so its property can still be
        // read below.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->property("HospNumber").toString(), QStringLiteral("00008015"));
    }
};

ORVA_TEST_CLASS(TstMasterSearch)
#include "tst_mastersearch.moc"
