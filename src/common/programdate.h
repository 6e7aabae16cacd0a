#pragma once

#include <QDate>

#include <initializer_list>

class QDateEdit;

namespace ui {

// The program's date: the server's, read at start-up; the workstation's when it has none.
QDate programDate();

// Each picker on the program's date, which is also the last day it takes.
void startAtProgramDate(std::initializer_list<QDateEdit*> pickers);

}  // namespace ui
