#include "layoutcheck.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include "platform/ui/dialogs.h"

namespace testsupport {

namespace {

// A caption's text as it shows, without the mnemonic's ampersand.
QString shown(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A control marked "overlay" (a grid's cell editor) lies over others on purpose.
bool named(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
           && !w->property("overlay").toBool();
}

QStringList cutCaptions(QWidget* window, const QList<QWidget*>& all)
{
    QStringList faults;
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            const QString text = shown(label->text());
            if (!text.isEmpty() && metrics.horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(label->objectName(), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            if (metrics.horizontalAdvance(shown(button->text())) + 4 > button->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(button->objectName(), shown(button->text()));
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
            if (metrics.horizontalAdvance(shown(box->title())) + 16 > box->width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(box->objectName(), shown(box->title()));
        }
    }
    return faults;
}

// Controls side by side in one container must not overlap.
QStringList overlaps(QWidget* window, const QList<QWidget*>& all)
{
    QStringList faults;
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || !named(w))
            continue;
        for (QWidget* other : all) {
            if (other == w || other->parentWidget() != w->parentWidget() || !other->isVisibleTo(window) || !named(other)
                || other->objectName() < w->objectName())
                continue;
            // A title's shadow (lblSTitle under lblTitle) lies under it on purpose.
            if (QStringList{w->objectName(), other->objectName()}
                == QStringList{QStringLiteral("lblSTitle"), QStringLiteral("lblTitle")})
                continue;
            const QRect both = w->geometry().intersected(other->geometry());
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap").arg(w->objectName(), other->objectName());
        }
    }
    return faults;
}

QStringList screenFit(QWidget* window)
{
    QStringList faults;
    if (!window->isWindow())
        return faults;
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint)
        || (flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint)))
        faults << QStringLiteral("%1 has no title bar").arg(window->objectName());
    const QRect screen(QPoint(), ui::kSmallestScreen);
    const QSize frame = ui::frameSizeOf(window);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        faults << QStringLiteral("%1 is %2 x %3 with its title bar, more than a %4 x %5 screen")
                      .arg(window->objectName())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(screen.width())
                      .arg(screen.height());
    // Opened over a main window that fills the screen's top half.
    const QRect opener(screen.topLeft(), QSize(screen.width(), screen.height() / 2));
    if (!screen.contains(ui::placedOver(frame, opener, screen)))
        faults << QStringLiteral("%1 opens partly off the screen").arg(window->objectName());
    return faults;
}

}  // namespace

QStringList layoutFaults(QWidget* window)
{
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    return cutCaptions(window, all) + overlaps(window, all) + screenFit(window);
}

}  // namespace testsupport
