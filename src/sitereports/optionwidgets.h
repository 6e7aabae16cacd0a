#pragma once

#include <QDateEdit>
#include <QString>
#include <QWidget>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

class QLineEdit;

// What the site's report windows share: their messages, the period check and the look-up list.
namespace sitereports {

// A message box of these windows: OK only, titled "Notification"; then focus to the control.
void notify(const QString& text, QWidget* focus = nullptr);
// The period of two pickers checked; false (after the message) when refused.
bool periodAccepted(QDateEdit* start, QDateEdit* end);
// The account code typed in box, looked up; none (after the message, the focus on the box) when
// the box is blank or no account has it.
std::optional<QString> acceptedAccountCode(db::Connection& connection, QLineEdit* box);

// The keys of a period's two pickers: Enter or Down in the start moves to the end, Enter, Down
// or Up in the end back to the start; only digits and the slash are typed into either.
void linkPeriodPickers(QDateEdit* start, QDateEdit* end);

// Shows the look-up list of mode over rows for the box, modally; false, showing nothing, when
// there are no rows.
bool showList(int mode, const db::Recordset& rows, QLineEdit* box);

}  // namespace sitereports
