// The lists three windows load on the hospital-sized folder, each as the clerk waits for it: the
// payroll list of frmSalaryDeduction's Generate (the listing procedure and the grid filled) for
// the regular employees; the interest work list of frmUnpaidBill (a month of personal
// receivables, each with its balance) and frmInterest's load of it into its grid; and the fee
// register's searches of frmMedicalFeeCollection (the duplicate check of a period and the look-up
// of a control number). Medians of several rounds, on the connection's timeout as a logged-in
// workstation has it; a list refused (the window's message, the procedure's error) is one round
// and fails its goal with the message. Then the plan of each statement they run.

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
#include "platform/ui/dialogs.h"
#include "salarydeduction/frmSalaryDeduction.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace {

// The folder's admissions end in April 2024: a period after them lists every unpaid account.
const QDate kPayrollPeriod(2024, 6, 15);
const QString kMonthStart = QStringLiteral("03/01/2020"), kMonthEnd = QStringLiteral("03/31/2020");

// The messages a window shows, answered OK: a list the window could not load says so in one.
class Messages : public ui::DialogProvider {
public:
    Messages() { m_previous = ui::setDialogProvider(this); }
    ~Messages() override { ui::setDialogProvider(m_previous); }
    QStringList shown;

    ui::MsgBoxResult message(const ui::MessageRequest& request) override
    {
        shown << request.text;
        return ui::OK;
    }
    QString input(const ui::InputRequest&) override { return {}; }
    QString saveFileName(const ui::FileRequest&) override { return {}; }
    QString openFileName(const ui::FileRequest&) override { return {}; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    void runModal(QWidget* window) override { window->close(); }

private:
    ui::DialogProvider* m_previous = nullptr;
};

struct Measured {
    double ms = 0;
    QString refusal;  // the message or error that ended the list, if one did
};

Measured medianMs(int rounds, const std::function<void()>& before, const std::function<QString()>& measured)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        QString refusal;
        try {
            refusal = measured();
        } catch (const db::Error& e) {
            refusal = e.Description();
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!refusal.isEmpty())
            return {times.back(), refusal};
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], {}};
}

void record(const QString& goal, const Measured& m, const QString& figure, double limitMs)
{
    if (!m.refusal.isEmpty())
        benchgoals::record(goal, QStringLiteral("refused after %1 ms: %2").arg(m.ms, 0, 'f', 0).arg(m.refusal.left(80)),
                           false);
    else
        benchgoals::record(goal, QStringLiteral("%1 ms, %2").arg(m.ms, 0, 'f', m.ms < 10 ? 2 : 0).arg(figure),
                           m.ms <= limitMs);
}

template <typename T> T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        throw db::Error(QStringLiteral("%1 has no %2.").arg(window->objectName(), name));
    return found;
}

// Generate clicked on a window just opened, the period and the class typed.
Measured payrollList(int& rows)
{
    Messages messages;
    frmSalaryDeduction* form = nullptr;
    const Measured m = medianMs(
        3,
        [&] {
            delete form;
            form = new frmSalaryDeduction;
            form->show();
            control<QDateEdit>(form, QStringLiteral("dtpPeriod_0"))->setDate(kPayrollPeriod);
            control<QLineEdit>(form, QStringLiteral("txtClass_0"))->setText(QStringLiteral("E"));
        },
        [&] {
            messages.shown.clear();
            control<QPushButton>(form, QStringLiteral("cmdOptions_0"))->click();
            return messages.shown.join(QLatin1Char(' '));
        });
    // The grid keeps a heading row and an empty row for the next entry.
    rows = control<prjGrendal::Grendal>(form, QStringLiteral("grdList"))->RowCount() - 2;
    delete form;
    return m;
}

Measured interestWorkList(db::Connection& connection, int& rows)
{
    return medianMs(
        3, [] {},
        [&] {
            collection::BuildUnpaidBills(connection, QStringLiteral("PERSONAL"), QString(), kMonthStart, kMonthEnd);
            rows = int(collection::LoadUnpaidBills(connection, QString(), 1.5).size());
            return QString();
        });
}

Measured interestWindowLoad()
{
    Messages messages;
    frmInterest* form = nullptr;
    const Measured m = medianMs(
        3,
        [&] {
            delete form;
            form = new frmInterest;
            form->setProperty("Interest", 1.5);
            form->setProperty("AccountNum", QStringLiteral("PERSONAL"));
        },
        [&] {
            messages.shown.clear();
            form->Form_Load();
            form->show();
            return messages.shown.join(QLatin1Char(' '));
        });
    delete form;
    return m;
}

Measured registerSearch(db::Connection& connection, int& found)
{
    return medianMs(
        21, [] {},
        [&] {
            db::Recordset earlier = connection.Call(
                QStringLiteral("Billing..spOrva_Search_MedicalFeeCollection"),
                {QStringLiteral("03/01/2020"), QStringLiteral("03/15/2020"), QStringLiteral("ALL"), QString()});
            for (found = 0; !earlier.Eof(); earlier.MoveNext())
                ++found;
            found += medicalfees::RegisterEntryByNumber(connection, QStringLiteral("00001001")) ? 1 : 0;
            return QString();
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
    connection.setCommandTimeout(ModORVA::kCommandTimeoutSeconds);
    // No one logs in: the windows read the folder through the connection lent them.
    ModORVA::LentConnection lent(connection);
    try {
        int payrollRows = 0, workRows = 0, registerRows = 0;
        const Measured payroll = payrollList(payrollRows);
        record(QStringLiteral("payroll list: Generate for the regular employees <= 1 s"), payroll,
               QStringLiteral("%1 accounts").arg(payrollRows), 1000);
        const Measured work = interestWorkList(connection, workRows);
        record(QStringLiteral("interest: a month's personal unpaid bills listed <= 1 s"), work,
               QStringLiteral("%1 bills").arg(workRows), 1000);
        if (work.refusal.isEmpty()) {
            const Measured load = interestWindowLoad();
            record(QStringLiteral("interest: the window's grid filled from that list <= 1 s"), load,
                   QStringLiteral("%1 bills").arg(workRows), 1000);
        }
        const Measured search = registerSearch(connection, registerRows);
        record(QStringLiteral("fee register: a period's duplicate check and a number's look-up <= 100 ms"), search,
               QStringLiteral("%1 rows").arg(registerRows), 100);
        printPlans(connection);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 0;
}
