#pragma once

// The ledger's windows in the main window's window catalog, by name. Called once at start-up,
// before the main window loads.
namespace ledger {

// Every window of the folder: the patient's ledger, the transaction entry and the postings.
void registerWindows();
// The transaction entry alone (the postings' windows alone: posting::registerWindows, postingwindows.h).
void registerTransactionEntry();

}  // namespace ledger
