#include "platform/ui/hourglass.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace ui {

HourGlass::HourGlass()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourGlass::~HourGlass()
{
    QGuiApplication::restoreOverrideCursor();
}

bool isHourGlass()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace ui
