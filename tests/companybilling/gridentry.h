#pragma once

#include <QString>

#include "common/ctlGrid.h"
#include "uidriver.h"

namespace companybillingtest {

// Types text into a cell of the grid as the clerk does: the editor opened on the cell, emptied,
// the text typed and Enter pressed. False when the grid refused a key.
inline bool typeIntoCell(ctlGrid* grid, int row, int col, const QString& text)
{
    grid->setRow(row);
    grid->setCol(col);
    grid->ShowEntry();
    grid->txtEntry()->clear();
    return testsupport::type(grid->txtEntry(), text) && testsupport::press(grid->txtEntry(), Qt::Key_Return);
}

}  // namespace companybillingtest
