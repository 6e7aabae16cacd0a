/*
 * Builds the menu tree under a menu bar from a flat list of rows, hanging each row on the menu its
 * parent name was registered under.
 */
#include "platform/ui/menus.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace ui {

namespace {

QString menuObjectName(const QString& name)
{
    return name + QStringLiteral("Menu");
}

}  // namespace

// Entry i of the result belongs to rows[i]; a row that finds no menu yields null, so the positions
// still match.
QList<QAction*> fillMenus(QMenuBar* bar, const QList<MenuRow>& rows)
{
    QList<QAction*> actions;
    actions.reserve(rows.size());
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : rows) {
        // Qt takes a single & as a mnemonic mark; doubled, "A & B" becomes "A && B" and shows its
        // ampersand.
        const QString caption = QString(row.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (row.parent.isEmpty()) {
            QMenu* own = bar->findChild<QMenu*>(menuObjectName(row.name), Qt::FindDirectChildrenOnly);
            if (own) {
                own->menuAction()->setObjectName(row.name);
                menus.insert(row.name, own);
            }
            actions << (own ? own->menuAction() : nullptr);
            continue;
        }
        // Only menus of earlier rows are found here, so a parent must precede its children.
        QMenu* parent = menus.value(row.parent);
        if (!parent) {
            actions << nullptr;
            continue;
        }
        if (row.submenu) {
            QMenu* menu = parent->addMenu(caption);
            menu->setObjectName(menuObjectName(row.name));
            menu->menuAction()->setObjectName(row.name);
            menus.insert(row.name, menu);
            actions << menu->menuAction();
            continue;
        }
        QAction* action = parent->addAction(caption);
        action->setObjectName(row.name);
        actions << action;
    }
    return actions;
}

}  // namespace ui
