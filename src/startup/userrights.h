#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

class QWidget;

// The user's rights: one row of BILLING..tbFinancialUserSettings per user and form type ("1"
// cashier, "2" billing department, "3" this system). Rights only enable or disable controls, never
// hide them; a command that no column guards stays available whatever the row says. There is no
// cache: every call reads the row again.
namespace ModORVA {

inline constexpr const char* kOrvaFormType = "3";

// The row of one user and form type.
struct RightsRow {
    bool found = false;
    QHash<QString, bool> columns;  // lower-case column name -> granted (a Null is not granted)

    // False for every column when there is no row.
    bool granted(const QString& column) const;
};

// Reads the row of UserID and FormType (both bound), read-only. Raises db::Error when the
// statement fails or the connection is closed.
RightsRow ReadRights(db::Connection& connection, const QString& UserID, const QString& FormType);

// One guarded control and the column that enables it. Controls of the main window are named as
// its menu items and toolbar keys; a ledger control is named "frmPatientsLedger.<control>".
struct RightGuard {
    QString control;
    QString column;
};
inline constexpr const char* kLedgerWindow = "frmPatientsLedger";

// The controls each procedure sets, in the order it sets them.
const QList<RightGuard>& userSettingsGuards();
const QList<RightGuard>& ledgerSettingsGuards();

// Reads the row of UserID and FormType on the login connection and enables or disables the main
// window's guarded commands (menu items and toolbar buttons) from it; no row disables every one
// of them. The ledger's chkLateCharges follows the column UpdateAccount while a ledger window is
// loaded (one loaded later applies its own rights when it is activated). Raises db::Error.
void ApplyUserSettings(const QString& UserID, const QString& FormType);

// Reads the row of UserID and form type "3" (whatever FormType says) and enables or disables the
// ledger window's guarded buttons and its chkLateCharges. The first form works on the loaded
// ledger window of the window catalog (nothing when none is loaded). Raises db::Error.
void ApplyLedgerSettings(const QString& UserID, const QString& FormType);
void ApplyLedgerSettings(QWidget* ledger, const QString& UserID, const QString& FormType);

// Whether the rights last applied allow the main window's command name to run (its own right,
// those of the menus above it, and for a toolbar key those of the command the key runs). True
// when there is no main window.
bool isCommandAllowed(const QString& name);

// The rights columns that guard the main window's command name: its own, those of the menus
// above it, and for a toolbar key those of the command the key runs. Empty for an unguarded one.
QStringList guardingColumns(const QString& name);

// Whether the logged-in user's rights, read from the database now, let the command name run.
// A command no column guards needs no read. A refusal also applies the row just read to the main
// window, so the command shows disabled. Raises db::Error when the rights cannot be read.
bool isCommandGranted(const QString& name);

// What the patient search window switches on the main window when it loads and after each
// filter click. true enables the Confinement/consultation Edit, Patient's Ledger and Update of
// Account Number items and the toolbar keys UpdateAccount, Zoning, PxLedger, CIFile and
// ManualPostingSelect, and disables the Masterfile Edit and Consolidated Patient's AR items and
// the keys ConsolidatedAR and PatientProfileSelect; false disables all of them. A command the
// rights disable stays disabled.
void setPatientCommandsEnabled(bool enabled);

}  // namespace ModORVA
