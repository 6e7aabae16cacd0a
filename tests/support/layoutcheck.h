#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// What a clerk would find wrong in window as it opens: a caption its control cuts, controls
// lying over one another, a window without a title bar, a window larger than the smallest screen
// (ui::kSmallestScreen, title bar included), and a window that would open partly off that screen
// when centred over a main window at its top.
QStringList layoutFaults(QWidget* window);

}  // namespace testsupport
