#pragma once

#include <QPointer>

class QProgressBar;
class QWidget;

namespace ui {

// The kit's sign of long work in a window (copying, tagging): a running bar across the middle of
// the window, over its controls, for the lifetime of the object. It goes on every way out of the
// work, an exception included. The pointer is the hourglass's business, not this one's.
class BusyIndicator {
public:
    explicit BusyIndicator(QWidget* window);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    QPointer<QProgressBar> m_bar;
};

// Whether a busy indicator is showing in any window.
bool isBusyShowing();

}  // namespace ui
