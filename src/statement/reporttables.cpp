/*
 * Builds two constant tables that pair a text key with a function turning the caller's values into
 * a LayoutChoice, and hands them out by reference. A row holds no finished layout: its function
 * works on the values it is given, so things such as the site or the sort order count at the
 * moment of the call. Both tables also carry sample values that span the variations of their
 * input. unpaidBillsLayout asks its table for the row that fits and returns the resulting choice.
 */
#include "statement/reporttables.h"

namespace statement {

namespace {

using StatementRow = reportkit::ReportRow<StatementContext, LayoutChoice>;
using UnpaidRow = reportkit::ReportRow<UnpaidBillsValues, LayoutChoice>;

QList<StatementRow> statementRows()
{
    QList<StatementRow> rows;
    // The option is captured by value because the stored function outlives the loop; a reference
    // would point at a variable that is gone.
    for (int option = 0; option <= 18; ++option)
        rows.append(
            {QString::number(option), [option](const StatementContext& c) { return statementLayout(option, c); }});
    // Yields a function holding its own copy of item, so it stays usable after this helper goes
    // out of scope.
    const auto department = [](DepartmentItem item) {
        return [item](const StatementContext& c) { return departmentLayout(item, c); };
    };
    // Takes the columnar summary and replaces only its caption, so a change made in summaryLayout
    // reaches this row as well.
    rows.append({QStringLiteral("mnuDepartmental"), [](const StatementContext& c) {
                     LayoutChoice choice = summaryLayout(Summary::Columnar, true, c);
                     choice.caption = QStringLiteral("Summarized Statement Of Accounts");
                     return choice;
                 }});
    rows.append({QStringLiteral("mnuDepartmental.SecondHMO"),
                 [](const StatementContext& c) { return summaryLayout(Summary::SecondHMO, true, c); }});
    rows.append({QStringLiteral("mnuMaxicare"), department(DepartmentItem::Maxicare)});
    rows.append({QStringLiteral("mnuORDate"), department(DepartmentItem::ByORDate)});
    rows.append({QStringLiteral("mnuSOAByDeptSpecific"), department(DepartmentItem::SpecificDept)});
    rows.append({QStringLiteral("mnuSOAByDeptPackage"), department(DepartmentItem::ExecutivePlan)});
    return rows;
}

// A confinement and a consultation, each with and without personal payments, in the plain and the
// tabular format, at the default site and at the sites whose statements differ.
QList<StatementContext> statementSamples()
{
    // 5 sites x 2 admissions x 2 payment states x 2 formats give 40 samples; one more site adds 8.
    QList<StatementContext> samples;
    for (const char* site : {"", "NUVRA", "RUQ", "VOND", "ZIQ"})
        for (const char* admission : {"100037", "P004001"})
            for (bool payment : {true, false})
                for (bool tabular : {false, true}) {
                    StatementContext c;
                    c.site = QString::fromLatin1(site);
                    c.admissionNumber = QString::fromLatin1(admission);
                    c.withPersonalPayment = payment;
                    c.tabularFormat = tabular;
                    samples << c;
                }
    return samples;
}

const reportkit::ReportTable<StatementContext, LayoutChoice> kStatementTable{QStringLiteral("statement options"),
                                                                             statementRows(), statementSamples()};

// What every unpaid-bills layout is given, in order.
LayoutChoice unpaidBills(const char* file, const UnpaidBillsValues& v)
{
    LayoutChoice choice;
    choice.file = QString::fromLatin1(file);
    choice.load = LoadProcedure{QStringLiteral("Billing..sp_Orva_RepUnpaidBills"),
                                {v.accountCode.trimmed(), v.patientType}};
    choice.params = {v.hospitalAddress,
                     v.certifierName,
                     v.companyName.toUpper(),
                     v.certifierTitle,
                     v.companyAddress.toUpper(),
                     interestRate(v.rateText),
                     v.userName};
    choice.caption = QStringLiteral("Summary of Unpaid Bills");
    choice.exportRule = report::ExportRule::AskReport;
    choice.exportSites = {QStringLiteral("ZIQ")};
    return choice;
}

// Rows may share a type: the last function is the row's condition and tells them apart by sort
// order. The file name is captured as a bare pointer, so pass a string literal, which lives as
// long as the program.
UnpaidRow unpaidRow(const char* type, bool byDischargeDate, const char* file)
{
    return {QString::fromLatin1(type),
            [file](const UnpaidBillsValues& v) { return unpaidBills(file, v); },
            {},
            [byDischargeDate](const UnpaidBillsValues& v) { return v.byDischargeDate == byDischargeDate; }};
}

UnpaidBillsValues sortedBy(bool byDischargeDate)
{
    UnpaidBillsValues v;
    v.byDischargeDate = byDischargeDate;
    return v;
}

// Each type appears once per sort order, so exactly one of its two conditions holds. Type "C" with
// byDischargeDate false, for example, gives UnpaidBills_SortedByPxName.rpt.
const reportkit::ReportTable<UnpaidBillsValues, LayoutChoice> kUnpaidBillsTable{
    QStringLiteral("summary of unpaid bills"),
    {
        unpaidRow("C", true, "UnpaidBills.rpt"),
        unpaidRow("C", false, "UnpaidBills_SortedByPxName.rpt"),
        unpaidRow("", true, "UnpaidBills_NoNegativeAmounts.rpt"),
        unpaidRow("", false, "UnpaidBills_NoNegativeAmountsSortedByPxName.rpt"),
    },
    {sortedBy(true), sortedBy(false)}};

}  // namespace

const reportkit::ReportTable<StatementContext, LayoutChoice>& statementTable()
{
    return kStatementTable;
}

const reportkit::ReportTable<UnpaidBillsValues, LayoutChoice>& unpaidBillsTable()
{
    return kUnpaidBillsTable;
}

LayoutChoice unpaidBillsLayout(const UnpaidBillsValues& v)
{
    return *unpaidBillsTable().request(v.reportType, QString(), v);
}

}  // namespace statement
