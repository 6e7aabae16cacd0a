/*
 * Totals the ledger lines of an admission and runs pick-list searches over billing, patient and
 * setup tables. The billing object creates one session and gives the same shared pointer to its
 * three helpers, so a connection set later reaches them all. A search describes its query in a
 * LookupSpec, hands it to the common lookup functions and copies the chosen row into members for
 * the caller to read. When no row comes back it returns false and those members keep what an
 * earlier search left, so the return value has to be checked first. The inventory search also
 * depends on a revenue code having been validated before it.
 */
#include "platform/components/prjtamsel.h"

#include "platform/components/admission.h"
#include "platform/components/picklist.h"
#include "platform/db/numbers.h"

namespace prjTamsel {

namespace {

// Gives "Cruz, Ana B" from the three name fields. The outer trim removes the joining space when
// the first or middle name is empty, so the same person without a middle name becomes "Cruz, Ana",
// and a row with only a last name gives "Cruz" without a comma.
QString joinedName(const db::Recordset& row)
{
    const QString given = (row.Fields(QStringLiteral("FirstName")).toString().trimmed() + QLatin1Char(' ')
                           + row.Fields(QStringLiteral("MiddleName")).toString().trimmed())
                              .trimmed();
    const QString last = row.Fields(QStringLiteral("LastName")).toString().trimmed();
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given;
}

}  // namespace

// ---- AccountsReceivable ----------------------------------------------------------------------

AccountsReceivable::AccountsReceivable(std::shared_ptr<Session> session)
    : m_session(std::move(session))
{ }

// Adds up both ledger tables in one pass and splits the lines by DrCr: "P" goes to the medical
// fee, anything else to the hospital bill. A plain charge of 1000 and a "C" line of 200 give a
// hospital bill of 800; "P" lines of 500 in group "F" and 100 in another group give a medical fee
// of 400. An admission without lines leaves the totals as they were constructed.
AccountsReceivable::Totals AccountsReceivable::totals(const QString& idNum)
{
    db::Connection& connection = m_session->require();
    Totals totals;
    // Numbers are unique across both tables, so both are read: a line posted under the other
    // patient type still belongs to the admission.
    for (const char* table : {"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"}) {
        // The left join keeps lines whose revenue code has no row in the code table; an inner join
        // would drop their amounts from the totals. Only the table name is put into the text, from
        // the fixed pair above, while the number is bound as a parameter.
        db::Recordset lines = connection.Execute(
            QStringLiteral("SELECT l.DrCr, l.Amount, r.LGRP FROM %1 l LEFT JOIN Build_File..tbCoRevenueCode r "
                           "ON r.RevenueID = l.RevenueID WHERE l.IDNum = ?")
                .arg(QLatin1String(table)),
            {idNum.trimmed()});
        // The ledger's one rule: a credit counts against the bill; a doctor's line is a fee, and
        // a credit against the fees unless its revenue code's ledger group is "F".
        for (; !lines.Eof(); lines.MoveNext()) {
            // Trimmed and upper-cased so that a padded or lower-case flag still matches the
            // letters compared below.
            const QString flag = lines.Fields(QStringLiteral("DrCr")).toString().trimmed().toUpper();
            const bool fee = flag == QLatin1String("P");
            db::Currency amount = lines.Fields(QStringLiteral("Amount")).toCurrency();
            if (flag == QLatin1String("C")
                || (fee && lines.Fields(QStringLiteral("LGRP")).toString().trimmed().toUpper() != QLatin1String("F")))
                amount = -amount;
            if (fee)
                totals.medicalFee += amount;
            else
                totals.hospitalBill += amount;
        }
    }
    return totals;
}

// Reads both tables anew on each call, as MedicalFee does, so a caller that wants both figures
// runs the queries twice, and lines posted between the two calls show up only in the second.
db::Currency AccountsReceivable::HospitalBill(const QString& idNum)
{
    return totals(idNum).hospitalBill;
}

db::Currency AccountsReceivable::MedicalFee(const QString& idNum)
{
    return totals(idNum).medicalFee;
}

// ---- Searches --------------------------------------------------------------------------------

Searches::Searches(std::shared_ptr<Session> session)
    : m_session(std::move(session))
{ }

// The pattern the other searches follow: headers label the selected columns in order, codeColumn
// and nameColumns tell the lookup what to match the text against, and the fields read afterwards
// must be among the selected columns. Class and Status are there to help the user choose and are
// not kept.
bool Searches::SearchCompany(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Companies");
    lookup.headers = {QStringLiteral("Account #"), QStringLiteral("Company"), QStringLiteral("Class"),
                      QStringLiteral("Status")};
    lookup.columns = QStringLiteral("AccountNum, Company, Class, Status");
    lookup.from = QStringLiteral("Build_File..tbCoCompany");
    lookup.codeColumn = QStringLiteral("AccountNum");
    lookup.nameColumns = {QStringLiteral("Company")};
    // The code as second key gives companies of the same name a fixed order.
    lookup.orderBy = QStringLiteral("Company, AccountNum");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    m_companyCode = row->Fields(QStringLiteral("AccountNum")).toString();
    m_companyName = row->Fields(QStringLiteral("Company")).toString();
    return true;
}

// Same flow as SearchCompany. The code and the description are both kept, in members no other
// search writes.
bool Searches::SearchBusinessClass(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Business Classes");
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Business Class")};
    lookup.columns = QStringLiteral("Code, Description");
    lookup.from = QStringLiteral("Build_File..tbCoBusinessClass");
    lookup.codeColumn = QStringLiteral("Code");
    lookup.nameColumns = {QStringLiteral("Description")};
    lookup.orderBy = QStringLiteral("Description, Code");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    m_businessClassCode = row->Fields(QStringLiteral("Code")).toString();
    m_businessClass = row->Fields(QStringLiteral("Description")).toString();
    return true;
}

bool Searches::SearchSectionHead(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Section Heads");
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Title")};
    lookup.columns = QStringLiteral("Code, Name, Title");
    lookup.from = QStringLiteral("Build_File..tbCoSectionHead");
    lookup.codeColumn = QStringLiteral("Code");
    // Two name columns, so the text can be matched against the title as well as the name.
    lookup.nameColumns = {QStringLiteral("Name"), QStringLiteral("Title")};
    // The condition holds a placeholder, and whereParams must supply its value; the two have to be
    // changed together. Inactive section heads are left out of the lookup.
    lookup.where = QStringLiteral("Active = ?");
    lookup.whereParams = {QStringLiteral("Y")};
    lookup.orderBy = QStringLiteral("Name, Code");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    // m_resultCode is shared with SearchGuarantor, so it has to be read before the other search
    // runs.
    m_resultCode = row->Fields(QStringLiteral("Code")).toString();
    m_sectionHead = row->Fields(QStringLiteral("Name")).toString();
    m_sectionHeadTitle = row->Fields(QStringLiteral("Title")).toString();
    return true;
}

bool Searches::SearchBarangay(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Barangays");
    lookup.headers = {QStringLiteral("Zone"), QStringLiteral("Barangay"), QStringLiteral("Town"),
                      QStringLiteral("Collector")};
    // Columns carry their table alias because CollectorID exists in both joined tables. The last
    // column has no heading; it is selected because the result is read from it below. Fields are
    // read back by their bare names.
    lookup.columns = QStringLiteral("z.Zone, z.Barangay, z.Town, k.CollectorName, z.CollectorID");
    // A left join, so a zone without a matching collector can still be found.
    lookup.from = QStringLiteral("Billing..tbOrvaBarangayZone z "
                                 "LEFT JOIN Billing..tbCashCollector k ON k.CollectorID = z.CollectorID");
    lookup.codeColumn = QStringLiteral("z.Zone");
    lookup.nameColumns = {QStringLiteral("z.Barangay"), QStringLiteral("z.Town")};
    lookup.orderBy = QStringLiteral("z.Barangay, z.Zone");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    m_zone = row->Fields(QStringLiteral("Zone")).toString();
    m_barangay = row->Fields(QStringLiteral("Barangay")).toString();
    // SearchCollector writes the same member, so after both searches it holds the code from
    // whichever succeeded last.
    m_collectorId = row->Fields(QStringLiteral("CollectorID")).toString();
    return true;
}

bool Searches::SearchCollector(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Collectors");
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Collector"), QStringLiteral("Short Name")};
    lookup.columns = QStringLiteral("CollectorID, CollectorName, ShortName");
    lookup.from = QStringLiteral("Billing..tbCashCollector");
    lookup.codeColumn = QStringLiteral("CollectorID");
    // A collector can be matched by short name too, although only the code and the full name are
    // kept.
    lookup.nameColumns = {QStringLiteral("CollectorName"), QStringLiteral("ShortName")};
    lookup.where = QStringLiteral("Active = ?");
    lookup.whereParams = {QStringLiteral("Y")};
    lookup.orderBy = QStringLiteral("CollectorName, CollectorID");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    m_collectorId = row->Fields(QStringLiteral("CollectorID")).toString();
    m_collectorName = row->Fields(QStringLiteral("CollectorName")).toString();
    return true;
}

bool Searches::SearchCoMaker(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Co-Makers");
    // The "Address" heading stands over the Barangay column, the fifth one selected.
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                      QStringLiteral("Middle Name"), QStringLiteral("Address")};
    lookup.columns = QStringLiteral("Code, LastName, FirstName, MiddleName, Barangay");
    lookup.from = QStringLiteral("Billing..tbOrvaCoMaker");
    lookup.codeColumn = QStringLiteral("Code");
    lookup.nameColumns = {QStringLiteral("LastName"), QStringLiteral("FirstName")};
    lookup.orderBy = QStringLiteral("LastName, FirstName, Code");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    m_coMakerCode = row->Fields(QStringLiteral("Code")).toString();
    // The description is put together from the separate name columns, which is why all three must
    // stay in the selected list.
    m_coMakerDesc = joinedName(*row);
    return true;
}

bool Searches::SearchGuarantor(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Guarantors");
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Guarantor"), QStringLiteral("Address")};
    lookup.columns = QStringLiteral("GuarantorID, GuarantorName, GuarantorAddress");
    lookup.from = QStringLiteral("Patient_Data..tbPatientGuarantor");
    lookup.codeColumn = QStringLiteral("GuarantorID");
    lookup.nameColumns = {QStringLiteral("GuarantorName")};
    lookup.orderBy = QStringLiteral("GuarantorName, GuarantorID");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    // Only the code is kept; a caller that needs the name or address has to read it by that code.
    m_resultCode = row->Fields(QStringLiteral("GuarantorID")).toString();
    return true;
}

bool Searches::SearchApprovedBy(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Approved By");
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Position")};
    lookup.columns = QStringLiteral("Code, Name, Position");
    lookup.from = QStringLiteral("Billing..tbOrvaApprover");
    lookup.codeColumn = QStringLiteral("Code");
    lookup.nameColumns = {QStringLiteral("Name")};
    lookup.where = QStringLiteral("Active = ?");
    lookup.whereParams = {QStringLiteral("Y")};
    lookup.orderBy = QStringLiteral("Name, Code");
    const auto row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    // m_approvedBy holds the approver's code, and the name goes to m_approveByName. Approvers who
    // are not active are left out.
    m_approvedBy = row->Fields(QStringLiteral("Code")).toString();
    m_approveByName = row->Fields(QStringLiteral("Name")).toString();
    return true;
}

// The argument is a patient's hospital number, not a search text. It narrows the list to that
// patient's rows, and the pick list is called directly with an empty text.
bool Searches::SearchOPDForConsolidation(const QString& hospNum)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Out-Patient Consultations of %1").arg(hospNum.trimmed());
    lookup.headers = {QStringLiteral("OPD #"), QStringLiteral("Date"), QStringLiteral("Discharged"),
                      QStringLiteral("Account #")};
    lookup.columns = QStringLiteral("IDNum, AdmDate, DcrDate, AccountNum");
    lookup.from = QStringLiteral("Patient_Data..tbOutPatient");
    lookup.codeColumn = QStringLiteral("IDNum");
    lookup.nameColumns = {QStringLiteral("AccountNum")};
    lookup.where = QStringLiteral("HospNum = ?");
    lookup.whereParams = {hospNum.trimmed()};
    // Newest consultation first; the number settles the order within the same date.
    lookup.orderBy = QStringLiteral("AdmDate DESC, IDNum");
    const auto row = components::pickFrom(m_session->require(), lookup, QString(), false);
    if (!row)
        return false;
    m_idNum = row->Fields(QStringLiteral("IDNum")).toString();
    return true;
}

// ---- RevenueCodes ----------------------------------------------------------------------------

RevenueCodes::RevenueCodes(std::shared_ptr<Session> session)
    : m_session(std::move(session))
{ }

// Common to the three public checks. condition is the name of a yes/no column and goes into the
// SQL text as it is, so it must be a fixed name from the code and never user input; its value is
// bound as a parameter. An empty condition searches all revenue codes.
bool RevenueCodes::validate(const QString& code, const QString& condition, const QString& caption)
{
    components::LookupSpec lookup;
    lookup.caption = caption;
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Revenue")};
    // Only the first two columns have headings. The rest are selected because the members below
    // are filled from them, so removing one here breaks the matching read.
    lookup.columns = QStringLiteral(
        "RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode, isInventory");
    lookup.from = QStringLiteral("Build_File..tbCoRevenueCode");
    lookup.codeColumn = QStringLiteral("RevenueID");
    lookup.nameColumns = {QStringLiteral("ItemName")};
    if (!condition.isEmpty()) {
        lookup.where = condition + QStringLiteral(" = ?");
        lookup.whereParams = {true};
    }
    lookup.orderBy = QStringLiteral("RevenueID");
    const auto row = components::lookUp(m_session->require(), lookup, code);
    if (!row)
        return false;
    auto text = [&row](const char* name) { return row->Fields(QLatin1String(name)).toString(); };
    m_revenueId = text("RevenueID");
    m_revenue = text("ItemName");
    const db::Field withItems = row->Fields(QStringLiteral("WithItems"));
    // Keeps a null in the column apart from an empty text: null becomes an empty optional,
    // anything else an optional holding the text.
    m_withItems = withItems.IsNull() ? std::nullopt : std::optional<QString>(withItems.toString());
    m_locationId = text("LocationID");
    m_drCr = text("DrCr");
    m_lgrp = text("LGRP");
    m_arCode = text("ARCode");
    m_arAdjustCode = text("ARAdjustCode");
    m_isInventory = row->Fields(QStringLiteral("isInventory")).toBool();
    return true;
}

bool RevenueCodes::ValidateORVARevenue(const QString& code)
{
    return validate(code, QStringLiteral("isORVA"), QStringLiteral("Revenue Codes"));
}

bool RevenueCodes::ValidateRevenue(const QString& code)
{
    // No condition, so codes that the other two checks would leave out are found here.
    return validate(code, QString(), QStringLiteral("Revenue Codes"));
}

bool RevenueCodes::ValidateBillingRevenue(const QString& code)
{
    return validate(code, QStringLiteral("isBilling"), QStringLiteral("Billing Revenue Codes"));
}

bool RevenueCodes::SearchInventory()
{
    // The flag, the revenue name and the location all come from the last successful validation. A
    // code that is not an inventory code ends here without a query or a list.
    if (!m_isInventory)
        return false;
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Inventory Items of %1").arg(m_revenue);
    lookup.headers = {QStringLiteral("Item"), QStringLiteral("Description"), QStringLiteral("Price")};
    lookup.columns = QStringLiteral("ItemID, ItemName, UnitPrice");
    lookup.from = QStringLiteral("Build_File..tbCoInventoryItem");
    lookup.codeColumn = QStringLiteral("ItemID");
    lookup.nameColumns = {QStringLiteral("ItemName")};
    lookup.where = QStringLiteral("LocationID = ?");
    lookup.whereParams = {m_locationId};
    lookup.orderBy = QStringLiteral("ItemName, ItemID");
    const auto row = components::pickFrom(m_session->require(), lookup, QString(), false);
    if (!row)
        return false;
    m_itemId = row->Fields(QStringLiteral("ItemID")).toString();
    // One unit is assumed, so m_amount below is the price of a single item and not a total for a
    // larger quantity.
    m_quantity = 1;
    m_amount = row->Fields(QStringLiteral("UnitPrice")).toCurrency();
    return true;
}

// With a revenue code given, the ledger is asked first: no line returns false without showing a
// list, a single line is taken directly, and several go to the pick list. Without a code the pick
// list opens at once. The patient type is not used; the form of the admission number decides which
// ledger table is read.
bool RevenueCodes::ValidatePostedTransactions(const QString& /*patientType*/, const QString& revenueCode,
                                              const QString& admissionNumber)
{
    const QString idNum = admissionNumber.trimmed();
    const QString code = revenueCode.trimmed();
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Posted Transactions of %1").arg(idNum);
    lookup.headers = {QStringLiteral("Revenue"),  QStringLiteral("Item"),   QStringLiteral("Reference"),
                      QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Posted")};
    lookup.columns = QStringLiteral("RevenueID, ItemID, RefNum, Quantity, Amount, TransDate, AccountNum");
    lookup.from = components::isConfinement(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                                   : QStringLiteral("Billing..tbBillOPDailyOut");
    lookup.codeColumn = QStringLiteral("ItemID");
    lookup.nameColumns = {QStringLiteral("RefNum")};
    // Cancellations are posted as negative lines; only what was charged can be picked.
    lookup.where = QStringLiteral("IDNum = ? AND Amount > 0");
    lookup.whereParams = {idNum};
    if (!code.isEmpty()) {
        // The condition and its parameter are added together, after the admission number, because
        // placeholders are filled in order.
        lookup.where += QStringLiteral(" AND RevenueID = ?");
        lookup.whereParams << code;
    }
    lookup.orderBy = QStringLiteral("TransDate, TransNum");

    db::Connection& connection = m_session->require();
    std::optional<db::Recordset> row;
    if (!code.isEmpty()) {
        // Two rows are enough to tell none, one and several apart, so a long ledger is not read
        // just to count it. The query uses the same columns, table and condition as the pick list,
        // so both see the same lines.
        db::Recordset lines = connection.Execute(
            QStringLiteral("SELECT TOP 2 %1 FROM %2 WHERE %3").arg(lookup.columns, lookup.from, lookup.where),
            lookup.whereParams);
        if (lines.Eof())
            return false;
        if (lines.RecordCount() == 1)
            row = lines;
    }
    // Still empty when no code was given or when more than one line matched; the user then
    // chooses.
    if (!row)
        row = components::pickFrom(connection, lookup, QString());
    if (!row)
        return false;
    // The item, quantity and amount share their members with SearchInventory, so each of the two
    // overwrites what the other found.
    m_itemId = row->Fields(QStringLiteral("ItemID")).toString();
    m_quantity = row->Fields(QStringLiteral("Quantity")).toDouble();
    m_amount = row->Fields(QStringLiteral("Amount")).toCurrency();
    m_refNum = row->Fields(QStringLiteral("RefNum")).toString();
    m_accountNum = row->Fields(QStringLiteral("AccountNum")).toString();
    return true;
}

// ---- clsBilling ------------------------------------------------------------------------------

clsBilling::clsBilling()
    : m_session(std::make_shared<Session>(
        Session{QStringLiteral("billing component"), QStringLiteral("prjTamsel.clsBilling"), {}}))
    , m_ar(m_session)
    , m_search(m_session)
    , m_revenueCode(m_session)
{ }

clsBilling::~clsBilling() = default;

void clsBilling::setConnection(db::Connection connection)
{
    // Stored in the shared session, so the ledger, search and revenue-code helpers use the new
    // connection from their next call on without being told.
    m_session->connection = std::move(connection);
}

// Opens nothing: it keeps the string and reports whether the session's connection is already open.
// setConnection therefore has to be called first for this to return true.
bool clsBilling::InitConnection(const QString& connectionString)
{
    m_connectionString = connectionString;
    return m_session->connection.IsOpen();
}

}  // namespace prjTamsel
