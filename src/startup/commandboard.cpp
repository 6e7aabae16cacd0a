/*
 * Builds the menu bar and the toolbar from the command table and keeps a state for the items, from
 * which their enabled look is worked out. build() creates the actions and files the states under
 * lower-case object names; the other methods find items through that map. setAllowed writes the
 * user's rights and setWanted a plain on or off; after either, refresh() works out the items
 * again. A triggered action goes to runCommand by name, and the board made last is reached through
 * current().
 */
#include "startup/commands.h"
#include "startup/exportfile.h"

#include <QAction>
#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/components/scripting.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/moderrorhandling.h"
#include "startup/modorva.h"
#include "startup/userrights.h"

// The menu bar and the toolbar built from the command table, and the two writers of their state.
namespace orva {

namespace {
CommandBoard*& currentBoard()
{
    static CommandBoard* board = nullptr;
    return board;
}
}  // namespace

CommandBoard::CommandBoard()
{
    currentBoard() = this;
}

CommandBoard::~CommandBoard()
{
    // A newer board may have taken the place already; then this one must not clear it.
    if (currentBoard() == this)
        currentBoard() = nullptr;
}

CommandBoard* CommandBoard::current()
{
    return currentBoard();
}

void CommandBoard::build(QMainWindow* window, QMenuBar* bar, QToolBar* toolbar, const QHash<QString, QIcon>& pictures)
{
    m_window = window;
    m_toolbar = toolbar;
    QHash<QString, QMenu*> menus;  // by lower-case object name

    auto wire = [this](QAction* action, const CommandEntry& entry) {
        const QString name = entry.name;
        // The name is copied into the connection, and passing action as the context ends the
        // connection together with the action.
        QObject::connect(action, &QAction::triggered, action, [name] { runCommand(name); });
    };

    for (const CommandEntry& entry : commandTable()) {
        const QString objectName = commandObjectName(entry.name);
        State state;
        state.entry = &entry;
        state.wanted = !entry.startsDisabled;
        // A parent is found among the menus made so far, so the table must list it before its
        // children.
        QMenu* parentMenu = menus.value(commandObjectName(entry.parent).toLower(), nullptr);

        switch (entry.kind) {
        case EntryKind::Menu: {
            auto* menu = new QMenu(entry.caption,
                                   parentMenu ? static_cast<QWidget*>(parentMenu) : static_cast<QWidget*>(window));
            menu->setObjectName(objectName);
            menu->menuAction()->setObjectName(objectName);
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                bar->addMenu(menu);
            menus.insert(objectName.toLower(), menu);
            state.menu = menu;
            state.action = menu->menuAction();
            break;
        }
        case EntryKind::Command: {
            // The window owns the action; a menu or menu bar that shows an action does not take it
            // over.
            auto* action = new QAction(entry.caption, window);
            action->setObjectName(objectName);
            if (parentMenu)
                parentMenu->addAction(action);
            else
                bar->addAction(action);
            wire(action, entry);
            state.action = action;
            break;
        }
        case EntryKind::Separator: {
            // A separator without a menu is left out and gets no state: continue skips the insert
            // at the end of the loop.
            if (!parentMenu)
                continue;
            QAction* line = parentMenu->addSeparator();
            line->setObjectName(objectName);
            state.action = line;
            break;
        }
        case EntryKind::ButtonGap: {
            toolbar->addSeparator();
            continue;
        }
        case EntryKind::Button:
        case EntryKind::DropDown: {
            auto* action = new QAction(pictures.value(entry.picture), entry.caption, window);
            action->setObjectName(objectName);
            action->setToolTip(entry.caption);
            toolbar->addAction(action);
            if (entry.kind == EntryKind::DropDown) {
                // The button part does nothing; its list runs the commands.
                auto* list = new QMenu(window);
                list->setObjectName(objectName + QStringLiteral("Menu"));
                action->setMenu(list);
                // The tool button is made by the toolbar when the action is added, so it is looked
                // up here and not earlier.
                if (auto* toolButton = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
                    toolButton->setPopupMode(QToolButton::MenuButtonPopup);
                menus.insert(objectName.toLower(), list);
            } else {
                wire(action, entry);
            }
            state.action = action;
            break;
        }
        case EntryKind::DropDownItem: {
            if (!parentMenu)
                continue;
            auto* action = new QAction(entry.caption, window);
            action->setObjectName(objectName);
            parentMenu->addAction(action);
            wire(action, entry);
            state.action = action;
            break;
        }
        }
        m_states.insert(objectName.toLower(), state);
    }
    refresh();
}

void CommandBoard::applySite(const QString& site)
{
    // Sets each item by its own rule. Items under a hidden menu may stay visible themselves, which
    // is why isShown() climbs the parents.
    for (State& state : m_states)
        if (state.action)
            state.action->setVisible(state.entry->site.shownAt(site));
}

const CommandBoard::State* CommandBoard::state(const QString& name) const
{
    auto it = m_states.constFind(commandObjectName(name).toLower());
    return it == m_states.constEnd() ? nullptr : &it.value();
}

QAction* CommandBoard::action(const QString& name) const
{
    const State* s = state(name);
    return s ? s->action.data() : nullptr;
}

QMenu* CommandBoard::menu(const QString& name) const
{
    const State* s = state(name);
    return s ? s->menu.data() : nullptr;
}

QAction* CommandBoard::toolbarButton(int position) const
{
    if (!m_toolbar)
        return nullptr;
    const QList<QAction*> buttons = m_toolbar->actions();
    // Positions count from 1 and include the gaps, so on a toolbar that began empty 4 is the first
    // gap and 5 the ConsolidatedAR button.
    return position >= 1 && position <= buttons.size() ? buttons.at(position - 1) : nullptr;
}

bool CommandBoard::isShown(const QString& name) const
{
    // An item is on screen when it and its parents up to the bar or toolbar are visible: for
    // mnuPosting that means mnuPosting, mnuQO and mnuReports. An unknown name gives false.
    for (const State* s = state(name); s; s = state(s->entry->parent)) {
        if (!s->action || !s->action->isVisible())
            return false;
        if (s->entry->parent.isEmpty() || s->entry->parent == QLatin1String(kToolbar))
            return true;
    }
    return false;
}

void CommandBoard::setAllowed(const QString& name, bool allowed)
{
    if (auto it = m_states.find(commandObjectName(name).toLower()); it != m_states.end()) {
        // The rights set the item to the right's value: a granted right switches it on again,
        // whatever another writer did before.
        it->allowed = allowed;
        it->wanted = allowed;
        // The whole board is refreshed, because a toolbar button may run the command whose right
        // has just changed.
        refresh();
    }
}

void CommandBoard::setWanted(const QString& name, bool enabled)
{
    // This cannot lift a refused right: with allowed false, effective() stays false whatever is
    // passed here.
    if (auto it = m_states.find(commandObjectName(name).toLower()); it != m_states.end()) {
        it->wanted = enabled;
        refresh();
    }
}

bool CommandBoard::isAllowed(const QString& name) const
{
    int depth = 0;  // the table has no cycles; the bound only guards against a mistaken one
    for (const State* s = state(name); s && depth < 16; s = state(s->entry->parent), ++depth) {
        if (!s->allowed)
            return false;
        // A button is held back by its own right and also by those of the command it runs and the
        // menus above that command.
        if (!s->entry->runs.isEmpty() && !isAllowed(s->entry->runs))
            return false;
        if (s->entry->parent.isEmpty() || s->entry->parent == QLatin1String(kToolbar))
            break;
    }
    return true;
}

bool CommandBoard::effective(const State& s) const
{
    // The menus above an item carry their own state; a toolbar key also follows the rights of the
    // command it runs.
    const bool runsAllowed = s.entry->runs.isEmpty() || isAllowed(s.entry->runs);
    return s.wanted && s.allowed && runsAllowed;
}

bool CommandBoard::isEnabled(const QString& name) const
{
    // An unknown name counts as disabled here, while isAllowed() answers true for it.
    const State* s = state(name);
    return s && effective(*s);
}

void CommandBoard::refresh()
{
    for (const State& s : std::as_const(m_states))
        if (s.action && s.entry->kind != EntryKind::Separator)
            s.action->setEnabled(effective(s));
}

}  // namespace orva
