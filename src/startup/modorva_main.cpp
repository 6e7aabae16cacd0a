#include <QApplication>

#include <exception>

#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "startup/modorva.h"

namespace ModORVA {

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("ORVA"));
    QApplication::setOrganizationName(QStringLiteral("ORVA"));
}

// Kept apart from the rest of the module so that the module procedures can be linked without
// the main window.
bool Main()
{
    if (!StartSession())
        return false;
    try {
        showMainWindow();
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly);
        return !ui::loadedForms().isEmpty();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::OKOnly);
        return !ui::loadedForms().isEmpty();
    }
    return true;
}

}  // namespace ModORVA
