/*
 * Drives the medical fee register, the doctors' fee reports and the staff benefits and commission
 * windows through their controls, and checks what they print, write and refuse. Most tests open a
 * window by menu command and fill it in a callback while it is shown modally. Clicking OK brings
 * up the report viewer, whose parameters are copied while it is up. The statements sent meanwhile
 * are read back from the recorded session. A new session is made for each test function and data
 * row, so fixed totals and control numbers can be expected.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

#include "common/reportrunner.h"
#include "medicalfees/feeregister.h"
#include "medicalfees/medicalfees.h"
#include "platform/components/pelvarn.h"
#include "recordedsession.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using testsupport::ScriptedDialogs;

namespace {

// Ends the test program through qFatal when the control is absent, so callers use the pointer
// without a null check. QVERIFY would not do here, since it returns without a value.
template <class T = QWidget> T* widget(QWidget* window, const char* name)
{
    T* found = testsupport::findControl<T>(window, QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void setText(QWidget* window, const char* name, const QString& value)
{
    widget<QLineEdit>(window, name)->setText(value);
}

// Does what QFETCH does, but as an expression with no local variable. The column must be declared
// as QString, because Qt checks the type id before handing out the pointer.
QString fetched(const char* name)
{
    return *static_cast<QString*>(QTest::qData(name, qMetaTypeId<QString>()));
}

// What the modal viewer was given: the layout, the parameter values and the caption.
struct Printed {
    QString file, caption;
    QStringList values;
    QStringList texts;  // what its pages print
};

// Has to run while the viewer is up, since it reads the global report and the caption at that
// moment. Dates become MM/dd/yyyy text, so 1 February 2026 is compared as "02/01/2026" and a
// parameter list can be matched against plain strings. Without a report the file, values and texts
// stay empty.
Printed printedNow(QWidget* viewer)
{
    Printed printed;
    printed.caption = viewer->windowTitle();
    if (ModORVA::gReport) {
        printed.file = QFileInfo(ModORVA::gReport->FileName()).fileName();
        for (const report::ParameterField& field : ModORVA::gReport->ParameterFields()) {
            const QVariant value = field.CurrentValue();
            printed.values << (value.typeId() == QMetaType::QDate
                                   ? value.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                   : value.toString());
        }
        printed.texts = reportfixtures::printedTexts(ModORVA::gReport->document());
    }
    return printed;
}

// The destructor body runs before the base class is torn down, so the windows are unloaded while
// the session they work on still exists. Their names are unregistered only after that, which lets
// the next session register them again.
class FeeRegisterSession : public testsupport::RecordedSession {
public:
    FeeRegisterSession()
    {
        medicalfees::registerWindows();
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
    }
    ~FeeRegisterSession()
    {
        testsupport::unloadAll();
        for (const char* name :
             {"frmIndividualAssess", "frmPayment", "frmMedicalFeeCollection", "frmMedicalStaffBenefits"})
            orva::unregisterWindow(QString::fromLatin1(name));
    }
};

// Both dates are fixed when the program starts, so the expectations keep one day even if a run
// passes midnight. kLastMonth is the first of the previous month: 17 March 2026 goes to 1 March,
// then to 1 February. It reads kToday, so the order of the two definitions matters.
const QDate kToday = QDate::currentDate();
const QDate kLastMonth = QDate(kToday.year(), kToday.month(), 1).addMonths(-1);

}  // namespace

// The fee windows on a logged-in demo hospital: the window a menu command shows modally, driven,
// and what its OK prints.
class FeeWindowTest : public QObject {
    Q_OBJECT

public:
    explicit FeeWindowTest(const char* window = "frmMedicalFeeCollection")
        : m_window(QString::fromLatin1(window))
    { }

protected:
    std::unique_ptr<FeeRegisterSession> m_session;

    // Runs the menu command and drives the window it shows modally.
    void open(const char* command, const std::function<void(QWidget*)>& drive)
    {
        // The callback has to be registered before the command runs, because runCommand() comes
        // back only after the modal window has closed. A failed QVERIFY in the callback leaves
        // just the callback, and one here leaves just open(); the calling test carries on with its
        // own checks.
        ScriptedDialogs dialogs;
        dialogs.onModal(m_window, drive);
        QVERIFY(orva::runCommand(QString::fromLatin1(command)));
        QVERIFY(dialogs.verifyDone());
    }

    // Clicks OK and gives back what the viewer shows.
    static Printed print(QWidget* w)
    {
        // QVERIFY cannot stand in a function that returns a value, so the viewer's appearance is
        // not asserted here. If it never came up, the returned Printed is still empty and the
        // caller's comparison of its file or values fails.
        Printed printed;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget* viewer) { printed = printedNow(viewer); });
        testsupport::click(w, QStringLiteral("cmdOK"));
        dialogs.verifyDone();
        return printed;
    }

private slots:
    void init()
    {
        // Qt Test finds init() and cleanup() by name, inherited ones included, and calls them
        // around each test function and data row of the derived classes. If the session has not
        // started, the failure here keeps the test function from running.
        m_session = std::make_unique<FeeRegisterSession>();
        QVERIFY(m_session->started());
    }
    void cleanup() { m_session.reset(); }

private:
    QString m_window;
};

// The register: a new entry under the series' next number, the refusal of a range already
// registered, the reprint by number, and "ALL" for every user.
class TstFeeRegister : public FeeWindowTest {
    Q_OBJECT

    qint64 entries()
    {
        // The seed holds two entries, 00000001 and 00000002. That is why a new entry is expected
        // to draw 00000003, and why some tests compare this count with 2 after a refused or failed
        // save.
        return m_session->value(QStringLiteral("select count(*) from Billing..tbOrvaMedicalFeeCollection"))
            .toLongLong();
    }

    static void period(QWidget* w, const QDate& start, const QDate& end)
    {
        widget<QDateEdit>(w, "dtpPeriod_0")->setDate(start);
        widget<QDateEdit>(w, "dtpPeriod_1")->setDate(end);
    }

private slots:
    // A new entry prints the number its own save drew, whatever larger number another
    // workstation's entry holds by the time the report is made.
    void newEntryPrintsItsOwnNumber()
    {
        // This row carries the largest number eight digits allow. A report that looked up the
        // highest number after saving would print 99999999 instead of 00000003.
        m_session->exec(
            QStringLiteral("insert into Billing.tbOrvaMedicalFeeCollection (ControlNo, UserId, StartDate, "
                           "EndDate, DocCategory) values ('99999999', '1002', '2020-01-01', '2020-01-31', '')"));
        Printed printed;
        open("mnuMedicalFeeCollectionReport", [&](QWidget* w) {
            QCOMPARE(widget<QLineEdit>(w, "txtControlNo")->text(), QStringLiteral("NEW"));
            QVERIFY(widget<QLineEdit>(w, "txtControlNo")->isReadOnly());
            QVERIFY(!widget(w, "txtAccount_0")->isEnabled());
            QVERIFY(widget(w, "fraCategory")->isVisibleTo(w) && !widget(w, "txtDoctor_0")->isVisibleTo(w));
            setText(w, "txtUser_0", QStringLiteral("2001"));
            // The blanks around the code must be gone by the time it is stored and printed: " 3 "
            // is expected as "3" in both places.
            setText(w, "txtDocCategoryID", QStringLiteral(" 3 "));
            period(w, kLastMonth, kLastMonth.addDays(9));
            // Drops the statements recorded while the window was opened and filled, so that
            // writes() below holds just what OK sent and its first item can be compared with
            // BEGIN.
            m_session->forget();
            printed = print(w);
        });
        QCOMPARE(printed.file, QStringLiteral("MedicalFeeCollection.rpt"));
        QCOMPARE(printed.caption, QStringLiteral("Medical Fee Collection Report"));
        // From index 7 on the values are user code, user name, control number and category.
        // Indexes 0 and 1 are the two ends of the period.
        QCOMPARE(printed.values.mid(7), (QStringList{"2001", "FELICIDAD DIMAANO", "00000003", "3"}));
        QCOMPARE(printed.values.mid(0, 2), (QStringList{kLastMonth.toString(QStringLiteral("MM/dd/yyyy")),
                                                        kLastMonth.addDays(9).toString(QStringLiteral("MM/dd/yyyy"))}));
        QCOMPARE(m_session
                     ->value(QStringLiteral("select UserId || '/' || DocCategory || '/' || StartDate from "
                                            "Billing..tbOrvaMedicalFeeCollection where ControlNo = '00000003'"))
                     .toString(),
                 QStringLiteral("2001/3/") + kLastMonth.toString(Qt::ISODate));
        // One transaction; the heads are read for the print after its commit.
        const QStringList writes = m_session->writes();
        // COMMIT next to last means that a single recorded call follows the transaction and the
        // other writes lie inside it. The empty search for Max(ControlNo) shows that the number
        // was not read back from the table.
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.indexOf(QStringLiteral("COMMIT")), writes.size() - 2);
        QCOMPARE(writes.last(), QStringLiteral("Billing..sp_ORVA_GetHeadInfo()"));
        QVERIFY(m_session->sent(QStringLiteral("Max(ControlNo)")).isEmpty());
    }

    // The rows collide with the two seeded entries: 00000001 is ALL with an empty category for the
    // 1st to the 15th, 00000002 is user 2001 with category 1 for the whole month. The number in
    // the message therefore tells which entry was found.
    void refusals_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typedNumber");  // reprint mode: typed into the number box
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("lastDay");  // of last month's period; 0: its last day
        QTest::addColumn<QString>("message");
        QTest::newRow("same range, user and category")
            << "mnuMedicalFeeCollectionReport"
            << ""
            << "2001"
            << "1" << 0 << "already reported by User: 2001 with Control #: 00000002\r\nPlease Choose another";
        QTest::newRow("ALL, empty category") << "mnuMedicalFeeCollectionReport"
                                             << ""
                                             << "ALL"
                                             << "" << 15 << "already reported by User: ALL with Control #: 00000001";
        // A new entry typed in the reprint window is refused all the same.
        QTest::newRow("NEW typed in the reprint window")
            << "mnuMedicalFeeCollectionReportReprint"
            << "NEW"
            << "2001"
            << "1" << 0 << "already reported by User: 2001 with Control #: 00000002";
    }
    // Nothing is saved and the window stays open with its entries.
    void refusals()
    {
        QFETCH(QString, command);
        QFETCH(QString, typedNumber);
        QFETCH(QString, user);
        QFETCH(QString, category);
        QFETCH(int, lastDay);
        QFETCH(QString, message);
        const qint64 before = entries();
        // qPrintable() points into a temporary that lives until the end of this full expression,
        // and open() runs the whole dialog within it.
        open(qPrintable(command), [&](QWidget* w) {
            if (!typedNumber.isEmpty())
                setText(w, "txtControlNo", typedNumber);
            setText(w, "txtUser_0", user);
            setText(w, "txtDocCategoryID", category);
            // A lastDay of 15 gives the 1st plus 14 days, the 15th. Zero gives the first of the
            // following month less one day, which is the month's last day whatever its length.
            period(w, kLastMonth, lastDay ? kLastMonth.addDays(lastDay - 1) : kLastMonth.addMonths(1).addDays(-1));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
            testsupport::click(w, QStringLiteral("cmdOK"));
            QVERIFY(dialogs.verifyDone());
            QVERIFY(w->isVisible());
            QCOMPARE(widget<QLineEdit>(w, "txtUser_0")->text(), user);
            w->close();
        });
        QCOMPARE(entries(), before);
    }

    // Another category of the same range is a new entry; "ALL" goes to the search and the save as
    // the code and prints "ALL USERS".
    void allUsersAnotherCategory()
    {
        // User and period are those of entry 00000001. The category alone differs, "1" against
        // empty, and that must be enough to let the entry through as 00000003.
        Printed printed;
        open("mnuMedicalFeeCollectionReport", [&](QWidget* w) {
            setText(w, "txtUser_0", QStringLiteral("ALL"));
            setText(w, "txtDocCategoryID", QStringLiteral("1"));
            period(w, kLastMonth, kLastMonth.addDays(14));
            m_session->forget();
            printed = print(w);
        });
        QCOMPARE(printed.values.mid(7), (QStringList{"ALL", "ALL USERS", "00000003", "1"}));
        const QList<testsupport::Statement> search = m_session->sent(
            QStringLiteral("spOrva_Search_MedicalFeeCollection"));
        QCOMPARE(search.size(), 1);
        // Index 2 of the search is the user code. The save gets "NEW" in first place, so the
        // window sends the word itself and the number is drawn during the save.
        QCOMPARE(search.first().values.at(2).toString(), QStringLiteral("ALL"));
        const QList<testsupport::Statement> saved = m_session->sent(QStringLiteral("spOrva_Save_MedicalFeeCollection"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().values.mid(0, 2), (QVariantList{"NEW", "ALL"}));
    }

    // A number found fixes the entry's user and period; OK saves it again under its number, with
    // no search for duplicates, and prints that number.
    void reprintByNumber()
    {
        Printed printed;
        const qint64 before = entries();
        open("mnuMedicalFeeCollectionReportReprint", [&](QWidget* w) {
            auto* number = widget<QLineEdit>(w, "txtControlNo");
            QVERIFY(!number->isReadOnly() && number->text().isEmpty());
            {
                // An unknown number brings a message and leaves the box editable for another try.
                // The inner block ends this script before the valid number is entered.
                ScriptedDialogs dialogs;
                dialogs.expectMessage(QStringLiteral("Control Number not found!"), ui::OK);
                number->setFocus();
                number->setText(QStringLiteral("12345"));
                testsupport::press(number, Qt::Key_Return);
                QVERIFY(dialogs.verifyDone());
            }
            number->setText(QStringLiteral("00000002"));
            testsupport::press(number, Qt::Key_Return);
            QVERIFY(number->isReadOnly() && widget<QLineEdit>(w, "txtUser_0")->isReadOnly());
            QCOMPARE(widget<QLineEdit>(w, "txtUser_0")->text(), QStringLiteral("2001"));
            QCOMPARE(widget<QLineEdit>(w, "txtUser_1")->text(), QStringLiteral("FELICIDAD DIMAANO"));
            QCOMPARE(widget<QLineEdit>(w, "txtDocCategory")->text(), QStringLiteral("ACTIVE CONSULTANT"));
            QVERIFY(!widget(w, "dtpPeriod_0")->isEnabled());
            QCOMPARE(widget<QDateEdit>(w, "dtpPeriod_0")->date(), kLastMonth);
            m_session->forget();
            printed = print(w);
        });
        QCOMPARE(printed.values.mid(7), (QStringList{"2001", "FELICIDAD DIMAANO", "00000002", "1"}));
        // The cashier's receipts of the month for the doctors of the category, and only those.
        QVERIFY(printed.texts.contains(QStringLiteral("00071005"))
                && printed.texts.contains(QStringLiteral("00071010")));
        for (const char* other : {"00071001", "00071002", "00071003", "00071007"})
            QVERIFY2(!printed.texts.contains(QLatin1String(other)), other);
        // A save is sent, yet the count stays the same: under an existing number it must not add a
        // row.
        QCOMPARE(entries(), before);
        QVERIFY(m_session->sent(QStringLiteral("spOrva_Search_MedicalFeeCollection")).isEmpty());
        QCOMPARE(m_session->sent(QStringLiteral("spOrva_Save_MedicalFeeCollection")).first().values.first().toString(),
                 QStringLiteral("00000002"));
    }

    void periodAndUserChecks()
    {
        open("mnuMedicalFeeCollectionReport", [&](QWidget* w) {
            auto* user = widget<QLineEdit>(w, "txtUser_0");
            // A blank counts as no code and 9999 as an unknown one, each with its own message. In
            // both cases the focus must stay, so Return does not move past a bad code.
            for (const auto& [typed, message] :
                 {std::pair{QStringLiteral(" "), QStringLiteral("Please enter User Code to search.")},
                  std::pair{QStringLiteral("9999"), QStringLiteral("Invalid User Code entered.")}}) {
                ScriptedDialogs dialogs;
                dialogs.expectMessage(message, ui::OK);
                user->setFocus();
                user->setText(typed);
                testsupport::press(user, Qt::Key_Return);
                QVERIFY(dialogs.verifyDone());
                QVERIFY(user->hasFocus());
            }
            user->setText(QStringLiteral("ALL"));
            // The start is today and lies before the end, so it is the end, one day in the future,
            // that makes this period invalid. ALL in the user box keeps the user check out of the
            // way.
            period(w, kToday, kToday.addDays(1));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Invalid Report Period..."), ui::OK);
            testsupport::click(w, QStringLiteral("cmdOK"));
            QVERIFY(dialogs.verifyDone());
            w->close();
        });
        QCOMPARE(entries(), 2);
    }

    void aFailedSaveRollsBack()
    {
        open("mnuMedicalFeeCollectionReport", [&](QWidget* w) {
            setText(w, "txtUser_0", QStringLiteral("ALL"));
            // The 1st to the 4th is not registered for ALL, so the duplicate search lets the entry
            // through and the save is reached. The helper makes the named statement fail during
            // the click and puts its reason in why.
            period(w, kLastMonth, kLastMonth.addDays(3));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK);
            QString why;
            QVERIFY2(testsupport::failedSaveRollsBack(
                         m_session->recorder(), QStringLiteral("spOrva_Save_MedicalFeeCollection"), w,
                         [w] { testsupport::click(w, QStringLiteral("cmdOK")); }, &why),
                     qPrintable(why));
            QVERIFY(dialogs.verifyDone());
            w->close();
        });
        QCOMPARE(entries(), 2);
    }
};

// Each report type of the fee collection window: its layout, its values in order and its caption.
class TstFeeReports : public FeeWindowTest {
    Q_OBJECT

private slots:
    // The charges reports pass the doctor code as typed, so " 101 " keeps its blanks, while the
    // payments and the detailed aging report trim it. Payments and outstanding charges share
    // DoctorsPayment.rpt and are told apart by the fourth value, 1 or 2.
    void eachReportType_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("withBalances");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("lookedUp");  // the focus in the doctor box: its look-up runs at OK
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("values");  // "|"-joined; {S} start, {E} end, {C} company, {A} address
        const QString charges = QStringLiteral(" 101 |{S}|{E}|{C}|{A}");
        QTest::newRow("charges summary") << "Doctors Report" << false << " 101 " << false << "DoctorsReport.rpt"
                                         << charges;
        QTest::newRow("charges summary, balances")
            << "Doctors Report" << true << " 101 " << false << "DoctorsReport_WBalances.rpt" << charges;
        QTest::newRow("charges detailed")
            << "DOCTOR CHARGES DETAILED" << false << " 101 " << false << "DoctorsReportDetailed.rpt" << charges;
        QTest::newRow("charges detailed, balances") << "DOCTOR CHARGES DETAILED" << true << " 101 " << false
                                                    << "DoctorsReportDetailed_WBalances.rpt" << charges;
        QTest::newRow("charges, looked up") << "Doctors Report" << false << "101" << true << "DoctorsReport.rpt"
                                            << "101|{S}|{E}|{C}|{A}";
        QTest::newRow("payments") << "Doctors Payment Report" << false << " 101 " << false << "DoctorsPayment.rpt"
                                  << "101|{S}|{E}|1|1003|SAGIP";
        QTest::newRow("outstanding") << "Outstanding Doctor Charges" << false << "101" << true << "DoctorsPayment.rpt"
                                     << "101|{S}|{E}|2|1003|SAGIP";
        QTest::newRow("ledger") << "PF Patient's Ledger" << false << "101" << true << "DoctorsPFAccountLedger.rpt"
                                << "101|{S}|{E}|1003|SAGIP";
        // No doctor is typed, so the third value is expected empty; the two bars in a row stand
        // for it.
        QTest::newRow("receivables, no doctor") << "PF AR Report" << false << "" << true << "PFARReport.rpt"
                                                << "{S}|{E}||1003|{C}|{A}";
        QTest::newRow("aging summary") << "PF AR Report Aging" << false << "101" << true << "PFARReportVer2.rpt"
                                       << "{S}|{E}|101|1003|{C}|{A}";
        QTest::newRow("aging detailed") << "PF AR Report Aging Detailed" << false << " 101 " << false
                                        << "PFARReportVer2Detailed.rpt"
                                        << "{S}|{E}|101|1003|{C}|{A}";
    }
    void eachReportType()
    {
        QFETCH(QString, reportType);
        QFETCH(bool, withBalances);
        QFETCH(QString, doctor);
        QFETCH(bool, lookedUp);
        QWidget* w = m_session->open(QStringLiteral("frmMedicalFeeCollection"),
                                     {{QStringLiteral("ReportType"), reportType}});
        QVERIFY(w);
        QCOMPARE(widget<QLabel>(w, "lblTitle")->text(), reportType);
        QVERIFY(widget(w, "txtDoctor_0")->isVisibleTo(w) && !widget(w, "txtControlNo")->isVisibleTo(w));
        widget<QCheckBox>(w, "chkWBalances")->setChecked(withBalances);
        const QDate start(kToday.year(), 1, 1);
        // The end of the period is left as the window opens with it; {E} expects that to be today.
        widget<QDateEdit>(w, "dtpPeriod_0")->setDate(start);
        setText(w, "txtAccount_0", QStringLiteral(" 1003 "));
        setText(w, "txtAccount_1", QStringLiteral("SAGIP "));
        // The focus decides whether the doctor's look-up runs. From the doctor box, clicking OK
        // takes the focus away and triggers it; with the focus in the end date, the code goes to
        // the report without a look-up.
        auto* code = widget<QLineEdit>(w, "txtDoctor_0");
        (lookedUp ? static_cast<QWidget*>(code) : widget(w, "dtpPeriod_1"))->setFocus();
        code->setText(doctor);
        Printed printed;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget* viewer) { printed = printedNow(viewer); });
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOK")));
        QVERIFY(dialogs.verifyDone());
        QString expected = fetched("values");
        // The placeholders are filled before the split, so a company or address holding a bar
        // would shift the fields. split() keeps empty parts, which the row without a doctor needs.
        expected.replace(QStringLiteral("{S}"), start.toString(QStringLiteral("MM/dd/yyyy")))
            .replace(QStringLiteral("{E}"), kToday.toString(QStringLiteral("MM/dd/yyyy")))
            .replace(QStringLiteral("{C}"), ModORVA::gCompany)
            .replace(QStringLiteral("{A}"), ModORVA::gAddress1);
        QCOMPARE(printed.file, fetched("file"));
        QCOMPARE(printed.caption, reportType);
        const QStringList values = expected.split(QLatin1Char('|'));
        // The comparison covers as many values as the row lists; further parameters of the layout
        // are ignored.
        QCOMPARE(printed.values.mid(0, values.size()), values);
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmMedicalFeeCollection")));
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The staff benefits and the commission-paid runs.
class TstStaffBenefits : public FeeWindowTest {
    Q_OBJECT

public:
    TstStaffBenefits()
        : FeeWindowTest("frmMedicalStaffBenefits")
    { }

private slots:
    void itemListOfTheRevenueCode_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<int>("kind");
        using S = Pelvarn::clsCodeSearch;
        // The empty code falls to the same list as RB, kOtherRevenue, so an item search has a list
        // even before a revenue code is entered.
        const std::pair<const char*, int> kinds[] = {
            {"HS", S::kHSExam},    {"LB", S::kLABExam},      {"PT", S::kPTExam},      {"US", S::kUltraSound},
            {"XR", S::kXRayExam},  {"CT", S::kCTExam},       {"NU", S::kNuclearExam}, {"PA", S::kRTSExam},
            {"AU", S::kAudioExam}, {"RB", S::kOtherRevenue}, {"", S::kOtherRevenue}};
        for (const auto& [revenue, kind] : kinds)
            QTest::newRow(*revenue ? revenue : "empty") << QString::fromLatin1(revenue) << kind;
    }
    void itemListOfTheRevenueCode()
    {
        QFETCH(QString, revenue);
        QFETCH(int, kind);
        QCOMPARE(Pelvarn::clsCodeSearch::itemListOf(revenue), kind);
    }

    // The list: the period, the revenue code as typed and the address; no commission boxes.
    void staffBenefitsList()
    {
        Printed printed;
        open("mnuMedicalStaffBenefits", [&](QWidget* w) {
            QVERIFY(!widget(w, "txtControlNo")->isVisibleTo(w) && !widget(w, "txtItemID")->isVisibleTo(w));
            widget<QDateEdit>(w, "dtpPeriod_0")->setDate(kLastMonth);
            auto* revenue = widget<QLineEdit>(w, "txtRevenueID");
            revenue->setFocus();
            revenue->setText(QStringLiteral("XR"));
            printed = print(w);
        });
        QCOMPARE(printed.file, QStringLiteral("MedicalStaffBenefits.rpt"));
        QCOMPARE(printed.caption, QStringLiteral("List of Medical Staff Benefits"));
        QCOMPARE(printed.values.mid(0, 4),
                 (QStringList{kLastMonth.toString(QStringLiteral("MM/dd/yyyy")),
                              kToday.toString(QStringLiteral("MM/dd/yyyy")), "XR", ModORVA::gAddress1}));
        QCOMPARE(m_session->writes(), QStringList());
    }

    // A new run takes the series' next number at the opening and is generated, in one
    // transaction, before its report; its reprint prints the stored run again.
    void newRunThenReprint()
    {
        Printed printed;
        open("mnuDoctorCommissionOthers", [&](QWidget* w) {
            auto* number = widget<QLineEdit>(w, "txtControlNo");
            // The seeded counter stands at 7, so the window offers 00000008. Opening does not move
            // the counter: the refused run in the last test still finds 7.
            QCOMPARE(number->text(), QStringLiteral("00000008"));
            QVERIFY(number->isReadOnly());
            widget<QDateEdit>(w, "dtpPeriod_0")->setDate(kLastMonth.addMonths(-12));
            setText(w, "txtRevenueID", QStringLiteral("XR"));
            auto* item = widget<QLineEdit>(w, "txtItemID");
            item->setFocus();
            item->setText(QStringLiteral("nosuch"));
            {
                ScriptedDialogs dialogs;
                // Answering No keeps the focus on the item, so that the wrong code can be
                // corrected. Lower-case xr001 is then accepted and rewritten as XR001, with its
                // name filled in.
                dialogs.expectMessage(QStringLiteral("Invalid Code entered! Do you wish to continue?"), ui::No);
                testsupport::press(item, Qt::Key_Return);
                QVERIFY(dialogs.verifyDone());
                QVERIFY(item->hasFocus());
            }
            item->setText(QStringLiteral("xr001"));
            testsupport::press(item, Qt::Key_Return);
            QCOMPARE(item->text(), QStringLiteral("XR001"));
            QVERIFY(!widget<QLineEdit>(w, "txtItemName")->text().isEmpty());
            m_session->forget();
            printed = print(w);
        });
        QCOMPARE(printed.file, QStringLiteral("DoctorsCommisionPaid.rpt"));
        QCOMPARE(printed.caption, QStringLiteral("Doctors Commission"));
        // Index 0 is the revenue code, 1 the run number and 9 the item. Index 8 holds the time of
        // the run: the reprint expects the stored 14:05:09 there, while a new run can only be
        // checked for having one.
        QCOMPARE(printed.values.at(0), QStringLiteral("XR"));
        QCOMPARE(printed.values.at(1), QStringLiteral("00000008"));
        QCOMPARE(printed.values.at(9), QStringLiteral("XR001"));
        QVERIFY(!printed.values.at(7).isEmpty() && !printed.values.at(8).isEmpty());
        const QStringList writes = m_session->writes();
        // BEGIN and COMMIT are the two ends of the recorded list, so nothing is written outside
        // the transaction. The counter reaches 8 with the run.
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));
        QCOMPARE(
            m_session->value(QStringLiteral("select LastCommissionNum from Billing..tbOrvaCommissionNumber")).toInt(),
            8);

        open("mnuDoctorCommissionReprint", [&](QWidget* w) {
            auto* number = widget<QLineEdit>(w, "txtControlNo");
            QVERIFY(!number->isReadOnly() && number->text().isEmpty());
            number->setFocus();
            // Text that is no number and a number not on file get different messages. The focus is
            // set once, before the loop, so each refusal has to leave it in the box for the next
            // key press; the text is cleared as well.
            for (const auto& [typed, message] :
                 {std::pair{QStringLiteral("ABC"), QStringLiteral("Invalid Control Number.")},
                  std::pair{QStringLiteral("123"), QStringLiteral("Control Number does not exists!")}}) {
                ScriptedDialogs dialogs;
                dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
                number->setText(typed);
                testsupport::press(number, Qt::Key_Return);
                QVERIFY(dialogs.verifyDone());
                QVERIFY(number->hasFocus());
            }
            QVERIFY(number->text().isEmpty());
            number->setText(QStringLiteral("00000007"));
            testsupport::press(number, Qt::Key_Return);
            QVERIFY(number->isReadOnly());
            QCOMPARE(widget<QLineEdit>(w, "txtItemID")->text(), QStringLiteral("XR001"));
            QCOMPARE(widget<QDateEdit>(w, "dtpPeriod_0")->date(), kLastMonth.addMonths(-1));
            m_session->forget();
            printed = print(w);
        });
        QCOMPARE(printed.values.at(1), QStringLiteral("00000007"));
        // The stored time and the empty list of writes show that the reprint reads run 00000007
        // and does not generate it anew.
        QCOMPARE(printed.values.at(8), QStringLiteral("14:05:09"));
        QCOMPARE(m_session->writes(), QStringList());
    }

    // Another workstation runs the number this window proposed: the run is refused whole and the
    // window stays open.
    void aNumberRunMeanwhileIsRefused()
    {
        open("mnuDoctorCommissionOthers", [&](QWidget* w) {
            QCOMPARE(widget<QLineEdit>(w, "txtControlNo")->text(), QStringLiteral("00000008"));
            // The row goes in after the window has taken its number and without touching the
            // counter. The refusal therefore has to come from finding 00000008 among the runs, not
            // from a changed counter.
            m_session->exec(QStringLiteral("insert into Billing.tbOrvaCommission (CommissionNum, RevenueID, ItemID) "
                                           "values ('00000008', 'US', '')"));
            setText(w, "txtRevenueID", QStringLiteral("XR"));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Control Number 00000008 was generated meanwhile."), ui::OK);
            testsupport::click(w, QStringLiteral("cmdOK"));
            QVERIFY(dialogs.verifyDone());
            QVERIFY(w->isVisible());
            w->close();
        });
        // Nothing may remain of the refused run: no paid lines, and the counter still at 7, so
        // that it moves only with a completed run.
        QCOMPARE(m_session->value(QStringLiteral("select count(*) from Billing..tbOrvaDoctorsCommissionPaid")).toInt(),
                 0);
        QCOMPARE(
            m_session->value(QStringLiteral("select LastCommissionNum from Billing..tbOrvaCommissionNumber")).toInt(),
            7);
    }
};

// The Q_OBJECT classes are defined in this .cpp, so the moc output has to be included here, after
// their definitions. Without it their meta-object code would be missing at link time.
ORVA_TEST_CLASS(TstFeeRegister)
ORVA_TEST_CLASS(TstFeeReports)
ORVA_TEST_CLASS(TstStaffBenefits)
#include "tst_feeregister.moc"
