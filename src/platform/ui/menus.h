#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

namespace ui {

// One row of a menu table: a menu (submenu) or a command under `parent`; a row without a parent
// is one of the form's own top-level menus.
struct MenuRow {
    QString name;
    QString caption;   // shown as it stands: an "&" is a letter, not a mnemonic
    QString parent;    // empty: a top-level menu of the form
    bool submenu = false;
};

// Fills the form's menu bar from its table, in the table's order. A top-level row names a menu
// the form already holds (a QMenu named name + "Menu" on bar), whose caption the form gives; a
// submenu is made under its parent and named likewise; a command is an action named `name`. The
// menu action of every menu is named `name`, so each row is found by its name alone. Returns the
// action of each row, in the table's order; a row whose parent is missing gets nullptr.
QList<QAction*> fillMenus(QMenuBar* bar, const QList<MenuRow>& rows);

}  // namespace ui
