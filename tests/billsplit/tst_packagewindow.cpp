#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"
#include "ledger/frmPatientsLedger.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmPackageEntry");
const QString kAdmission = QStringLiteral("100037");

QString labelText(QWidget* window, const char* name)
{
    auto* label = testsupport::findControl<QLabel>(window, QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QString boxText(QWidget* window, const char* name)
{
    auto* edit = testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

QStringList marks(frmPackageEntry* form)
{
    QStringList list;
    for (const QStringList& row :
         form->rows(testsupport::findControl<QTableWidget>(form, QStringLiteral("grdDetails"))))
        list << row[billsplit::kItemCode] + QLatin1Char('=') + row[billsplit::kItemMark];
    return list;
}

}  // namespace

// The package window on the demo confinement: the package found with its marks and totals, a
// charge moved out and back, the edit password's grant, the save.
class TstPackageWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    frmPackageEntry* openWithPackage()
    {
        QWidget* window = m_session->open(kWindow, {{QStringLiteral("IDNum"), kAdmission},
                                                    {QStringLiteral("Gender"), QStringLiteral("F")},
                                                    {QStringLiteral("Room"), QStringLiteral("SP201")},
                                                    {QStringLiteral("HospNum"), QStringLiteral("00008041")},
                                                    {QStringLiteral("AccountNum"), QStringLiteral("1003")}});
        auto* form = qobject_cast<frmPackageEntry*>(window);
        if (!form)
            return nullptr;
        testsupport::findControl<QLineEdit>(form, QStringLiteral("txtPackageCode"))->setText(QStringLiteral("pneu01"));
        form->cmdSearch_Click();
        return form;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        ledger::registerWindows();
        billsplit::registerWindows();
        ModORVA::gPickHasDcrDate = true;
    }
    void cleanup()
    {
        testsupport::unloadAll();
        orva::unregisterWindow(kWindow);
        orva::unregisterWindow(QStringLiteral("frmDiscountComputation"));
        m_session.reset();
    }

    void ledgerOpensTheWindow()
    {
        QWidget* ledger = m_session->open(PatientSession::kLedger,
                                          {{QStringLiteral("HospNum"), QStringLiteral("00008041")},
                                           {QStringLiteral("AdmissionNumber"), kAdmission},
                                           {QStringLiteral("AccountNum"), QStringLiteral("1003")}});
        QVERIFY(ledger);
        ScriptedDialogs dialogs;
        dialogs.onModal(kWindow, [](QWidget* window) { window->close(); });
        QVERIFY(testsupport::click(ledger, QStringLiteral("cmdOptions(15)")));
        QVERIFY(dialogs.verifyDone());
    }

    // Found, marked and totalled; a charge moved to the other charges takes its mark away, and
    // moved back restores it.
    void searchMarksAndMoves()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        QCOMPARE(boxText(form, "txtPackageName"), QStringLiteral("PNEUMONIA CARE PACKAGE"));
        QCOMPARE(labelText(form, "lblPackageDeal"), QStringLiteral("22000.00"));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("23160.00"));
        QCOMPARE(marks(form), (QStringList{"LB001=*", "PH-ABX-01=*", "=*", "US001=", "XR001=*"}));
        QCOMPARE(boxText(form, "txtNotCharged"), QStringLiteral("1,500.00"));
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("2,660.00"));
        QCOMPARE(labelText(form, "LblPackage"), QStringLiteral("Package Deal Discount"));

        auto* actual = testsupport::findControl<QTableWidget>(form, QStringLiteral("grdPackage"));
        int xray = -1;
        for (int r = 0; r < actual->rowCount(); ++r)
            if (actual->item(r, billsplit::kChargeCode)->text() == QLatin1String("XR001"))
                xray = r;
        QVERIFY(xray >= 0);
        form->moveToOther(xray);
        QCOMPARE(marks(form).last(), QStringLiteral("XR001="));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("22810.00"));
        QCOMPARE(labelText(form, "Label3"), QStringLiteral("350"));
        form->moveToPackage(0);
        QCOMPARE(marks(form).last(), QStringLiteral("XR001=*"));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("23160.00"));
    }

    // Without the password no cell opens; the save posts the package and closes the window.
    void editNeedsTheGrantAndSaveCloses()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        QVERIFY(!form->ShowCellEditor(0, billsplit::kChargeAmount));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK).icon(ui::Information);
        form->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT PackageCode FROM Billing.tbBillPackage WHERE IDNum = ?"), {kAdmission})
                .toString(),
            QStringLiteral("PNEU01"));
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT printf('%.2f', Amount) FROM Billing.tbBillDailyBill WHERE IDNum = "
                                            "? AND RevenueID = 'EP'"),
                             {kAdmission})
                     .toString(),
                 QStringLiteral("2660.00"));
        QTRY_VERIFY(!PatientSession::isLoaded(kWindow));
    }
};

ORVA_TEST_CLASS(TstPackageWindow)
#include "tst_packagewindow.moc"
