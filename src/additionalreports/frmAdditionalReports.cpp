#include "additionalreports/frmAdditionalReports.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "additionalreports/hubmenu.h"
#include "startup/commandactions.h"
#include "startup/globals.h"

using namespace additionalreports;

frmAdditionalReports::frmAdditionalReports(QWidget* parent)
    : QWidget(parent)
{
    applySetup(this, QStringLiteral("frmAdditionalReports"),
               {.flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint});
    setWindowTitle(QStringLiteral("Reports"));
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setNativeMenuBar(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    QHash<QString, QMenu*> menus;
    for (const HubEntry& entry : hubEntries()) {
        const QString text = QString(entry.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (entry.action == HubAction::Menu) {
            QMenu* menu = entry.parent.isEmpty() ? bar->addMenu(text) : menus.value(entry.parent)->addMenu(text);
            menu->setObjectName(entry.name + QStringLiteral("Menu"));
            menu->menuAction()->setObjectName(entry.name);
            menus.insert(entry.name, menu);
            continue;
        }
        QAction* action = menus.value(entry.parent)->addAction(text);
        action->setObjectName(entry.name);
        if (entry.action != HubAction::None)
            on(action, &QAction::triggered, [this, &entry] { run(entry); });
    }
    for (const QString& name : hiddenAtSite(ModORVA::gClientName))
        if (QAction* hidden = menuAction(name))
            hidden->setVisible(false);
    setFixedSize(360, bar->sizeHint().height() + 40);
}

QAction* frmAdditionalReports::menuAction(const QString& name) const
{
    return findChild<QAction*>(name);
}

void frmAdditionalReports::run(const HubEntry& entry)
{
    switch (entry.action) {
    case HubAction::Menu:
    case HubAction::None:
        return;
    case HubAction::Guarantor:
        orva::commandactions::inquireGuarantor({}, {});
        return;
    case HubAction::NoAccount:
        orva::commandactions::printReceivablesWithoutAccount({}, {});
        return;
    case HubAction::Income:
        // The selector belongs to the dialog: it is left alone while there is none.
        if (!orva::isWindowRegistered(entry.open.window)) {
            orva::showNotAvailable();
            return;
        }
        ModORVA::gRepPeriodReportType = entry.selector;
        break;
    case HubAction::Open:
        break;
    }
    orva::OpenRequest request = entry.open;
    if (ModORVA::gClientName == QLatin1String("RUQ"))
        request.settings << entry.settingsAtRUQ;
    request.opener = this;
    if (orva::openWindow(request) && entry.closesHub)
        close();
}
