#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "platform/db/backend.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmUserSettings;
}

// What differs between the three tabs of the user-settings editor, and the save statement.
namespace UserSettings {

// One rights box of a tab: the column of the rights row it shows and its place (2 to 34) among
// the arguments of BILLING..spBilling_SaveUserSettings.
struct RightBox {
    int box;
    const char* caption;
    const char* column;
    int argument;
};

struct TabSpec {
    const char* formTypeName;    // "CASHIER", "BILLING", "ORVA"
    int tab;                     // index in tabSettings
    const char* rightsFormType;  // "1", "2", "3"
    const char* deptCode;        // the department whose employees the search finds
    int firstBox, lastBox;       // the tab's range of chkCashier, "Check All" included
    int checkAllBox;
    int checkAllFirst, checkAllLast;  // the boxes "Check All" sets
    int okButton, cancelButton;       // optOptions
    const char* savedMessage;
    QList<RightBox> rights;
};

// The tab of FormType, compared in capitals; nullptr for any other value.
const TabSpec* tabFor(const QString& formType);
const QList<TabSpec>& tabs();
// The department code of the user search: the tab's, "7" for any other FormType.
QString searchDeptCode(const QString& formType);

inline constexpr int kSaveArguments = 34;
// The 34 arguments of the save: 1 the user ID and 30 the tab's form type (texts), every other
// argument 0 or 1 (integers): the tab's boxes in their places (ticked holds the boxes that are
// ticked), 0 for the other tabs' columns and the three further flags 31 to 33.
db::Params saveArguments(const QString& userId, const TabSpec& tab, const QList<int>& ticked);

// The first employee of the department that the search text finds (an employee ID or the first
// letters of a last name); none when nobody is found. Raises db::Error.
struct FoundUser {
    QString employeeId;
    QString name;
};
std::optional<FoundUser> SearchFinancialUser(db::Connection& connection, const QString& deptCode, const QString& text);

// The rights boxes of the tab that the user's stored settings tick; none without a stored row.
// Raises db::Error.
std::optional<QList<int>> LoadTickedRights(db::Connection& connection, const QString& userId, const TabSpec& tab);

// Stores one tab's settings of a user (BILLING..spBilling_SaveUserSettings). Raises db::Error.
void SaveUserSettings(db::Connection& connection, const db::Params& arguments);

}  // namespace UserSettings

// "Financial User Settings": an authorised user finds one employee and sets his rights row for
// the department that FormType names. Saving is only for the user the search found: editing his
// code afterwards goes back to the no-user state.
class frmUserSettings : public QDialog, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)

public:
    explicit frmUserSettings(QWidget* parent = nullptr);
    ~frmUserSettings() override;

    QString FormType() const { return m_formType; }
    void setFormType(const QString& formType) { m_formType = formType; }

    void Form_Load() override;
    void Form_Activate() override;

private:
    void txtFileValue_Change();
    void txtFileValue_KeyPressEnter(int index);
    void cmdHeld_Click();
    void chkCashier_Click(int index);
    void optOptions_Click(int index);

    void searchUser();
    void EnableSettings(bool enabled);
    void LoadSettings(const QString& userId);
    bool SaveSettings(const db::Params& arguments);
    void save(const UserSettings::TabSpec& tab);

    std::unique_ptr<Ui::frmUserSettings> ui;
    QList<QLineEdit*> txtFileValue;
    QList<QCheckBox*> chkCashier;
    QList<QPushButton*> optOptions;
    QString m_formType;
    QString m_foundUser;  // the EmployeeID the last search found; "" in the no-user state
};
