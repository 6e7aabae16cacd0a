/*
 * Runs the read statements of the data-access layer from one static table, in which each entry
 * holds a statement, the forms of its values and the kind of result. A public method picks an
 * entry by name, the lookup finds it in a hash, the binder sends it on the current connection, and
 * the caller receives either the recordset or one converted value of its first row. Methods with a
 * selector or several admission forms first choose among variant entries. The two password methods
 * verify the user before they run theirs. An entry name has to match the string used by its method
 * exactly, because the link is made only at run time.
 */
#include "dataaccess/clssearchprocedures.h"

#include <QHash>

#include "dataaccess/binder.h"
#include "dataaccess/modfunctionsbasic.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace {

// What a member gives back.
enum class Result {
    Rows,      // the result's rows
    Text,      // the column of the first row, trimmed and in capitals
    Amount,    // the column of the first row with two decimals, as a number
    DateTime,  // the column of the first row as "mm/dd/yyyy hh:mm:ss"
};

// One catalogue entry. The last two members have defaults, so an entry that returns rows needs
// only a name and a statement; an entry that returns a single value must also give its kind and
// its column.
struct ReadMember {
    const char* name;
    // The SQL text or procedure name, followed by one form letter for each value in the order the
    // caller lists them. "UUN", for example, goes with three values, such as admission number,
    // revenue centre and patient type. Adding a parameter means changing the letters and the
    // caller's value list together.
    dataaccess::Statement statement;
    Result result = Result::Rows;
    // Read from the first row for single-value kinds, and reused by member() as the column name of
    // the recordset it builds. It stays empty for Rows.
    const char* column = "";
};

// A name "Member/variant" is one statement of a member that chooses among several.
const ReadMember kCatalogue[] = {
    // Letters, notices and collateral.
    {"Auction_Letter", {"Billing..sp_orva_search_auction_letter", "U"}},
    {"First_Notice", {"Billing..sp_orva_search_pronote_first_notice", "U"}},
    {"Second_Notice", {"Billing..sp_orva_search_pronote_second_notice", "U"}},
    {"Third_Notice", {"Billing..sp_Orva_Search_ProNote_Third_Notice", "U"}},
    {"Demand_Letter", {"Billing..sp_orva_search_demand_letter", "U"}},
    {"Absconded_Letter", {"Billing..sp_orva_search_Absconded_letter", "U"}},
    {"Promissory_Note", {"Billing..sp_orva_search_promissory_note", "U"}},
    {"Chattel", {"Billing..sp_Orva_Search_Chattel", "U"}},
    {"Mortgage", {"Billing..sp_Orva_Search_Mortgage", "U"}},
    {"Barangay_Captain", {"Billing..sp_Orva_Search_Barangay_Captain", "U"}},
    {"Discharge_Notice_Details", {"Billing..sp_billing_searchinpatientdischargenotice", "U"}},
    {"Discharge_Notices", {"Billing..sp_billing_load_discharge_notices", ""}},
    // Charges and transactions.
    {"Doctor_Transactions", {"Billing..sp_Orva_Search_Doctor_Transactions", "U"}},
    {"Transaction_Given_Reference_Number",
     {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Specific_RefNum", "U"}},
    {"Charges_Under_Encoder/-1", {"Billing..sp_Orva_List_All_Charges_Under_Encoder", "UG"}},
    {"Charges_Under_Encoder/0", {"Billing..sp_Orva_List_All_Charges_Under_Encoder_All", "UG"}},
    {"Charges_Under_Reference_Number/-1", {"Billing..sp_Orva_List_All_Charges_Under_Reference_Number", "UG"}},
    {"Charges_Under_Reference_Number/0", {"Billing..sp_Orva_List_All_Charges_Under_Reference_Number_All", "UG"}},
    {"Charges_Under_Transaction_Date/-1", {"Billing..sp_Orva_List_All_Charges_Under_Transaction_Date", "UD"}},
    {"Charges_Under_Transaction_Date/0", {"Billing..sp_Orva_List_All_Charges_Under_Transaction_Date_All", "UD"}},
    {"Charges_Under_Revenue_Center/-1", {"Billing..sp_Orva_List_All_Charges_Revenue_Center", "U"}},
    {"Charges_Under_Revenue_Center/0", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_All", "UU"}},
    {"Charges_Under_Revenue_Center/1", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Charges", "UU"}},
    {"Charges_Under_Revenue_Center/2", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Credit", "UU"}},
    {"Charges_Under_Revenue_Center/3", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Medicare", "UU"}},
    {"Charges_Under_Revenue_Center/4", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_ProfFee", "UU"}},
    {"Charges_Under_Revenue_Center/100", {"Billing..sp_Orva_List_All_Charges_Under_Revenue_Center", "UU"}},
    {"Pending_Request", {"Billing..sp_billing_searchpendingrequests_screen_only", "U"}},
    {"Room_Transfer", {"Billing..sp_billing_searchroomtransfer", "U"}},
    {"Room_And_Board_Logs", {"select * from billing..tbbillautoroomlog where lastlog = ?", "D"}},
    {"Patients_With_No_Room_Accomodation_Charges", {"Billing..sp_Billing_Find_No_Room_and_Board", "D"}},
    {"Medicare_UnderPayment_Total",
     {"Billing..sp_orva_compute_medicare_underpayment", "UG"},
     Result::Amount,
     "medicareunderpayment"},
    // The transactions of an admission: out-patient (2), in-patient (1) and consolidated forms.
    {"Transactions_Minimum_Data", {"Billing..sp_transactions_with_doctor_related_entries", "GN"}},
    {"Transactions_Minimum_Data/consolidated",
     {"Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated", "UG"}},
    {"Transactions_Specific_Department", {"Billing..sp_Search_For_Patient_Transactions_Specific_Department", "UUN"}},
    {"Transactions_For_SOA/1",
     {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_With_Room_And_Doctor_As_Least_Priority", "UN"}},
    {"Transactions_For_SOA/consolidated",
     {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Detailed_Consolidated", "GG"}},
    {"Transactions_For_SOA/4", {"Billing..sp_Search_For_Patient_Transactions_Specific_Department", "UUN"}},
    {"Transactions_Varying_Sort", {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables", "UN"}},
    {"Transactions_Varying_Sort/consolidated",
     {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Varying_Sort_Consolidated", "UGN"}},
    {"Duplicate_Department_Posting", {"Billing..sp_Search_For_Duplicate_Deparment_Posting_In_Billing_Tables", "UUUN"}},
    {"Transactions_Order_By_Department",
     {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Order_By_Department", "UN"}},
    {"Bill_Footer/outpatient", {"Billing..sp_billing_search_outpatient_bill_footer", "U"}},
    {"Bill_Footer", {"Billing..sp_billing_search_inpatient_bill_footer", "U"}},
    {"Matching_OPDNumber_In_Inpatient_Table",
     {"Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient", "U"},
     Result::Text,
     "OPDIdnum"},
    {"Matching_IDNumber_In_Inpatient_Table",
     {"Billing..sp_Billing_Search_Matching_IDNumber_At_TbPatient", "U"},
     Result::Text,
     "IDNum"},
    // Receivables, admissions and their dates.
    {"Receivable_Summary", {"Billing..sp_Orva_Search_tbOrvaReceivable", "UUUT"}},
    {"Receivable_Details", {"Billing..sp_Orva_Search_Receivable_Details", "UUU"}},
    {"Receivables_Specific_Account_Number", {"Billing..sp_Orva_Search_Receivables_Specific_Company", "UDDG"}},
    {"Admission_Receivable", {"Billing..sp_Orva_Search_Admission_Receivables", "UUUG"}},
    {"Receivable_Admissions", {"Billing..sp_Orva_SearchAllAdmissions", "UUG"}},
    {"Billing_Admissions", {"Billing..sp_Billing_SearchAllAdmissions", "UUG"}},
    {"List_of_AR_Confinements", {"Billing..sp_orva_show_list_of_confinements", "U"}},
    {"List_of_Billing_Confinements", {"Billing..sp_billing_show_list_of_confinements", "U"}},
    {"Other_Receivable_Accounts", {"Billing..sp_Orva_Search_Other_Receivable_Accounts", "UU"}},
    {"Inpatients_Account_Status", {"Billing..sp_Billing_Show_Inpatient_Account_Status", ""}},
    {"Outpatient_Admitted_On", {"Billing..sp_Orva_Load_Outpatients_Specific_Date", "G"}},
    {"Automatic_Outpatient_Receivable_Log", {"select * from billing..tborvaautoreceivablelog where lastlog = ?", "D"}},
    {"Outpatients_Discharged_At_Date",
     {"Select hospnum, idnum, admdate, dcrdate, billingdate, '' as roomid, accountnum from Patient_Data..tboutpatient "
      "tbOutpatient where convert(datetime, dcrdate, 105) between ? and ?",
      "DE"}},
    {"Inpatients_Discharged_At_Date",
     {"Select idnum from Patient_Data..tbpatient tbpatient where convert(datetime, dcrdate, 105) between ? and ?",
      "DE"}},
    {"Receivable_Total",
     {"Billing..sp_Orva_Search_Admission_Receivable_Total", "U"},
     Result::Amount,
     "receivabletotal"},
    {"Billing_Clerk",
     {"Select billingclerk from Patient_Data..tbpatient where idnum = ?", "U"},
     Result::Text,
     "BillingClerk"},
    {"Receivable_Date",
     {"select ardate from patient_data..tbpatient where idnum = ? union all Select ardate from "
      "patient_data..tboutpatient where idnum = ?",
      "UU"},
     Result::DateTime,
     "ardate"},
    {"Last_Updated_AR",
     {"select lastupdatedar from patient_data..tbpatient where idnum = ? union all Select lastupdatedar from "
      "patient_data..tboutpatient where idnum = ?",
      "UU"},
     Result::DateTime,
     "LastUpdatedAR"},
    // Endorsements, refunds and number series.
    {"Endorsement", {"Billing..sp_orva_search_endorsement", "UUDDG"}},
    {"Endorsement_Numbers", {"Billing..sp_Orva_Search_Patient_Endorsement", "U"}},
    {"Last_Endorsement_Number",
     {"select lastinvoicenum from billing..tborvalastendorsementnumber", ""},
     Result::Amount,
     "lastinvoicenum"},
    {"Refund_Voucher", {"Billing..sp_billing_search_refund_voucher", "U"}},
    {"Refund_Vouchers_All", {"Billing..sp_billing_search_refund_voucher_all", "U"}},
    {"Last_Refund_Voucher_Number", {"select * from Billing..tbbillrefundvouchernumber", ""}},
    {"Admission_Last_Number", {"Billing..sp_Orva_Search_Admission_Last_Number", ""}},
    {"Charge_Slip_Last_Number", {"Billing..sp_Billing_Get_LastChargeSlipNumber", ""}},
    {"Company_Last_Number", {"Build_File..sp_Bui_Find_Company_Last_Number", ""}},
    {"Server_Date", {"select getdate() as serverdate", ""}},
    {"Commission_Covered_By_Date_Range", {"Billing..sp_Orva_Commission_Covered_By_Date_Range", "DDN"}},
    {"Commission_Last_Number", {"Billing..sp_orva_search_lastcommissionnum", ""}},
    {"Commission", {"Billing..sp_orva_search_commission_information", "G"}},
    // Look-ups of the build files and the patient master.
    {"Accounts", {"Billing..sp_billing_searchcompany", "UN"}},
    {"Business_Class", {"Build_File..sp_Bui_Search_BusinessClass", "UT"}},
    {"HospitalNumber", {"Billing..sp_billing_searchhospnum", "UUUX"}},
    {"ZipCode", {"Billing..sp_billing_searchzipcode", "UUN"}},
    {"Master_File", {"Billing..sp_Orva_SearchTbMaster", "UUN"}},
    {"CivilStatus", {"Billing..sp_orva_searchcivilstatus", "UG"}},
    {"Nationality", {"Billing..sp_orva_searchnationality", "UN"}},
    {"Religion", {"Billing..sp_orva_searchreligion", "UN"}},
    {"Stations", {"Billing..sp_billing_load_stations", ""}},
    {"Rates", {"Billing..sp_Load_Rates", "NU"}},
    {"Rates_AR", {"Billing..sp_Orva_Load_Rates", "U"}},
    {"Revenue_Centers", {"Billing..sp_billing_load_tbcorevenuecode", ""}},
    {"Revenue_Centers_Active", {"Billing..sp_Billing_Load_Active_Revenue_Centers", ""}},
    {"Revenue_Center_Items", {"Billing..sp_display_revenue_center_item", "UUN"}},
    {"Item_Status", {"Billing..sp_billing_see_exam_status", "UUN"}},
    {"Rooms_Varying_Sort", {"Billing..sp_billing_load_rooms", "N"}},
    {"Hospital_Officials", {"Billing..sp_Billing_Search_Hospital_Officials", ""}},
    {"Doctors",
     {"select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
      "doctorname, doctorid from build_file..tbcodoctor tbcodoctor order by lastname, firstname ",
      ""}},
    {"Doctor/1",
     {"select isnull(lastname,'') as lastname, isnull(firstname,'') as firstname, isnull(middlename,'') as "
      "middlename from build_file..tbcodoctor tbcodoctor where doctorid = ?",
      "U"}},
    {"Doctor/2",
     {"select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
      "doctorname, doctorid from build_file..tbcodoctor tbcodoctor where lastname like ? escape '\\' order by "
      "lastname, firstname ",
      "L"}},
    {"Doctor/3",
     {"select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
      "doctorname, doctorid from build_file..tbcodoctor tbcodoctor where lastname like ? escape '\\' and firstname "
      "like ? escape '\\' order by lastname, firstname ",
      "LM"}},
    // Users.
    {"UserID_Details", {"Billing..sp_orva_search_password", "U"}},
    {"Password_Last_Name", {"Billing..sp_orva_search_password", "U"}, Result::Text, "LastName"},
    {"Password_First_Name", {"Billing..sp_orva_search_password", "U"}, Result::Text, "FirstName"},
    {"Password_Middle_Name", {"Billing..sp_orva_search_password", "U"}, Result::Text, "MiddleName"},
    {"Password_Position", {"Billing..sp_orva_search_password", "U"}, Result::Text, "Position"},
    {"Password_Department", {"Billing..sp_orva_search_password", "U"}, Result::Text, "Department"},
    // Read after the login component has checked the password: the employee's row alone.
    {"Billing_User",
     {"select employeeid, isnull(ltrim(rtrim(lastname)),'') + ', ' + isnull(ltrim(rtrim(firstname)),'') + ' ' + "
      "isnull(ltrim(rtrim(middlename)),'') as patientname, ltrim(rtrim(lastname)) as lastname, "
      "ltrim(rtrim(firstname)) as firstname, left(ltrim(middlename), 1) as middlename from password..tbpasswordmain "
      "where upper(ltrim(rtrim(employeeid))) = ?",
      "U"}},
    {"UserId", {"select employeeid from password..tbpasswordmain where upper(ltrim(rtrim(employeeid))) = ?", "U"}},
};

// Finds an entry by its full name, variant suffix included. The returned reference points into the
// static table, so it stays valid for the life of the program.
const ReadMember& entry(const QString& name)
{
    // Built once, on the first lookup, and shared by later calls. The hash holds pointers to the
    // table's entries, not copies.
    static const QHash<QString, const ReadMember*> byName = [] {
        // Names must be unique in the table: inserting a name a second time replaces the earlier
        // pointer, and the first entry could no longer be reached.
        QHash<QString, const ReadMember*> all;
        for (const ReadMember& member : kCatalogue)
            all.insert(QString::fromLatin1(member.name), &member);
        return all;
    }();
    // An absent name yields a null pointer here, which becomes a db::Error carrying the name, so a
    // misspelt entry shows up at the call and nothing is sent to the database.
    const ReadMember* found = byName.value(name);
    if (!found)
        throw db::Error(QStringLiteral("Object doesn't support this property or method: %1").arg(name),
                        QStringLiteral("clsSearchProcedures"), db::kNoSuchMemberNumber);
    return *found;
}

// Reduces a result to the one value the entry describes and closes the recordset. With no row, the
// conversions work on a default field, which is how a missing record ends as empty text or 0
// rather than an error.
QVariant firstValue(const ReadMember& member, db::Recordset& result)
{
    // The open test comes first, so the count is not asked of a closed recordset.
    const bool hasRow = result.IsOpen() && result.RecordCount() > 0;
    const db::Field field = hasRow ? result.Fields(QString::fromLatin1(member.column)) : db::Field();
    // The field has been taken out by now, so the recordset can be closed before the conversion.
    result.Close();
    switch (member.result) {
    case Result::Text:
        return ModORVA::UpperTrim(field.toString());
    case Result::Amount:
        // Formatting first and converting back afterwards limits the number to two decimals, so
        // callers add up and compare the amount as it would be displayed.
        return ModORVA::ToNumber(ModORVA::FormatAmount(field.toString(), 1));
    case Result::DateTime: {
        // An empty or unreadable date gives an empty string. In the pattern, MM is the month, mm
        // the minutes and HH the 24-hour clock, so two in the afternoon is written as 14.
        const QDateTime value = field.toDateTime();
        return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : QString();
    }
    // Entries that return rows have no single value; they leave the switch and yield an invalid
    // QVariant, which text() turns into "" and number() into 0.
    case Result::Rows:
        break;
    }
    return {};
}

// The patient type of the transaction procedures.
constexpr int kInPatient = 1;
constexpr int kOutPatient = 2;

}  // namespace

// Resolved again at each call and not stored, so an object without its own connection follows the
// login connection if that changes.
db::Connection clsSearchProcedures::connection() const
{
    return m_connection ? *m_connection : ModORVA::LoginConnection();
}

// Sends the entry's statement and returns the recordset untouched; the entry's result kind is not
// consulted. The values must be in the order of the entry's form letters.
db::Recordset clsSearchProcedures::rows(const char* name, const QVariantList& values)
{
    db::Connection db = connection();
    return dataaccess::send(db, entry(QString::fromLatin1(name)).statement, values);
}

// For entries of kind Text or DateTime. The conversion has already been done by firstValue(), so
// the result is either trimmed capitals or a formatted date.
QString clsSearchProcedures::text(const char* name, const QVariantList& values)
{
    const ReadMember& member = entry(QString::fromLatin1(name));
    db::Connection db = connection();
    db::Recordset result = dataaccess::send(db, member.statement, values);
    return firstValue(member, result).toString();
}

// For entries of kind Amount; without a row the sum is 0, so a caller cannot tell "no record" from
// a real zero.
double clsSearchProcedures::number(const char* name, const QVariantList& values)
{
    const ReadMember& member = entry(QString::fromLatin1(name));
    db::Connection db = connection();
    db::Recordset result = dataaccess::send(db, member.statement, values);
    return firstValue(member, result).toDouble();
}

// Lists the names in table order, with each variant as a name of its own, such as "Doctor/1",
// "Doctor/2" and "Doctor/3". Each of them can be passed to member().
QStringList clsSearchProcedures::catalogue()
{
    QStringList names;
    for (const ReadMember& member : kCatalogue)
        names << QString::fromLatin1(member.name);
    return names;
}

// Runs an entry by name without the selection logic of the typed methods. The caller therefore
// names the variant and supplies its exact values: "Doctor/1" works with one value, while plain
// "Doctor" is not in the table and raises db::Error.
db::Recordset clsSearchProcedures::member(const QString& name, const QVariantList& values)
{
    const ReadMember& found = entry(name);
    db::Connection db = connection();
    db::Recordset result = dataaccess::send(db, found.statement, values);
    if (found.result == Result::Rows)
        return result;
    // A single value is wrapped as one row with one column, so callers handle both kinds alike.
    // The row is there even when the query found nothing: Billing_Clerk for an unknown admission
    // gives one row holding empty text, so a row count does not show whether a record exists.
    return db::Recordset({QString::fromLatin1(found.column)}, {db::Row{firstValue(found, result)}});
}

db::Recordset clsSearchProcedures::Charges_Under_Encoder(const QString& AdmissionNumber, const QString& Encoder,
                                                         qint16 SearchType)
{
    // The choice below has only two outcomes, so without this test any other selector, say 5,
    // would run the "_All" statement. Returning here sends nothing.
    if (SearchType != -1 && SearchType != 0)
        return {};
    return rows(SearchType == -1 ? "Charges_Under_Encoder/-1" : "Charges_Under_Encoder/0", {AdmissionNumber, Encoder});
}

// Follows the same selector rule as Charges_Under_Encoder: -1 and 0 choose between two procedures
// that take the same two values, and other selectors return a closed recordset.
db::Recordset clsSearchProcedures::Charges_Under_Reference_Number(const QString& AdmissionNumber,
                                                                  const QString& ReferenceNumber, qint16 SearchType)
{
    if (SearchType != -1 && SearchType != 0)
        return {};
    return rows(SearchType == -1 ? "Charges_Under_Reference_Number/-1" : "Charges_Under_Reference_Number/0",
                {AdmissionNumber, ReferenceNumber});
}

// The date travels as a QVariant and is bound with the D form, unlike the encoder and the
// reference number, which are bound with the G form.
db::Recordset clsSearchProcedures::Charges_Under_Transaction_Date(const QString& AdmissionNumber,
                                                                  const QVariant& TransactionDate, qint16 SearchType)
{
    if (SearchType != -1 && SearchType != 0)
        return {};
    return rows(SearchType == -1 ? "Charges_Under_Transaction_Date/-1" : "Charges_Under_Transaction_Date/0",
                {AdmissionNumber, TransactionDate});
}

// Here the selector chooses among seven procedures. A new selector needs both a case and a table
// entry with the matching suffix.
db::Recordset clsSearchProcedures::Charges_Under_Revenue_Center(const QString& AdmissionNumber,
                                                                const QString& RevenueID, qint16 SearchType)
{
    switch (SearchType) {
    case -1:
        // This procedure takes the admission number alone, so RevenueID is ignored; the other
        // cases send both.
        return rows("Charges_Under_Revenue_Center/-1", {AdmissionNumber});
    case 0:
        return rows("Charges_Under_Revenue_Center/0", {AdmissionNumber, RevenueID});
    case 1:
        return rows("Charges_Under_Revenue_Center/1", {AdmissionNumber, RevenueID});
    case 2:
        return rows("Charges_Under_Revenue_Center/2", {AdmissionNumber, RevenueID});
    case 3:
        return rows("Charges_Under_Revenue_Center/3", {AdmissionNumber, RevenueID});
    case 4:
        return rows("Charges_Under_Revenue_Center/4", {AdmissionNumber, RevenueID});
    case 100:
        return rows("Charges_Under_Revenue_Center/100", {AdmissionNumber, RevenueID});
    default:
        return {};
    }
}

// Tries the three forms in a fixed order: out-patient by the look of the number, consolidated when
// a consultation is linked, in-patient otherwise. A null outPatient or consolidated name switches
// that form off. Both plain value lists are built by the caller beforehand, but the consolidated
// one comes from a callback because it may need the linked number, which is known only after a
// query.
db::Recordset clsSearchProcedures::dispatch(const QString& checked, const QString& AdmissionNumber,
                                            const char* outPatient, const QVariantList& outValues,
                                            const char* inPatient, const QVariantList& inValues,
                                            const char* consolidated,
                                            const std::function<QVariantList(const QString&)>& consolidatedValues)
{
    // `checked` serves this test alone; the statements receive the values the caller put in the
    // lists. An out-patient number returns here, before the extra query for a linked consultation.
    if (outPatient && ModFunctionsBasic::IsOutPatientNumber(checked))
        return rows(outPatient, outValues);
    if (consolidated) {
        // This costs one more round trip to the database, made only for members that have a
        // consolidated form. A blank answer means no consultation is linked, and the in-patient
        // statement runs.
        const QString linked = Matching_OPDNumber_In_Inpatient_Table(AdmissionNumber);
        if (!ModORVA::IsBlank(linked))
            return rows(consolidated, consolidatedValues(linked));
    }
    return rows(inPatient, inValues);
}

// Both plain forms share one procedure and differ in the last value, 2 for out-patient and 1 for
// in-patient. The consolidated form is a separate procedure that takes the admission number and
// the linked number instead of a type.
db::Recordset clsSearchProcedures::Transactions_Minimum_Data(const QString& AdmissionNumber)
{
    return dispatch(AdmissionNumber, AdmissionNumber, "Transactions_Minimum_Data", {AdmissionNumber, kOutPatient},
                    "Transactions_Minimum_Data", {AdmissionNumber, kInPatient},
                    "Transactions_Minimum_Data/consolidated", [&](const QString& linked) {
                        return QVariantList{AdmissionNumber, linked};
                    });
}

// One procedure serves all three forms, told apart by the last value: 2 for an out-patient number,
// 3 for an in-patient admission with a linked consultation, 1 for an in-patient admission without
// one.
db::Recordset clsSearchProcedures::Transactions_Specific_Department(const QString& AdmissionNumber,
                                                                    const QString& RevenueID)
{
    return dispatch(AdmissionNumber, AdmissionNumber, "Transactions_Specific_Department",
                    {AdmissionNumber, RevenueID, kOutPatient}, "Transactions_Specific_Department",
                    {AdmissionNumber, RevenueID, kInPatient}, "Transactions_Specific_Department", [&](const QString&) {
                        // The linked number is not sent. Its existence alone changes the last
                        // value from 1 to 3.
                        return QVariantList{AdmissionNumber, RevenueID, 3};
                    });
}

// SortType selects the statement: 1 and 5 return the whole admission, 4 restricts it to RevenueID,
// and other values send nothing. RevenueID is ignored except for 4.
db::Recordset clsSearchProcedures::Transactions_For_SOA(const QString& AdmissionNumber, const QString& RevenueID,
                                                        qint16 SortType)
{
    // Trimmed and capitalised for the out-patient test only; the value lists below carry
    // AdmissionNumber as it was passed in.
    const QString checked = ModORVA::UpperTrim(AdmissionNumber);
    // Sort types 1 and 5 share these values, so an admission with a linked consultation gives the
    // same consolidated result for both.
    const auto consolidated = [&](const QString& linked) { return QVariantList{AdmissionNumber, linked}; };
    switch (SortType) {
    case 1:
        return dispatch(checked, AdmissionNumber, "Transactions_For_SOA/1", {AdmissionNumber, kOutPatient},
                        "Transactions_For_SOA/1", {AdmissionNumber, kInPatient}, "Transactions_For_SOA/consolidated",
                        consolidated);
    // Runs the same procedure as sort type 1 with other last values: 4 instead of 2 for an
    // out-patient number, 3 instead of 1 for an in-patient one.
    case 5:
        return dispatch(checked, AdmissionNumber, "Transactions_For_SOA/1", {AdmissionNumber, 4},
                        "Transactions_For_SOA/1", {AdmissionNumber, 3}, "Transactions_For_SOA/consolidated",
                        consolidated);
    // Uses the procedure of Transactions_Specific_Department but never the consolidated form. An
    // in-patient admission with a linked consultation therefore sends 1 here, where that method
    // sends 3. The empty callback is not called because the consolidated name is null.
    case 4:
        return dispatch(checked, AdmissionNumber, "Transactions_For_SOA/4", {AdmissionNumber, RevenueID, kOutPatient},
                        "Transactions_For_SOA/4", {AdmissionNumber, RevenueID, kInPatient}, nullptr, {});
    default:
        return {};
    }
}

// The caller's sorting type takes the place of the patient type as last value and is passed on
// without a range check.
db::Recordset clsSearchProcedures::Transactions_Varying_Sort(const QString& AdmissionNumber, qint16 SortingType)
{
    // With no out-patient name the number is not tested for its form, so the linked consultation
    // is looked up for any admission number.
    return dispatch(AdmissionNumber, AdmissionNumber, nullptr, {}, "Transactions_Varying_Sort",
                    {AdmissionNumber, SortingType}, "Transactions_Varying_Sort/consolidated",
                    [&](const QString& linked) {
                        return QVariantList{AdmissionNumber, linked, SortingType};
                    });
}

// Out-patient and in-patient forms differ only in the final 2 or 1. Without a consolidated name
// there is no query for a linked consultation, so only the given admission is searched.
db::Recordset clsSearchProcedures::Duplicate_Department_Posting(const QString& AdmissionNumber,
                                                                const QString& ReferenceNumber,
                                                                const QString& RevenueID)
{
    return dispatch(ModORVA::UpperTrim(AdmissionNumber), AdmissionNumber, "Duplicate_Department_Posting",
                    {AdmissionNumber, ReferenceNumber, RevenueID, kOutPatient}, "Duplicate_Department_Posting",
                    {AdmissionNumber, ReferenceNumber, RevenueID, kInPatient}, nullptr, {});
}

// Takes the patient type last, as Duplicate_Department_Posting does, and likewise leaves a linked
// consultation out of the result.
db::Recordset clsSearchProcedures::Transactions_Order_By_Department(const QString& AdmissionNumber)
{
    return dispatch(ModORVA::UpperTrim(AdmissionNumber), AdmissionNumber, "Transactions_Order_By_Department",
                    {AdmissionNumber, kOutPatient}, "Transactions_Order_By_Department", {AdmissionNumber, kInPatient},
                    nullptr, {});
}

// The patient type is expressed by the procedure here, not by a value: each of the two footers has
// its own procedure and receives the admission number alone.
db::Recordset clsSearchProcedures::Bill_Footer(const QString& AdmissionNumber)
{
    return dispatch(AdmissionNumber, AdmissionNumber, "Bill_Footer/outpatient", {AdmissionNumber}, "Bill_Footer",
                    {AdmissionNumber}, nullptr, {});
}

// SearchCriterion1 is a doctor code for 1 but a last name for 2 and 3; SearchCriterion2 is read
// only for 3. The columns differ too: 1 returns the three name parts separately, while 2 and 3
// return a joined doctorname with doctorid, sorted by name. The name searches declare a backslash
// as the escape character of LIKE.
db::Recordset clsSearchProcedures::Doctor(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                          qint16 SearchType)
{
    switch (SearchType) {
    case 1:
        return rows("Doctor/1", {SearchCriterion1});
    case 2:
        return rows("Doctor/2", {SearchCriterion1});
    case 3:
        return rows("Doctor/3", {SearchCriterion1, SearchCriterion2});
    default:
        return {};
    }
}

// Runs the named look-up only for a user whose password verifies and whose department is billing.
// Either failure gives the same outcome, the look-up's columns with no rows, so callers need only
// check for a row and cannot tell which condition failed.
db::Recordset clsSearchProcedures::passwordChecked(const char* name, const QString& UserId, const QString& Password)
{
    db::Connection db = connection();
    // The identifier is trimmed and capitalised first, in line with the look-ups' own comparison
    // on upper(ltrim(rtrim(employeeid))).
    const std::optional<Nirvel_User::LoginUser> user = Nirvel_User::findLoginUser(db, ModORVA::UpperTrim(UserId));
    // The leading test of `user` keeps the optional from being dereferenced when no such user was
    // found. Departments are compared as text, so "00" and "0" are different.
    const bool billing = user
                         && (user->department.trimmed() == QLatin1String("2")
                             || user->department.trimmed() == QLatin1String("00"));
    // The order matters: the user must exist, have a login row and have a stored hash before the
    // typed password is compared with it. A user without a stored hash fails here and
    // verifyPassword() is not called.
    const bool passwordIsHis = user && user->hasLoginRow && !user->passwordHash.isEmpty()
                               && components::verifyPassword(Password, user->passwordHash);
    if (!billing || !passwordIsHis) {
        // Not his password, or not a billing clerk: the empty result of the look-up.
        db::Recordset none = rows(name, {QString()});
        // Only the column names are taken over. Whatever rows the query returned are dropped, so
        // the result is empty in every case while keeping the shape callers expect.
        return db::Recordset(none.FieldNames(), {});
    }
    // Uses the code from the user record found above, not the text typed by the caller, so the row
    // belongs to the user whose password was verified.
    return rows(name, {user->code});
}

// On success the row carries the employee's code, joined name and separate name parts, with the
// middle name cut to its first letter.
db::Recordset clsSearchProcedures::Billing_User(const QString& UserId, const QString& Password)
{
    return passwordChecked("Billing_User", UserId, Password);
}

// Makes the same check as Billing_User, but its row holds the employee's code alone. The UserName
// argument is matched as a user identifier, not as a person's name.
db::Recordset clsSearchProcedures::UserId(const QString& UserName, const QString& Password)
{
    return passwordChecked("UserId", UserName, Password);
}

clsSearchProcedures& gSearchProcedures()
{
    // A function-local static is constructed on the first call, with initialisation guarded by the
    // language. It has no connection of its own, so each of its queries asks for the login
    // connection at that moment.
    static clsSearchProcedures instance;
    return instance;
}
