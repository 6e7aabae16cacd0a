/*
 * Drives the three partition windows the way a clerk does: opening them for one admission, typing
 * shares into the grids, answering the message boxes and reading back what was stored. Each test
 * opens its window through the session, works on it by control names and grid positions, and
 * scripts the expected dialogs before the action that raises them. Database queries after the
 * save, and often a second opening of the window, confirm that the shown figures survive. Grid row
 * 0 holds the titles, so data starts at row 1.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "billsplit/partitionwindow.h"
#include "billsplitfixture.h"
#include "common/ctlGrid.h"
#include "demodocuments.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "statement/windows.h"
#include "testregistry.h"
#include "uidriver.h"

using billsplittest::boxText;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kAdmission = demodocuments::kPartitionAdmission;

// Grids are looked up again after each opening, because a pointer belongs to one window and does
// not outlast it.
ctlGrid* grid(QWidget* window, const char* name)
{
    return testsupport::findControl<ctlGrid>(window, QString::fromLatin1(name));
}

// Types amount into the share cell of row and commits it with Enter, as the clerk does.
bool typeShare(ctlGrid* g, int row, int col, const QString& amount)
{
    // The cell has to be chosen before ShowEntry, which opens the editor on the current one. The
    // old text is cleared so that the amount replaces it, and a false result means that typing or
    // Enter failed.
    g->setRow(row);
    g->setCol(col);
    g->ShowEntry();
    g->txtEntry()->clear();
    return testsupport::type(g->txtEntry(), amount) && testsupport::press(g->txtEntry(), Qt::Key_Return);
}

}  // namespace

// The three partition windows on the demo confinement 100093, opened as the statement options
// open them: the departmental window's balances, group rows, editing and its save (the main
// road), its refusals and rollback; the two-HMO window's second account and incremental costs;
// the itemized window's rows.
class TstPartitionWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Account is the primary payer, by default company 1003. A test can pass the patient's own
    // account, 00008093, to make the patient the primary payer.
    QWidget* open(const char* window, const QString& account = QStringLiteral("1003"))
    {
        return m_session->open(
            QString::fromLatin1(window),
            {orva::admissionInput(components::AdmissionRef::of(kAdmission, QStringLiteral("00008093"), account)),
             {QStringLiteral("AccountName"), QStringLiteral("SAGIP HEALTH SYSTEMS INC.")}});
    }
    // The admission is bound to the query's single placeholder, so each statement passed in needs
    // exactly one question mark.
    QVariant value(const QString& sql) { return m_session->value(sql, {kAdmission}); }

private slots:
    void init() { QVERIFY(billsplittest::startWindows(m_session)); }
    void cleanup()
    {
        // The window names are taken out of the catalogue before the session ends, so the
        // registration does not outlast the test.
        for (const char* window :
             {"frmSOABreakDownPartition", "frmSOABreakdownPerItem", "frmSOABreakDownPartitionVer2"})
            orva::unregisterWindow(QString::fromLatin1(window));
        billsplittest::endWindows(m_session);
    }

    // Open, type the primary's share on the room and on a fee, and save: the personal account
    // proposed as the secondary, the first split recorded at once, the lines and split stored.
    void departmentalMainRoad()
    {
        QWidget* w = open("frmSOABreakDownPartition");
        QVERIFY(w);
        QCOMPARE(boxText(w, "txtHospitalBill"), QStringLiteral("29,400.00"));
        QCOMPARE(boxText(w, "txtProfFee"), QStringLiteral("31,000.00"));
        ctlGrid* hosp = grid(w, "grdHospCharges");
        ctlGrid* fee = grid(w, "grdProfFee");
        // Caption, amount, PHIC, excess and group number of the first group row: 8,000.00 -
        // 2400.00 = 5,600.00. The insurer's amount stands on the group row alone, and the line
        // below it has an empty PHIC cell.
        const QStringList groupRow{hosp->GetText(1, 1), hosp->GetText(1, 2), hosp->GetText(1, 4), hosp->GetText(1, 6),
                                   hosp->GetText(1, 10)};
        QCOMPARE(groupRow, (QStringList{"ROOM AND BOARD", "8,000.00", "2400.00", "5,600.00", "1"}));
        QCOMPARE(hosp->GetText(2, 1), QStringLiteral(">>ROOM AND BOARD"));
        QCOMPARE(hosp->GetText(2, 4), QString());
        // The nine rows are five charge lines and the rows of the four groups they fall into.
        QCOMPARE(hosp->Rows(), 11);  // title, nine rows, the empty row
        QVERIFY(hosp->GetText(10, 1).isEmpty());
        QCOMPARE(fee->GetText(1, 1), QStringLiteral("DR. ABELLANA, RODRIGO"));

        // The editor never opens on a group row.
        hosp->setRow(1);
        // Column 5 is the share, which can be edited on an ordinary line; the group row is what
        // keeps the editor closed here.
        hosp->setCol(5);
        hosp->model()->gridClick();
        QVERIFY(!hosp->model()->editorVisible());
        // The typed share is shown with its grouping, while the excess is written without it: 8000
        // - 3000 = 5000.00. The group's PHIC amount does not come off the line.
        QVERIFY(typeShare(hosp, 2, 5, QStringLiteral("3000")));
        QCOMPARE(hosp->GetText(2, 5), QStringLiteral("3,000.00"));
        QCOMPARE(hosp->GetText(2, 6), QStringLiteral("5000.00"));
        // The fee share is an amount read with its grouping.
        QVERIFY(typeShare(fee, 1, 6, QStringLiteral("1,500")));
        // 6000.00 - 1,500 = 4500.00; reading the share up to the comma would give 5999.00.
        QCOMPARE(fee->GetText(1, 7), QStringLiteral("4500.00"));
        // An amount on the empty row under the lines counts nowhere.
        QVERIFY(typeShare(hosp, 10, 5, QStringLiteral("999")));
        QCOMPARE(boxText(w, "txtPrimaryHB"), QStringLiteral("3,000.00"));
        QCOMPARE(boxText(w, "txtPrimaryPF"), QStringLiteral("1,500.00"));
        QCOMPARE(boxText(w, "txtHMOAmount"), QStringLiteral("4,500.00"));
        // Both bills make 29,400.00 + 31,000.00 = 60,400.00, less the primary's 4,500.00. Counting
        // the 999 of the empty row would lower this figure.
        QCOMPARE(boxText(w, "txtExcess"), QStringLiteral("55,900.00"));

        // The answers are laid out before the click, since the message boxes open while the save
        // is still running.
        ScriptedDialogs dialogs;
        // The box for several companies was left unticked, so the save asks. Yes makes the
        // patient's own account the secondary one, as the stored split shows below.
        dialogs.expectMessage(QStringLiteral("Does the patient belongs to multiple companies?"), ui::Yes)
            .buttons(ui::YesNo);
        // Without this Yes a first split would not be recorded, and the query on the split below
        // would find nothing.
        dialogs.expectMessage(QStringLiteral("Do you want to directly partition the allocated amounts?"), ui::Yes)
            .title(QStringLiteral("IMPORTANT"));
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(w, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // A successful save closes the window, so w must not be used again until the next opening.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmSOABreakDownPartition")));
        QCOMPARE(value(QStringLiteral("SELECT Account1 || ' ' || PrimaryAccountAmount || ' ' || Account1Amount FROM "
                                      "Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = ?"))
                     .toString(),
                 QStringLiteral("00008093 4500 55900"));
        // Five hospital and two fee lines with 3000 + 1500; the 999 typed on the empty row was not
        // stored.
        QCOMPARE(value(QStringLiteral("SELECT count(*) || ' ' || total(HMO) FROM Billing.tbBillHMOCharges WHERE "
                                      "IDNum = ?"))
                     .toString(),
                 QStringLiteral("7 4500.0"));

        // Opened again, the stored split ticks the box and shows its secondary account.
        w = open("frmSOABreakDownPartition");
        QVERIFY(w);
        QVERIFY(testsupport::findControl<QCheckBox>(w, QStringLiteral("chkMultipleCompany"))->isChecked());
        QCOMPARE(boxText(w, "txtAccount"), QStringLiteral("00008093"));
        // Loaded shares appear as stored, without the grouping a typed one gets.
        QCOMPARE(grid(w, "grdHospCharges")->GetText(2, 5), QStringLiteral("3000.00"));
    }

    // The statement options open the partition of their admission: "Departmental" the
    // departmental one (the two-HMO one at VOND), "Itemized" the itemized one.
    void openedFromTheStatementOptions_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("itemized");
        QTest::addColumn<QString>("window");
        QTest::newRow("Departmental") << "DEFAULT" << false << "frmSOABreakDownPartition";
        QTest::newRow("Itemized") << "DEFAULT" << true << "frmSOABreakdownPerItem";
    }
    void openedFromTheStatementOptions()
    {
        QFETCH(QString, site);
        QFETCH(bool, itemized);
        QFETCH(QString, window);
        statement::registerWindows();
        ModORVA::gClientName = site;
        // The admission is handed over without a payer account, so the 1003 checked below has to
        // be found by the program on the way to the partition window.
        auto* options = qobject_cast<frmStatementOfAccountOptions*>(m_session->open(
            QStringLiteral("frmStatementOfAccountOptions"),
            {orva::admissionInput(components::AdmissionRef::of(kAdmission, QStringLiteral("00008093"), {}))}));
        QVERIFY(options);
        // Filled while the partition window is open and compared after it has closed, hence
        // declared outside the block of the dialogs.
        QStringList seen;
        {
            ScriptedDialogs dialogs;
            // The menu call does not return while the modal window is open, so the handler reads
            // the fields and closes it from within.
            dialogs.onModal(window, [&](QWidget* w) {
                seen << boxText(w, "txtPrimaryAccountNum") << boxText(w, "txtPrimaryAccountName")
                     << grid(w, "grdHospCharges")->GetText(2, 0);
                QVERIFY(QMetaObject::invokeMethod(w, "close"));
            });
            if (itemized)
                options->mnuItemized_Click();
            else
                options->mnuDepartmental_Click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(seen.value(0), QStringLiteral("1003"));
        QVERIFY(seen.value(1).contains(QLatin1String("SAGIP")));
        QVERIFY(!seen.value(2).isEmpty());
        options->close();
        // cleanup() takes out just the partition windows, so the options window registered by this
        // test is removed here.
        orva::unregisterWindow(QStringLiteral("frmStatementOfAccountOptions"));
    }

    void refusalsAndRollback()
    {
        QWidget* w = open("frmSOABreakDownPartition");
        QVERIFY(w);
        // Ticking the box proposes the patient's own account, so it has to be cleared by hand to
        // reach the refusal.
        testsupport::findControl<QCheckBox>(w, QStringLiteral("chkMultipleCompany"))->click();
        QCOMPARE(boxText(w, "txtAccount"), QStringLiteral("00008093"));
        QCOMPARE(boxText(w, "txtCompany"), QStringLiteral("PERSONAL"));
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount"))->clear();
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Please indicate the secondary account of the patient."), ui::OK)
                .title(QStringLiteral("IMPORTANT"));
            // The handler is called directly here; the refusal must come before any line is
            // written, which the empty list of SaveHMO calls confirms.
            static_cast<frmSOABreakDownPartition*>(w)->optOptions_Click(0);
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_session->writes().filter(QStringLiteral("SaveHMO")).size(), 0);

        // A numeric account that is no patient's is looked up like any account.
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK);
            patientstest::enterAndLeave(w, QStringLiteral("txtAccount"), QStringLiteral("99999"));
            QVERIFY(dialogs.verifyDone());
        }
        // An unknown account is wiped from the box after the message, so it cannot be carried into
        // a save.
        QCOMPARE(boxText(w, "txtAccount"), QString());
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount"), QStringLiteral("00008041")));
        QCOMPARE(boxText(w, "txtAccount"), QStringLiteral("00008041"));

        QString why;
        // The split call fails after the hospital lines have been written, so they have to be
        // rolled back with it. The helper puts the reason for a failed check into why.
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), QStringLiteral("sp_ORVA_MultipleCompany"), w,
                     [&] {
                         ScriptedDialogs dialogs;
                         // The box is already ticked, so the question about several companies does
                         // not come. The answer must be Yes, because without it a first split is
                         // not recorded and the failing procedure would never be called.
                         dialogs.expectMessage(QStringLiteral("Do you want to directly partition"), ui::Yes);
                         dialogs.expectMessage(QStringLiteral("There was an error in saving the data!"), ui::OK);
                         static_cast<frmSOABreakDownPartition*>(w)->optOptions_Click(0);
                         QVERIFY(dialogs.verifyDone());
                     },
                     &why),
                 qPrintable(why));
        // Nothing was stored for the admission before, so a full rollback leaves no lines at all.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Billing.tbBillHMOCharges WHERE IDNum = ?")).toInt(), 0);
    }

    // The primary account the patient's own: nothing of the primary's can be typed, and the box
    // of the second payer is off.
    void personalPrimaryLocksTheShares()
    {
        QWidget* w = open("frmSOABreakDownPartition", QStringLiteral("00008093"));
        QVERIFY(w);
        QVERIFY(!testsupport::findControl<QCheckBox>(w, QStringLiteral("chkMultipleCompany"))->isEnabled());
        // The share sits in column 5 of the hospital grid but in column 6 of the fee grid, so the
        // two checks use different numbers.
        QVERIFY(grid(w, "grdHospCharges")->model()->columnLocked(5));
        QVERIFY(grid(w, "grdProfFee")->model()->columnLocked(6));
    }

    void twoHmoWindow()
    {
        QWidget* w = open("frmSOABreakDownPartitionVer2");
        QVERIFY(w);
        ctlGrid* hosp = grid(w, "grdHospCharges");
        QCOMPARE(hosp->GetText(0, 6), QStringLiteral("Secondary HMO"));
        // The second share stays locked until a second account is known; the same column is
        // checked again after the account is entered.
        QVERIFY(hosp->model()->columnLocked(6));
        QVERIFY(hosp->model()->cellBackColor(1, 3).has_value());
        // The empty row at the bottom is painted as the group rows are.
        QVERIFY(hosp->GetText(hosp->Rows() - 1, 0).isEmpty());
        QVERIFY(hosp->model()->cellBackColor(hosp->Rows() - 1, 3).has_value());
        QVERIFY(!testsupport::findControl<QGroupBox>(w, QStringLiteral("fraBalance"))->isVisible());
        QCOMPARE(boxText(w, "txtTotalIncremental"), QStringLiteral("0.00"));

        // Unlike the departmental window, this one proposes no account when the box is ticked, and
        // the clerk has to enter the second company.
        testsupport::findControl<QCheckBox>(w, QStringLiteral("chkMultipleCompany"))->click();
        QCOMPARE(boxText(w, "txtAccount"), QString());
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount"), QStringLiteral("2001")));
        QCOMPARE(boxText(w, "txtCompany"), QStringLiteral("PALAYAN FOODS CORPORATION"));
        QVERIFY(!hosp->model()->columnLocked(6));
        QVERIFY(typeShare(hosp, 2, 5, QStringLiteral("300")));
        QVERIFY(typeShare(hosp, 2, 6, QStringLiteral("150")));
        // Both shares come off the line: 8000 - 300 - 150 = 7550.00.
        QCOMPARE(hosp->GetText(2, 7), QStringLiteral("7550.00"));
        // The boxes are emptied first so that the typed cost is their whole text.
        for (const char* cost : {"txtPrimaryIncremental", "txtSecondIncremental"})
            testsupport::findControl<QLineEdit>(w, QString::fromLatin1(cost))->clear();
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtPrimaryIncremental"), QStringLiteral("100")));
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtSecondIncremental"), QStringLiteral("50")));
        QCOMPARE(boxText(w, "txtTotalIncremental"), QStringLiteral("150.00"));
        // This box shows the second HMO's share here, not what is left of the bill. The 150.00
        // matches the incremental total just by the choice of numbers.
        QCOMPARE(boxText(w, "txtExcess"), QStringLiteral("150.00"));
        // The lines leave 29,400.00 - 300.00 - 150.00 = 28,950.00 and the fees 31,000.00; the
        // incremental 150.00 is added on top, giving 60,100.00. The group's PHIC amount is not
        // taken off this total.
        QCOMPARE(boxText(w, "txtTotalExcess"), QStringLiteral("60,100.00"));

        ScriptedDialogs dialogs;
        // One message is scripted: this window asks neither about several companies nor about
        // partitioning at once.
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        static_cast<frmSOABreakDownPartitionVer2*>(w)->optOptions_Click(2);
        QVERIFY(dialogs.verifyDone());
        // max() picks the account and cost out of the lines, each of which carries them, while
        // total() adds up the second shares.
        QCOMPARE(value(QStringLiteral("SELECT max(SecondaryAccount) || ' ' || max(PrimaryInCost) || ' ' || "
                                      "total(HMO2) FROM Billing.tbBillHMOCharges WHERE IDNum = ?"))
                     .toString(),
                 QStringLiteral("2001 100 150.0"));
        // The split table stays empty for this form, so reopening cannot depend on it.
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = ?")).toInt(),
            0);

        // Opened again: the second account and the costs come back from the lines.
        w = open("frmSOABreakDownPartitionVer2");
        QVERIFY(w);
        QCOMPARE(boxText(w, "txtAccount"), QStringLiteral("2001"));
        QCOMPARE(boxText(w, "txtTotalIncremental"), QStringLiteral("150.00"));
        QVERIFY(!grid(w, "grdHospCharges")->model()->columnLocked(6));
        // The group row subtracts the second HMO's share from its excess as its line does.
        QCOMPARE(grid(w, "grdHospCharges")->GetText(1, 7), QStringLiteral("5,150.00"));
    }

    void itemizedWindow()
    {
        QWidget* w = open("frmSOABreakdownPerItem");
        QVERIFY(w);
        ctlGrid* hosp = grid(w, "grdHospCharges");
        QCOMPARE(hosp->Cols(), 13);
        // The first data row is already an item, with revenue, item code and description in
        // separate columns; no group row stands above it.
        QCOMPARE(hosp->GetText(1, 1) + QLatin1Char('/') + hosp->GetText(1, 2) + QLatin1Char('/') + hosp->GetText(1, 3),
                 QStringLiteral("LABORATORY/LB001/COMPLETE BLOOD COUNT"));
        QCOMPARE(hosp->GetText(1, 6), QStringLiteral("0.00"));
        QVERIFY(!testsupport::findControl<QWidget>(w, QStringLiteral("optOptions_2"))->isVisible());
        QVERIFY(typeShare(hosp, 1, 7, QStringLiteral("50")));
        // The item costs 250.00, so a share of 50 leaves 200.00.
        QCOMPARE(hosp->GetText(1, 8), QStringLiteral("200.00"));
        ScriptedDialogs dialogs;
        // Answering No saves the lines without a secondary account, and the question about
        // partitioning at once is not asked.
        dialogs.expectMessage(QStringLiteral("Does the patient belongs to multiple companies?"), ui::No);
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        static_cast<frmSOABreakdownPerItem*>(w)->optOptions_Click(0);
        QVERIFY(dialogs.verifyDone());
        // The share is read from the summary table rather than the item lines, so the roll-up
        // after the item save is covered as well.
        QCOMPARE(value(QStringLiteral("SELECT total(HMO) FROM Billing.tbBillHMOSummary WHERE IDNum = ?")).toDouble(),
                 50.0);
    }
};

ORVA_TEST_CLASS(TstPartitionWindow)
#include "tst_partitionwindow.moc"
