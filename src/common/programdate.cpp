/*
 * Each call converts the shared gCurDate again, so a changed value reaches the next caller; the
 * pickers keep the day they were given.
 */
#include "common/programdate.h"

#include <QDateEdit>

#include "platform/db/dates.h"
#include "startup/globals.h"

namespace ui {

QDate programDate()
{
    const QDate server = db::readDate(ModORVA::gCurDate);
    return server.isValid() ? server : QDate::currentDate();
}

void startAtProgramDate(std::initializer_list<QDateEdit*> pickers)
{
    const QDate day = programDate();
    for (QDateEdit* picker : pickers) {
        picker->setDate(day);
        picker->setMaximumDate(day);
    }
}

}  // namespace ui
