#pragma once

#include <QRegularExpression>
#include <QStringList>

#include <vector>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace testsupport {

// What a clerk would find wrong in window as it opens: a caption its control cuts, controls
// lying over one another, a window without a title bar, a window larger than the smallest screen
// (ui::kSmallestScreen, title bar included), and a window that would open partly off that screen
// when centred over a main window at its top.
// A read-only box whose name matches `boxes` (a clerk's or a company's name box) must show
// `longest`, the longest such name of the demo folder, whole, or cut it with the whole text as
// its tooltip.
struct LongText {
    QRegularExpression boxes;
    QString longest;
};
QStringList layoutFaults(QWidget* window, const std::vector<LongText>& longTexts = {});

// The columns of a list that cut what a clerk sees: a heading, or a value among the rows in
// sight, wider than its column (hidden columns aside).
QStringList cutColumns(QAbstractItemView* view);

// The boxes whose text does not show whole.
QStringList cutTexts(const QList<QLineEdit*>& boxes);

}  // namespace testsupport
