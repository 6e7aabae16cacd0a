// The windows that read a whole admission, logged in to the hospital-sized folder (`make bench-data`:
// three million ledger lines) on its three large admissions of one patient (500, 2,000 and 10,000
// ledger lines, most of them items of the demo's package): finding the package in the package entry (its charges coloured in the grid), the
// discount's Go (the charges it applies to listed) and Compute (the discount lines of the admission
// grouped), and the ledger card's load.
// Medians of several rounds; the goals are those at 10,000 lines.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "benchfolder.h"
#include "benchsession.h"
#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"
#include "goals.h"
#include "ledger/modledger.h"
#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"

namespace {

// The large admissions' patient, and an account of the demo's discount rates.
const QString kHospNum = benchfolder::kLargeHospNum;
const QString kAccount = QStringLiteral("1003");

double medianMs(int rounds, const std::function<void()>& before, const std::function<void()>& measured)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        measured();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename T> T* control(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The clerk's first search of the window: each round on a window just opened.
double findPackage(const QString& admission, int& charges)
{
    frmPackageEntry* form = nullptr;
    const auto open = [&] {
        delete form;
        form = new frmPackageEntry;
        form->setProperty(orva::kAdmissionProperty,
                          QVariant::fromValue(components::AdmissionRef::of(admission, kHospNum, kAccount)));
        form->setProperty("Gender", QStringLiteral("F"));
        form->Form_Load();
        form->show();
        control<QLineEdit>(form, "txtPackageCode")->setText(QStringLiteral("PNEU01"));
    };
    const double ms = medianMs(5, open, [&] { form->cmdSearch_Click(); });
    charges = control<QTableWidget>(form, "grdPackage")->rowCount();
    delete form;
    return ms;
}

double computeDiscount(const QString& admission, int& rows, double& goMs)
{
    auto* form = new frmDiscountComputation;
    form->setProperty(orva::kAdmissionProperty,
                      QVariant::fromValue(components::AdmissionRef::of(admission, kHospNum, kAccount)));
    form->setProperty("RoomNo", QStringLiteral("R001"));
    form->Form_Load();
    form->show();
    auto* combo = control<QComboBox>(form, "cmbDiscount");
    // The discount chosen and Go: the admission's charges it applies to listed; Compute groups them.
    goMs = medianMs(
        5, [&] { form->ResetDiscountComputation(); },
        [&] {
            combo->setCurrentIndex(combo->findText(QStringLiteral("EM"), Qt::MatchStartsWith));
            form->cmdGo_Click();
        });
    const double ms = medianMs(
        5,
        [&] {
            form->ResetDiscountComputation();
            combo->setCurrentIndex(combo->findText(QStringLiteral("EM"), Qt::MatchStartsWith));
            form->cmdGo_Click();
        },
        [&] { form->cmdCompute_Click(); });
    rows = control<QTableWidget>(form, "grdSeniorDiscount")->rowCount();
    delete form;
    return ms;
}

double loadLedger(const QString& admission)
{
    db::Connection connection = ModORVA::LoginConnection();
    const ledger::LedgerInputs inputs{kHospNum, admission, kAccount};
    return medianMs(
        5, [] {},
        [&] {
            ledger::LoadLedgerCard(connection, inputs, QDate::currentDate(), [](const QString& remark) {
                ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, remark);
            });
        });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<benchsession::Session> session;
    try {
        session = std::make_unique<benchsession::Session>();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    if (!session->started()) {
        std::fprintf(stderr, "The session on the bench folder did not start.\n");
        return 1;
    }
    ModORVA::gPickHasDcrDate = true;
    for (const benchfolder::LargeAdmission& admission : benchfolder::kLargeAdmissions) {
        const QString id = QString::fromLatin1(admission.idNum);
        int charges = 0, discountRows = 0;
        double go = 0;
        const double package = findPackage(id, charges);
        const double discount = computeDiscount(id, discountRows, go);
        const double ledgerMs = loadLedger(id);
        std::printf("admission of %d lines: find the package %.1f ms (%d charges), discount Go %.1f ms, Compute %.1f "
                    "ms (%d rows), ledger card %.1f ms\n",
                    admission.lines, package, charges, go, discount, discountRows, ledgerMs);
        std::fflush(stdout);
        if (admission.lines == 10000) {
            benchgoals::record(QStringLiteral("package entry: find the package at 10,000 lines <= 100 ms"),
                               QStringLiteral("%1 ms (%2 charges)").arg(package, 0, 'f', 1).arg(charges),
                               package <= 100);
            benchgoals::record(QStringLiteral("discount: the discount chosen and Go at 10,000 lines <= 100 ms"),
                               QStringLiteral("%1 ms").arg(go, 0, 'f', 1), go <= 100);
            benchgoals::record(QStringLiteral("discount: Compute at 10,000 lines <= 100 ms"),
                               QStringLiteral("%1 ms (%2 rows)").arg(discount, 0, 'f', 1).arg(discountRows),
                               discount <= 100);
            benchgoals::record(QStringLiteral("ledger: load the card at 10,000 lines <= 100 ms"),
                               QStringLiteral("%1 ms").arg(ledgerMs, 0, 'f', 1), ledgerMs <= 100);
        }
    }
    return 0;
}
