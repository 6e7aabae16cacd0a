/*
 * Turns a user's rights row into enabled or disabled commands on the main window and controls on
 * the ledger window. ReadRights fetches the row, the two guard lists pair a control with its
 * column, and the Apply procedures walk a list and set the controls in it. The main window's state
 * lives in the current CommandBoard, where what the rights allow and what the patient search wants
 * are set separately. isCommandGranted goes back to the database for a logged-in user, while
 * isCommandAllowed only asks the board.
 */
#include "startup/userrights.h"

#include <QWidget>

#include "startup/commands.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"

namespace ModORVA {

namespace {

const QString kLedgerPrefix = QStringLiteral("frmPatientsLedger.");

// The control's name is turned into its object name before the search. A control that is not found
// is only logged, so one absent control does not keep the rest of a guard list from being set.
void setControlEnabled(QWidget* window, const QString& control, bool enabled)
{
    if (QWidget* widget = window->findChild<QWidget*>(orva::commandObjectName(control)))
        widget->setEnabled(enabled);
    else
        qWarning("%s has no control %s for its rights", qPrintable(window->objectName()), qPrintable(control));
}

// Entries with the ledger prefix are skipped, since they name controls of another window and not
// commands of the board. A row that was not found disables each of the others, because granted
// then answers false.
void applyToMainWindow(const RightsRow& row)
{
    orva::CommandBoard* board = orva::CommandBoard::current();
    if (!board)
        return;
    for (const RightGuard& guard : userSettingsGuards())
        if (!guard.control.startsWith(kLedgerPrefix))
            board->setAllowed(guard.control, row.granted(guard.column));
}

// The ledger's check box is set only while a ledger is loaded: a ledger loaded later applies its
// own rights when it is activated, which decide the box while the user works in it.
void applyToLoadedLedger(const RightsRow& row)
{
    QWidget* ledger = orva::loadedWindow(QString::fromLatin1(kLedgerWindow));
    if (!ledger)
        return;
    // The ledger knows its control by the bare name, so the prefix is cut off:
    // "frmPatientsLedger.chkLateCharges" is looked up as "chkLateCharges".
    for (const RightGuard& guard : userSettingsGuards())
        if (guard.control.startsWith(kLedgerPrefix))
            setControlEnabled(ledger, guard.control.mid(kLedgerPrefix.size()), row.granted(guard.column));
}

}  // namespace

bool RightsRow::granted(const QString& column) const
{
    // A column the row lacks counts as not granted, so a misspelled name in a guard list locks its
    // control instead of opening it.
    return found && columns.value(column.toLower(), false);
}

RightsRow ReadRights(db::Connection& connection, const QString& UserID, const QString& FormType)
{
    db::Recordset rights = connection.Execute(
        QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings WHERE UserID = ? AND FormType = ?"),
        {UserID, FormType});
    RightsRow row;
    if (rights.Eof())
        return row;
    row.found = true;
    // The names are stored in lower case because granted lowers the name it looks up; change both
    // together or the lookups miss.
    for (int i = 0; i < rights.FieldCount(); ++i)
        row.columns.insert(rights.FieldName(i).toLower(), rights.Fields(i).toBool());
    rights.Close();
    return row;
}

// Built once, on the first call, and kept; a later change to the command table would not reach
// this list.
const QList<RightGuard>& userSettingsGuards()
{
    // The command table names the column of every guarded command of the main window.
    static const QList<RightGuard> guards = [] {
        QList<RightGuard> list;
        for (const orva::CommandEntry& entry : orva::commandTable())
            if (!entry.right.isEmpty())
                list.append({entry.name, entry.right});
        list.append({kLedgerPrefix + QStringLiteral("chkLateCharges"), QStringLiteral("UpdateAccount")});
        return list;
    }();
    return guards;
}

// Two buttons, 3 and 14, share the column UpdateBill. chkLateCharges follows OpenLateCharge here
// but UpdateAccount in userSettingsGuards, so whichever procedure ran last decides the box.
const QList<RightGuard>& ledgerSettingsGuards()
{
    static const QList<RightGuard> guards = {
        {QStringLiteral("cmdOptions(10)"), QStringLiteral("RecomputeBill")},
        {QStringLiteral("cmdOptions(0)"), QStringLiteral("SOA")},
        {QStringLiteral("cmdOptions(3)"), QStringLiteral("UpdateBill")},
        {QStringLiteral("cmdOptions(14)"), QStringLiteral("UpdateBill")},
        {QStringLiteral("cmdOptions(4)"), QStringLiteral("Reports")},
        {QStringLiteral("cmdOptions(8)"), QStringLiteral("AdjustBill")},
        {QStringLiteral("cmdOptions(11)"), QStringLiteral("PartitionAccount")},
        {QStringLiteral("chkLateCharges"), QStringLiteral("OpenLateCharge")},
    };
    return guards;
}

// The row is read in full before a control changes. When the connection or the statement fails,
// the main window's guarded commands are locked first and the error then goes on to the caller.
void ApplyUserSettings(const QString& UserID, const QString& FormType)
{
    RightsRow row;
    try {
        db::Connection connection = LoginConnection();
        row = ReadRights(connection, UserID, FormType);
    } catch (...) {
        // Rights that cannot be read grant nothing.
        applyToMainWindow(RightsRow{});
        throw;
    }
    applyToMainWindow(row);
    applyToLoadedLedger(row);
}

void ApplyLedgerSettings(const QString& UserID, const QString& FormType)
{
    if (QWidget* ledger = orva::loadedWindow(QString::fromLatin1(kLedgerWindow)))
        ApplyLedgerSettings(ledger, UserID, FormType);
}

void ApplyLedgerSettings(QWidget* ledger, const QString& UserID, const QString& FormType)
{
    Q_UNUSED(FormType);  // the ledger always follows this system's own row
    if (!ledger)
        return;
    RightsRow row;
    try {
        db::Connection connection = LoginConnection();
        row = ReadRights(connection, UserID, QString::fromLatin1(kOrvaFormType));
    } catch (...) {
        // A failed read must not leave the controls as an earlier row set them, so they are locked
        // before the error is passed on.
        for (const RightGuard& guard : ledgerSettingsGuards())
            setControlEnabled(ledger, guard.control, false);
        throw;
    }
    for (const RightGuard& guard : ledgerSettingsGuards())
        setControlEnabled(ledger, guard.control, row.granted(guard.column));
}

bool isCommandAllowed(const QString& name)
{
    orva::CommandBoard* board = orva::CommandBoard::current();
    return !board || board->isAllowed(name);
}

// Climbs from the command through its parents and collects each column once. A command that runs
// another also takes that command's columns, through the recursive call. For example, a command
// with right A under a menu with right B gives A, B.
QStringList guardingColumns(const QString& name)
{
    QStringList columns;
    int depth = 0;  // the table has no cycles; the bound only guards against a mistaken one
    for (const orva::CommandEntry* entry = orva::findCommand(name); entry && depth < 16;
         entry = orva::findCommand(entry->parent), ++depth) {
        if (!entry->right.isEmpty() && !columns.contains(entry->right))
            columns.append(entry->right);
        if (!entry->runs.isEmpty())
            for (const QString& column : guardingColumns(entry->runs))
                if (!columns.contains(column))
                    columns.append(column);
        // The toolbar is only the container of its keys, so the climb ends there as it does at a
        // top-level menu.
        if (entry->parent.isEmpty() || entry->parent == QLatin1String(orva::kToolbar))
            break;
    }
    return columns;
}

bool isCommandGranted(const QString& name)
{
    const QStringList columns = guardingColumns(name);
    if (columns.isEmpty())
        return true;
    // A right revoked while the program runs is refused here, whatever the controls still show.
    if (!gCurrentUser)
        return isCommandAllowed(name);
    db::Connection connection = LoginConnection();
    const RightsRow row = ReadRights(connection, CurrentEmployeeCode(), QString::fromLatin1(kOrvaFormType));
    // Every guarding column must be granted; the first one that is not refuses the command.
    for (const QString& column : columns) {
        if (!row.granted(column)) {
            applyToMainWindow(row);
            return false;
        }
    }
    return true;
}

// Only the wanted state is set here. The allowed state comes from the rights through setAllowed,
// so switching a command on does not override a refused right.
void setPatientCommandsEnabled(bool enabled)
{
    orva::CommandBoard* board = orva::CommandBoard::current();
    if (!board)
        return;
    static const char* const switchedOn[] = {"UpdateAccount",
                                             "Zoning",
                                             "PxLedger",
                                             "ManualPostingSelect",
                                             "CIFile",
                                             "mnuUpdateOfAccountNumber",
                                             "mnuPatientsLedger",
                                             "mnuManualPostingSelect"};
    static const char* const switchedOff[] = {"PatientProfileSelect", "ConsolidatedAR", "mnuCompanyProfileSelect",
                                              "mnuConsolidatedPatientsAR"};
    for (const char* name : switchedOn)
        board->setWanted(QString::fromLatin1(name), enabled);
    // These are switched off in both cases; the parameter has no effect on them.
    for (const char* name : switchedOff)
        board->setWanted(QString::fromLatin1(name), false);
}

}  // namespace ModORVA
