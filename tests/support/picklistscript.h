#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

#include "platform/components/picklist.h"
#include "scripteddialogs.h"

namespace testsupport {

// What a scripted pick list showed when the script met it.
struct PickListSeen {
    QString title;
    QStringList codes;  // the first column of every row, in list order
};

inline void notePickList(components::PickList* list, PickListSeen* seen)
{
    if (!seen)
        return;
    seen->title = list->windowTitle();
    seen->codes.clear();
    auto* items = list->findChild<QTreeWidget*>(QStringLiteral("lstItems"));
    for (int i = 0; i < items->topLevelItemCount(); ++i)
        seen->codes << items->topLevelItem(i)->text(0);
}

// A script line for ScriptedDialogs::onModal<components::PickList>: optionally types filter into
// the filter box, notes what the list shows, then chooses row and clicks Select.
inline std::function<void(components::PickList*)> pickRow(int row, PickListSeen* seen = nullptr,
                                                          const QString& filter = QString())
{
    return [=](components::PickList* list) {
        if (!filter.isNull())
            list->findChild<QLineEdit*>(QStringLiteral("txtFilter"))->setText(filter);
        notePickList(list, seen);
        auto* items = list->findChild<QTreeWidget*>(QStringLiteral("lstItems"));
        if (row >= 0 && row < items->topLevelItemCount())
            items->setCurrentItem(items->topLevelItem(row));
        list->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    };
}

// Notes what the list shows, then clicks Cancel.
inline std::function<void(components::PickList*)> cancelList(PickListSeen* seen = nullptr)
{
    return [=](components::PickList* list) {
        notePickList(list, seen);
        list->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    };
}

// The pick list a table of cases asks for by number: -1 answers it with Cancel, a row number
// picks that row, any other (-2) expects no list at all. What it showed goes to seen.
inline void answerPickList(ScriptedDialogs& dialogs, int action, PickListSeen* seen)
{
    if (action == -1)
        dialogs.onModal<components::PickList>(cancelList(seen));
    else if (action >= 0)
        dialogs.onModal<components::PickList>(pickRow(action, seen));
}

}  // namespace testsupport
