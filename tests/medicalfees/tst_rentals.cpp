#include <QDateEdit>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

#include "common/ctlGrid.h"
#include "medicalfees/medicalfees.h"
#include "recordedsession.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "testregistry.h"
#include "uidriver.h"

using testsupport::ScriptedDialogs;

namespace {

class RentalsSession : public testsupport::RecordedSession {
public:
    RentalsSession() { medicalfees::registerWindows(); }
    ~RentalsSession()
    {
        testsupport::unloadAll();
        for (const char* window : {"frmIndividualAssess", "frmPayment", "frmRentals", "frmZIQRentals"})
            orva::unregisterWindow(QString::fromLatin1(window));
    }
    // The charges the program sent since the last forget(), as calls.
    QStringList charges() const
    {
        QStringList calls;
        for (const QString& call : writes())
            if (call.contains(QLatin1String("sp_Orva_Save"), Qt::CaseInsensitive))
                calls << call;
        return calls;
    }
};

ctlGrid* grid(QWidget* w, const char* name)
{
    auto* found = testsupport::findControl<ctlGrid>(w, QString::fromLatin1(name));
    if (!found)
        qFatal("no grid %s", name);
    return found;
}

void generate(QWidget* w, const QDate& start, const QDate& end)
{
    testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpPeriod_0"))->setDate(start);
    testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpPeriod_1"))->setDate(end);
    testsupport::click(w, QStringLiteral("cmdGenerate"));
}

// Types into a cell as the clerk does and commits it with Enter.
bool typeCell(ctlGrid* g, int row, int col, const QString& text)
{
    g->setRow(row);
    g->setCol(col);
    g->ShowEntry();
    g->txtEntry()->clear();
    return testsupport::type(g->txtEntry(), text) && testsupport::press(g->txtEntry(), Qt::Key_Return);
}

// "row,col=text" edits written straight into the cells, as a load could have left them.
void setCells(ctlGrid* g, const QStringList& edits)
{
    for (const QString& edit : edits) {
        const QString place = edit.section(QLatin1Char('='), 0, 0);
        g->SetText(place.section(QLatin1Char(','), 0, 0).toInt(), place.section(QLatin1Char(','), 1, 1).toInt(),
                   edit.section(QLatin1Char('='), 1));
    }
}

const QDate kDecember(2026, 12, 1), kDecemberEnd(2026, 12, 31);

QString bill(const char* doctor, const char* name, const char* code, const char* amount, const char* watts = nullptr,
             const char* procedure = "sp_Orva_SaveBill", const char* ref = nullptr)
{
    QString call = QStringLiteral("BILLING..%1(0%2R, 0%2B, %3, %4, %5, 12/31/2026, 1001, %6")
                       .arg(QString::fromLatin1(procedure), QString::fromLatin1(doctor), QString::fromLatin1(name),
                            ref ? QString::fromLatin1(ref) : QString::fromLatin1(doctor) + QStringLiteral("1226R"),
                            QString::fromLatin1(code), QString::fromLatin1(amount));
    if (watts)
        call += QStringLiteral(", ") + QString::fromLatin1(watts);
    return call + QLatin1Char(')');
}

const char* const kAbellana = "ABELLANA, RODRIGO SISON";
const char* const kBautista = "BAUTISTA-LIM, CORAZON DIZON";
const char* const kEscalante = "ESCALANTE, VIRGILIO RAMOS";
const char* const kFlorendo = "FLORENDO, ISIDRA MACASAET";
const char* const kHizon = "HIZON, PACITA LOPEZ";
const char* const kJalandoni = "JALANDONI, REMEDIOS YAP";

}  // namespace

// The electric-bill windows, opened from their menus on the demo hospital.
class RentalWindowsTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<RentalsSession> m_session;

    void open(const char* command, const char* window, std::function<void(QWidget*)> drive)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(QString::fromLatin1(window), std::move(drive));
        // The Rental menu of site ZIQ runs at that site only.
        const QString site = ModORVA::gClientName;
        if (QByteArray(command) == "mnuElectric")
            ModORVA::gClientName = QStringLiteral("ZIQ");
        const bool ran = orva::runCommand(QString::fromLatin1(command));
        ModORVA::gClientName = site;
        QVERIFY(ran);
        QVERIFY(dialogs.verifyDone());
    }

    qint64 linesDated(const char* date)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing..tbCashassessment WHERE TransDate = ?"),
                    {QString::fromLatin1(date)})
            .toLongLong();
    }

    void start()
    {
        m_session = std::make_unique<RentalsSession>();
        QVERIFY(m_session->started());
    }
    void stop() { m_session.reset(); }
};

// What the batches send, and a batch that fails part way.
class TstRentalSaves : public RentalWindowsTest {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // What the assessment of December's rentals sends, cell edits made first: rows top to bottom,
    // zero amounts skipped, the codes in their order, amounts as plain numbers; the charge window
    // rounds an amount to its two shown decimals, the site window sends it as the cell holds it.
    void assessmentSends_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("only");  // the reference whose lines are compared; empty: all
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("charges: every rental") << "mnuElectric2"
                                               << "frmRentals" << QStringList() << QString()
                                               << QStringList{bill("101", kAbellana, "13", "2553", "222"),
                                                              bill("102", kBautista, "13", "1932", "168"),
                                                              bill("102", kBautista, "MC", "350"),
                                                              bill("105", kEscalante, "13", "2886.5", "251"),
                                                              bill("106", kFlorendo, "13", "3404", "296"),
                                                              bill("108", kHizon, "13", "1713.5", "149"),
                                                              bill("108", kHizon, "MC", "60"),
                                                              bill("110", kJalandoni, "13", "2426.5", "211"),
                                                              bill("110", kJalandoni, "BB", "-250")};
        QTest::newRow("charges: rounded to the cents shown")
            << "mnuElectric2"
            << "frmRentals" << QStringList{"1,10=1,250.125", "1,9=100.004", "1,11=0.005", "1,12=12.5"} << "1011226R"
            << QStringList{bill("101", kAbellana, "13", "1250.13", "100"), bill("101", kAbellana, "MC", "0.01"),
                           bill("101", kAbellana, "BB", "12.5")};
        QTest::newRow("charges: under a cent is nothing")
            << "mnuElectric2"
            << "frmRentals" << QStringList{"1,10=0.004", "1,11=", "1,12=0.00"} << "1011226R" << QStringList();
        QTest::newRow("site: every rental")
            << "mnuElectric"
            << "frmZIQRentals" << QStringList() << QString()
            << QStringList{bill("101", kAbellana, "13", "2553", "222", "sp_Orva_SaveLightBill"),
                           bill("102", kBautista, "13", "1932", "168", "sp_Orva_SaveLightBill"),
                           bill("102", kBautista, "MH", "500", nullptr, "sp_Orva_SaveLightBill"),
                           bill("105", kEscalante, "13", "2886.5", "251", "sp_Orva_SaveLightBill"),
                           bill("106", kFlorendo, "13", "3404", "296", "sp_Orva_SaveLightBill"),
                           bill("106", kFlorendo, "MH", "500", nullptr, "sp_Orva_SaveLightBill"),
                           bill("108", kHizon, "13", "1713.5", "149", "sp_Orva_SaveLightBill"),
                           bill("110", kJalandoni, "13", "2426.5", "211", "sp_Orva_SaveLightBill")};
        QTest::newRow("site: as the cells hold them")
            << "mnuElectric"
            << "frmZIQRentals" << QStringList{"1,11=1,250.125", "1,12=100.004", "1,15=0.005"} << "1011226R"
            << QStringList{bill("101", kAbellana, "13", "1250.125", "100.004", "sp_Orva_SaveLightBill"),
                           bill("101", kAbellana, "MH", "0.005", nullptr, "sp_Orva_SaveLightBill")};
        QTest::newRow("site: light or watts no number")
            << "mnuElectric"
            << "frmZIQRentals" << QStringList{"1,11=+", "2,12=+", "2,15="} << QString()
            << QStringList{bill("102", kBautista, "13", "1932", "0", "sp_Orva_SaveLightBill"),
                           bill("105", kEscalante, "13", "2886.5", "251", "sp_Orva_SaveLightBill"),
                           bill("106", kFlorendo, "13", "3404", "296", "sp_Orva_SaveLightBill"),
                           bill("106", kFlorendo, "MH", "500", nullptr, "sp_Orva_SaveLightBill"),
                           bill("108", kHizon, "13", "1713.5", "149", "sp_Orva_SaveLightBill"),
                           bill("110", kJalandoni, "13", "2426.5", "211", "sp_Orva_SaveLightBill")};
    }
    void assessmentSends()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QStringList, edits);
        QFETCH(QString, only);
        QFETCH(QStringList, sent);
        QPointer<QWidget> opened;
        open(qPrintable(command), qPrintable(window), [&](QWidget* w) {
            opened = w;
            generate(w, kDecember, kDecemberEnd);
            ctlGrid* charges = grid(w, "grdCharges");
            QCOMPARE(charges->Rows(), 8);
            // The row the grid adds past the last cell has no reference and is passed over.
            charges->setRows(9);
            setCells(charges, edits);
            m_session->forget();
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK)
                .title(QStringLiteral("Information"))
                .icon(ui::Information);
            testsupport::click(w, QStringLiteral("fltAssess"));
            QVERIFY(dialogs.verifyDone());
        });
        QVERIFY(!opened);
        QStringList calls = m_session->charges();
        if (!only.isEmpty())
            calls = calls.filter(QStringLiteral(", ") + only + QStringLiteral(", "));
        QCOMPARE(calls, sent);
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
        QCOMPARE(linesDated("2026-12-31"), qint64(m_session->charges().size()));
    }

    // A charge that fails part way keeps none of the batch: the error is shown, not the success,
    // and the window stays open with its rows.
    void aSaveFailingPartWayKeepsNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("failing");  // the reference whose first line fails
        QTest::newRow("charges") << "mnuElectric2"
                                 << "frmRentals"
                                 << "fltAssess"
                                 << "1081226R";
        QTest::newRow("re-assessment") << "mnuElectric2"
                                       << "frmRentals"
                                       << "fltReAssess"
                                       << "1061026R";
        QTest::newRow("site") << "mnuElectric"
                              << "frmZIQRentals"
                              << "fltAssess"
                              << "1101226R";
    }
    void aSaveFailingPartWayKeepsNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, failing);
        m_session->exec(QStringLiteral("CREATE TRIGGER Billing.trgRentalFails BEFORE INSERT ON tbCashassessment "
                                       "WHEN NEW.RefNum = '%1' BEGIN SELECT RAISE(ABORT, 'The line failed on "
                                       "purpose.'); END")
                            .arg(failing));
        open(qPrintable(command), qPrintable(window), [&](QWidget* w) {
            generate(w, kDecember, kDecemberEnd);
            m_session->forget();
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("The line failed on purpose."), ui::OK);
            testsupport::click(w, button);
            QVERIFY(dialogs.verifyDone());
            QVERIFY(w->isVisible());
            QCOMPARE(
                grid(w, button == QLatin1String("fltReAssess") ? "grdBalances" : "grdCharges")->GetText(1, 1).isEmpty(),
                false);
        });
        const QStringList writes = m_session->writes();
        QVERIFY(writes.size() > 3);  // lines were sent before the failing one
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QCOMPARE(linesDated("2026-12-31"), 0);
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing..tbCashassessment WHERE ORNumber = "
                                            "'REASSESSED'"))
                     .toLongLong(),
                 0);
    }
};

// The light computation of the charges grid, and the balances re-assessed.
class TstRentalGrids : public RentalWindowsTest {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }
    // The light of a row, recomputed from the rate and the watts after any edit of the row,
    // and what its "13" line then sends.
    void lightComputation_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // the typed cell after the commit
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("sent");  // amount and watts of the "13" line; empty: refused
        // Doctor 101 in December: 11.50 for each of 222 watts, loaded as 999.00.
        QTest::newRow("rate") << 8 << "12.5"
                              << "12.50"
                              << "2,775.00"
                              << "2775, 222";
        QTest::newRow("rate rounded to cents") << 8 << "0.126"
                                               << "0.13"
                                               << "28.86"
                                               << "28.86, 222";
        QTest::newRow("watts") << 9 << "100"
                               << "100.00"
                               << "1,150.00"
                               << "1150, 100";
        QTest::newRow("misc recomputes the loaded light") << 11 << "10"
                                                          << "10.00"
                                                          << "2,553.00"
                                                          << "2553, 222";
        QTest::newRow("watts emptied") << 9 << ""
                                       << ""
                                       << "0.00"
                                       << "";
        QTest::newRow("rate no number") << 8 << "+"
                                        << "+"
                                        << "999.00"
                                        << "refused";
    }
    void lightComputation()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, light);
        QFETCH(QString, sent);
        m_session->exec(QStringLiteral("UPDATE Billing.tbOrvaRentalReading SET LightBill = 999 WHERE DoctorID = '101' "
                                       "AND RentalMonth = '2026-12-01'"));
        open("mnuElectric2", "frmRentals", [&](QWidget* w) {
            generate(w, kDecember, kDecemberEnd);
            ctlGrid* charges = grid(w, "grdCharges");
            QCOMPARE(charges->GetText(1, 10), QStringLiteral("999.00"));
            QVERIFY(typeCell(charges, 1, col, typed));
            QCOMPARE(charges->GetText(1, col), shown);
            QCOMPARE(charges->GetText(1, 10), light);
            m_session->forget();
            ScriptedDialogs dialogs;
            if (sent == QLatin1String("refused"))
                dialogs.expectMessage(
                    QStringLiteral("Please enter a valid number in \"Per KwHrs\" of 1011226R (row 1)."), ui::OK);
            else
                dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK);
            testsupport::click(w, QStringLiteral("fltAssess"));
            QVERIFY(dialogs.verifyDone());
        });
        const QStringList lights =
            m_session->charges()
                .filter(QStringLiteral("1011226R, 13,"))
                .replaceInStrings(
                    QStringLiteral("BILLING..sp_Orva_SaveBill(0101R, 0101B, ABELLANA, RODRIGO SISON, 1011226R, 13, "
                                   "12/31/2026, 1001, "),
                    QString());
        if (sent == QLatin1String("refused"))
            QVERIFY(m_session->writes().isEmpty());
        else
            QCOMPARE(lights, sent.isEmpty() ? QStringList() : QStringList{sent + QLatin1Char(')')});
    }

    // The site's grid takes entries in its light, watts and goodwill only, Enter going from one
    // to the next and on to the next row; an edit of the light changes no other cell.
    void siteGridEntry()
    {
        open("mnuElectric", "frmZIQRentals", [&](QWidget* w) {
            generate(w, kDecember, kDecemberEnd);
            ctlGrid* charges = grid(w, "grdCharges");
            const QStringList before = [&] {
                QStringList cells;
                for (int col = 1; col < charges->Cols(); ++col)
                    cells << charges->GetText(7, col);
                return cells;
            }();
            QVERIFY(typeCell(charges, 7, 11, QStringLiteral("1500")));
            QCOMPARE(charges->Col(), 12);
            QVERIFY(testsupport::type(charges->txtEntry(), QStringLiteral("A1")));
            QVERIFY(testsupport::press(charges->txtEntry(), Qt::Key_Return));
            QCOMPARE(charges->Col(), 15);
            QVERIFY(testsupport::press(charges->txtEntry(), Qt::Key_Return));
            QCOMPARE(charges->Row(), 8);
            QCOMPARE(charges->Col(), 11);
            QCOMPARE(charges->Rows(), 9);
            QStringList after = before;
            after[10] = QStringLiteral("1,500.00");
            after[11] = QStringLiteral("1.00");
            for (int col = 1; col < charges->Cols(); ++col)
                QCOMPARE(charges->GetText(7, col), after[col - 1]);
        });
    }

    // Generate shows the period's rentals only, and the balances of the start date alone; the
    // re-assessment sends each remainder, dated the end of the period, and shows what is left.
    void generateAndReAssess()
    {
        open("mnuElectric2", "frmRentals", [&](QWidget* w) {
            ctlGrid* charges = grid(w, "grdCharges");
            ctlGrid* balances = grid(w, "grdBalances");
            QCOMPARE(charges->Rows(), 2);
            QCOMPARE(charges->GetText(0, 8), QStringLiteral("Per KwHrs"));
            generate(w, QDate(2026, 11, 1), QDate(2026, 11, 30));
            QCOMPARE(charges->Rows(), 13);
            QCOMPARE(balances->Rows(), 3);
            QCOMPARE(balances->GetText(1, 1), QStringLiteral("1051026R"));
            QCOMPARE(balances->GetText(2, 1), QStringLiteral("1061026R"));
            generate(w, kDecember, QDate(2026, 12, 15));
            QCOMPARE(balances->Rows(), 4);
            QCOMPARE(charges->Rows(), 8);
            QCOMPARE(charges->GetText(7, 1), QStringLiteral("1101226R"));
            QCOMPARE(charges->GetText(7, 12), QStringLiteral("-250.00"));
            generate(w, kDecember, kDecemberEnd);
            QCOMPARE(balances->Rows(), 4);
            QCOMPARE(balances->GetText(1, 1), QStringLiteral("1021126R"));
            QCOMPARE(balances->GetText(1, 4), QStringLiteral("OR-R0001"));
            QCOMPARE(balances->GetText(1, 9), QStringLiteral("11,400.00"));
            QCOMPARE(balances->GetText(2, 11), QStringLiteral("125.50"));
            QVERIFY(typeCell(charges, 2, 11, QStringLiteral("75")));
            m_session->forget();
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK)
                .title(QStringLiteral("Information"));
            testsupport::click(w, QStringLiteral("fltReAssess"));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(
                m_session->charges(),
                (QStringList{bill("102", kBautista, "28", "11400", nullptr, "sp_Orva_SaveReAssessBill", "1021126R"),
                             bill("105", kEscalante, "MC", "125.5", nullptr, "sp_Orva_SaveReAssessBill", "1051026R"),
                             bill("105", kEscalante, "28", "8550", nullptr, "sp_Orva_SaveReAssessBill", "1051026R"),
                             bill("106", kFlorendo, "13", "3307.5", nullptr, "sp_Orva_SaveReAssessBill", "1061026R")}));
            // The remainders are re-assessed: none is left to list; the charges stay as edited.
            QCOMPARE(balances->Rows(), 2);
            QCOMPARE(balances->GetText(1, 1), QString());
            QCOMPARE(charges->Rows(), 8);
            QCOMPARE(charges->GetText(2, 11), QStringLiteral("75.00"));
        });
        QCOMPARE(linesDated("2026-12-31"), 4);
    }
};

ORVA_TEST_CLASS(TstRentalSaves)
ORVA_TEST_CLASS(TstRentalGrids)
#include "tst_rentals.moc"
