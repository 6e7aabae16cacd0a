/*
 * Opens the frmLookUp window with a FormType and a search text, picks an admission in its grid,
 * and checks which window receives it or which message holds it back. start() must come first in a
 * test: it creates the session and registers FakeTarget widgets under the names of four target
 * windows. A fake adds what it was handed to m_opened when shown, while openings of the ledger are
 * read from the session's ledgersOpened. ScriptedDialogs must be told of a modal window or message
 * before the click that brings it up. cleanup() takes everything down again after each test.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "common/frmReportViewervbModal.h"
#include "common/reportrunner.h"
#include "patients/lookup.h"
#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmLookUp");

// A target of the look-up: notes "window:HospNum/AdmissionNumber/AccountNum/FormType" of the
// admission handed on when shown.
class FakeTarget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    // With no parent and the Qt::Window flag the fake is a window of its own. The list belongs to
    // the test object, which must outlive the fake.
    FakeTarget(const QString& name, QStringList* opened)
        : QWidget(nullptr, Qt::Window)
        , m_opened(opened)
    {
        // showEvent() writes this name before the colon, so it has to equal the name the window is
        // registered under.
        setObjectName(name);
        // Closing deletes the widget, which also clears the QPointer that start() keeps to it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    // The note is taken at the moment of showing, so the properties must be set before that. Empty
    // fields keep their slashes: "frmManualPosting:00008008/P004010//" means that neither an
    // account nor a FormType was handed on. A second showing would add a second entry.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        *m_opened << objectName() + QLatin1Char(':')
                         + QStringList{m_admission.hospNum, m_admission.number, m_admission.account, m_formType}.join(
                             QLatin1Char('/'));
    }

private:
    QStringList* m_opened;
    // Filled through the Admission property, so the code that opens the target needs only the
    // property's name and not this class.
    components::AdmissionRef m_admission;
    QString m_formType;
};

// start() registers these names and cleanup() removes them. The ledger is not among them because
// its openings are checked through the session.
const QStringList kTargets{"frmManualPosting", "frmTransactionEntry", "frmZoningEntry", "frmUpDateAccountNum"};

}  // namespace

// The admission look-up: its search, the narrowing of a name search, and where each FormType
// sends the admission picked.
class TstLookUp : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // Shared by all the fakes, which write to it through a pointer, in the order in which they are
    // shown.
    QStringList m_opened;

    // Returns void because QVERIFY contains a plain return. The default user passes the rights
    // checks of the routing tests; other users are given to test a missing right.
    void start(const QString& user = QStringLiteral("1001"))
    {
        m_session = std::make_unique<PatientSession>(user);
        QVERIFY(m_session->started());
        for (const QString& name : kTargets) {
            // Both functions registered below share this pointer, and the shared_ptr keeps it
            // alive after the loop turn ends. Being a QPointer it turns null when the fake is
            // deleted on closing, so the second function reports no window instead of a dangling
            // one.
            auto target = std::make_shared<QPointer<FakeTarget>>();
            orva::registerWindow(
                name, [this, name, target]() -> QWidget* { return *target = new FakeTarget(name, &m_opened); },
                [target]() -> QWidget* { return target->data(); });
        }
    }
    // The criteria are searched while the window opens. An empty text opens it with an empty list
    // and sends nothing.
    QWidget* openWith(const QString& formType, const QString& criteria)
    {
        return m_session->open(kWindow, {{"FormType", formType}, {"SearchCriteria", criteria}});
    }
    static QTableView* grid(QWidget* window)
    {
        return testsupport::findControl<QTableView>(window, QStringLiteral("grdLookUp"));
    }
    static QString total(QWidget* window)
    {
        return testsupport::findControl<QLabel>(window, QStringLiteral("lblTotal"))->text();
    }
    // Makes the row of the admission current; false when the list has none.
    static bool pickAdmission(QWidget* window, const QString& idNum)
    {
        QAbstractItemModel* model = grid(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 9 holds the admission's number and column 8 its account.
            if (model->index(row, 9).data().toString() == idNum) {
                // Column 1 is made current because column 0 has no width. The row is what counts
                // for the selection.
                grid(window)->setCurrentIndex(model->index(row, 1));
                return true;
            }
        }
        return false;
    }
    // Selects the admission; every target is answered at once (closed).
    bool selectAdmission(QWidget* window, const QString& idNum)
    {
        // When the admission is not listed the button is not clicked, and the false result fails
        // the caller's QVERIFY.
        return pickAdmission(window, idNum) && testsupport::click(window, QStringLiteral("cmdSelect"));
    }

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one, so no
    // fake or session reaches the next test.
    void cleanup()
    {
        // Windows go first, while the session and the list the fakes write to still exist. Only
        // then are the names and the session removed.
        testsupport::unloadAll();
        for (const QString& name : kTargets)
            orva::unregisterWindow(name);
        m_session.reset();
        m_opened.clear();
    }

    void openedWithAHospitalNumberListsThatPatient()
    {
        start();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), QStringLiteral("00008008"));
        QVERIFY(window);
        QCOMPARE(total(window), QStringLiteral("4"));
        QVERIFY(testsupport::findControl<QPushButton>(window, QStringLiteral("cmdSelect"))->isEnabled());
        // The New button belongs to manual posting; theNewButtonOfManualPosting() covers the case
        // where it is visible.
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdNew"))->isVisible());
        QCOMPARE(grid(window)->columnWidth(0), 0);
    }

    void openedWithNothingSearchesNothing()
    {
        start();
        // Drops what start() caused, so the empty trace below speaks for the opening alone.
        m_session->forget();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), QString());
        QVERIFY(window);
        QCOMPARE(m_session->trace(), QStringList());
        QCOMPARE(total(window), QStringLiteral("0"));
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdSelect"))->isEnabled());
    }

    // After a search by name the first selection opens nothing. It puts the picked patient's
    // hospital number in the box and lists that patient's four admissions; the second selection
    // opens the ledger.
    void aNameSearchNarrowsToThePickedPatientFirst()
    {
        start();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), QStringLiteral("HERN"));
        QVERIFY(window);
        QVERIFY(selectAdmission(window, QStringLiteral("100002")));
        QCOMPARE(m_session->ledgersOpened, QStringList());
        QCOMPARE(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"))->text(),
                 QStringLiteral("00008008"));
        QCOMPARE(total(window), QStringLiteral("4"));
        ScriptedDialogs dialogs;
        dialogs.onModal(PatientSession::kLedger, [](QWidget* ledger) { ledger->close(); });
        // The list was refilled by the first selection, so the admission is looked up and made
        // current again.
        QVERIFY(selectAdmission(window, QStringLiteral("100002")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->ledgersOpened, QStringList{"00008008/100002/2003"});
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // Enter in the box searches a text it has not searched yet, and takes the one admission a
    // search of the text it holds listed: searching again would only list it again.
    void enterInTheBoxTakesTheOneAdmissionListed()
    {
        start();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), QStringLiteral("00008001"));
        QVERIFY(window);
        QCOMPARE(total(window), QStringLiteral("1"));
        auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"));
        QVERIFY(testsupport::focusOn(box));
        // The box now differs from the text last searched, so Enter searches and lists four
        // admissions.
        box->setText(QStringLiteral("00008008"));
        QVERIFY(testsupport::press(box, Qt::Key_Return));
        QCOMPARE(total(window), QStringLiteral("4"));
        QVERIFY(testsupport::press(box, Qt::Key_Return));  // several rows: Enter searches again
        QCOMPARE(total(window), QStringLiteral("4"));
        box->setText(QStringLiteral("00008001"));
        // This Enter meets a changed text again, so it only searches, although a single admission
        // results. The empty ledgersOpened below proves that nothing was taken yet.
        QVERIFY(testsupport::press(box, Qt::Key_Return));
        QCOMPARE(total(window), QStringLiteral("1"));
        QCOMPARE(m_session->ledgersOpened, QStringList());
        // The number and the account are read from the grid, so the expected entry follows
        // whatever admission the demo data gives this patient.
        const QString idNum = grid(window)->model()->index(0, 9).data().toString();
        const QString account = grid(window)->model()->index(0, 8).data().toString();

        ScriptedDialogs dialogs;
        dialogs.onModal(PatientSession::kLedger, [](QWidget* ledger) { ledger->close(); });
        // Text unchanged and one row listed: this Enter takes the admission, opens the ledger and
        // unloads the look-up.
        QVERIFY(testsupport::press(box, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->ledgersOpened,
                 QStringList{QStringLiteral("00008001/") + idNum + QLatin1Char('/') + account});
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // The expected text for a fake has four fields after the colon, and the one for the ledger
    // three: hospital number, admission and account.
    void routesByFormType_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("opened");  // empty: nothing opens and the look-up stays
        // P004010 is accepted here although Transaction Entry refuses it for want of a receivable
        // row, so manual posting does not ask for one.
        QTest::newRow("manual posting") << "Manual Posting"
                                        << "P004010"
                                        << "frmManualPosting:00008008/P004010//";
        // The transaction window is the one target that also gets the FormType, since it serves
        // both entry and correction.
        QTest::newRow("transaction entry, as received") << "Transaction Entry"
                                                        << "100002"
                                                        << "frmTransactionEntry:00008008/100002//Transaction Entry";
        QTest::newRow("correction, in its own letter case")
            << "Transaction Correction Entry"
            << "P004002"
            << "frmTransactionEntry:00008008/P004002//Transaction Correction Entry";
        // The upper case here and the lower case in the next rows show that the FormType is
        // matched without regard to case.
        QTest::newRow("zoning") << "ZONING ENTRY"
                                << "100002"
                                << "frmZoningEntry:00008008/100002//";
        QTest::newRow("account number") << "update account number"
                                        << "4502B"
                                        << "frmUpDateAccountNum:00008008/4502B//";
        QTest::newRow("the ledger gets the account") << "patient's ledger"
                                                     << "100002"
                                                     << "frmPatientsLedger:00008008/100002/2003";
        QTest::newRow("any other text") << "Discount Entry"
                                        << "100002"
                                        << "";
    }
    void routesByFormType()
    {
        QFETCH(QString, formType);
        QFETCH(QString, admission);
        QFETCH(QString, opened);
        start();
        QWidget* window = openWith(formType, QStringLiteral("00008008"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        // The part before the colon names the window to wait for:
        // "frmZoningEntry:00008008/100002//" gives "frmZoningEntry".
        const QString target = opened.section(QLatin1Char(':'), 0, 0);
        if (!opened.isEmpty())
            dialogs.onModal(target, [](QWidget* shown) { shown->close(); });
        // Forgets the search made at opening, so that writes() below covers the selection alone.
        m_session->forget();
        QVERIFY(selectAdmission(window, admission));
        QVERIFY(dialogs.verifyDone());
        // Ledger openings get the same prefix form as the fakes' notes, so one comparison catches
        // a wrong window of either kind as well as an extra one.
        QStringList seen = m_opened;
        for (const QString& ledger : m_session->ledgersOpened)
            seen << QStringLiteral("frmPatientsLedger:") + ledger;
        QCOMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
        // The look-up unloads exactly when a target opened. With an unknown FormType it stays.
        QCOMPARE(PatientSession::isLoaded(kWindow), opened.isEmpty());
        QCOMPARE(m_session->writes(), QStringList());
    }

    // "List of AR Entries" opens no window: the look-up unloads and the admission's entries show
    // in the modal report viewer.
    void theReportRouteShowsTheListOfAREntries()
    {
        start();
        QWidget* window = openWith(QStringLiteral("List of AR Entries"), QStringLiteral("00008008"));
        QVERIFY(window);
        // The report path is global to the program, so it is saved here and put back before the
        // test can end.
        const QString reports = ModORVA::gReportPath;
        QDir layouts(QStringLiteral(ORVA_LAYOUTS_DIR));
        QVERIFY(layouts.cd(QStringLiteral("REPORTS_DEFAULT")));
        ModORVA::gReportPath = layouts.absolutePath();
        QString shown;
        ScriptedDialogs dialogs;
        // The handler runs while selectAdmission() is still waiting on the modal viewer, so
        // capturing the local title by reference is valid. It must close the viewer or the
        // selection would not return.
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* viewer) {
            shown = viewer->windowTitle();
            viewer->close();
        });
        m_session->forget();
        // The result is kept and checked later. A QVERIFY here would return on failure and leave
        // the changed report path to the tests that follow.
        const bool selected = selectAdmission(window, QStringLiteral("100002"));
        ModORVA::gReportPath = reports;
        QVERIFY(selected);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(shown, QStringLiteral("List of AR Entries"));
        QCOMPARE(m_opened, QStringList());
        QVERIFY(!PatientSession::isLoaded(kWindow));
        // The global report pointer must be null again once the viewer has closed.
        QVERIFY(!ModORVA::gReport);
        QCOMPARE(m_session->writes(), QStringList());
    }

    // The receivable rows use user 1001, who has the rights, and the rights rows use admission
    // 100002, which has a receivable. Each row therefore fails for one reason, and the message
    // tells which.
    void transactionRoutesNeedTheReceivableAndTheRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("message");
        QTest::newRow("no receivable row") << "1001"
                                           << "Transaction Entry"
                                           << "P004010" << patients::kNonARPatient;
        QTest::newRow("no receivable row, correction") << "1001"
                                                       << "Transaction Correction Entry"
                                                       << "4502B" << patients::kNonARPatient;
        QTest::newRow("correction without AdjustBill") << "1002"
                                                       << "Transaction Correction Entry"
                                                       << "100002" << patients::kNoRight;
        QTest::newRow("entry without UpdateBill") << "1004"
                                                  << "Transaction Entry"
                                                  << "100002" << patients::kNoRight;
        QTest::newRow("a user with no rights row") << "1003"
                                                   << "Transaction Entry"
                                                   << "100002" << patients::kNoRight;
    }
    void transactionRoutesNeedTheReceivableAndTheRight()
    {
        QFETCH(QString, user);
        QFETCH(QString, formType);
        QFETCH(QString, admission);
        QFETCH(QString, message);
        start(user);
        QWidget* window = openWith(formType, QStringLiteral("00008008"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("Notification")).icon(ui::Information);
        QVERIFY(selectAdmission(window, admission));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_opened, QStringList());
        // A refusal leaves the look-up open, so another admission can be picked.
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // The button follows the text in the box: disabled when it is empty, enabled for "9", disabled
    // again for "A9".
    void theNewButtonOfManualPosting()
    {
        start();
        QWidget* window = openWith(QStringLiteral("Manual Posting"), QString());
        QVERIFY(window);
        auto* button = testsupport::findControl<QPushButton>(window, QStringLiteral("cmdNew"));
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        QVERIFY(testsupport::type(window, QStringLiteral("txtSearch"), QStringLiteral("9")));
        QVERIFY(button->isEnabled());
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"))->setText(QStringLiteral("A9"));
        QVERIFY(!button->isEnabled());

        // All digits, so the button is enabled, but no patient has this number. The click
        // therefore ends in a warning and the look-up stays.
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"))->setText(QStringLiteral("99999999"));
        ScriptedDialogs dialogs;
        dialogs
            .expectMessage(
                QStringLiteral("Hospital Number doesn't exist in the masterfile.\nPlease type another Hosp. Number"),
                ui::OK)
            .title(QStringLiteral("Warning"));
        QVERIFY(testsupport::click(button));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(PatientSession::isLoaded(kWindow));

        // The blanks around the number do not disable the button, and they are gone from the
        // number handed on.
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSearch"))->setText(QStringLiteral(" 00008015 "));
        ScriptedDialogs found;
        found.onModal(QStringLiteral("frmManualPosting"), [](QWidget* shown) { shown->close(); });
        QVERIFY(testsupport::click(button));
        QVERIFY(found.verifyDone());
        // For a new posting the word NEW stands in the place of the admission number.
        QCOMPARE(m_opened, QStringList{"frmManualPosting:00008015/NEW//"});
    }

    void aTargetNotBuiltYetSaysSo()
    {
        start();
        // Takes out one of the fakes start() has just registered. cleanup() will unregister the
        // same name a second time.
        orva::unregisterWindow(QStringLiteral("frmManualPosting"));
        QWidget* window = openWith(QStringLiteral("Manual Posting"), QStringLiteral("00008008"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK);
        QVERIFY(selectAdmission(window, QStringLiteral("100002")));
        QVERIFY(dialogs.verifyDone());
        // The look-up must not unload when there is no window to hand the admission to.
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void hostileSearchTextsFindNothing_data()
    {
        QTest::addColumn<QString>("text");
        // Pasted into a statement, the quote would end the string and turn the rest into a
        // condition that holds for every row. As a bound value it is a name nobody has.
        QTest::newRow("a quote") << "D' OR ''='";
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('X'));
    }
    void hostileSearchTextsFindNothing()
    {
        QFETCH(QString, text);
        start();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), text);
        QVERIFY(window);
        QCOMPARE(total(window), QStringLiteral("0"));
        // The text travels whole as the one bound value of the one statement sent.
        QCOMPARE(m_session->writes(), QStringList{"Billing..sp_ORVA_Load_AllConsultationsInAndOut(" + text + ")"});
    }

    // Rows are listed and the grid has the focus, so this tells leaving from selecting: Escape
    // unloads the look-up and no ledger opens.
    void escapeInTheGridOpensNothing()
    {
        start();
        QWidget* window = openWith(QStringLiteral("Patient's Ledger"), QStringLiteral("00008008"));
        QVERIFY(window);
        QVERIFY(testsupport::focusOn(grid(window)));
        QVERIFY(testsupport::press(grid(window), Qt::Key_Escape));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(m_session->ledgersOpened, QStringList());
    }
};

// FakeTarget and TstLookUp both carry Q_OBJECT in this .cpp, so the moc output is included after
// both.
ORVA_TEST_CLASS(TstLookUp)
#include "tst_lookup.moc"
