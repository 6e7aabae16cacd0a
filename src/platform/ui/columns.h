#pragma once

#include <functional>

class QAbstractItemView;

namespace ui {

// The least width a list gives a column, in pixels (0 for none).
using LeastWidth = std::function<int(int column)>;

// Keeps the columns of a list (a table or a flat tree) wide enough for their heading and for the
// widest value among the rows in sight, and never narrower than `least`: after each load of its
// model, and as rows come into sight or change, a column widens; a new load starts again from
// `least`. Hidden columns stay as they are. Only the rows in sight are measured, so a list of
// many thousand rows fits as fast as one of ten. Call it once the view has its model; a second
// call replaces the first.
void fitColumns(QAbstractItemView* view, LeastWidth least = {});

// Fits the columns now, from `least` or, with `widenOnly`, from their present widths.
void refitColumns(QAbstractItemView* view, bool widenOnly = true);

}  // namespace ui
