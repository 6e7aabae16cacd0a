#include "platform/components/prjtamsel.h"

#include "platform/components/picklist.h"

namespace prjTamsel {

// The connection every object of one component works on; start-up may hand it over after the
// objects exist.
struct Session {
    db::Connection connection;

    db::Connection& require()
    {
        if (!connection.IsOpen())
            throw db::Error(QStringLiteral("The billing component has no open connection."),
                            QStringLiteral("prjTamsel.clsBilling"));
        return connection;
    }
};

namespace {

// An admission number that reads as a number is an in-patient's.
bool isInPatientNumber(const QString& idNum)
{
    bool ok = false;
    idNum.trimmed().toDouble(&ok);
    return ok;
}

QString joinedName(const db::Recordset& row)
{
    const QString given = (row.Fields(QStringLiteral("FirstName")).toString().trimmed() + QLatin1Char(' ')
                           + row.Fields(QStringLiteral("MiddleName")).toString().trimmed())
                              .trimmed();
    const QString last = row.Fields(QStringLiteral("LastName")).toString().trimmed();
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given;
}

} // namespace

// ---- AccountsReceivable ----------------------------------------------------------------------

AccountsReceivable::AccountsReceivable(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

AccountsReceivable::Totals AccountsReceivable::totals(const QString& idNum)
{
    db::Connection& connection = m_session->require();
    Totals totals;
    // Numbers are unique across both tables, so both are read: a line posted under the other
    // patient type still belongs to the admission.
    for (const char* table : {"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"}) {
        db::Recordset lines = connection.Execute(
            QStringLiteral("SELECT RevenueID, DrCr, Amount FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)),
            {idNum.trimmed()});
        for (; !lines.Eof(); lines.MoveNext()) {
            const QString revenue = lines.Fields(QStringLiteral("RevenueID")).toString().trimmed().toUpper();
            const QString flag = lines.Fields(QStringLiteral("DrCr")).toString().trimmed().toUpper();
            db::Currency amount = lines.Fields(QStringLiteral("Amount")).toCurrency();
            if (flag == QLatin1String("C"))
                amount = -amount;
            if (revenue == QLatin1String("MD") || flag == QLatin1String("P"))
                totals.medicalFee += amount;
            else
                totals.hospitalBill += amount;
        }
    }
    return totals;
}

db::Currency AccountsReceivable::HospitalBill(const QString& idNum)
{
    return totals(idNum).hospitalBill;
}

db::Currency AccountsReceivable::MedicalFee(const QString& idNum)
{
    return totals(idNum).medicalFee;
}

// ---- Searches --------------------------------------------------------------------------------

Searches::Searches(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

bool Searches::SearchCompany(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Companies");
    spec.headers = {QStringLiteral("Account #"), QStringLiteral("Company"), QStringLiteral("Class"),
                    QStringLiteral("Status")};
    spec.columns = QStringLiteral("AccountNum, Company, Class, Status");
    spec.from = QStringLiteral("Build_File..tbCoCompany");
    spec.codeColumn = QStringLiteral("AccountNum");
    spec.nameColumns = {QStringLiteral("Company")};
    spec.orderBy = QStringLiteral("Company, AccountNum");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_companyCode = row->Fields(QStringLiteral("AccountNum")).toString();
    m_companyName = row->Fields(QStringLiteral("Company")).toString();
    return true;
}

bool Searches::SearchBusinessClass(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Business Classes");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Business Class")};
    spec.columns = QStringLiteral("Code, Description");
    spec.from = QStringLiteral("Build_File..tbCoBusinessClass");
    spec.codeColumn = QStringLiteral("Code");
    spec.nameColumns = {QStringLiteral("Description")};
    spec.orderBy = QStringLiteral("Description, Code");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_businessClassCode = row->Fields(QStringLiteral("Code")).toString();
    m_businessClass = row->Fields(QStringLiteral("Description")).toString();
    return true;
}

bool Searches::SearchSectionHead(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Section Heads");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Title")};
    spec.columns = QStringLiteral("Code, Name, Title");
    spec.from = QStringLiteral("Build_File..tbCoSectionHead");
    spec.codeColumn = QStringLiteral("Code");
    spec.nameColumns = {QStringLiteral("Name"), QStringLiteral("Title")};
    spec.where = QStringLiteral("Active = ?");
    spec.whereParams = {QStringLiteral("Y")};
    spec.orderBy = QStringLiteral("Name, Code");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_resultCode = row->Fields(QStringLiteral("Code")).toString();
    m_sectionHead = row->Fields(QStringLiteral("Name")).toString();
    m_sectionHeadTitle = row->Fields(QStringLiteral("Title")).toString();
    return true;
}

bool Searches::SearchBarangay(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Barangays");
    spec.headers = {QStringLiteral("Zone"), QStringLiteral("Barangay"), QStringLiteral("Town"),
                    QStringLiteral("Collector")};
    spec.columns = QStringLiteral("z.Zone, z.Barangay, z.Town, k.CollectorName, z.CollectorID");
    spec.from = QStringLiteral("Billing..tbOrvaBarangayZone z "
                               "LEFT JOIN Billing..tbCashCollector k ON k.CollectorID = z.CollectorID");
    spec.codeColumn = QStringLiteral("z.Zone");
    spec.nameColumns = {QStringLiteral("z.Barangay"), QStringLiteral("z.Town")};
    spec.orderBy = QStringLiteral("z.Barangay, z.Zone");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_zone = row->Fields(QStringLiteral("Zone")).toString();
    m_barangay = row->Fields(QStringLiteral("Barangay")).toString();
    m_collectorId = row->Fields(QStringLiteral("CollectorID")).toString();
    return true;
}

bool Searches::SearchCollector(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Collectors");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Collector"), QStringLiteral("Short Name")};
    spec.columns = QStringLiteral("CollectorID, CollectorName, ShortName");
    spec.from = QStringLiteral("Billing..tbCashCollector");
    spec.codeColumn = QStringLiteral("CollectorID");
    spec.nameColumns = {QStringLiteral("CollectorName"), QStringLiteral("ShortName")};
    spec.where = QStringLiteral("Active = ?");
    spec.whereParams = {QStringLiteral("Y")};
    spec.orderBy = QStringLiteral("CollectorName, CollectorID");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_collectorId = row->Fields(QStringLiteral("CollectorID")).toString();
    m_collectorName = row->Fields(QStringLiteral("CollectorName")).toString();
    return true;
}

bool Searches::SearchCoMaker(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Co-Makers");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                    QStringLiteral("Middle Name"), QStringLiteral("Address")};
    spec.columns = QStringLiteral("Code, LastName, FirstName, MiddleName, Barangay");
    spec.from = QStringLiteral("Billing..tbOrvaCoMaker");
    spec.codeColumn = QStringLiteral("Code");
    spec.nameColumns = {QStringLiteral("LastName"), QStringLiteral("FirstName")};
    spec.orderBy = QStringLiteral("LastName, FirstName, Code");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_coMakerCode = row->Fields(QStringLiteral("Code")).toString();
    m_coMakerDesc = joinedName(*row);
    return true;
}

bool Searches::SearchGuarantor(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Guarantors");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Guarantor"), QStringLiteral("Address")};
    spec.columns = QStringLiteral("GuarantorID, GuarantorName, GuarantorAddress");
    spec.from = QStringLiteral("Patient_Data..tbPatientGuarantor");
    spec.codeColumn = QStringLiteral("GuarantorID");
    spec.nameColumns = {QStringLiteral("GuarantorName")};
    spec.orderBy = QStringLiteral("GuarantorName, GuarantorID");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_resultCode = row->Fields(QStringLiteral("GuarantorID")).toString();
    return true;
}

bool Searches::SearchApprovedBy(const QString& text)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Approved By");
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Position")};
    spec.columns = QStringLiteral("Code, Name, Position");
    spec.from = QStringLiteral("Billing..tbOrvaApprover");
    spec.codeColumn = QStringLiteral("Code");
    spec.nameColumns = {QStringLiteral("Name")};
    spec.where = QStringLiteral("Active = ?");
    spec.whereParams = {QStringLiteral("Y")};
    spec.orderBy = QStringLiteral("Name, Code");
    const auto row = components::lookUp(m_session->require(), spec, text);
    if (!row)
        return false;
    m_approvedBy = row->Fields(QStringLiteral("Code")).toString();
    m_approveByName = row->Fields(QStringLiteral("Name")).toString();
    return true;
}

bool Searches::SearchOPDForConsolidation(const QString& hospNum)
{
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Out-Patient Consultations of %1").arg(hospNum.trimmed());
    spec.headers = {QStringLiteral("OPD #"), QStringLiteral("Date"), QStringLiteral("Discharged"),
                    QStringLiteral("Account #")};
    spec.columns = QStringLiteral("IDNum, AdmDate, DcrDate, AccountNum");
    spec.from = QStringLiteral("Patient_Data..tbOutPatient");
    spec.codeColumn = QStringLiteral("IDNum");
    spec.nameColumns = {QStringLiteral("AccountNum")};
    spec.where = QStringLiteral("HospNum = ?");
    spec.whereParams = {hospNum.trimmed()};
    spec.orderBy = QStringLiteral("AdmDate DESC, IDNum");
    const auto row = components::pickFrom(m_session->require(), spec, QString(), false);
    if (!row)
        return false;
    m_idNum = row->Fields(QStringLiteral("IDNum")).toString();
    return true;
}

// ---- RevenueCodes ----------------------------------------------------------------------------

RevenueCodes::RevenueCodes(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

bool RevenueCodes::validate(const QString& code, const QString& condition, const QString& caption)
{
    components::LookupSpec spec;
    spec.caption = caption;
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Revenue")};
    spec.columns = QStringLiteral("RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode, isInventory");
    spec.from = QStringLiteral("Build_File..tbCoRevenueCode");
    spec.codeColumn = QStringLiteral("RevenueID");
    spec.nameColumns = {QStringLiteral("ItemName")};
    if (!condition.isEmpty()) {
        spec.where = condition + QStringLiteral(" = ?");
        spec.whereParams = {true};
    }
    spec.orderBy = QStringLiteral("RevenueID");
    const auto row = components::lookUp(m_session->require(), spec, code);
    if (!row)
        return false;
    auto text = [&row](const char* name) { return row->Fields(QLatin1String(name)).toString(); };
    m_revenueId = text("RevenueID");
    m_revenue = text("ItemName");
    const db::Field withItems = row->Fields(QStringLiteral("WithItems"));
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
    return validate(code, QString(), QStringLiteral("Revenue Codes"));
}

bool RevenueCodes::ValidateBillingRevenue(const QString& code)
{
    return validate(code, QStringLiteral("isBilling"), QStringLiteral("Billing Revenue Codes"));
}

bool RevenueCodes::ValidatePostedTransactions(const QString& /*patientType*/, const QString& revenueCode,
                                              const QString& admissionNumber)
{
    const QString idNum = admissionNumber.trimmed();
    const QString code = revenueCode.trimmed();
    components::LookupSpec spec;
    spec.caption = QStringLiteral("Posted Transactions of %1").arg(idNum);
    spec.headers = {QStringLiteral("Revenue"), QStringLiteral("Item"), QStringLiteral("Reference"),
                    QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Posted")};
    spec.columns = QStringLiteral("RevenueID, ItemID, RefNum, Quantity, Amount, TransDate, AccountNum");
    spec.from = isInPatientNumber(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                         : QStringLiteral("Billing..tbBillOPDailyOut");
    spec.codeColumn = QStringLiteral("ItemID");
    spec.nameColumns = {QStringLiteral("RefNum")};
    // Cancellations are posted as negative lines; only what was charged can be picked.
    spec.where = QStringLiteral("IDNum = ? AND Amount > 0");
    spec.whereParams = {idNum};
    if (!code.isEmpty()) {
        spec.where += QStringLiteral(" AND RevenueID = ?");
        spec.whereParams << code;
    }
    spec.orderBy = QStringLiteral("TransDate, TransNum");

    db::Connection& connection = m_session->require();
    std::optional<db::Recordset> row;
    if (!code.isEmpty()) {
        db::Recordset lines = connection.Execute(
            QStringLiteral("SELECT TOP 2 %1 FROM %2 WHERE %3").arg(spec.columns, spec.from, spec.where),
            spec.whereParams);
        if (lines.Eof())
            return false;
        if (lines.RecordCount() == 1)
            row = lines;
    }
    if (!row)
        row = components::pickFrom(connection, spec, QString());
    if (!row)
        return false;
    m_itemId = row->Fields(QStringLiteral("ItemID")).toString();
    m_quantity = row->Fields(QStringLiteral("Quantity")).toDouble();
    m_amount = row->Fields(QStringLiteral("Amount")).toCurrency();
    m_refNum = row->Fields(QStringLiteral("RefNum")).toString();
    m_accountNum = row->Fields(QStringLiteral("AccountNum")).toString();
    return true;
}

// ---- clsBilling ------------------------------------------------------------------------------

clsBilling::clsBilling()
    : m_session(std::make_shared<Session>()), m_ar(m_session), m_search(m_session), m_revenueCode(m_session)
{
}

clsBilling::~clsBilling() = default;

void clsBilling::setConnection(db::Connection connection)
{
    m_session->connection = std::move(connection);
}

bool clsBilling::InitConnection(const QString& connectionString)
{
    m_connectionString = connectionString;
    return m_session->connection.IsOpen();
}

} // namespace prjTamsel
