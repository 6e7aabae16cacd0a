/*
 * Checks that the values handed to a window, by the command table or by the ledger, carry names of
 * properties the window's type declares, so a renamed property is noticed without opening the
 * window. Each test fills the catalog through registerAll(), and the first two then look up the
 * window's meta-object and ask undeclaredProperties() what is missing. Those two also demand a
 * minimum count, since an empty table would show no faults. The last test goes the other way and
 * offers the catalog a type that lacks a property.
 */
#include <QTest>

#include "allwindows/allwindows.h"
#include <QWidget>

#include "ledger/modledger.h"
#include "platform/db/error.h"
#include "startup/commands.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"

namespace {

// A ledger that declares none of the values the commands hand the ledger.
class frmUndeclared : public QWidget {
    Q_OBJECT
};

}  // namespace

// The window catalog against the command table: every window of every subsystem registers, and
// every dispatch value of every command (at every site) is a property its window declares.
class TstWindowRegistration : public QObject {
    Q_OBJECT

    static void registerAll()
    {
        // Runs in each test and nothing here takes the windows out again, so both calls have to
        // bear being repeated in one process.
        ModORVA::registerStartupWindows();
        app::registerAllWindows();
    }

private slots:
    void everyCommandHandsItsWindowOnlyDeclaredProperties()
    {
        try {
            // Registering can itself throw when a type lacks a dispatched property, as the last
            // test shows; the description then becomes the failure message.
            registerAll();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
        QStringList faults;
        int checked = 0;
        const auto check = [&](const orva::CommandEntry& entry, const orva::Target& target) {
            // A target without a window or without values has nothing to compare, and is not
            // counted.
            if (target.window.isEmpty() || target.inputs.isEmpty())
                return;
            const QMetaObject* type = orva::registeredType(target.window);
            if (!type)
                return;  // a window no subsystem has yet
            QStringList properties;
            for (const orva::Dispatch& d : target.inputs)
                properties << d.property;
            // Counted only here, past the early returns, so the number stands for comparisons
            // really made.
            ++checked;
            const QStringList missing = orva::undeclaredProperties(*type, properties);
            if (!missing.isEmpty())
                faults << entry.name + QStringLiteral(" -> ") + target.window + QStringLiteral(": ")
                              + missing.join(QStringLiteral(", "));
        };
        // A command has one general target and may have others by site. Each is checked on its
        // own, so one command can add several faults.
        for (const orva::CommandEntry& entry : orva::commandTable()) {
            check(entry, entry.target);
            for (const auto& siteTarget : entry.siteTargets)
                check(entry, siteTarget.second);
        }
        QCOMPARE(faults, QStringList());
        QVERIFY(checked > 10);
    }

    // The windows the ledger opens for the admission on its card, its buttons and popup items alike:
    // every value handed over is a property the window takes.
    void everyLedgerCommandHandsItsWindowOnlyDeclaredProperties()
    {
        registerAll();
        ledger::CommandContext c;
        c.inputs = {QStringLiteral("00008041"), QStringLiteral("100037"), QString()};
        // These four are listed by hand because their values come from functions of their own; the
        // button commands below get theirs from dispatchValues().
        QList<std::pair<QString, orva::Inputs>> openings{
            {QStringLiteral("frmReminderLetter"), ledger::reminderLetterValues(c, db::Currency())},
            {QStringLiteral("frmPromisory"), ledger::promissoryNoteValues(c)},
            {QStringLiteral("frmOpenItemsReport"), ledger::confinementBalancesValues(c)},
            {QStringLiteral("frmConsolidation"), ledger::consolidationValues(c)}};
        for (const ledger::ButtonCommand& command : ledger::buttonCommands())
            if (!command.window.isEmpty())
                openings.append({command.window, ledger::dispatchValues(command.index, c)});
        QStringList faults;
        for (const auto& [window, inputs] : std::as_const(openings)) {
            const QMetaObject* type = orva::registeredType(window);
            // Stricter than the command table test, which passes over a window without a
            // registered type: here it is a fault.
            if (!type) {
                faults << window + QStringLiteral(": not registered with its type");
                continue;
            }
            QStringList properties;
            // Only the property name of each pair is compared, not its value.
            for (const auto& input : inputs)
                properties << input.first;
            const QStringList missing = orva::undeclaredProperties(*type, properties);
            if (!missing.isEmpty())
                faults << window + QStringLiteral(": ") + missing.join(QStringLiteral(", "));
        }
        QCOMPARE(faults, QStringList());
        // Four openings are fixed above, so at least seven must come from the button commands.
        QVERIFY(openings.size() > 10);
    }

    void aWindowWithoutADispatchedPropertyIsRefused()
    {
        registerAll();
        const QMetaObject* before = orva::registeredType(QStringLiteral("frmPatientsLedger"));
        // The precondition of the test: if Admission were not dispatched to this window, a refusal
        // would prove nothing about it.
        QVERIFY(orva::dispatchedProperties(QStringLiteral("frmPatientsLedger")).contains(QStringLiteral("Admission")));
        try {
            orva::registerWindow(
                QStringLiteral("frmPatientsLedger"), [] { return new frmUndeclared; }, [] { return nullptr; },
                orva::Placement::Window, &frmUndeclared::staticMetaObject);
            // Reached only when the registration was accepted.
            QFAIL("a window without the ledger's properties was registered");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("Admission")), qPrintable(e.Description()));
        }
        // The same meta-object pointer as before: a refused registration leaves the earlier one in
        // place.
        QCOMPARE(orva::registeredType(QStringLiteral("frmPatientsLedger")), before);
    }
};

ORVA_TEST_CLASS(TstWindowRegistration)
#include "tst_windowregistration.moc"
