#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "platform/db/dates.h"
#include "salarydeduction/frmSalaryDeductionEntry.h"
#include "salarydeduction/salarydeduction.h"
#include "salarydeduction/salarydeductionentry.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace ledger::entry;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// The demo's employee-patients: a confinement in ward W102 (class A) with an "SD" deduction of
// 300.00 for two posted, and a consultation with an "SF" deduction of 250.00.
const QString kEmployee = QStringLiteral("00008381");
const QString kConfinement = QStringLiteral("100381");
const QString kOutPatient = QStringLiteral("00008382");
const QString kConsultation = QStringLiteral("P008382");
const QString kProcedure = QStringLiteral("BILLING..sp_ORVA_SaveSalaryDeduction");
const QString kSuccess = QStringLiteral("Data has been successfully saved!");

}  // namespace

// The salary-deduction window on the demo hospital, driven as the clerk drives it.
class SalaryEntryTest : public patientstest::PatientSessionTest {
    Q_OBJECT

protected:
    frmSalaryDeductionEntry* open(const QString& hospNum, const QString& admission, const QString& formType)
    {
        salarydeduction::registerWindows();
        QWidget* window = m_session->open(QStringLiteral("frmSalaryDeductionEntry"),
                                          {orva::admissionInput(components::AdmissionRef::of(admission, hospNum, {})),
                                           {QStringLiteral("FormType"), formType}});
        return qobject_cast<frmSalaryDeductionEntry*>(window);
    }

    // Types text into the editor (a null text keeps what it shows) and presses Enter.
    static void enter(frmSalaryDeductionEntry* w, const QString& text)
    {
        QLineEdit* editor = w->lineEditor().editor();
        editor->selectAll();
        if (!text.isNull())
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // An "SF" line (no items): revenue code, document number, price, quantity 1, amount.
    static void dependentsLine(frmSalaryDeductionEntry* w, int row, const QString& doc, const QString& price)
    {
        w->lineEditor().clickCell(row, kDeptCode);
        enter(w, QStringLiteral("SF"));
        enter(w, doc);
        enter(w, price);
        enter(w, QString());
        enter(w, QString());
    }

    int deductionLines(const QString& admission)
    {
        const QString table = components::isConfinement(admission) ? QStringLiteral("Billing.tbBillDailyBill")
                                                                   : QStringLiteral("Billing.tbBillOPDailyOut");
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM %1 WHERE IDNum = ? AND RevenueID IN ('SF', 'SD')").arg(table),
                    {admission})
            .toInt();
    }

    // Saves and answers the success message; the window closes.
    static void saveAndConfirm(frmSalaryDeductionEntry* w)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(kSuccess, ui::OK).icon(ui::Information).title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
    }
};

// The window's header and the routing of a revenue code.
class TstSalaryDeductionEntry : public SalaryEntryTest {
    Q_OBJECT

private slots:
    // The ledger opens the window for its admission in both modes; the header comes from the
    // admission or the consultation, and Save waits for the first move on.
    void TstHeader_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("shown");
        QTest::newRow("confinement") << kEmployee << kConfinement << salarydeduction::entry::kEntryMode
                                     << "MAGTANGGOL 0101 W102 W102 A";
        QTest::newRow("consultation") << kOutPatient << kConsultation << salarydeduction::entry::kCancellationMode
                                      << "DALISAY 0101 OPD OPD A";
    }
    void TstHeader()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QString, formType);
        QFETCH(QString, shown);
        frmSalaryDeductionEntry* w = open(hospNum, admission, formType);
        QVERIFY(w);
        auto box = [w](const char* name) {
            return testsupport::findControl<QLineEdit>(w, QLatin1String(name))->text();
        };
        QCOMPARE(QStringList({box("txtPatientName(0)"), box("txtAccount(0)"), box("txtRoom"), box("txtOriginalRoom"),
                              w->RateClass()})
                     .join(QLatin1Char(' ')),
                 shown);
        QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("label2(0)"))->text(), formType);
        auto* date = testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpReportDate"));
        QCOMPARE(date->maximumDate(), db::readDate(ModORVA::gCurDate));
        auto* save = testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"));
        QVERIFY(!save->isEnabled());
        QCOMPARE(w->lineEditor().col(), int(kDeptCode));
    }

    // Only "SF" and "SD", exactly as typed, are taken; each goes where its revenue code leads.
    void TstRevenueCodeRouting_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("change");  // an SQL change of the revenue code before the entry
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("refused");
        QTest::newRow("without items: the document number") << "SF"
                                                            << "" << int(kDocNum) << false;
        QTest::newRow("typed in small letters") << "sf"
                                                << "" << int(kDocNum) << false;
        QTest::newRow("with items: the item") << "SD"
                                              << "" << int(kItemCode) << false;
        QTest::newRow("a doctor's code: the item")
            << "SF"
            << "UPDATE Build_File.tbCoRevenueCode SET DrCr = 'P' WHERE RevenueID = 'SF'" << int(kItemCode) << false;
        QTest::newRow("another valid code") << "LB"
                                            << "" << int(kDeptCode) << true;
        QTest::newRow("a trailing blank") << "SD "
                                          << "" << int(kDeptCode) << true;
    }
    void TstRevenueCodeRouting()
    {
        QFETCH(QString, typed);
        QFETCH(QString, change);
        QFETCH(int, column);
        QFETCH(bool, refused);
        if (!change.isEmpty())
            m_session->value(change);
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        ScriptedDialogs dialogs;
        if (refused)
            dialogs
                .expectMessage(
                    QStringLiteral("Sorry you are only allowed to use salary deduction revenue in this option"), ui::OK)
                .icon(ui::Critical);
        enter(w, typed);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->lineEditor().col(), column);
        QCOMPARE(w->lineEditor().lines()[1][kDeptCode], refused ? typed : typed.toUpper());
        if (!refused)
            QCOMPARE(w->lineEditor().lines()[1][kARAdjustCode],
                     typed.toUpper() == QLatin1String("SD") ? "1219" : "1220");
    }

    // What the window shares with the transaction entry, through its own boxes: Escape in the
    // editor closes it posting nothing, past line 15 the limit is said and the editor stays, and
    // Enter in the original room looks the room up and moves on.
    void TstSharedEntryRules_data()
    {
        QTest::addColumn<QString>("action");   // "escape", "limit", "room"
        QTest::addColumn<QString>("message");  // none when empty
        QTest::newRow("Escape closes, posting nothing") << "escape"
                                                        << "";
        QTest::newRow("line 15 is the last") << "limit" << QString::fromLatin1(kLimitMessage);
        QTest::newRow("the original room is looked up") << "room"
                                                        << "";
    }
    void TstSharedEntryRules()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        m_session->forget();
        ScriptedDialogs dialogs;
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::OK).icon(ui::Information);
        if (action == QLatin1String("escape")) {
            dependentsLine(w, 1, QStringLiteral("PR-1"), QStringLiteral("100"));
            QTest::keyClick(w->lineEditor().editor(), Qt::Key_Escape);
            QTRY_VERIFY(!PatientSession::isLoaded(QStringLiteral("frmSalaryDeductionEntry")));
            QVERIFY(m_session->writes().isEmpty());
        } else if (action == QLatin1String("limit")) {
            dependentsLine(w, kLastLine, QStringLiteral("PR-15"), QStringLiteral("100"));
            QCOMPARE(w->lineEditor().row(), kLastLine);
            QCOMPARE(w->lineEditor().col(), int(kAmount));
            QVERIFY(w->lineEditor().editor()->isVisible());
        } else {
            QLineEdit* room = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtOriginalRoom"));
            room->clear();
            QVERIFY(testsupport::type(room, QStringLiteral("w102 ")));
            QVERIFY(testsupport::press(room, Qt::Key_Return));
            QCOMPARE(room->text(), QStringLiteral("W102"));
            QCOMPARE(testsupport::focusedName(), QStringLiteral("cmdSearch"));
        }
        QVERIFY(dialogs.verifyDone());
    }
};

// The steps of a line after its revenue code: the total, the duplicate item, the cancellation's
// fill and cap.
class TstSalaryDeductionLines : public SalaryEntryTest {
    Q_OBJECT

private slots:
    // A credit subtracts and a debit adds: "C" 150 and "D" 20 total -130.00; an item priced 0
    // at the class opens the price.
    void TstTotalSigns()
    {
        m_session->value(QStringLiteral("UPDATE Build_File.tbCoRevenueCode SET DrCr = 'D' WHERE RevenueID = 'SF'"));
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        enter(w, QStringLiteral("SD"));
        enter(w, QStringLiteral("SD001"));
        QCOMPARE(w->lineEditor().lines()[1][kPriceTyping], QStringLiteral("Y"));
        QCOMPARE(w->lineEditor().col(), int(kDocNum));
        enter(w, QStringLiteral("PR-1"));
        QCOMPARE(w->lineEditor().col(), int(kPrice));
        enter(w, QStringLiteral("150"));
        QCOMPARE(w->lineEditor().editor()->text(), QStringLiteral("1"));
        enter(w, QString());
        // The amount of a line with items is passed over: the next line begins.
        QCOMPARE(w->lineEditor().row(), 2);
        QCOMPARE(w->lineEditor().col(), int(kDeptCode));
        dependentsLine(w, 2, QStringLiteral("PR-2"), QStringLiteral("20"));
        QCOMPARE(w->lineEditor().lines()[2][kAmount], QStringLiteral("20.00"));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtGross"))->text(), QStringLiteral("-130.00"));
        QVERIFY(testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"))->isEnabled());
    }

    // The same item twice under one revenue code is refused and its cell emptied; another item
    // of the code is taken.
    void TstDuplicateItem()
    {
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        enter(w, QStringLiteral("SD"));
        enter(w, QStringLiteral("SD001"));
        w->lineEditor().clickCell(2, kDeptCode);
        enter(w, QStringLiteral("SD"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Exam already selected."), ui::OK)
                .icon(ui::Exclamation)
                .title(QStringLiteral("Assessment"));
            enter(w, QStringLiteral("SD001"));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(w->lineEditor().col(), int(kItemCode));
        QCOMPARE(w->lineEditor().lines()[2][kItemCode], QString());
        enter(w, QStringLiteral("SD002"));
        QCOMPARE(w->lineEditor().lines()[2][kItemCode], QStringLiteral("SD002"));
        QCOMPARE(w->lineEditor().col(), int(kDocNum));
    }

    // A cancellation takes the posted line (300.00 for two: 150.00 each) and goes to the amount;
    // more than was posted cannot be cancelled, neither by its amount nor by its quantity, as
    // much can.
    void TstCancellationCap()
    {
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kCancellationMode);
        QVERIFY(w);
        enter(w, QStringLiteral("SD"));
        const Line& line = w->lineEditor().lines()[1];
        QCOMPARE(QStringList({line[kItemCode], line[kDocNum], line[kPrice], line[kQuantity], line[kAmount]}),
                 QStringList({"SD001", "PR-0115", "150.00", "2", "300.00"}));
        QCOMPARE(w->lineEditor().col(), int(kAmount));
        {
            ScriptedDialogs dialogs;
            dialogs
                .expectMessage(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OK)
                .buttons(ui::OKOnly);
            enter(w, QStringLiteral("300.01"));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(w->lineEditor().col(), int(kAmount));
        QCOMPARE(w->lineEditor().lines()[1][kAmount], QStringLiteral("300.00"));
        w->lineEditor().clickCell(1, kQuantity);
        {
            ScriptedDialogs dialogs;
            dialogs
                .expectMessage(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OK)
                .buttons(ui::OKOnly);
            enter(w, QStringLiteral("3"));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(w->lineEditor().col(), int(kQuantity));
        enter(w, QStringLiteral("1"));
        QCOMPARE(w->lineEditor().lines()[1][kAmount], QStringLiteral("150.00"));
        // The amount of a line with items is passed over.
        QCOMPARE(w->lineEditor().row(), 2);
        QCOMPARE(w->lineEditor().col(), int(kDeptCode));
    }
};

// The posting of the lines: their values, one transaction for them all, the check before it.
class TstSalaryDeductionPosting : public SalaryEntryTest {
    Q_OBJECT

private slots:
    // The thirteen values of a posted line in both modes and both kinds of admission: an entry
    // sends the amount read ("1,500.00" is 1500.00) under ARCode, a cancellation its negation as a
    // plain number under ARAdjustCode; the cancellation finds the consultation's own posted line.
    void TstPostingValues_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("amount");  // typed into the amount cell; null keeps it
        QTest::addColumn<QStringList>("values");
        const QString entry = salarydeduction::entry::kEntryMode;
        const QString cancellation = salarydeduction::entry::kCancellationMode;
        QTest::newRow("entry, confinement")
            << kEmployee << kConfinement << entry << QString()
            << QStringList{"I", kConfinement, kEmployee, "PR-9", "SF", "", "1", "150.00", "W102", "C", "1120"};
        QTest::newRow("entry, grouped amount")
            << kOutPatient << kConsultation << entry << "1,500.00"
            << QStringList{"O", kConsultation, kOutPatient, "PR-9", "SF", "", "1", "1500.00", "OPD", "C", "1120"};
        QTest::newRow("cancellation, confinement")
            << kEmployee << kConfinement << cancellation << "500"
            << QStringList{"I", kConfinement, kEmployee, "PR-0130", "SF", "", "1", "-500", "W102", "C", "1220"};
        QTest::newRow("cancellation, consultation")
            << kOutPatient << kConsultation << cancellation << "150.50"
            << QStringList{"O", kConsultation, kOutPatient, "PR-0215", "SF", "", "1", "-150.5", "OPD", "C", "1220"};
    }
    void TstPostingValues()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QString, formType);
        QFETCH(QString, amount);
        QFETCH(QStringList, values);
        frmSalaryDeductionEntry* w = open(hospNum, admission, formType);
        QVERIFY(w);
        const int before = deductionLines(admission);
        if (salarydeduction::entry::isCancellation(formType)) {
            enter(w, QStringLiteral("SF"));
            QCOMPARE(w->lineEditor().col(), int(kAmount));
        } else {
            dependentsLine(w, 1, QStringLiteral("PR-9"), QStringLiteral("150"));
            w->lineEditor().clickCell(1, kAmount);
        }
        enter(w, amount);
        const QString date = db::dateText(
            testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpReportDate"))->date());
        m_session->forget();
        saveAndConfirm(w);
        const QList<testsupport::Statement> calls = m_session->sent(kProcedure);
        QCOMPARE(calls.size(), 1);
        QStringList sent;
        for (const QVariant& value : calls.first().values)
            sent << value.toString();
        QStringList expected = values;
        expected.insert(0, date);
        expected.insert(9, ModORVA::CurrentEmployeeCode());
        QCOMPARE(sent, expected);
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
        QCOMPARE(deductionLines(admission), before + 1);
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmSalaryDeductionEntry")));
    }

    // Three lines whose second fails on the server: nothing stays posted, no success is said, the
    // window stays open and no transaction is left open on the connection.
    void TstFailingLineRollsBackAll()
    {
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        m_session->exec(QStringLiteral("CREATE TRIGGER Billing.refuse_second_line BEFORE INSERT ON tbBillDailyBill "
                                       "WHEN NEW.RefNum = 'PR-2' BEGIN SELECT RAISE(ABORT, 'Line refused.'); END"));
        const int before = deductionLines(kConfinement);
        for (int row = 1; row <= 3; ++row)
            dependentsLine(w, row, QStringLiteral("PR-%1").arg(row), QStringLiteral("100"));
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("no line of it was posted"), ui::OK).title(QStringLiteral("Error!"));
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_session->sent(kProcedure).size(), 2);  // the third was never sent
        QCOMPARE(m_session->writes().last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!m_session->writes().contains(QStringLiteral("COMMIT")));
        QCOMPARE(deductionLines(kConfinement), before);
        QVERIFY(!ModORVA::LoginConnection().InTransaction());
        QVERIFY(PatientSession::isLoaded(QStringLiteral("frmSalaryDeductionEntry")));
    }

    // The check before the posting: a line of amount 0 (no doctor's) is refused, the editor goes
    // to its revenue code and nothing at all is sent.
    void TstZeroAmountRefused()
    {
        frmSalaryDeductionEntry* w = open(kEmployee, kConfinement, salarydeduction::entry::kEntryMode);
        QVERIFY(w);
        dependentsLine(w, 1, QStringLiteral("PR-1"), QStringLiteral("100"));
        dependentsLine(w, 2, QStringLiteral("PR-2"), QStringLiteral("0"));
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Enter the quantity for the exam ."), ui::OK).buttons(ui::OKOnly);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(m_session->writes().isEmpty());
        QCOMPARE(w->lineEditor().row(), 2);
        QCOMPARE(w->lineEditor().col(), int(kDeptCode));
    }
};

ORVA_TEST_CLASS(TstSalaryDeductionEntry)
ORVA_TEST_CLASS(TstSalaryDeductionLines)
ORVA_TEST_CLASS(TstSalaryDeductionPosting)
#include "tst_salarydeductionentry.moc"
