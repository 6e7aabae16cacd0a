#pragma once

#include <QList>
#include <QString>

#include "startup/windowcatalog.h"

// The report hub's three menu bars as data: each menu and command, the window a command opens
// with the values and control settings it hands over first, and the site switches.
namespace additionalreports {

enum class HubAction {
    Menu,       // a menu of its own (a menu bar when it has no parent)
    None,       // an item with no command
    Open,       // opens `open` modally
    Income,     // sets the income dialog's selector, then opens `open`
    Guarantor,  // prints the guarantor inquiry
    NoAccount,  // prints the receivables without an account number
};

struct HubEntry {
    QString name;
    QString caption;
    QString parent;  // empty: a menu bar
    HubAction action = HubAction::Menu;
    orva::OpenRequest open{};
    QList<orva::ControlSetting> settingsAtRUQ{};  // applied after `open`'s at site RUQ
    QString selector{};                           // Income: gRepPeriodReportType
    bool closesHub = false;                       // the hub goes once the dialog has closed
};

// Every entry, in menu order.
const QList<HubEntry>& hubEntries();

// The menus and commands the site hides ("" for none).
QStringList hiddenAtSite(const QString& site);

}  // namespace additionalreports
