#pragma once

#include "startup/commands.h"

// The commands of the main window's table that do their own work rather than open their target:
// each is the action of one entry (its target is the window the action opens, if any).
namespace orva::commandactions {

void blocklistPatient(const CommandEntry& entry, const Target& target);
void printConsolidatedAR(const CommandEntry& entry, const Target& target);
void updateAccountNumber(const CommandEntry& entry, const Target& target);
void inquireGuarantor(const CommandEntry& entry, const Target& target);
void printReceivablesWithoutAccount(const CommandEntry& entry, const Target& target);
void openUserSettings(const CommandEntry& entry, const Target& target);
void setUpPrinter(const CommandEntry& entry, const Target& target);
void exitProgram(const CommandEntry& entry, const Target& target);
void openForInPatient(const CommandEntry& entry, const Target& target);
void openForOutPatient(const CommandEntry& entry, const Target& target);
void printQuarterlyWithholdingTax(const CommandEntry& entry, const Target& target);
void printCoMakers(const CommandEntry& entry, const Target& target);
void printBlocklistedPatients(const CommandEntry& entry, const Target& target);
CommandAction incomeReport(const char* selector);

}  // namespace orva::commandactions
