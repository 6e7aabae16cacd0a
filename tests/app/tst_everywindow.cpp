/*
 * Loads each window of the catalog in turn, measures it as built, then shows it and presses
 * Escape, holding the results against the name lists at the top. Those lists are the expectation,
 * so a window whose close box or Escape handling changes has to be moved in or out of them.
 * Deviations are gathered as text in one list, so the walk goes on after a fault. The session has
 * to start before the windows are registered, and the windows have to be unloaded before the
 * session ends.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "allwindows/allwindows.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "platform/ui/formrules.h"
#include "platform/ui/keys.h"
#include "scripteddialogs.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// The windows whose descriptions give them a close box; the others close through their buttons
// (and Escape, where it closes them).
const QStringList kCloseBox{
    QStringLiteral("frmAdditionalReports"), QStringLiteral("frmBatchAllocation"),
    QStringLiteral("frmBatchInvoiceProf"), QStringLiteral("frmCoMakerEntry"), QStringLiteral("frmCompanyBF"),
    QStringLiteral("frmDiscountComputation"), QStringLiteral("frmDoctorBF"), QStringLiteral("frmIndividualAssess"),
    QStringLiteral("frmInterest"), QStringLiteral("frmLookUp"), QStringLiteral("frmLoyaltyCardRedeem"),
    QStringLiteral("frmMasterSearch"), QStringLiteral("frmMovementOptions"), QStringLiteral("frmPackageEntry"),
    QStringLiteral("frmPatientList"), QStringLiteral("frmPatientMasterFileInfo"),
    QStringLiteral("frmPatientsLedger"), QStringLiteral("frmPerDoctorPerOR"), QStringLiteral("frmQO"),
    QStringLiteral("frmRefundVoucher"), QStringLiteral("frmReminderLetter"), QStringLiteral("frmRentals"),
    QStringLiteral("frmSalaryDeductionMD"), QStringLiteral("frmSelectQuarter"),
    QStringLiteral("frmSOABreakDownPartition"), QStringLiteral("frmSOABreakDownPartitionVer2"),
    QStringLiteral("frmSOABreakdownPerItem"), QStringLiteral("frmStatementOfAccountOptions"),
    QStringLiteral("frmTransactionEntry"), QStringLiteral("frmUpdateCCReportItem"),
    QStringLiteral("frmUpdateStockcardAccountNum"), QStringLiteral("frmUploadCCReport"),
    QStringLiteral("frmUserPassword"), QStringLiteral("frmUserSettings"), QStringLiteral("frmVerification"),
    QStringLiteral("frmZIQRentals")};

// The windows Escape does not close: those closed through their buttons, those with no key
// handling of their own, and those whose grid or list takes Escape as a key of its own.
const QStringList kEscapeStays{
    QStringLiteral("frmAllocationPayment"), QStringLiteral("frmApplyPF"), QStringLiteral("frmARInfo"),
    QStringLiteral("frmBatchInvoiceProf"), QStringLiteral("frmCertification"),
    QStringLiteral("frmInvoiceCancellation"), QStringLiteral("frmMonthlySummaryOfAR"),
    QStringLiteral("frmPackageEntry"), QStringLiteral("frmPerDoctorPerOR"), QStringLiteral("frmPromisory"),
    QStringLiteral("frmQO"), QStringLiteral("frmRefundVoucher"), QStringLiteral("frmReportDate"),
    QStringLiteral("frmReportDocNumRevoke"), QStringLiteral("frmReportMonth"), QStringLiteral("frmSalaryDeduction"),
    QStringLiteral("frmSalaryDeductionMD"), QStringLiteral("frmSearcher"),
    QStringLiteral("frmSOABreakDownPartition"), QStringLiteral("frmSOABreakDownPartitionVer2"),
    QStringLiteral("frmSOABreakdownPerItem"), QStringLiteral("frmStatementOfAccounts"),
    QStringLiteral("frmSummaryOfPatientsDiagnosis"), QStringLiteral("frmTransferPassword"),
    QStringLiteral("frmUnpaidbyInvoice"), QStringLiteral("frmUpdateDepartment")};

// The pane that fills the main window: the main window's placement frames it.
const QStringList kPanes{QStringLiteral("frmSearcher")};

// What look() reads off one window. The sizes are in pixels, and validatingExits holds object
// names, so it is empty for a window that keeps the rule.
struct Seen {
    bool titleBar = false;
    bool closeBox = false;
    QSize needs;
    QStringList validatingExits;
};

// Reads only flags, sizes and child buttons, so it can be called on a window that has not been
// shown yet.
Seen look(QWidget* window)
{
    Seen s;
    const Qt::WindowFlags flags = window->windowFlags();
    // Qt gives a top-level window its default title bar unless CustomizeWindowHint is set; from
    // then on only the hints that are present count. A plain Qt::Window therefore has one, and
    // with CustomizeWindowHint it needs WindowTitleHint as well. A child widget has none.
    s.titleBar = window->isWindow() && !(flags & Qt::FramelessWindowHint)
                 && (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint));
    // The close box follows the same rule, but sits on the title bar, so a window without the bar
    // is never counted as having one.
    s.closeBox = s.titleBar && (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint));
    // The set minimum and the minimum the layout asks for are merged side by side: 300 x 200 and
    // 250 x 400 give 300 x 400.
    s.needs = window->minimumSize().expandedTo(window->minimumSizeHint());
    // Qt sets WA_Resized once a size was given explicitly. Without it, size() is only Qt's default
    // for an unshown widget and says nothing about the room this window needs.
    if (window->testAttribute(Qt::WA_Resized))
        s.needs = s.needs.expandedTo(window->size());
    // The search goes through the whole child tree, so buttons inside frames and tabs count too.
    // Both conditions must hold: an ordinary button may cause validation, a way out may not.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (ui::leavesWithoutValidation(button) && ui::causesValidation(button))
            s.validatingExits << button->objectName();
    return s;
}

}  // namespace

// Every window of the catalog, as the program makes it: a title bar, the close box its
// description gives it, room on a 1280 x 1000 screen, a Cancel that never waits on a box's
// check, and Escape as its description says.
class TstEveryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
        app::registerAllWindows();
    }
    void cleanup()
    {
        // The windows go while the session they were opened on still exists.
        testsupport::unloadAll();
        m_session.reset();
    }

    void everyWindowKeepsTheKitsRules()
    {
        ScriptedDialogs dialogs(ScriptedDialogs::Failures::Record);
        QStringList faults;
        int walked = 0;
        for (const QString& name : orva::registeredWindows()) {
            QWidget* window = nullptr;
            // A window that fails with a database error is noted and the walk goes on with the
            // next name.
            try {
                window = orva::loadWindow(name);
            } catch (const db::Error& e) {
                faults << name + QStringLiteral(": does not load: ") + e.Description();
                continue;
            }
            // No window came back, which is neither a fault nor counted as walked.
            if (!window)
                continue;
            ++walked;
            // Taken before ShowModeless(), because showing a window can change its size.
            const Seen s = look(window);
            // Only the title bar and close box checks are waived for a pane; size, buttons and
            // Escape are still checked.
            if (!kPanes.contains(name)) {
                if (!s.titleBar)
                    faults << name + QStringLiteral(": no title bar");
                // Wrong in both directions: a listed window without the box, and an unlisted one
                // that has it.
                if (s.closeBox != kCloseBox.contains(name))
                    faults << name + (s.closeBox ? QStringLiteral(": a close box") : QStringLiteral(": no close box"));
            }
            if (s.needs.width() > 1280 || s.needs.height() > 1000)
                faults << name + QStringLiteral(": needs %1 x %2").arg(s.needs.width()).arg(s.needs.height());
            if (!s.validatingExits.isEmpty())
                faults << name + QStringLiteral(": validates before leaving by ") + s.validatingExits.join(QStringLiteral(", "));
            // Escape, pressed where the window puts the focus first.
            QPointer<QWidget> shown = window;
            ui::ShowModeless(window);
            if (testsupport::showActive(window)) {
                // With no focus widget the key goes to the window itself.
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                QTest::keyClick(target, Qt::Key_Escape);
                // Lets events the key press has posted be handled before the window is judged.
                QCoreApplication::processEvents();
                // The QPointer turns null when the window is destroyed, so it is tested before it
                // is used. Hidden and destroyed both count as closed.
                const bool closed = shown.isNull() || !shown->isVisible();
                // Equal means wrong here. frmQO is listed as staying, so closed == true matches
                // true and is a fault; an unlisted window still open gives false == false, also a
                // fault.
                if (closed == kEscapeStays.contains(name))
                    faults << name + (closed ? QStringLiteral(": Escape closes it")
                                             : QStringLiteral(": Escape does not close it"));
            } else {
                faults << name + QStringLiteral(": is not shown");
            }
            // A window that Escape merely hid still exists and must be unloaded; a destroyed one
            // must not be touched.
            if (!shown.isNull())
                orva::unloadWindow(name);
        }
        QCOMPARE(faults, QStringList());
        // An empty catalog would leave no faults either, so more than 100 windows must really have
        // been made.
        QVERIFY(walked > 100);
    }
};

ORVA_TEST_CLASS(TstEveryWindow)
#include "tst_everywindow.moc"
