#pragma once

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QVariant>

#include <functional>
#include <utility>

#include "platform/db/connection.h"
#include "platform/reportengine/request.h"
#include "startup/windowcatalog.h"

class QMenuBar;

// The main window's commands as data: one table holds every menu entry and toolbar button with
// what it opens, what it hands over, where it is shown and which right guards it. The menu bar
// and the toolbar are built from it, and one dispatcher runs every entry, so a later subsystem
// adds a command's window by registering it in the window catalog, and nothing here changes.
namespace orva {

enum class EntryKind {
    Menu,          // a menu of the menu bar or a submenu
    Command,       // a menu item (a top-level one is a command of the menu bar itself)
    Separator,     // a separator line of a menu
    Button,        // a toolbar button
    ButtonGap,     // a separator of the toolbar (it counts in the button positions)
    DropDown,      // a toolbar button with a drop-down list
    DropDownItem,  // an item of a drop-down list
};

// A dispatch value taken from the patient selected in the search window when the command runs.
enum class Pick {
    None,
    Admission,              // the whole selection, one components::AdmissionRef (see orva::kAdmissionProperty)
    AdmissionOnOwnAccount,  // the same, a personal account named by the hospital number (onOwnAccount)
};

struct Dispatch {
    QString property;
    QVariant value;
    Pick pick = Pick::None;
};
Dispatch in(const char* property, const char* text);
Dispatch in(const char* property, int number);
// The selected admission handed on whole, as the property kAdmissionProperty.
Dispatch admission();
// The selected admission billed to its own patient when it has no account (the statement's rule).
Dispatch admissionOnOwnAccount();
// No admission (an empty reference), for a window opened to make a new record.
Dispatch noAdmission();

// What a command opens: a window, its dispatch values in order, its control settings in order,
// and how it is shown.
struct Target {
    QString window;
    QList<Dispatch> inputs;
    QList<ControlSetting> settings;
    ShowMode mode = ShowMode::Modal;
};
Target modal(const char* window, QList<Dispatch> inputs = {}, QList<ControlSetting> settings = {});
Target modeless(const char* window, QList<Dispatch> inputs = {}, QList<ControlSetting> settings = {});

// Where an entry is shown. Site codes compare exactly, case included.
struct SiteRule {
    QStringList onlyAt;    // shown at these sites alone (empty: every site)
    QStringList hiddenAt;  // hidden at these sites
    bool never = false;    // present, but never shown

    bool shownAt(const QString& site) const;
};

struct CommandEntry;
using CommandAction = std::function<void(const CommandEntry& entry, const Target& target)>;

struct CommandEntry {
    EntryKind kind = EntryKind::Command;
    QString name;     // the control name: "mnuVerification", "mnuAgingDetailed(1)"; a toolbar key
    QString caption;  // a menu entry's caption; a toolbar button's tip text
    QString parent;   // the menu it belongs to; "" the menu bar; kToolbar; a drop-down's key
    Target target;    // the window it opens (for an action: the window the action opens)
    QList<std::pair<QString, Target>> siteTargets;  // a site that opens something else
    CommandAction action;                           // its own work, in place of opening the target
    bool printsReport = false;                      // the action needs the report kit
    QString runs;                                   // a toolbar entry that runs a menu command
    bool needsSelection = false;
    SiteRule site;
    bool startsDisabled = false;
    QString right;    // the rights column that guards it
    QString picture;  // a toolbar button's picture key

    CommandEntry& withRight(const char* column);
    CommandEntry& withSelection();
    CommandEntry& onlyAt(QStringList sites);
    CommandEntry& hiddenAt(QStringList sites);
    CommandEntry& neverShown();
    CommandEntry& atSite(const char* site, Target siteTarget);
    CommandEntry& showing(const char* pictureKey);
    CommandEntry& disabledAtStart();

    bool hasCommand() const { return action || !target.window.isEmpty() || !runs.isEmpty(); }
};

inline constexpr const char* kToolbar = "Toolbar1";

// Every entry, in the order of the menus (parents before their entries), then the toolbar.
const QList<CommandEntry>& commandTable();
// The entry of a control name, written "mnuAgingDetailed(1)" or "mnuAgingDetailed_1"; nullptr
// when there is none.
const CommandEntry* findCommand(const QString& name);
// The object name of a control name: "mnuAgingDetailed(1)" is "mnuAgingDetailed_1".
QString commandObjectName(const QString& name);

// The target of entry at site: its own target, or the one its site names.
Target targetAt(const CommandEntry& entry, const QString& site);
// The target's dispatch values, with the selected patient's values in place of the picks.
Inputs inputsOf(const Target& target);

// The one-date layout of frmAging that the Summary of Accounts report uses.
QList<ControlSetting> agingOneDateLayout();

// Runs the command of a menu item or toolbar key, as a click on it does: refused (false) when
// the entry has no command or the rights disable it; a command whose window is not registered
// shows kNotAvailable; a command on the selected patient stops when none is selected; an error
// is shown titled "Error!". True when the command ran.
bool runCommand(const QString& name);
// Whether the entry, and every menu above it, is for the site (an entry never shown counts as
// being for the sites its rule names: its toolbar button runs it).
bool isForSite(const CommandEntry& entry, const QString& site);
// What a user is told who runs a command his rights do not grant.
inline constexpr const char* kNoRightMessage = "You are not allowed to use this function.";

// The report kit lives in a later library, which puts its call and its path rule here; the
// commands that print a report themselves are not available until it does.
struct ReportKit {
    std::function<void(const report::Request& request)> run;
    // The path of a layout file in the site's report folder.
    std::function<QString(const QString& fileName)> file;

    bool isComplete() const { return run && file; }
};
void setReportKit(ReportKit kit);
const ReportKit& reportKit();

// Blocklisting: the patient counts as blocklisted when his status is exactly "B".
bool isBlocklisted(db::Connection& connection, const QString& hospNum);
QString blocklistQuestion(bool blocklisted);

// The state of the main window's commands. Two kinds of writers change whether a command is
// enabled: the rights (ApplyUserSettings), and every other writer (the search window, the
// window's own start state). The rights set each item they guard to the right's value, so a
// granted right switches the item on; every other writer may switch it off, or on again only
// while its right allows it. Whichever wrote last decides, and nothing but the rights can
// enable a command the rights disable.
class CommandBoard {
public:
    CommandBoard();
    ~CommandBoard();
    CommandBoard(const CommandBoard&) = delete;
    CommandBoard& operator=(const CommandBoard&) = delete;

    // The board of the main window, while it lives.
    static CommandBoard* current();

    // Builds the menus into bar and the buttons into toolbar from the table; pictures maps a
    // picture key to its icon.
    void build(QMainWindow* window, QMenuBar* bar, QToolBar* toolbar, const QHash<QString, QIcon>& pictures);
    // Shows or hides every entry by its site rule, once.
    void applySite(const QString& site);

    QMainWindow* window() const { return m_window; }
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // The toolbar button at position (1 to 18, separators counted).
    QAction* toolbarButton(int position) const;
    // Whether the entry and every menu above it are visible.
    bool isShown(const QString& name) const;

    // The rights writer: sets the item to allowed (it may switch it on).
    void setAllowed(const QString& name, bool allowed);
    // Every other writer.
    void setWanted(const QString& name, bool enabled);
    // The rights of the entry, of the menus above it and of the command it runs.
    bool isAllowed(const QString& name) const;
    // Whether the entry is enabled: both writers allow it. A hidden entry keeps this state,
    // though Qt reports every hidden action as disabled.
    bool isEnabled(const QString& name) const;

private:
    struct State {
        const CommandEntry* entry = nullptr;
        QPointer<QAction> action;
        QPointer<QMenu> menu;
        bool allowed = true;
        bool wanted = true;
    };
    const State* state(const QString& name) const;
    bool effective(const State& state) const;
    void refresh();

    QPointer<QMainWindow> m_window;
    QPointer<QToolBar> m_toolbar;
    QHash<QString, State> m_states;  // by lower-case object name
};

}  // namespace orva
