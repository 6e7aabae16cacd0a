#include "platform/ui/controls.h"

namespace ui {

QString indexedName(const QString& group, int index)
{
    return group + QLatin1Char('_') + QString::number(index);
}

int controlIndex(const QObject* control)
{
    const QString name = control->objectName();
    const qsizetype separator = name.lastIndexOf(QLatin1Char('_'));
    if (separator <= 0 || separator == name.size() - 1)
        return -1;
    bool ok = false;
    const int index = name.mid(separator + 1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

}  // namespace ui
