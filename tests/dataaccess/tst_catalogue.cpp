/*
 * Checks the statements and values that the read, insert, update, delete and count classes send
 * through a scripted connection, which keeps a record of its calls. Two tables drive the sweeps:
 * readRows() holds one callable per row, writeRows() a member name with its parameters. Each row
 * runs on its own Scripted object, and the recorded calls, joined with "|", must equal the
 * expected text. Two more tests hold the tables against the classes' catalogues, so a catalogue
 * entry without a row fails. The rest cover what joined text can't show: the type of a bound
 * value, raised errors and results read from scripted rows.
 */
#include <QDate>
#include <QSet>
#include <QTest>

#include <functional>

#include "dataaccess/binder.h"
#include "dataaccess/clssearchprocedures.h"
#include "dataaccess/clstransactionvalidations.h"
#include "dataaccess/clswriteprocedures.h"
#include "dataaccessfixture.h"
#include "testregistry.h"

using namespace dataaccesstest;

namespace {

// One text of every kind of treatment: U gives AB'C, T ab'c, G " ab'c ".
const QString a = QStringLiteral(" ab'c ");
// Taken once, when the program loads. The Endorsement insert row needs it: that row passes seven
// parameters and no date, yet eight values are sent and the seventh is the current day, so its
// expected text can't be a fixed literal.
const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

using ReadCall = std::function<void(clsSearchProcedures&)>;

// Holds one call and the text it must leave in the record. The call is stored as code, unlike the
// name and list in WriteRow, because the read members have separate C++ signatures and accept
// different argument types. Charges_Under_Transaction_Date, for one, gets a QDate in one row and
// the text "3/5/24" in the next.
struct ReadRow {
    // A slash marks one branch of a member: Charges_Under_Encoder/-1 and Charges_Under_Encoder/0
    // are reached through the same function with a different last argument. It is "" for an
    // argument that no branch answers, such as 1 in that member, and such a row adds nothing to
    // the coverage.
    const char* covers;  // the catalogue row it sends
    // What the member returns is dropped unless the lambda checks it. A failed QVERIFY or QCOMPARE
    // in a lambda leaves the lambda alone; the failure is recorded, and the test function still
    // goes on to compare the calls.
    ReadCall call;
    // The statement comes first, then its values in brackets, parted by ", ". Text is shown
    // without quotes, so the number 12 and the text "12" look the same here; valueForms() checks
    // that difference. Two statements from one call are parted by "|".
    QString expected;  // "" when it sends nothing
};

// Every member of the read catalogue, called through its own name.
QList<ReadRow> readRows()
{
    // The arguments are such that a wrong form or branch shows. Case decides in Bill_Footer: "12B"
    // goes to the outpatient procedure and "12b" to the inpatient one, both sent as 12B. Doctor/2
    // turns " san%_tos " into san\%\_tos%, so typed wildcards match literally and just the added
    // one is live. A discharge date becomes a range, 03/05/2024 to 03/05/2024 23:59:59.
    // Transactions_Minimum_Data records two statements, the patient lookup first. Rows with an
    // empty lambda expect no call and serve the coverage test.
    return {
        {"Auction_Letter", [](auto& s) { s.Auction_Letter(a); }, "Billing..sp_orva_search_auction_letter(AB'C)"},
        {"First_Notice", [](auto& s) { s.First_Notice(a); }, "Billing..sp_orva_search_pronote_first_notice(AB'C)"},
        {"Second_Notice", [](auto& s) { s.Second_Notice(a); }, "Billing..sp_orva_search_pronote_second_notice(AB'C)"},
        {"Third_Notice", [](auto& s) { s.Third_Notice(a); }, "Billing..sp_Orva_Search_ProNote_Third_Notice(AB'C)"},
        {"Demand_Letter", [](auto& s) { s.Demand_Letter(a); }, "Billing..sp_orva_search_demand_letter(AB'C)"},
        {"Absconded_Letter", [](auto& s) { s.Absconded_Letter(a); }, "Billing..sp_orva_search_Absconded_letter(AB'C)"},
        {"Promissory_Note", [](auto& s) { s.Promissory_Note(a); }, "Billing..sp_orva_search_promissory_note(AB'C)"},
        {"Chattel", [](auto& s) { s.Chattel(a); }, "Billing..sp_Orva_Search_Chattel(AB'C)"},
        {"Mortgage", [](auto& s) { s.Mortgage(a); }, "Billing..sp_Orva_Search_Mortgage(AB'C)"},
        {"Barangay_Captain", [](auto& s) { s.Barangay_Captain(a); }, "Billing..sp_Orva_Search_Barangay_Captain(AB'C)"},
        {"Discharge_Notice_Details", [](auto& s) { s.Discharge_Notice_Details(a); },
         "Billing..sp_billing_searchinpatientdischargenotice(AB'C)"},
        {"Discharge_Notices", [](auto& s) { s.Discharge_Notices(); }, "Billing..sp_billing_load_discharge_notices()"},
        {"Doctor_Transactions", [](auto& s) { s.Doctor_Transactions(a); },
         "Billing..sp_Orva_Search_Doctor_Transactions(AB'C)"},
        {"Transaction_Given_Reference_Number", [](auto& s) { s.Transaction_Given_Reference_Number(a); },
         "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Specific_RefNum(AB'C)"},
        {"Charges_Under_Encoder/-1", [](auto& s) { s.Charges_Under_Encoder(a, a, -1); },
         "Billing..sp_Orva_List_All_Charges_Under_Encoder(AB'C,  ab'c )"},
        {"Charges_Under_Encoder/0", [](auto& s) { s.Charges_Under_Encoder(a, a, 0); },
         "Billing..sp_Orva_List_All_Charges_Under_Encoder_All(AB'C,  ab'c )"},
        {"", [](auto& s) { QVERIFY(!s.Charges_Under_Encoder(a, a, 1).IsOpen()); }, ""},
        {"Charges_Under_Reference_Number/-1", [](auto& s) { s.Charges_Under_Reference_Number(a, a, -1); },
         "Billing..sp_Orva_List_All_Charges_Under_Reference_Number(AB'C,  ab'c )"},
        {"Charges_Under_Reference_Number/0", [](auto& s) { s.Charges_Under_Reference_Number(a, a, 0); },
         "Billing..sp_Orva_List_All_Charges_Under_Reference_Number_All(AB'C,  ab'c )"},
        {"Charges_Under_Transaction_Date/-1",
         [](auto& s) { s.Charges_Under_Transaction_Date(a, QDate(2024, 3, 5), -1); },
         "Billing..sp_Orva_List_All_Charges_Under_Transaction_Date(AB'C, 03/05/2024)"},
        {"Charges_Under_Transaction_Date/0", [](auto& s) { s.Charges_Under_Transaction_Date(a, "3/5/24", 0); },
         "Billing..sp_Orva_List_All_Charges_Under_Transaction_Date_All(AB'C, 03/05/2024)"},
        {"Charges_Under_Revenue_Center/-1", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", -1); },
         "Billing..sp_Orva_List_All_Charges_Revenue_Center(AB'C)"},
        {"Charges_Under_Revenue_Center/0", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 0); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_All(AB'C, LB)"},
        {"Charges_Under_Revenue_Center/1", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 1); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Charges(AB'C, LB)"},
        {"Charges_Under_Revenue_Center/2", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 2); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Credit(AB'C, LB)"},
        {"Charges_Under_Revenue_Center/3", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 3); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Medicare(AB'C, LB)"},
        {"Charges_Under_Revenue_Center/4", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 4); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_ProfFee(AB'C, LB)"},
        {"Charges_Under_Revenue_Center/100", [](auto& s) { s.Charges_Under_Revenue_Center(a, "lb", 100); },
         "Billing..sp_Orva_List_All_Charges_Under_Revenue_Center(AB'C, LB)"},
        {"", [](auto& s) { QVERIFY(!s.Charges_Under_Revenue_Center(a, "lb", 5).IsOpen()); }, ""},
        {"Pending_Request", [](auto& s) { s.Pending_Request(a); },
         "Billing..sp_billing_searchpendingrequests_screen_only(AB'C)"},
        {"Room_Transfer", [](auto& s) { s.Room_Transfer(a); }, "Billing..sp_billing_searchroomtransfer(AB'C)"},
        {"Room_And_Board_Logs", [](auto& s) { s.Room_And_Board_Logs(QDate(2024, 3, 5)); },
         "select * from billing..tbbillautoroomlog where lastlog = ?(03/05/2024)"},
        {"Patients_With_No_Room_Accomodation_Charges",
         [](auto& s) { s.Patients_With_No_Room_Accomodation_Charges("not a date"); },
         "Billing..sp_Billing_Find_No_Room_and_Board(not a date)"},
        {"Medicare_UnderPayment_Total", [](auto& s) { QCOMPARE(s.Medicare_UnderPayment_Total(a, a), 0.0); },
         "Billing..sp_orva_compute_medicare_underpayment(AB'C,  ab'c )"},
        {"Transactions_Minimum_Data", [](auto& s) { s.Transactions_Minimum_Data(" 12b"); },
         "Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient(12B)|"
         "Billing..sp_transactions_with_doctor_related_entries( 12b, 1)"},
        {"Transactions_Minimum_Data/consolidated", [](auto&) {}, ""},  // the dispatch test sends it
        {"Transactions_Specific_Department", [](auto& s) { s.Transactions_Specific_Department("12B", "xr"); },
         "Billing..sp_Search_For_Patient_Transactions_Specific_Department(12B, XR, 2)"},
        {"Transactions_For_SOA/1", [](auto& s) { s.Transactions_For_SOA(" 12b ", "", 5); },
         "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_With_Room_And_Doctor_As_Least_Priority(12B, "
         "4)"},
        {"Transactions_For_SOA/consolidated", [](auto&) {}, ""},
        {"Transactions_For_SOA/4", [](auto& s) { s.Transactions_For_SOA("123", "xr", 4); },
         "Billing..sp_Search_For_Patient_Transactions_Specific_Department(123, XR, 1)"},
        {"", [](auto& s) { QVERIFY(!s.Transactions_For_SOA("123", "", 2).IsOpen()); }, ""},
        {"Transactions_Varying_Sort", [](auto& s) { s.Transactions_Varying_Sort("12B", 3); },
         "Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient(12B)|"
         "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables(12B, 3)"},
        {"Transactions_Varying_Sort/consolidated", [](auto&) {}, ""},
        {"Duplicate_Department_Posting", [](auto& s) { s.Duplicate_Department_Posting(" t45", a, "xr"); },
         "Billing..sp_Search_For_Duplicate_Deparment_Posting_In_Billing_Tables(T45, AB'C, XR, 2)"},
        {"Transactions_Order_By_Department", [](auto& s) { s.Transactions_Order_By_Department("345"); },
         "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Order_By_Department(345, 1)"},
        {"Bill_Footer/outpatient", [](auto& s) { s.Bill_Footer("12B"); },
         "Billing..sp_billing_search_outpatient_bill_footer(12B)"},
        {"Bill_Footer", [](auto& s) { s.Bill_Footer("12b"); }, "Billing..sp_billing_search_inpatient_bill_footer(12B)"},
        {"Matching_OPDNumber_In_Inpatient_Table",
         [](auto& s) { QCOMPARE(s.Matching_OPDNumber_In_Inpatient_Table(a), QString()); },
         "Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient(AB'C)"},
        {"Matching_IDNumber_In_Inpatient_Table", [](auto& s) { s.Matching_IDNumber_In_Inpatient_Table(a); },
         "Billing..sp_Billing_Search_Matching_IDNumber_At_TbPatient(AB'C)"},
        {"Receivable_Summary", [](auto& s) { s.Receivable_Summary(a, a, a, a); },
         "Billing..sp_Orva_Search_tbOrvaReceivable(AB'C, AB'C, AB'C, ab'c)"},
        {"Receivable_Details", [](auto& s) { s.Receivable_Details(a, a, a); },
         "Billing..sp_Orva_Search_Receivable_Details(AB'C, AB'C, AB'C)"},
        {"Receivables_Specific_Account_Number",
         [](auto& s) { s.Receivables_Specific_Account_Number(a, QDate(2024, 1, 1), "01/31/2024", a); },
         "Billing..sp_Orva_Search_Receivables_Specific_Company(AB'C, 01/01/2024, 01/31/2024,  ab'c )"},
        {"Admission_Receivable", [](auto& s) { s.Admission_Receivable(a, a, a, "99"); },
         "Billing..sp_Orva_Search_Admission_Receivables(AB'C, AB'C, AB'C, 99)"},
        {"Receivable_Admissions", [](auto& s) { s.Receivable_Admissions(a, a, a); },
         "Billing..sp_Orva_SearchAllAdmissions(AB'C, AB'C,  ab'c )"},
        {"Billing_Admissions", [](auto& s) { s.Billing_Admissions(a, a, a); },
         "Billing..sp_Billing_SearchAllAdmissions(AB'C, AB'C,  ab'c )"},
        {"List_of_AR_Confinements", [](auto& s) { s.List_of_AR_Confinements(a); },
         "Billing..sp_orva_show_list_of_confinements(AB'C)"},
        {"List_of_Billing_Confinements", [](auto& s) { s.List_of_Billing_Confinements(a); },
         "Billing..sp_billing_show_list_of_confinements(AB'C)"},
        {"Other_Receivable_Accounts", [](auto& s) { s.Other_Receivable_Accounts(a, a); },
         "Billing..sp_Orva_Search_Other_Receivable_Accounts(AB'C, AB'C)"},
        {"Inpatients_Account_Status", [](auto& s) { s.Inpatients_Account_Status(); },
         "Billing..sp_Billing_Show_Inpatient_Account_Status()"},
        {"Outpatient_Admitted_On", [](auto& s) { s.Outpatient_Admitted_On(a); },
         "Billing..sp_Orva_Load_Outpatients_Specific_Date( ab'c )"},
        {"Automatic_Outpatient_Receivable_Log", [](auto& s) { s.Automatic_Outpatient_Receivable_Log("3/5/2004"); },
         "select * from billing..tborvaautoreceivablelog where lastlog = ?(03/05/2004)"},
        {"Outpatients_Discharged_At_Date", [](auto& s) { s.Outpatients_Discharged_At_Date("03/05/2024"); },
         "Select hospnum, idnum, admdate, dcrdate, billingdate, '' as roomid, accountnum from "
         "Patient_Data..tboutpatient "
         "tbOutpatient where convert(datetime, dcrdate, 105) between ? and ?(03/05/2024, 03/05/2024 23:59:59)"},
        {"Inpatients_Discharged_At_Date", [](auto& s) { s.Inpatients_Discharged_At_Date(QDate(2024, 3, 5)); },
         "Select idnum from Patient_Data..tbpatient tbpatient where convert(datetime, dcrdate, 105) between ? and "
         "?(03/05/2024, 03/05/2024 23:59:59)"},
        {"Receivable_Total", [](auto& s) { s.Receivable_Total(a); },
         "Billing..sp_Orva_Search_Admission_Receivable_Total(AB'C)"},
        {"Billing_Clerk", [](auto& s) { s.Billing_Clerk(a); },
         "Select billingclerk from Patient_Data..tbpatient where idnum = ?(AB'C)"},
        {"Receivable_Date", [](auto& s) { QCOMPARE(s.Receivable_Date(a), QString()); },
         "select ardate from patient_data..tbpatient where idnum = ? union all Select ardate from "
         "patient_data..tboutpatient where idnum = ?(AB'C, AB'C)"},
        {"Last_Updated_AR", [](auto& s) { s.Last_Updated_AR(a); },
         "select lastupdatedar from patient_data..tbpatient where idnum = ? union all Select lastupdatedar from "
         "patient_data..tboutpatient where idnum = ?(AB'C, AB'C)"},
        {"Endorsement", [](auto& s) { s.Endorsement(a, a, "1/2/2024", "1/31/2024", a); },
         "Billing..sp_orva_search_endorsement(AB'C, AB'C, 01/02/2024, 01/31/2024,  ab'c )"},
        {"Endorsement_Numbers", [](auto& s) { s.Endorsement_Numbers(a); },
         "Billing..sp_Orva_Search_Patient_Endorsement(AB'C)"},
        {"Last_Endorsement_Number", [](auto& s) { s.Last_Endorsement_Number(); },
         "select lastinvoicenum from billing..tborvalastendorsementnumber"},
        {"Refund_Voucher", [](auto& s) { s.Refund_Voucher(a); }, "Billing..sp_billing_search_refund_voucher(AB'C)"},
        {"Refund_Vouchers_All", [](auto& s) { s.Refund_Vouchers_All(a); },
         "Billing..sp_billing_search_refund_voucher_all(AB'C)"},
        {"Last_Refund_Voucher_Number", [](auto& s) { s.Last_Refund_Voucher_Number(); },
         "select * from Billing..tbbillrefundvouchernumber"},
        {"Admission_Last_Number", [](auto& s) { s.Admission_Last_Number(); },
         "Billing..sp_Orva_Search_Admission_Last_Number()"},
        {"Charge_Slip_Last_Number", [](auto& s) { s.Charge_Slip_Last_Number(); },
         "Billing..sp_Billing_Get_LastChargeSlipNumber()"},
        {"Company_Last_Number", [](auto& s) { s.Company_Last_Number(); },
         "Build_File..sp_Bui_Find_Company_Last_Number()"},
        {"Server_Date", [](auto& s) { s.Server_Date(); }, "select getdate() as serverdate"},
        {"Commission_Covered_By_Date_Range",
         [](auto& s) { s.Commission_Covered_By_Date_Range("3/1/2024", "3/31/2024", 2); },
         "Billing..sp_Orva_Commission_Covered_By_Date_Range(03/01/2024, 03/31/2024, 2)"},
        {"Commission_Last_Number", [](auto& s) { s.Commission_Last_Number(); },
         "Billing..sp_orva_search_lastcommissionnum()"},
        {"Commission", [](auto& s) { s.Commission("0000000012"); },
         "Billing..sp_orva_search_commission_information(0000000012)"},
        {"Accounts", [](auto& s) { s.Accounts("", 3); }, "Billing..sp_billing_searchcompany(, 3)"},
        {"Business_Class", [](auto& s) { s.Business_Class(a, " 2 "); },
         "Build_File..sp_Bui_Search_BusinessClass(AB'C, 2)"},
        {"HospitalNumber", [](auto& s) { s.HospitalNumber(a, "", "", "99"); },
         "Billing..sp_billing_searchhospnum(AB'C, , , 99)"},
        {"ZipCode", [](auto& s) { s.ZipCode(a, "", 3); }, "Billing..sp_billing_searchzipcode(AB'C, , 3)"},
        {"Master_File", [](auto& s) { s.Master_File(a, "", 1); }, "Billing..sp_Orva_SearchTbMaster(AB'C, , 1)"},
        {"CivilStatus", [](auto& s) { s.CivilStatus(a, a); }, "Billing..sp_orva_searchcivilstatus(AB'C,  ab'c )"},
        {"Nationality", [](auto& s) { s.Nationality(a, -1); }, "Billing..sp_orva_searchnationality(AB'C, -1)"},
        {"Religion", [](auto& s) { s.Religion(a, 2); }, "Billing..sp_orva_searchreligion(AB'C, 2)"},
        {"Stations", [](auto& s) { s.Stations(); }, "Billing..sp_billing_load_stations()"},
        {"Rates", [](auto& s) { s.Rates(2, "lb"); }, "Billing..sp_Load_Rates(2, LB)"},
        {"Rates_AR", [](auto& s) { s.Rates_AR(a); }, "Billing..sp_Orva_Load_Rates(AB'C)"},
        {"Revenue_Centers", [](auto& s) { s.Revenue_Centers(); }, "Billing..sp_billing_load_tbcorevenuecode()"},
        {"Revenue_Centers_Active", [](auto& s) { s.Revenue_Centers_Active(); },
         "Billing..sp_Billing_Load_Active_Revenue_Centers()"},
        {"Revenue_Center_Items", [](auto& s) { s.Revenue_Center_Items(a, a, 4); },
         "Billing..sp_display_revenue_center_item(AB'C, AB'C, 4)"},
        {"Item_Status", [](auto& s) { s.Item_Status(a, a, 4); }, "Billing..sp_billing_see_exam_status(AB'C, AB'C, 4)"},
        {"Rooms_Varying_Sort", [](auto& s) { s.Rooms_Varying_Sort(1); }, "Billing..sp_billing_load_rooms(1)"},
        {"Hospital_Officials", [](auto& s) { s.Hospital_Officials(); },
         "Billing..sp_Billing_Search_Hospital_Officials()"},
        {"Doctors", [](auto& s) { s.Doctors(); },
         "select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
         "doctorname, doctorid from build_file..tbcodoctor tbcodoctor order by lastname, firstname "},
        {"Doctor/1", [](auto& s) { s.Doctor(a, "", 1); },
         "select isnull(lastname,'') as lastname, isnull(firstname,'') as firstname, isnull(middlename,'') as "
         "middlename from build_file..tbcodoctor tbcodoctor where doctorid = ?(AB'C)"},
        {"Doctor/2", [](auto& s) { s.Doctor(" san%_tos ", "", 2); },
         "select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
         "doctorname, doctorid from build_file..tbcodoctor tbcodoctor where lastname like ? escape '\\' order by "
         "lastname, firstname (san\\%\\_tos%)"},
        {"Doctor/3", [](auto& s) { s.Doctor("SANTOS", " maria ", 3); },
         "select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
         "doctorname, doctorid from build_file..tbcodoctor tbcodoctor where lastname like ? escape '\\' and "
         "firstname like ? escape '\\' order by lastname, firstname (SANTOS%, MARIA%)"},
        {"", [](auto& s) { QVERIFY(!s.Doctor("SANTOS", "", 4).IsOpen()); }, ""},
        {"UserID_Details", [](auto& s) { s.UserID_Details(a); }, "Billing..sp_orva_search_password(AB'C)"},
        {"Password_Last_Name", [](auto& s) { s.Password_Last_Name(a); }, "Billing..sp_orva_search_password(AB'C)"},
        {"Password_First_Name", [](auto& s) { s.Password_First_Name(a); }, "Billing..sp_orva_search_password(AB'C)"},
        {"Password_Middle_Name", [](auto& s) { s.Password_Middle_Name(a); }, "Billing..sp_orva_search_password(AB'C)"},
        {"Password_Position", [](auto& s) { s.Password_Position(a); }, "Billing..sp_orva_search_password(AB'C)"},
        {"Password_Department", [](auto& s) { s.Password_Department(a); }, "Billing..sp_orva_search_password(AB'C)"},
        // Through the login component's check: run on a real folder (TstDataAccessOnTheFolder).
        {"Billing_User", [](auto&) {}, ""},
        {"UserId", [](auto&) {}, ""},
    };
}

// Plain data is enough here, because write members are reached by name through member(). One
// member may have several rows where a value picks the procedure: Patient_Transaction with "12345"
// sends nine values to sp_Billing_Post_Charges, and with " 12345b " eight values to the outpatient
// procedure.
struct WriteRow {
    // sendWrite() reads the part before the dot as the class and the rest as the member, and the
    // coverage test looks up the whole text. The spelling and case must therefore match the class
    // name and its catalogue entry exactly.
    const char* member;  // "clsInsertProcedures.Member"
    // Given by position, in the member's own order. The C++ type is part of the case: 150.0, " 150
    // " and a QDate are handed over as they stand, so the expected text shows the conversion. The
    // number of values sent may differ from the number given, as in Endorsement, where the date is
    // added.
    QVariantList parameters;
    // Rows with "" still matter: they keep the catalogue entry covered, and they pin down that
    // calling the member this way leaves no call in the record. Receivable_Summary and
    // Total_Medicare are two of them.
    QString expected;  // "" when the member sends nothing
};

// Builds a run of equal parameters, so that lists of up to 43 values can be written and counted as
// sums of short runs. A count of 0 gives an empty list, which can still be added to another.
QVariantList repeated(const QVariant& value, int count)
{
    QVariantList all;
    for (int i = 0; i < count; ++i)
        all << value;
    return all;
}

// Makes the expected text for a run built by repeated(): joined("AB'C", 3) gives "AB'C, AB'C,
// AB'C". There is no separator at either end, so the caller has to write ", " wherever the run
// meets its neighbours.
QString joined(const QString& value, int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << value;
    return all.join(QStringLiteral(", "));
}

// Every member of the write tables with a telling set of parameters and what it sends.
QList<WriteRow> writeRows()
{
    // The insert and update rows share this text, since both send the same values to different
    // procedures. Of the last twenty copies of the sample text, the first three come out trimmed
    // and upper-cased, the next fifteen as given, then one of each. A value moved by one place
    // across such a border changes the text and fails the row.
    const QString mortgageArgs = QStringLiteral("AB'C, AB'C, AB'C, AB'C, AB'C, AB'C, 250.5, 12, ") + joined("AB'C", 6)
                                 + ", 03/07/1990, AB'C, AB'C, 03/07/1990, AB'C, AB'C, 03/07/1990, AB'C, 03/07/1990, "
                                 + joined("AB'C", 3) + ", " + joined(" ab'c ", 15) + ", AB'C,  ab'c ";
    // 6 + 2 + 6 + 9 + 18 + 2 = 43 parameters, one for each value in mortgageArgs. When a parameter
    // is added or moved, both lists have to change at the same place. The dates are given as
    // 3/7/1990, so 03/07/1990 in the result proves that they were reformatted.
    const QVariantList mortgage = repeated(a, 6) + QVariantList{250.5, 12} + repeated(a, 6)
                                  + QVariantList{"3/7/1990", a, a, "3/7/1990", a, a, "3/7/1990", a, "3/7/1990"}
                                  + repeated(a, 18) + QVariantList{a, a};
    // 3 + 15 + 8 + 4 + 6 + 1 = 37 parameters. The amounts arrive in two ways, as doubles and as
    // padded texts such as " 500 ", because both have to end up as clean numbers in the statement.
    const QVariantList note = QVariantList{a, a, 150.0} + repeated(a, 15) + repeated(" 500 ", 8)
                              + QVariantList{"3/7/1990", " 150 ", a, "3/7/1990"} + repeated(a, 6)
                              + QVariantList{12.346};
    // 12.346 comes out as 12.35, while 150.0 stays 150. Two decimals are thus the limit of this
    // form and not a fixed width, unlike the 150.00 in thirdArgs.
    const QString noteArgs = QStringLiteral("AB'C, AB'C, 150, ") + joined("AB'C", 15) + ", " + joined("500", 8)
                             + ", 03/07/1990, 150, AB'C, 03/07/1990, " + joined("AB'C", 6) + ", 12.35";
    // Fourteen texts and four mixed values, 18 in all. One date is a text and the other a QDate,
    // and both must reach the same MM/dd/yyyy form. The negative amount shows that the sign is
    // kept: -7.0 is sent as -7.
    const QVariantList chattel = repeated(a, 14) + QVariantList{"3/7/1990", -7.0, QDate(2024, 3, 5), a};
    const QString chattelArgs = joined("AB'C", 14) + ", 03/07/1990, -7, 03/05/2024, AB'C";
    // 1 + 8 + 5 + 8 = 22 parameters. Amounts come as doubles and as the text "7", dates as texts
    // and as a QDate, so each conversion is tried from more than one source type.
    const QVariantList third = QVariantList{a} + repeated(a, 8) + repeated(150.0, 5)
                               + QVariantList{12.346,     "3/5/2004",        "7", "3/31/2004",
                                              "3/1/2004", QDate(2004, 3, 5), a,   a};
    // Amounts have a fixed width of two decimals here: 150.0 gives 150.00 and the text "7" gives
    // 7.00, while 12.346 is rounded to 12.35. The copies of " ab'c " keep their outer blanks,
    // which shows that these texts are not trimmed.
    const QString thirdArgs = "AB'C, " + joined(" ab'c ", 8) + ", " + joined("150.00", 5)
                              + ", 12.35, 03/05/2004, 7.00, 03/31/2004, 03/01/2004, 03/05/2004,  ab'c , AB'C";
    // Fifteen copies of the sample text and one number as padded text, 16 in all. As the copies
    // are equal on the way in, any difference between them in secondArgs comes from the form of
    // their position.
    const QVariantList second = QVariantList{a, a, a, " 1500 "} + repeated(a, 8) + QVariantList{a, a, a, a};
    // Values 1, 13 and 14 are trimmed and upper-cased; the other texts are trimmed and keep their
    // case. The number " 1500 " loses its blanks and gets no decimals.
    const QString secondArgs = "AB'C, ab'c, ab'c, 1500, " + joined("ab'c", 8) + ", AB'C, AB'C, ab'c, ab'c";
    // The fourth of the ten values has to read as a number. aNumberThatIsNoNumberIsNotSent()
    // passes a similar list with a blank in that place and expects an error.
    const QVariantList first = QVariantList{a, a, " 12b ", "1500.5", a, a, a, a, a, a};
    // All three text treatments meet in one list: values 1, 2 and 5 are upper-cased, 6 to 9 just
    // trimmed, and the tenth is left as given. " 12b " goes out as 12B.
    const QString firstArgs = "AB'C, AB'C, 12B, 1500.5, AB'C, ab'c, ab'c, ab'c, ab'c,  ab'c ";
    // 1 + 7 + 7 = 15 parameters. The lower-case "12b" leads the insert row to the inpatient
    // procedure; the update row replaces it with "12B" and adds footer.mid(1), which leads to the
    // outpatient one. The hundred-character texts are longer than what is sent, so the cut becomes
    // visible.
    const QVariantList footer = QVariantList{"12b"} + repeated(QString(100, QLatin1Char('x')), 7) + repeated(a, 7);
    // Each text of 100 characters is cut to 80, and the x stays in lower case, so these seven are
    // not upper-cased as the last seven are. Both footer rows can share this text because "12b"
    // and "12B" are both sent as 12B.
    const QString footerArgs = "12B, " + joined(QString(80, QLatin1Char('x')), 7) + ", " + joined("AB'C", 7);
    // Seventeen texts and a padded number, which is sent as H0012. The insert and update rows use
    // the same list and expect the same values.
    const QVariantList contacts = repeated(a, 17) + QVariantList{" h0012 "};
    const QString contactsArgs = joined("AB'C", 17) + ", H0012";
    // Twelve parameters for the insert; the update row takes the first eleven through mid(0, 11).
    // The fifth value tells the two forms apart: " zip1a " is sent as zip1a by the insert and as
    // ZIP1A by the update.
    const QVariantList company = repeated(a, 4) + QVariantList{" zip1a "} + repeated(a, 6) + QVariantList{a};
    // 3 + 16 + 1 = 20 parameters. The sixteen amounts of 1500.0 are expected as 1500, without
    // decimals.
    const QVariantList opd = QVariantList{a, a, a} + repeated(1500.0, 16) + QVariantList{a};

    // Several rows for one member show a value picking the target. LastUpdatedAR sends 1 for "
    // 123b", 2 for "123B" and 3 once its flag is true. Doctor_Transaction deletes from
    // tbbillopdailyout for "12345B" and from tbbilldailybill for "12345", and widens its single
    // date to a range over the whole day. Nurse_Discharge_Notice sends an empty second value while
    // its flag is false. SOA_Line puts a backtick in place of the apostrophe in " it's ". The
    // order of the rows is free, as each runs on its own connection.
    return {
        // ---- insert
        {"clsInsertProcedures.TbOrvaReceivableFerrix",
         {" 123b "},
         "Billing..sp_orva_insert_to_tborvaReceivableFerrix(123B)"},
        {"clsInsertProcedures.Commission",
         {"0000000012", "3/1/2024", "3/31/2024", "04/01/2024", "02:15 pm", "XR"},
         "Billing..sp_Orva_Insert_Commission(0000000012, 03/01/2024, 03/31/2024, 04/01/2024, 02:15 pm, XR)"},
        {"clsInsertProcedures.Third_Notice", third, "Billing..sp_Orva_Insert_ProNote_Third_Notice(" + thirdArgs + ")"},
        {"clsInsertProcedures.Second_Notice", second,
         "Billing..sp_orva_insert_pronote_second_notice(" + secondArgs + ")"},
        {"clsInsertProcedures.First_Notice", first, "Billing..sp_orva_insert_pronote_first_notice(" + firstArgs + ")"},
        {"clsInsertProcedures.Auction_Letter",
         {a, a, a, a, "3/5/2004", "2:15 PM", QDate(2004, 3, 6)},
         "Billing..sp_orva_insert_Auction_Letter(AB'C,  ab'c ,  ab'c ,  ab'c , 03/05/2004, 14:15:00, 03/06/2004)"},
        {"clsInsertProcedures.Demand_Letter",
         {a, a, a, a},
         "Billing..sp_orva_insert_demand_letter(AB'C,  ab'c ,  ab'c ,  ab'c )"},
        {"clsInsertProcedures.Demand_Letter_Durnel",
         {a, a, a, a, "3/5/2004"},
         "Billing..sp_orva_insert_demand_letter_durnel(AB'C,  ab'c ,  ab'c ,  ab'c , 03/05/2004)"},
        {"clsInsertProcedures.Absconded_Letter",
         {a, a, a, a, "3/5/2004", 30},
         "Billing..sp_orva_insert_absconded_letter(AB'C,  ab'c ,  ab'c ,  ab'c , 03/05/2004, 30)"},
        {"clsInsertProcedures.Barangay_Captain", {a, a}, "Billing..sp_Orva_Insert_Barangay_Captain(AB'C, AB'C)"},
        {"clsInsertProcedures.Hospital_Officials", repeated(a, 5),
         "Billing..sp_Billing_Insert_Hospital_Officials(" + joined("AB'C", 5) + ")"},
        {"clsInsertProcedures.Promissory_Note", note, "Billing..sp_Orva_Insert_Promissory_Note(" + noteArgs + ")"},
        {"clsInsertProcedures.Chattel", chattel, "Billing..sp_orva_Insert_Chattel(" + chattelArgs + ")"},
        {"clsInsertProcedures.Mortgage", mortgage, "Billing..sp_Orva_Insert_Mortgage(" + mortgageArgs + ")"},
        {"clsInsertProcedures.Patient_Transaction",
         {"12345", a, a, a, 2.0, 1500.0, " d ", a, a},
         "Billing..sp_Billing_Post_Charges(12345, AB'C, AB'C, AB'C, 2, 1500, D, AB'C, AB'C)"},
        {"clsInsertProcedures.Patient_Transaction",
         {" 12345b ", a, a, a, 2.0, 1500.0, " d ", a, a},
         "Billing..sp_Billing_Post_Outpatient_Charges(12345B, AB'C, AB'C, AB'C, 2, 1500,  d ,  ab'c )"},
        {"clsInsertProcedures.Patient_Transaction_Specific_Date",
         {"12345", a, a, a, 2.0, 12.5, " d ", a, a, "3/5/2004"},
         "Billing..sp_Billing_Post_Charges_Specific_Date(12345, AB'C, AB'C, AB'C, 2, 12.5, D, AB'C, AB'C, 03/05/2004)"},
        {"clsInsertProcedures.Patient_Transaction_Specific_Date",
         {"T0045", a, a, a, 2.0, 12.5, " d ", a, a, "3/5/2004"},
         "Billing..sp_Billing_Post_Outpatient_Charges_Specific_Date(T0045, AB'C, AB'C, AB'C, 2, 12.5, D, AB'C, "
         "03/05/2004)"},
        {"clsInsertProcedures.Patient_Transaction_To_Stockcard",
         {"12345B", a, a, a, 2.0, 1500.0, " d ", a, a},
         "Billing..sp_Billing_Post_Charges_To_Stockcard(12345B, AB'C, AB'C, AB'C, 2, 1500, D, AB'C, AB'C)"},
        {"clsInsertProcedures.Room_And_Board",
         {" 12b ", a, 0.75, a, "3/5/2004"},
         "Billing..sp_Billing_Post_Room_And_Board_Auto( 12b ,  ab'c , 0.75, AB'C, 03/05/2004)"},
        {"clsInsertProcedures.Receivable_Detail",
         {a, a, a, 2.0, 12.346, "3/5/2004", a, a},
         "Billing..sp_Orva_Insert_Receivable_Detail(AB'C, AB'C, AB'C, 2, 12.35, 03/05/2004, AB'C, AB'C)"},
        {"clsInsertProcedures.Within_Confinement_Transactions_At_Receivable_Details",
         {a, a, a, "3/5/2004", " 1 "},
         "Billing..sp_Orva_Save_Within_Confinement_Transactions_At_Receivable_Details(AB'C, AB'C, AB'C, 03/05/2004, "
         "1)"},
        {"clsInsertProcedures.Late_Transactions_At_Receivable_Details",
         {a, a, a, "3/5/2004", " 1 "},
         "Billing..sp_Orva_Save_Late_Transactions_At_Receivable_Details(AB'C, AB'C, AB'C, 03/05/2004,  1 )"},
        {"clsInsertProcedures.Medicare_Payment",
         {a, 1500.0, a},
         "Billing..sp_Billing_Insert_Medicare_Payment(AB'C, 1500.00, AB'C)"},
        {"clsInsertProcedures.Endorsement",
         {a, a, a, a, 12.346, a, a},
         "Billing..sp_Orva_Insert_Endorsement(AB'C, AB'C, AB'C, AB'C, 12.35, AB'C, " + today + ",  ab'c )"},
        {"clsInsertProcedures.Receivable_Summary", repeated(a, 8), ""},
        {"clsInsertProcedures.Bill_Footer", footer,
         "Billing..sp_billing_insert_inpatient_bill_footer_new(" + footerArgs + ")"},
        {"clsInsertProcedures.Inpatient_Total_Bill_To_Table",
         {a, a, a, a, 5000.0, 5000.0, a, 12.5, 0.0, a, 12.346, a, "3/5/2004", a, a},
         "Billing..sp_Billing_Update_Inpatient_Total_Bill(AB'C, AB'C, AB'C,  ab'c , 5000.00, 5000, AB'C, 12.5, 0, "
         "AB'C, 12.35, AB'C, 03/05/2004, AB'C, AB'C)"},
        {"clsInsertProcedures.Summary_of_OPD_Services", opd,
         "Billing..sp_Orva_Insert_Summary_of_OPD_Services(AB'C, AB'C, AB'C, " + joined("1500", 16) + ", AB'C)"},
        {"clsInsertProcedures.Discharges_Summary",
         repeated(a, 7) + QVariantList{150.0, 12.346, a, a, " 2:15 pm", a, a, true, a},
         "Billing..sp_Orva_Insert_Discharges_Summary(" + joined("AB'C", 7)
             + ", 150, 12.35, AB'C,  ab'c ,  2:15 pm,  ab'c ,  ab'c , A, AB'C)"},
        {"clsInsertProcedures.SOA_Line", {" it's ", 3, a}, "Billing..sp_billing_soa_add_line( it`s , 3,  ab'c )"},
        {"clsInsertProcedures.Automatic_Outpatient_Receivable_Posting_Log",
         {QDate(2004, 3, 5)},
         "insert into billing..tborvaautoreceivablelog (lastlog) values (?)(03/05/2004)"},
        {"clsInsertProcedures.Room_Charging_Log",
         {" 5-Mar-2004 "},
         "insert into billing..tbbillautoroomlog (lastlog) values (?)(5-Mar-2004)"},
        {"clsInsertProcedures.Company", company,
         "Billing..sp_Bui_Insert_Company(AB'C, AB'C, AB'C, AB'C, zip1a, " + joined("AB'C", 6) + ",  ab'c )"},
        {"clsInsertProcedures.Manual_Registration_To_TbMaster", repeated(a, 13),
         "Billing..sp_Orva_Manual_Register_To_TbMaster(" + joined("AB'C", 8) + ", " + joined(" ab'c ", 3)
             + ", AB'C, AB'C)"},
        {"clsInsertProcedures.Manual_Registration_To_TbOutpatient",
         {a, a, a, "3/5/2004", "3/6/2004"},
         "Billing..sp_Orva_Manual_Register_To_tbOutpatient(AB'C, AB'C, AB'C, 03/05/2004, 03/06/2004)"},
        {"clsInsertProcedures.Master_File2", repeated(a, 4),
         "Billing..sp_orva_insert_TbMaster2(" + joined("AB'C", 4) + ")"},
        {"clsInsertProcedures.Contacts", contacts,
         "Billing..sp_Orva_Insert_Contacts_At_TbMaster2(" + contactsArgs + ")"},

        // ---- update
        {"clsUpdateProcedures.Transactions_To_Be_Given_Commission",
         {"03/01/2024", "03/31/2024", "0000000012", 2},
         "Billing..sp_Orva_Tag_Transactions_To_Be_Given_Commission(03/01/2024, 03/31/2024, 0000000012, 2)"},
        {"clsUpdateProcedures.Commission_Last_Number",
         {"0000000012"},
         "Billing..sp_Orva_Update_LastCommissionNum(0000000012)"},
        {"clsUpdateProcedures.Third_Notice", third, "Billing..sp_Orva_Update_ProNote_Third_Notice(" + thirdArgs + ")"},
        {"clsUpdateProcedures.Second_Notice", second,
         "BILLING..sp_orva_update_pronote_second_notice(" + secondArgs + ")"},
        {"clsUpdateProcedures.First_Notice", first, "Billing..sp_orva_update_pronote_first_notice(" + firstArgs + ")"},
        {"clsUpdateProcedures.Auction_Letter",
         {a, a, a, a, "3/5/2004", "14:15"},
         "Billing..sp_orva_update_Auction_Letter(AB'C,  ab'c ,  ab'c ,  ab'c , 03/05/2004, 14:15:00)"},
        {"clsUpdateProcedures.Demand_Letter",
         {a, a, a, a},
         "Billing..sp_orva_update_demand_letter(AB'C,  ab'c ,  ab'c ,  ab'c )"},
        {"clsUpdateProcedures.Demand_Letter_Durnel",
         {a, a, a, a},
         "Billing..sp_orva_update_demand_letter_Durnel(AB'C,  ab'c ,  ab'c ,  ab'c )"},
        {"clsUpdateProcedures.Absconded_Letter",
         {a, a, a, a, 30},
         "Billing..sp_orva_update_absconded_letter(AB'C,  ab'c ,  ab'c ,  ab'c , 30)"},
        {"clsUpdateProcedures.Barangay_Captain", {a, a}, "Billing..sp_Orva_Update_Barangay_Captain(AB'C, AB'C)"},
        {"clsUpdateProcedures.Hospital_Officials", repeated(a, 5),
         "Billing..sp_Billing_Update_Hospital_Officials(" + joined("AB'C", 5) + ")"},
        {"clsUpdateProcedures.Promissory_Note", note, "Billing..sp_Orva_Update_Promissory_Note(" + noteArgs + ")"},
        {"clsUpdateProcedures.Chattel", chattel, "Billing..sp_orva_Update_Chattel(" + chattelArgs + ")"},
        {"clsUpdateProcedures.Mortgage", mortgage, "Billing..sp_Orva_Update_Mortgage(" + mortgageArgs + ")"},
        {"clsUpdateProcedures.Bill_Footer", QVariantList{"12B"} + footer.mid(1),
         "Billing..sp_billing_update_outpatient_bill_footer_new(" + footerArgs + ")"},
        {"clsUpdateProcedures.Receivable_Summary", repeated(a, 9), ""},
        {"clsUpdateProcedures.Company_Details", company.mid(0, 11),
         "Billing..sp_Bui_Update_Company_Details(AB'C, AB'C, AB'C, AB'C, ZIP1A, " + joined("AB'C", 6) + ")"},
        {"clsUpdateProcedures.Master_File2", repeated(a, 4),
         "Billing..sp_orva_update_TbMaster2(" + joined("AB'C", 4) + ")"},
        {"clsUpdateProcedures.Contacts", contacts,
         "Billing..sp_Orva_Update_Contacts_At_TbMaster2(" + contactsArgs + ")"},
        {"clsUpdateProcedures.Admission_Last_Number",
         {345.0, 12.0, a},
         "Billing..sp_Orva_Update_Admission_Last_Number(345, 12,  ab'c )"},
        {"clsUpdateProcedures.Charge_Slip_Last_Number", {}, "Billing..sp_billing_increment_lastchargeslipnumber()"},
        {"clsUpdateProcedures.Billing_Charge_Slip_Number", {}, "Billing..sp_billing_increment_lastchargeslipnumber()"},
        {"clsUpdateProcedures.Last_Refund_Voucher_Number",
         {},
         "update Billing..tbBillRefundVoucherNumber set LastRVNum = LastRVNum + 1"},
        {"clsUpdateProcedures.Last_Endorsement_Number",
         {},
         "update billing..tborvalastendorsementnumber set lastinvoicenum = lastinvoicenum + 1"},
        {"clsUpdateProcedures.Discharge_OutPatient", {a, true}, "Billing..sp_billing_discharge_outpatient(AB'C, 1)"},
        {"clsUpdateProcedures.Discharge_InPatient", {a, false}, "Billing..sp_billing_discharge_Inpatient(AB'C, 2)"},
        {"clsUpdateProcedures.Outpatient_Discharge_Date", {a}, "Billing..sp_Orva_Discharge_OutPatient(AB'C)"},
        {"clsUpdateProcedures.Outpatients_Discharge_Date",
         {"03/05/2004"},
         "Billing..sp_Orva_Discharge_OutPatients(03/05/2004)"},
        {"clsUpdateProcedures.Discharge_And_Close_Account_Outpatients",
         {QDate(2004, 3, 5)},
         "Billing..sp_Orva_Discharge_and_Close_Account_Outpatients(03/05/2004)"},
        {"clsUpdateProcedures.Nurse_Discharge_Notice",
         {" 12b ", a, false},
         "Billing..sp_Billing_Update_Nurse_Discharge_Notice(12b, , 1)"},
        {"clsUpdateProcedures.Nurse_Discharge_Notice",
         {" 12b ", a, true},
         "Billing..sp_Billing_Update_Nurse_Discharge_Notice(12b, AB'C, 1)"},
        {"clsUpdateProcedures.Recall_InPatient_At_AR", {a}, "Billing..sp_billing_recall_patient(AB'C, 1)"},
        {"clsUpdateProcedures.Recall_InPatient_At_Billing", {a}, "Billing..sp_billing_recall_patient(AB'C, 3)"},
        {"clsUpdateProcedures.Recall_OutPatient", {a}, "Billing..sp_billing_recall_patient(AB'C, 2)"},
        {"clsUpdateProcedures.LastUpdatedAR", {" 123b", false}, "Billing..sp_Orva_Update_LastUpdatedAR(123B, 1)"},
        {"clsUpdateProcedures.LastUpdatedAR", {"123B", false}, "Billing..sp_Orva_Update_LastUpdatedAR(123B, 2)"},
        {"clsUpdateProcedures.LastUpdatedAR", {"123B", true}, "Billing..sp_Orva_Update_LastUpdatedAR(123B, 3)"},
        {"clsUpdateProcedures.Billing_Date",
         {" 12b ", "3/5/2004"},
         "Billing..sp_Orva_Update_Billing_Date( 12b , 3/5/2004)"},
        {"clsUpdateProcedures.Account", {" 123b", a}, "Billing..sp_billing_update_account(123B, AB'C, 1)"},
        {"clsUpdateProcedures.Account", {"T12", a}, "Billing..sp_billing_update_account(T12, AB'C, 2)"},
        {"clsUpdateProcedures.All_Account_Number_Of_Admission_Receivable",
         {a, a},
         "Billing..sp_Orva_Update_All_Receivable_Accounts(AB'C, AB'C)"},
        {"clsUpdateProcedures.Invoice_Status", {a, a, -1}, "Billing..sp_Orva_Update_Invoice_Status(AB'C, AB'C, -1)"},
        {"clsUpdateProcedures.Credit_Limit", {a, 150.0}, "Billing..sp_billing_update_creditlimit(AB'C, 150)"},
        {"clsUpdateProcedures.Watcher_Rate", {a, 150.5}, "Billing..sp_Billing_Update_WatcherRate(AB'C, 150.5)"},
        {"clsUpdateProcedures.RoomRate", {a, 1500.0}, "Billing..sp_Billing_Update_RoomRate(AB'C, 1500)"},
        {"clsUpdateProcedures.Make_Cash_Basis", QVariantList{a} + repeated(1, 9) + QVariantList{a, "1", " 0 "},
         "Billing..sp_Billing_Make_Cash_Basis(AB'C, " + joined("1", 9) + ",  ab'c , 1, 0)"},
        {"clsUpdateProcedures.Master_File", repeated(a, 10) + QVariantList{1},
         "Billing..sp_orva_update_tbmaster(" + joined("AB'C", 10) + ", 1)"},
        {"clsUpdateProcedures.Outpatient_Number", {a, a}, "Billing..sp_Billing_Update_Outpatient_Number(AB'C, AB'C)"},
        {"clsUpdateProcedures.BlockList_Status", {a, a}, "Billing..sp_Orva_BlockList_Status(AB'C, AB'C)"},
        {"clsUpdateProcedures.Recompute_Receivable_Summary", {a}, ""},
        {"clsUpdateProcedures.Total_Professional", {a}, ""},
        {"clsUpdateProcedures.Total_Medicare", {a}, ""},

        // ---- delete
        {"clsDeleteProcedures.TbOrvaReceivableFerrix", {}, "Billing..sp_Orva_Delete_tbOrvaReceivableFerrix()"},
        {"clsDeleteProcedures.SOA_Lines", {a}, "Billing..sp_billing_soa_delete_lines( ab'c )"},
        {"clsDeleteProcedures.Receivable_Discharges", {a}, "Billing..sp_orva_delete_receivable_discharges(AB'C)"},
        {"clsDeleteProcedures.Summary_of_OPD_Services", {a}, "Billing..sp_Orva_Delete_Summary_of_OPD_Services(AB'C)"},
        {"clsDeleteProcedures.Discharges_Summary", {a}, "Billing..sp_Orva_Delete_tbOrvaDischargesSummary(AB'C)"},
        {"clsDeleteProcedures.Endorsement", {a, a, a}, "Billing..sp_Orva_Delete_Endorsement(AB'C, AB'C, AB'C)"},
        {"clsDeleteProcedures.Revoke_Discharge_Notice",
         {a},
         "delete from Station..tbNurseDischargeNotice where idnum = ?(AB'C)"},
        {"clsDeleteProcedures.Admission_Receivable", {a, a}, ""},
        {"clsDeleteProcedures.Admission_Receivable_Details",
         {a},
         "Billing..sp_Orva_Delete_Admission_Receivable_Details(AB'C)"},
        {"clsDeleteProcedures.Doctor_Transaction",
         {"12345B", a, a, "3/5/2004", "", 12.346, a},
         "delete from billing..tbbillopdailyout where idnum = ? and revenueid = ? and itemid = ? and convert(datetime, "
         "transdate, 105) between ? and ? and ltrim(rtrim(isnull(refnum, ''))) = ? and amount = ? and userid = "
         "?(12345B, AB'C, AB'C, 03/05/2004, 03/05/2004 23:59:59, , 12.35, AB'C)"},
        {"clsDeleteProcedures.Doctor_Transaction",
         {"12345", a, a, "3/5/2004", a, 1.0, a},
         "delete from billing..tbbilldailybill where idnum = ? and revenueid = ? and itemid = ? and convert(datetime, "
         "transdate, 105) between ? and ? and ltrim(rtrim(isnull(refnum, ''))) = ? and amount = ? and userid = "
         "?(12345, AB'C, AB'C, 03/05/2004, 03/05/2004 23:59:59, AB'C, 1, AB'C)"},
        {"clsDeleteProcedures.Inpatient_Total_Bill_Table", {}, "delete from billing..tbbillinpatienttotalbill"},

        // ---- count
        {"clsRetrieveCountProcedures.Pending_Request",
         {a},
         "Billing..sp_billing_searchpendingrequests_screen_only(AB'C)"},
        {"clsRetrieveCountProcedures.Admission_With_Closed_Bills",
         {},
         "Billing..sp_Billing_Admissions_With_Closed_Bills()"},
        {"clsRetrieveCountProcedures.Discharges_With_Open_Bills",
         {},
         "Billing..sp_Billing_Discharges_With_Open_Bills()"},
        {"clsRetrieveCountProcedures.Billing_Discharges_For_The_Day",
         {"3/5/2004"},
         "Billing..sp_Billing_Discharges_For_The_Day_Count(03/05/2004)"},
        {"clsRetrieveCountProcedures.Duplicate_Revenue_Center_Posting_In_Billing_Tables",
         {" 123b", " xr "},
         "Billing..sp_Search_For_Duplicate_Revenue_Center_Posting_In_Billing_Tables(123B, XR, 2)"},
        {"clsRetrieveCountProcedures.Duplicate_Exam_Posting_In_Billing_Tables",
         {"T0045", a, a, " x1a "},
         "Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables(T0045, AB'C, AB'C,  x1a , 2)"},
        {"clsRetrieveCountProcedures.Duplicate_Exam_Posting_In_Billing_Tables",
         {"345", a, a, "X1"},
         "Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables(345, AB'C, AB'C, X1, 1)"},
        {"clsRetrieveCountProcedures.Receivable",
         {a, a},
         "Billing..sp_Orva_Search_Admission_Receivables(AB'C, AB'C, , 99)"},
        {"clsRetrieveCountProcedures.Hospital_Number",
         {" h0012 "},
         "select hospnum from patient_data..tbmaster2 where hospnum = ?(H0012)"},
    };
}

// Turns the text name of a row into a call on the matching class. The object is a temporary built
// on the given connection, so the statement lands in the record that the caller compares. The
// result of member() is dropped, and an exception from it passes on to the caller.
void sendWrite(db::Connection& connection, const QString& member, const QVariantList& parameters)
{
    // "clsInsertProcedures.Chattel" gives "clsInsertProcedures" here and "Chattel" below. The
    // second call names no end, so it takes all that follows the first dot.
    const QString cls = member.section(QLatin1Char('.'), 0, 0);
    const QString name = member.section(QLatin1Char('.'), 1);
    // The last branch has no test of its own: a prefix that matches none of the three names goes
    // to the count class. A further write class therefore needs its own branch before that else,
    // and its own line in writeCatalogue().
    if (cls == QLatin1String("clsInsertProcedures"))
        clsInsertProcedures(connection).member(name, parameters);
    else if (cls == QLatin1String("clsUpdateProcedures"))
        clsUpdateProcedures(connection).member(name, parameters);
    else if (cls == QLatin1String("clsDeleteProcedures"))
        clsDeleteProcedures(connection).member(name, parameters);
    else
        clsRetrieveCountProcedures(connection).member(name, parameters);
}

// Gathers the members of the four classes in the "class.member" form of WriteRow::member, so the
// coverage test can look them up unchanged. The prefix is needed because classes share names:
// Bill_Footer exists for insert and for update, and without the prefix one row would cover both.
QStringList writeCatalogue()
{
    QStringList all;
    // Appends to the list through a reference, which holds because the lambda is used in this
    // function alone, while the list is alive.
    const auto add = [&](const char* cls, const QStringList& names) {
        for (const QString& name : names)
            all << QLatin1String(cls) + QLatin1Char('.') + name;
    };
    // The objects are built without a connection, as nothing is sent here and just their lists of
    // names are read.
    add("clsInsertProcedures", clsInsertProcedures().catalogue());
    add("clsUpdateProcedures", clsUpdateProcedures().catalogue());
    add("clsDeleteProcedures", clsDeleteProcedures().catalogue());
    add("clsRetrieveCountProcedures", clsRetrieveCountProcedures().catalogue());
    return all;
}

}  // namespace

// Makes the function type known to Qt's meta-type system, through which test data columns are
// stored and fetched. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace above, and before the class that uses the type.
Q_DECLARE_METATYPE(ReadCall)

class TstCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Every read member: the statement it sends and its values, each bound in its form.
    void everyReadMember_data()
    {
        // The column names are the keys that QFETCH uses in everyReadMember(), and the values
        // streamed into each row must follow the columns in order and type. A mismatch shows up
        // when the test runs, not when it is built.
        QTest::addColumn<ReadCall>("call");
        QTest::addColumn<QString>("expected");
        // The counter keeps the row tags apart, since more than one row has an empty covers text.
        // The first of these is the seventeenth row and gets the tag "17 nothing sent", which also
        // helps to find it in the table.
        int n = 0;
        for (const ReadRow& row : readRows())
            QTest::addRow("%d %s", ++n, *row.covers ? row.covers : "nothing sent") << row.call << row.expected;
    }
    // Runs once for each row of the data function, which Qt Test pairs with it by the _data
    // ending. The stored call does the work; this function supplies the object and compares what
    // was recorded.
    void everyReadMember()
    {
        QFETCH(ReadCall, call);
        QFETCH(QString, expected);
        // A new recorder for each row means that calls() holds the statements of this row alone.
        // No reply is scripted, and the rows that compare a returned value expect 0.0 or an empty
        // text.
        Scripted db;
        clsSearchProcedures search(db.connection);
        call(search);
        // Joining makes both the number and the order of the statements count: with "A|B"
        // expected, a lone A fails and so does "B|A". With no calls the join gives "", which is
        // what the rows that send nothing expect.
        QCOMPARE(db.calls().join(QLatin1Char('|')), expected);
    }
    // Fails when the read catalogue holds an entry that no row names, so a new member can't be
    // added without deciding what it should send. It compares names alone; the statements are
    // checked by everyReadMember().
    void theReadSweepCoversTheCatalogue()
    {
        // A set, because the question is whether a name occurs and not how often. The rows with an
        // empty covers text all fall together into one entry.
        QSet<QString> covered;
        for (const ReadRow& row : readRows())
            covered << QString::fromLatin1(row.covers);
        // The catalogue is static, so no connection is needed. QVERIFY2 leaves the function at the
        // first name that isn't covered and prints it, so several gaps appear one run at a time.
        for (const QString& name : clsSearchProcedures::catalogue())
            QVERIFY2(covered.contains(name), qPrintable(name));
    }

    void everyWriteMember_data()
    {
        // The member travels as text and its parameters as a list of variants, types that Qt's
        // meta-type system already knows, so nothing has to be declared for them as for ReadCall.
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<QString>("expected");
        // Numbering is needed here for members with more than one row: the three rows of
        // clsUpdateProcedures.LastUpdatedAR would otherwise carry the same tag.
        int n = 0;
        for (const WriteRow& row : writeRows())
            QTest::addRow("%d %s", ++n, row.member)
                << QString::fromLatin1(row.member) << row.parameters << row.expected;
    }
    // Sends one row by name through sendWrite() and compares the record as everyReadMember() does.
    // An unknown name or a wrong number of parameters makes member() raise db::Error, so a slip in
    // the table can't pass as a row that sends nothing.
    void everyWriteMember()
    {
        QFETCH(QString, member);
        QFETCH(QVariantList, parameters);
        QFETCH(QString, expected);
        // Built anew for each row, so a row that expects "" can't be upset by a statement left
        // over from the row before.
        Scripted db;
        sendWrite(db.connection, member, parameters);
        QCOMPARE(db.calls().join(QLatin1Char('|')), expected);
    }
    // The counterpart for the four write classes: each "class.member" from writeCatalogue() must
    // have a row. Rows that expect no statement count as well, which is why Receivable_Summary and
    // its like are listed in the table.
    void theWriteSweepCoversTheTables()
    {
        // Repeated members fall together here, so one row is enough to cover a member. Whether
        // each of its branches has a row is not checked.
        QSet<QString> covered;
        for (const WriteRow& row : writeRows())
            covered << QString::fromLatin1(row.member);
        for (const QString& name : writeCatalogue())
            QVERIFY2(covered.contains(name), qPrintable(name));
    }

    // Whether a value reaches the server as text or as a number is part of each form.
    void valueForms_data()
    {
        // The mark is the letter that selects a form. Its case matters, and the same value can
        // leave as a different type under each, which the joined text of the sweeps would hide.
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // The capital A gives a text padded to two decimals: 5000.0 becomes "5000.00".
        QTest::newRow("amount as text") << "A" << QVariant(5000.0) << QVariant(QStringLiteral("5000.00"));
        // The small letter rounds in the same way but keeps a number: 12.346 becomes 12.35 as a
        // double.
        QTest::newRow("amount as number") << "a" << QVariant(12.346) << QVariant(12.35);
        QTest::newRow("amount of a text")
            << "A" << QVariant(QStringLiteral(" -7 ")) << QVariant(QStringLiteral("-7.00"));
        // Without the fixed decimals, 1500.0 becomes "1500" under P. The small p in the next row
        // hands 0.75 on as the number it was.
        QTest::newRow("plain number as text") << "P" << QVariant(1500.0) << QVariant(QStringLiteral("1500"));
        QTest::newRow("plain number as number") << "p" << QVariant(0.75) << QVariant(0.75);
        // For whole numbers the cases are the other way round than for A and P: the small n gives
        // text, the capital N a number.
        QTest::newRow("whole number as text") << "n" << QVariant(30) << QVariant(QStringLiteral("30"));
        // The int -1 has to come back as a 64-bit integer. The value is the same either way, so
        // the type comparison in valueForms() is what tells them apart.
        QTest::newRow("whole number") << "N" << QVariant(-1) << QVariant(qlonglong(-1));
        // A number typed as text loses its blanks and is bound as a double: " 150 " gives 150.0.
        QTest::newRow("number text") << "X" << QVariant(QStringLiteral(" 150 ")) << QVariant(150.0);
        QTest::newRow("date of a date") << "D" << QVariant(QDate(2004, 3, 5)) << QVariant(QStringLiteral("03/05/2004"));
        // Text that can't be read as a date is passed on unchanged and raises no error, unlike a
        // blank in the place of a number. The read row that sends "not a date" relies on the same
        // rule.
        QTest::newRow("no date as given")
            << "D" << QVariant(QStringLiteral("5 Marc")) << QVariant(QStringLiteral("5 Marc"));
        // Times leave in 24-hour form with seconds, so "2:15 PM" becomes "14:15:00".
        QTest::newRow("time") << "H" << QVariant(QStringLiteral("2:15 PM")) << QVariant(QStringLiteral("14:15:00"));
        QTest::newRow("LIKE pattern") << "L" << QVariant(QStringLiteral(" 50%_a\\ "))
                                      << QVariant(QStringLiteral("50\\%\\_a\\\\%"));
    }
    void valueForms()
    {
        QFETCH(QString, mark);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // Binds a single value with a single mark. value(0) gives an invalid variant if the list
        // came back empty, so the type check below fails cleanly and nothing is read past the end.
        const QVariant bound = dataaccess::bindValues(mark, {value}).value(0);
        // Compared before the value, because QVariant treats numbers of different types as equal:
        // an int -1 would pass the next line where a 64-bit -1 is wanted.
        QCOMPARE(bound.typeId(), expected.typeId());
        QCOMPARE(bound, expected);
    }

    // A blank in the place of a number must stop the whole call. The other nine values can be sent
    // as they are, so the error can come from the fourth one alone.
    void aNumberThatIsNoNumberIsNotSent()
    {
        // The variable hides the namespace of the same name, yet db::Error below still compiles:
        // in front of :: the language looks for namespaces, types and templates and passes over
        // variables.
        Scripted db;
        try {
            // First_Notice takes its number in fourth place, where the list in writeRows() has
            // "1500.5". Here it is a single blank, which is neither taken for zero nor for an
            // empty value.
            clsInsertProcedures(db.connection).member(QStringLiteral("First_Notice"), {a, a, a, " ", a, a, a, a, a, a});
            // Reached just when member() came back without raising, in which case the test fails
            // at once.
            QFAIL("sent");
        } catch (const db::Error& error) {
            // The text is compared as well as the type, so another db::Error, such as one for a
            // wrong number of parameters, would not pass for the conversion error.
            QCOMPARE(error.Description(), QStringLiteral("Type mismatch"));
        }
        // The error has to come before anything is sent, so the record must still be empty. A
        // statement sent first and an error raised afterwards would fail here.
        QVERIFY(db.calls().isEmpty());
    }

    // A call by name has no compiler to check it, so member() has to refuse bad names and lists
    // itself. Three such calls must raise db::Error and leave no trace in the record.
    void wrongParametersAndUnknownMembersRaise()
    {
        Scripted db;
        // Account takes two parameters, as its rows in writeRows() show, and gets one.
        QVERIFY_THROWS_EXCEPTION(db::Error, clsUpdateProcedures(db.connection).member(QStringLiteral("Account"), {a}));
        // The list has a plausible length, but the update class has no member of this name.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 clsUpdateProcedures(db.connection).member(QStringLiteral("Password"), {a, a}));
        // A name with a slash and an empty list is refused too. For the footer the caller passes
        // plain Bill_Footer, and the first value decides which procedure is used.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, clsInsertProcedures(db.connection).member(QStringLiteral("Bill_Footer/outpatient"), {}));
        // Checked once after all three calls, since they share one recorder: a statement from any
        // of them would show.
        QVERIFY(db.calls().isEmpty());
        // Stands after the check of the record, so that check speaks for the refused calls alone.
        // With these two texts as arguments the answer must be false.
        QVERIFY(!clsDeleteProcedures(db.connection).EstablishedConnection(a, a));
    }

    // Each row pairs a revenue code with the scripted reply and expects both the statement sent
    // and the answer drawn from that reply. The number at the end of the statement goes with the
    // code: CS sends 14, CC 20, XR 2 and ZZ 11.
    void examLocking_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QVariantList>("fixed");  // the status rows' fixed column
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("locked");
        // The code and the flag are both padded and in lower case: " cs " is sent as CS, and " y "
        // still counts as locked.
        QTest::newRow("locked") << " cs " << QVariantList{" y "} << "sp_billing_see_exam_status(CS, X'1, 14)" << true;
        QTest::newRow("not locked") << "CC" << QVariantList{"N"} << "sp_billing_see_exam_status(CC, X'1, 20)" << false;
        // One row whose column is null. This is a different case from the empty list below, which
        // stands for no row at all; both must give false.
        QTest::newRow("null") << "XR" << QVariantList{QVariant()} << "sp_billing_see_exam_status(XR, X'1, 2)" << false;
        QTest::newRow("no row") << "zz" << QVariantList{} << "sp_billing_see_exam_status(ZZ, X'1, 11)" << false;
    }
    void examLocking()
    {
        QFETCH(QString, revenue);
        QFETCH(QVariantList, fixed);
        QFETCH(QString, expected);
        QFETCH(bool, locked);
        // The reply ignores the statement and hands back the fixed column of the current row. The
        // lambda refers to the local list, which is declared before db and so outlives it.
        Scripted db([&](const QString&, const QVariantList&) { return column(QStringLiteral("fixed"), fixed); });
        // The item number is padded and in lower case and is sent as X'1. The call must come
        // before the next line, which reads the record it leaves.
        QCOMPARE(clsTransactionValidations(db.connection).ReturnExamLocking(revenue, QStringLiteral(" x'1 ")), locked);
        // This statement has no "Billing.." in front, unlike the one that Item_Status sends for
        // the same procedure, so the two expected texts can't be shared.
        QCOMPARE(db.calls().join(QLatin1Char('|')), expected);
    }

    // The count members don't all find their number in the same way, so the replies are shaped to
    // make the ways give different results.
    void countsReadTheirKind()
    {
        // The reply is chosen by a part of the procedure's name. This branch gives five rows and
        // no RecCount column, so a member that looked for that column would not find its number
        // here.
        Scripted db([](const QString& statement, const QVariantList&) {
            if (statement.contains(QLatin1String("Closed_Bills")))
                return column(QStringLiteral("IDNum"), {1, 2, 3, 4, 5});
            // One row that holds 7. Counting rows would give 1, so a result of 7 shows that the
            // value itself was read.
            if (statement.contains(QLatin1String("For_The_Day")))
                return column(QStringLiteral("RecCount"), {7});
            // The column exists but has no rows, which is the reply for the two members tested
            // last.
            return column(QStringLiteral("RecCount"), {});
        });
        clsRetrieveCountProcedures counts(db.connection);
        // Five rows under Closed_Bills must give 5.
        QCOMPARE(counts.member(QStringLiteral("Admission_With_Closed_Bills"), {}), 5.0);
        // The single row with 7 must give 7. The date is passed as text, in the same form as in
        // the matching row of writeRows().
        QCOMPARE(counts.member(QStringLiteral("Billing_Discharges_For_The_Day"), {"3/5/2004"}), 7.0);
        // An empty result must count as 0 and must not raise an error. Receivable and
        // Pending_Request are both tried, as they send different procedures.
        QCOMPARE(counts.member(QStringLiteral("Receivable"), {a, a}), 0.0);
        QCOMPARE(counts.member(QStringLiteral("Pending_Request"), {a}), 0.0);
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in a .cpp file: moc
// writes its meta-object code to that .moc file, and without it the program would not link. It has
// to come after the class definition.
ORVA_TEST_CLASS(TstCatalogue)
#include "tst_catalogue.moc"
