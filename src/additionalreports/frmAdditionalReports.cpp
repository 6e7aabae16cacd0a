/*
 * Builds the hub's menu from the table in hubEntries() and carries out the chosen entry. The
 * constructor turns the entries into menu rows, connects the commands, then hides those the
 * current site does not use. A click reaches run(), which either calls a report action directly or
 * opens the entry's window with the hub as its opener.
 */
#include "additionalreports/frmAdditionalReports.h"

#include <QAction>
#include <QMenuBar>

#include "additionalreports/hubmenu.h"
#include "platform/ui/menus.h"
#include "startup/commandactions.h"
#include "startup/globals.h"
#include "ui_frmAdditionalReports.h"

using namespace additionalreports;

frmAdditionalReports::frmAdditionalReports(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmAdditionalReports)
{
    setUpForm(this, *m_ui, QStringLiteral("frmAdditionalReports"), {.flags = Qt::Window | Qt::WindowTitleHint});
    // The commands under the three top-level menus are the hub's table.
    const QList<HubEntry>& entries = hubEntries();
    QList<ui::MenuRow> rows;
    rows.reserve(entries.size());
    for (const HubEntry& entry : entries)
        rows << ui::MenuRow{entry.name, entry.caption, entry.parent, entry.action == HubAction::Menu};
    const QList<QAction*> actions = ui::fillMenus(m_ui->menuBar, rows);
    // Rows and actions are matched by position, so one row must be added for each entry, in table
    // order. The handler keeps a reference to its entry, so the table must outlive the window.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HubEntry& entry = entries.at(i);
        if (actions.at(i) && entry.action != HubAction::Menu && entry.action != HubAction::None)
            on(actions.at(i), &QAction::triggered, [this, &entry] { run(entry); });
    }
    for (const QString& name : hiddenAtSite(ModORVA::gClientName))
        if (QAction* hidden = menuAction(name))
            hidden->setVisible(false);
}

frmAdditionalReports::~frmAdditionalReports() = default;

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
    // Works on a copy: the site's extra settings and the opener must not pile up in the shared
    // table from one click to the next.
    orva::OpenRequest request = entry.open;
    if (ModORVA::gClientName == QLatin1String("RUQ"))
        request.settings << entry.settingsAtRUQ;
    request.opener = this;
    // The hub stays open when the window could not be opened, even for an entry marked to close
    // it.
    if (orva::openWindow(request) && entry.closesHub)
        close();
}
