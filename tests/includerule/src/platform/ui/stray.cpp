// A platform file that reaches into a subsystem: the include rule must refuse it.
#include "platform/ui/fine.h"
#include "ledger/modledger.h"
