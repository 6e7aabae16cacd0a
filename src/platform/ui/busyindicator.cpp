/*
 * Shows a running bar in the middle of a window for the object's lifetime, and keeps one count for
 * all windows, which isBusyShowing reads.
 */
#include "platform/ui/busyindicator.h"

#include <QProgressBar>
#include <QWidget>

namespace ui {

namespace {

int& showing()
{
    static int count = 0;
    return count;
}

}  // namespace

BusyIndicator::BusyIndicator(QWidget* window)
{
    // Counted even without a window, because the destructor takes one off in that case too.
    ++showing();
    if (!window)
        return;
    m_bar = new QProgressBar(window);
    m_bar->setObjectName(QStringLiteral("busyIndicator"));
    m_bar->setRange(0, 0);  // no end known: the bar runs
    m_bar->setTextVisible(false);
    const QSize size(qMin(240, window->width() - 20), m_bar->sizeHint().height());
    m_bar->setGeometry(
        QRect(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2), size));
    m_bar->raise();
    m_bar->show();
    m_bar->repaint();
}

BusyIndicator::~BusyIndicator()
{
    --showing();
    delete m_bar.data();
}

bool isBusyShowing()
{
    return showing() > 0;
}

}  // namespace ui
