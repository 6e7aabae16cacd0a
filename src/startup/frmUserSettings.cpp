/*
 * Lets an administrator find an employee and set that person's rights for one department. The
 * table in tabs() drives everything: it ties each check box to a column for loading and to a
 * procedure argument for saving, and m_formType picks the row. A search stores the employee in
 * m_foundUser, enables the boxes and loads their ticks; a save is accepted only while the code
 * field still holds that employee. Changing the code drops the employee and disables the boxes,
 * and a successful save does the same.
 */
#include "startup/frmUserSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "startup/globals.h"
#include "startup/userrights.h"
#include "ui_frmUserSettings.h"

namespace UserSettings {

// Each right lists its check box, caption, column and argument number. A right that several
// departments share keeps its column and argument but has a box on each tab: "Reports" is box 7,
// 12 or 27, yet it is the column Reports and argument 3 each time. Box numbers run through all
// tabs without overlap (0 to 8, 9 to 25, 26 to 42), which lets the click handlers find the tab
// from the number alone.
const QList<TabSpec>& tabs()
{
    static const QList<TabSpec> table = {
        {"CASHIER",
         0,
         "1",
         "47",
         0,
         8,
         8,
         0,
         7,
         2,
         3,
         "Cashier Settings has been successfully saved.",
         {{0, "Edit Official Receipt", "ORCancellation", 18},
          {1, "Clearance Slip", "ClearanceSlip", 12},
          {2, "Refund Entry", "Refund", 19},
          {3, "Build File", "BuildFile", 4},
          {4, "Computerized Official Receipt", "ComputerizedOR", 20},
          {5, "Manual Official Receipt", "ManualOR", 21},
          {6, "Temporary Official Receipt", "TemporaryOR", 22},
          {7, "Reports", "Reports", 3}}},
        {"BILLING",
         1,
         "2",
         "2",
         9,
         25,
         9,
         10,
         25,
         0,
         1,
         "Billing Settings has been successfully saved.",
         {{10, "Verification", "Verify", 2},
          {11, "Build File", "BuildFile", 4},
          {12, "Reports", "Reports", 3},
          {13, "Close / Open Bill", "Discharge", 5},
          {14, "Consolidate / Unconsolidate Bill", "Consolidate", 6},
          {15, "Partition Account", "PartitionAccount", 7},
          {16, "Update Account", "UpdateAccount", 8},
          {17, "Statement of Accounts", "SOA", 9},
          {18, "Clearance Slip", "ClearanceSlip", 12},
          {19, "Update Discharge Notice", "ClearanceOverride", 13},
          {20, "Discharge Notice", "HPBS", 14},
          {21, "Revoke Discharge Notice", "RevokeHBPS", 15},
          {22, "Request of Payment", "PaymentRequest", 16},
          {23, "Discount Computation", "ComputeDiscount", 17},
          {24, "Update Bill", "UpdateBill", 10},
          {25, "Adjust Bill", "AdjustBill", 11}}},
        // "Check All" of this tab stops at box 41: "Open for Late Charges" is set on its own.
        {"ORVA",
         2,
         "3",
         "7",
         26,
         42,
         26,
         27,
         41,
         4,
         5,
         "ORVA Settings has been successfully saved.",
         {{27, "Reports", "Reports", 3},
          {28, "Master File", "MasterFile", 23},
          {29, "Patient Ledger", "PatientLedger", 24},
          {30, "Payment Allocation", "Allocation", 25},
          {31, "Block / Unblock Patient", "Blocklist", 26},
          {32, "Update Bill", "UpdateBill", 10},
          {33, "Adjust Bill", "AdjustBill", 11},
          {34, "Credit Investigation File", "CIFile", 28},
          {35, "Manual Posting of Receivable", "ManualAR", 27},
          {36, "Update Account", "UpdateAccount", 8},
          {37, "Partition Account", "PartitionAccount", 7},
          {38, "Recompute Bill", "RecomputeBill", 29},
          {39, "Statement of Accounts", "SOA", 9},
          {40, "Build File", "BuildFile", 4},
          {41, "Verification", "Verify", 2},
          {42, "Open for Late Charges", "OpenLateCharge", 34}}},
    };
    return table;
}

// The comparison ignores the letter case of formType, as the table's names are in capitals. The
// pointer leads into the static table and stays valid for the whole run; an unknown form type
// gives null, which callers must check.
const TabSpec* tabFor(const QString& formType)
{
    const QString wanted = formType.toUpper();
    for (const TabSpec& tab : tabs())
        if (wanted == QLatin1String(tab.formTypeName))
            return &tab;
    return nullptr;
}

QString searchDeptCode(const QString& formType)
{
    const TabSpec* tab = tabFor(formType);
    // An unknown form type searches with "7", the department code of the ORVA tab.
    return QString::fromLatin1(tab ? tab->deptCode : "7");
}

// The arguments are positional: the user comes first, the form type is the 30th, and the rights
// fill places between and after them. Argument numbers count from 1 and the list from 0. With
// boxes 27 and 42 ticked on the ORVA tab, arguments 3 and 34 set args[2] and args[33] to 1, and
// args[29] is "3". Places that belong to no right of this tab keep their 0.
db::Params saveArguments(const QString& userId, const TabSpec& tab, const QList<int>& ticked)
{
    db::Params args(kSaveArguments, QVariant(0));
    args[0] = userId;
    args[29] = QString::fromLatin1(tab.rightsFormType);
    for (const RightBox& right : tab.rights)
        args[right.argument - 1] = ticked.contains(right.box) ? 1 : 0;
    return args;
}

std::optional<FoundUser> SearchFinancialUser(db::Connection& connection, const QString& deptCode, const QString& text)
{
    // The text may match several employees; only the first row the procedure returns is used.
    db::Recordset found = connection.Call(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"), {deptCode, text});
    if (found.Eof())
        return std::nullopt;
    return FoundUser{found.Fields(QStringLiteral("EmployeeID")).toString(),
                     found.Fields(QStringLiteral("employeename")).toString()};
}

// Tells a user without a row for this form type (no value) from one whose row grants nothing (an
// empty list). A Null column counts as not ticked.
std::optional<QList<int>> LoadTickedRights(db::Connection& connection, const QString& userId, const TabSpec& tab)
{
    db::Recordset row = connection.Execute(
        QStringLiteral("Select * from Billing..tbFinancialUserSettings Where UserID = ? and FormType = ?"),
        {userId, QString::fromLatin1(tab.rightsFormType)});
    if (row.Eof())
        return std::nullopt;
    QList<int> ticked;
    for (const RightBox& right : tab.rights) {
        const db::Field column = row.Fields(QString::fromLatin1(right.column));
        if (!column.IsNull() && column.toBool())
            ticked << right.box;
    }
    return ticked;
}

void SaveUserSettings(db::Connection& connection, const db::Params& arguments)
{
    connection.Call(QStringLiteral("BILLING..spBilling_SaveUserSettings"), arguments);
}

}  // namespace UserSettings

using UserSettings::TabSpec;

frmUserSettings::frmUserSettings(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmUserSettings>())
{
    setUpForm(
        this, *ui, QStringLiteral("frmUserSettings"),
        ui::FormSetup::plain(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    // The controls are reached by the index in their names, the same numbers the table uses, so
    // renumbering a box in the form means changing the table too.
    txtFileValue = ui::controlArray<QLineEdit>(this, QStringLiteral("txtFileValue"));
    chkCashier = ui::controlArray<QCheckBox>(this, QStringLiteral("chkCashier"));
    optOptions = ui::controlArray<QPushButton>(this, QStringLiteral("optOptions"));

    for (QLineEdit* box : txtFileValue) {
        on(box, &QLineEdit::textChanged, [this] { txtFileValue_Change(); });
        on(box, &QLineEdit::returnPressed, [this, box] { txtFileValue_KeyPressEnter(ui::controlIndex(box)); });
    }
    onClick(ui->cmdHeld, [this] { cmdHeld_Click(); });
    for (QCheckBox* box : chkCashier)
        if (box)
            on(box, &QCheckBox::toggled, [this, box] { chkCashier_Click(ui::controlIndex(box)); });
    for (QPushButton* button : optOptions)
        if (button)
            onClick(button, [this, button] { optOptions_Click(ui::controlIndex(button)); });
}

frmUserSettings::~frmUserSettings() = default;

void frmUserSettings::Form_Load()
{
    // Every tab is disabled first, so only the department in m_formType can be edited; an unknown
    // one leaves them all disabled.
    for (int i = 0; i < ui->tabSettings->count(); ++i)
        ui->tabSettings->setTabEnabled(i, false);
    if (const TabSpec* tab = UserSettings::tabFor(m_formType)) {
        ui->tabSettings->setCurrentIndex(tab->tab);
        ui->tabSettings->setTabEnabled(tab->tab, true);
    }
    EnableSettings(false);
}

void frmUserSettings::Form_Activate()
{
    txtFileValue[0]->setFocus();
}

void frmUserSettings::txtFileValue_Change()
{
    // Whatever is typed over the user found, or an empty code, is no longer that user: the tab
    // goes back to the no-user state, so a save can only be for the user the search found.
    const QString code = txtFileValue[0]->text();
    // The search itself writes the found code into the field, and that must not undo the search.
    if (!m_foundUser.isEmpty() && code == m_foundUser)
        return;
    // With no user found yet, ordinary typing has nothing to reset. After a search found "E100",
    // typing "E1001" drops the user at once, and further characters end here.
    if (m_foundUser.isEmpty() && !code.trimmed().isEmpty())
        return;
    // Emptied before the name, because clearing the name runs this handler again.
    m_foundUser.clear();
    txtFileValue[1]->clear();
    EnableSettings(false);
}

void frmUserSettings::txtFileValue_KeyPressEnter(int index)
{
    if (index == 0)
        searchUser();
}

void frmUserSettings::cmdHeld_Click()
{
    searchUser();
}

void frmUserSettings::searchUser()
{
    const QString deptCode = UserSettings::searchDeptCode(m_formType);
    if (txtFileValue[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search."),
                   ui::OKOnly | ui::Information, QStringLiteral("Information"));
        txtFileValue[0]->setFocus();
        return;
    }
    ui::runGuarded([&] {
        db::Connection connection = ModORVA::LoginConnection();
        const std::optional<UserSettings::FoundUser> found = UserSettings::SearchFinancialUser(connection, deptCode,
                                                                                               txtFileValue[0]->text());
        if (!found) {
            ui::MsgBox(QStringLiteral("Employee(s) not found."), ui::OKOnly | ui::Critical, QStringLiteral("Message"));
            // Clearing the field runs txtFileValue_Change, which also drops a user found earlier
            // and disables the boxes.
            txtFileValue[0]->clear();
            txtFileValue[0]->setFocus();
            return;
        }
        // Set before the field is filled, so that txtFileValue_Change sees a matching code and
        // leaves the result standing.
        m_foundUser = found->employeeId;
        const QString name = found->name;
        txtFileValue[0]->setText(m_foundUser);
        txtFileValue[1]->setText(name);
        // Must come before LoadSettings: enabling also unticks the boxes, and in the other order
        // the loaded rights would be wiped.
        EnableSettings(true);
        LoadSettings(m_foundUser);
    });
}

// Unticks the tab's rights whether it enables or disables, so no ticks carry over from one user to
// the next. The "Check All" box is left as it is, since changing it would set off
// chkCashier_Click.
void frmUserSettings::EnableSettings(bool enabled)
{
    const TabSpec* tab = UserSettings::tabFor(m_formType);
    if (!tab)
        return;
    for (int box = tab->firstBox; box <= tab->lastBox; ++box) {
        chkCashier[box]->setEnabled(enabled);
        if (box != tab->checkAllBox)
            chkCashier[box]->setChecked(false);
    }
    optOptions[tab->okButton]->setEnabled(enabled);
}

void frmUserSettings::LoadSettings(const QString& userId)
{
    const TabSpec* tab = UserSettings::tabFor(m_formType);
    if (!tab)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    // A user without a row keeps the boxes unticked, as EnableSettings left them.
    if (const std::optional<QList<int>> ticked = UserSettings::LoadTickedRights(connection, userId, *tab)) {
        for (const UserSettings::RightBox& right : tab->rights)
            chkCashier[right.box]->setChecked(ticked->contains(right.box));
    }
}

// Only a "Check All" box (8, 9 or 26) has an effect; it copies its state, ticked or not, to its
// range. Setting those boxes calls this handler again for each that changes, but none of them is a
// "Check All" box, so it goes no deeper. Box 26 sets 27 to 41 and leaves 42 alone.
void frmUserSettings::chkCashier_Click(int index)
{
    for (const TabSpec& tab : UserSettings::tabs()) {
        if (index != tab.checkAllBox)
            continue;
        const bool ticked = chkCashier[index]->isChecked();
        for (int box = tab.checkAllFirst; box <= tab.checkAllLast; ++box)
            chkCashier[box]->setChecked(ticked);
    }
}

// Each tab has its own pair of buttons with numbers no other tab uses, so the number decides both
// the tab and the action. Cancelling closes the window without saving.
void frmUserSettings::optOptions_Click(int index)
{
    for (const TabSpec& tab : UserSettings::tabs()) {
        if (index == tab.cancelButton) {
            close();
            return;
        }
        if (index == tab.okButton) {
            save(tab);
            return;
        }
    }
}

bool frmUserSettings::SaveSettings(const db::Params& arguments)
{
    db::Connection connection = ModORVA::LoginConnection();
    return ui::FormBase::save(connection, [&] { UserSettings::SaveUserSettings(connection, arguments); },
                              {.title = QStringLiteral("Warning!")});
}

void frmUserSettings::save(const TabSpec& tab)
{
    // The code on screen must be the one the search found, so rights ticked for one employee are
    // not stored for another.
    if (m_foundUser.isEmpty() || txtFileValue[0]->text() != m_foundUser)
        return;
    QList<int> ticked;
    for (const UserSettings::RightBox& right : tab.rights)
        if (chkCashier[right.box]->isChecked())
            ticked << right.box;
    // When the save fails, the user and the ticks stay in place and the save can be tried again.
    if (!SaveSettings(UserSettings::saveArguments(m_foundUser, tab, ticked)))
        return;
    ui::MsgBox(QString::fromLatin1(tab.savedMessage), ui::OKOnly | ui::Information, QStringLiteral("Message"));

    // Saving one's own row re-applies the main window's rights, which are always this system's
    // (form type "3"), whichever department's row was saved.
    if (m_foundUser == ModORVA::CurrentEmployeeCode()) {
        const QString employee = ModORVA::CurrentEmployeeCode();
        ui::runGuarded([&] { ModORVA::ApplyUserSettings(employee, QString::fromLatin1(ModORVA::kOrvaFormType)); });
    }

    // Back to the state before a search. "Check All" is unticked here because EnableSettings skips
    // it; if it was ticked, that also unticks its range, and EnableSettings then clears what is
    // left, such as box 42.
    m_foundUser.clear();
    txtFileValue[0]->clear();
    txtFileValue[1]->clear();
    chkCashier[tab.checkAllBox]->setChecked(false);
    EnableSettings(false);
    txtFileValue[0]->setFocus();
}
