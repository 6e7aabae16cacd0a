/*
 * Wires the controls shared by the receivable options windows once the Designer form has supplied
 * them, and fills the two period pickers; both methods need those pointers set.
 */
#include "sitereports/optionsform.h"

#include <QDateEdit>
#include <QPushButton>

#include "sitereports/optionwidgets.h"
#include "sitereports/sitereports.h"

namespace sitereports {

OptionsForm::OptionsForm(QWidget* parent)
    : QWidget(parent)
{ }

void OptionsForm::wireShared()
{
    linkPeriodPickers(DTPicker1, DTPicker2);
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdExit, [this] { close(); });
}

void OptionsForm::showPreviousMonth()
{
    const auto [start, end] = previousMonth();
    DTPicker1->setDate(start);
    DTPicker2->setDate(end);
}

}  // namespace sitereports
