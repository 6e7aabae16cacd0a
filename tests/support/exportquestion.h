#pragma once

#include <QString>

#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"

namespace testsupport {

// The question a site that exports its reports asks before one is shown, answered answer (Yes or
// No; 0: no question is asked), and after a Yes the message naming the file written, whose path
// begins with exported (the folder and the report's name up to its dot).
inline void expectExportQuestion(ScriptedDialogs& dialogs, int answer, const QString& exported)
{
    if (answer)
        dialogs.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::MsgBoxResult(answer))
            .title(QStringLiteral("Export Report to Disk"))
            .buttons(ui::YesNo);
    if (answer == ui::Yes)
        dialogs.expectMessage(QStringLiteral("Report was successfully exported to ") + exported, ui::OK)
            .title(QStringLiteral("Information"))
            .icon(ui::Information);
}

}  // namespace testsupport
