/*
 * Checks one window, frmOpenItemsReport, in the roles its ReportType gives it: open items of a
 * payer account, and confinement balances of a patient. The tests open it with that type, fill in
 * the account and the percents, print, and compare the Shown that comes back by position. The two
 * roles end differently: the open items dialog stays loaded after printing, the confinement
 * balances one closes. Scripted messages are set up before the print or click and checked with
 * verifyDone afterwards.
 */
#include <QLabel>
#include <QTest>

#include "platform/components/admission.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

// The open items of a payer account and the confinement balances of a patient: the layout, the
// values, the percents read whole, the export at ZIQ and the dialog that stays or goes.
class TstOpenItemsDialog : public ReceivablesTest {
    Q_OBJECT

private slots:
    // rate and fee are percents as typed; sentRate and sentFee are the fractions the layout must
    // receive, that is the percent divided by 100.
    void openItems_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<double>("sentRate");
        QTest::addColumn<double>("sentFee");
        // 12.5 becomes 0.125, and the blank in front of the 7 is ignored, giving 0.07.
        QTest::newRow("fractions of percents") << ""
                                               << "12.5"
                                               << " 7" << 0.125 << 0.07;
        // A blank percent is sent as 0. The comma in 1,000 is a thousands separator, so 1000
        // percent becomes 10.0; a reader that stopped at the comma would send 0.01.
        QTest::newRow("blank percents at ZIQ") << "ZIQ"
                                               << ""
                                               << "1,000" << 0.0 << 10.0;
    }
    void openItems()
    {
        QFETCH(QString, site);
        QFETCH(QString, rate);
        QFETCH(QString, fee);
        QFETCH(double, sentRate);
        QFETCH(double, sentFee);
        // Set before the window opens, so the site is in place whenever the dialog reads it.
        ModORVA::gClientName = site;
        QWidget* window = open(QStringLiteral("frmOpenItemsReport"), QStringLiteral("I"));
        QVERIFY(window);
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        box(window, QStringLiteral("txtRate"))->setText(rate);
        box(window, QStringLiteral("txtAttyFee"))->setText(fee);
        ScriptedDialogs dialogs;
        // The export question is expected at ZIQ alone and answered with No; the other row passes
        // 0.
        testsupport::expectExportQuestion(dialogs, site == QLatin1String("ZIQ") ? ui::No : 0, QString());
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("OpenItem.rpt"));
        QCOMPARE(shown->caption, QStringLiteral("Open Items"));
        QCOMPARE(shown->values.value(1).toString(), QStringLiteral("I"));
        // Places 3 and 4 hold the fractions and place 7 the company's name, found from the code
        // 1003.
        QCOMPARE(shown->values.value(3).toDouble(), sentRate);
        QCOMPARE(shown->values.value(4).toDouble(), sentFee);
        QCOMPARE(shown->values.value(7).toString(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        QVERIFY2(shown->text.contains(QLatin1String("VILLANUEVA, LEONORA DIZON")), qPrintable(shown->text));
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmOpenItemsReport")));
    }

    void percentOutOfPlaceIsRefused()
    {
        QWidget* window = open(QStringLiteral("frmOpenItemsReport"), QStringLiteral("A"));
        QVERIFY(window);
        // The same misplaced comma as in the monthly summary: the text is refused, not read as 1
        // or 15.
        box(window, QStringLiteral("txtRate"))->setText(QStringLiteral("1,5"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Invalid number!"), ui::OK).icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // The cursor must be back in the box that was refused, so the clerk can correct it
        // straight away.
        QCOMPARE(testsupport::focusedControl(), box(window, QStringLiteral("txtRate")));
    }

    // Asked in any letter case; "All" sends no account, whatever the disabled box holds.
    void confinementBalances()
    {
        // The type is passed in small letters. The title label repeats it as given, while the
        // report caption has its own fixed capitals.
        QWidget* window = m_session->open(
            QStringLiteral("frmOpenItemsReport"),
            {{QStringLiteral("ReportType"), QStringLiteral("confinement balances")},
             orva::admissionInput(components::AdmissionRef::of({}, QStringLiteral("00008041"), {})),
             {QStringLiteral("PatientName"), QStringLiteral("Ms. LEONORA VILLANUEVA")},
             {QStringLiteral("PatientAddress"), QStringLiteral("19 KAMIA ST.")}});
        QVERIFY(window);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("confinement balances"));
        // The percents belong to the open items, so the rate box is hidden in this role.
        QVERIFY(!box(window, QStringLiteral("txtRate"))->isVisible());
        // The account option is chosen first so that 1003 can be typed; switching to All
        // afterwards leaves a code behind, which makes the empty value checked below meaningful.
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QVERIFY(choose(window, QStringLiteral("optOption(0)")));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("ConfinementBalances.rpt"));
        QCOMPARE(shown->caption, QStringLiteral("Confinement Balances"));
        // The admission passed in at opening comes out as the first value.
        QCOMPARE(shown->values.value(0).toString(), QStringLiteral("00008041"));
        QCOMPARE(shown->values.value(4).toString(), QString());
        // The flag is expected as the text FALSE in capitals; a QVariant holding a bool would turn
        // into "false" and fail.
        QCOMPARE(shown->values.value(5).toString(), QStringLiteral("FALSE"));
        QVERIFY2(shown->text.contains(QLatin1String("100038")), qPrintable(shown->text));
        QVERIFY(shown->text.contains(QLatin1String("Ms. LEONORA VILLANUEVA")));
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmOpenItemsReport")));
    }
};

ORVA_TEST_CLASS(TstOpenItemsDialog)
#include "tst_openitems.moc"
