// The lists three windows load on the hospital-sized folder, each as the clerk waits for it: the
// payroll list of frmSalaryDeduction's Generate (the listing procedure and the grid filled) for
// the regular employees; the interest work list of frmUnpaidBill (a month of personal
// receivables, each with its balance) and frmInterest's load of it into its grid; and the fee
// register's searches of frmMedicalFeeCollection (the duplicate check of a period and the look-up
// of a control number). Medians of several rounds; then the plan of each statement they run.

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchfolder.h"
#include "collection/frmUnpaidBill.h"
#include "collection/modinterest.h"
#include "goals.h"
#include "medicalfees/feeregister.h"
#include "plancheck.h"
#include "platform/components/prjgrendal.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"
#include "salarydeduction/frmSalaryDeduction.h"
#include "startup/globals.h"

namespace {

// The folder's admissions end in April 2024: a period after them lists every unpaid account.
const QDate kPayrollPeriod(2024, 6, 15);
const QString kMonthStart = QStringLiteral("03/01/2020"), kMonthEnd = QStringLiteral("03/31/2020");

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

template <typename T> T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        throw db::Error(QStringLiteral("%1 has no %2.").arg(window->objectName(), name));
    return found;
}

// Generate clicked on a window just opened, the period and the class typed.
double payrollList(int& rows)
{
    frmSalaryDeduction* form = nullptr;
    const double ms = medianMs(
        3,
        [&] {
            delete form;
            form = new frmSalaryDeduction;
            form->show();
            control<QDateEdit>(form, QStringLiteral("dtpPeriod_0"))->setDate(kPayrollPeriod);
            control<QLineEdit>(form, QStringLiteral("txtClass_0"))->setText(QStringLiteral("E"));
        },
        [&] { control<QPushButton>(form, QStringLiteral("cmdOptions_0"))->click(); });
    // The grid keeps a heading row and an empty row for the next entry.
    rows = control<prjGrendal::Grendal>(form, QStringLiteral("grdList"))->RowCount() - 2;
    delete form;
    return ms;
}

double interestWorkList(db::Connection& connection, int& rows)
{
    return medianMs(
        3, [] {},
        [&] {
            collection::BuildUnpaidBills(connection, QStringLiteral("PERSONAL"), QString(), kMonthStart, kMonthEnd);
            rows = int(collection::LoadUnpaidBills(connection, QString(), 1.5).size());
        });
}

double interestWindowLoad()
{
    frmInterest* form = nullptr;
    const double ms = medianMs(
        3,
        [&] {
            delete form;
            form = new frmInterest;
            form->setProperty("Interest", 1.5);
            form->setProperty("AccountNum", QStringLiteral("PERSONAL"));
        },
        [&] {
            form->Form_Load();
            form->show();
        });
    delete form;
    return ms;
}

double registerSearch(db::Connection& connection, int& found)
{
    return medianMs(
        21, [] {},
        [&] {
            db::Recordset earlier = connection.Call(
                QStringLiteral("Billing..spOrva_Search_MedicalFeeCollection"),
                {QStringLiteral("03/01/2020"), QStringLiteral("03/15/2020"), QStringLiteral("ALL"), QString()});
            found = earlier.RecordCount();
            found += medicalfees::RegisterEntryByNumber(connection, QStringLiteral("00001001")) ? 1 : 0;
        });
}

void printPlans(db::Connection& connection)
{
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(connection.backend());
    for (const char* name : {"sp_ORVA_ShowEmployeesUnpaidAccount_Ver2", "ORVA_LoadForSalaryDeduction",
                             "ORVA_InsertUnpaidBills", "ORVA_LoadUnpaidBills", "spOrva_Search_MedicalFeeCollection"}) {
        const QString path =
            QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/%1.sql").arg(QLatin1String(name));
        const QString body = db::EmbeddedBackend::procedureText(path);
        benchplans::print(benchplans::explain(backend.handle(), QStringLiteral("Billing..") + QLatin1String(name),
                                              db::withOwnCollation(db::EmbeddedBackend::oneFileText(body))));
    }
    benchplans::print(benchplans::explain(
        backend.handle(), QStringLiteral("control number look-up"),
        backend.statementText(QStringLiteral("Select ControlNo, UserId, StartDate, EndDate, DocCategory From "
                                             "Billing..tbOrvaMedicalFeeCollection Where ControlNo = ?"))));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    db::Connection connection;
    try {
        connection = benchfolder::open();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    // No one logs in: the windows read the folder through the connection lent them.
    ModORVA::LentConnection lent(connection);
    try {
        int payrollRows = 0, workRows = 0, registerRows = 0;
        const double payroll = payrollList(payrollRows);
        benchgoals::record(QStringLiteral("payroll list: Generate for the regular employees <= 1 s"),
                           QStringLiteral("%1 ms, %2 accounts").arg(payroll, 0, 'f', 0).arg(payrollRows),
                           payroll <= 1000);
        const double work = interestWorkList(connection, workRows);
        benchgoals::record(QStringLiteral("interest: a month's personal unpaid bills listed <= 1 s"),
                           QStringLiteral("%1 ms, %2 bills").arg(work, 0, 'f', 0).arg(workRows), work <= 1000);
        const double load = interestWindowLoad();
        benchgoals::record(QStringLiteral("interest: the window's grid filled from that list <= 1 s"),
                           QStringLiteral("%1 ms").arg(load, 0, 'f', 0), load <= 1000);
        const double search = registerSearch(connection, registerRows);
        benchgoals::record(QStringLiteral("fee register: a period's duplicate check and a number's look-up <= 100 ms"),
                           QStringLiteral("%1 ms, %2 rows").arg(search, 0, 'f', 2).arg(registerRows), search <= 100);
        printPlans(connection);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 0;
}
