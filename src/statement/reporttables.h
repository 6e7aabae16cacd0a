#pragma once

#include "common/reportdialog.h"
#include "statement/modstatement.h"

namespace statement {

// The statement window's prints: the options by their number ("0" to "18"), the popup's items
// by the name of the item ("mnuDepartmental" prints twice: its second print is
// "mnuDepartmental.SecondHMO").
const reportkit::ReportTable<StatementContext, LayoutChoice>& statementTable();

// The summary of unpaid bills: report type "C" (complete) or any other (no negative amounts),
// each sorted by discharge date or by the patient's name.
const reportkit::ReportTable<UnpaidBillsValues, LayoutChoice>& unpaidBillsTable();

}  // namespace statement
