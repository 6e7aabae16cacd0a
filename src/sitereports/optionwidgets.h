#pragma once

#include <QDateEdit>
#include <QString>
#include <QWidget>

#include "platform/db/recordset.h"

class QLineEdit;

// What the site's report windows share: their messages, the period check and the look-up list.
namespace sitereports {

// A message box of these windows: OK only, titled "Notification"; then focus to the control.
void notify(const QString& text, QWidget* focus = nullptr);
// The period of two pickers checked; false (after the message) when refused.
bool periodAccepted(QDateEdit* start, QDateEdit* end);

// Shows the look-up list of mode over rows for the box, modally; false, showing nothing, when
// there are no rows.
bool showList(int mode, const db::Recordset& rows, QLineEdit* box);

}  // namespace sitereports
