/*
 * Sends billing writes and counts by member name, using a table that pairs a name with its SQL
 * statement and, where needed, a function that rearranges the caller's values.
 * WriteProcedures::send is the common path: it finds the row, lets the chooser pick the values and
 * perhaps a variant row, then passes both to dataaccess::send. The count class turns the recordset
 * that comes back into a number, while the password update bypasses the table with SQL of its own.
 * A new member usually needs a row in kTable, plus a chooser if its values differ from the
 * parameters.
 */
#include "dataaccess/clswriteprocedures.h"

#include <QDate>
#include <QDateTime>

#include "dataaccess/binder.h"
#include "dataaccess/modfunctionsbasic.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace {

// What a member makes of its parameters when it does more than pass them on in order: the row
// whose statement it sends ("" its own) and the values, or none to send nothing.
struct Choice {
    // A suffix, not a full key: "/outpatient" chosen for clsInsertProcedures.Bill_Footer leads to
    // the row clsInsertProcedures.Bill_Footer/outpatient.
    const char* row;
    // These replace the caller's parameters altogether, so their number and order must fit the
    // statement of the chosen row.
    QVariantList values;
};
using Chooser = std::optional<Choice> (*)(const QVariantList& p);

// How a count member finds its answer: Rows takes the number of rows returned, RecCount the value
// in the column of that name. None is the default for members that give no count.
enum class Count { None, Rows, RecCount };

struct WriteMember {
    const char* name;  // "clsInsertProcedures.Member", "…/variant" for a further statement of it
    // The SQL text or procedure name, then a string with a letter for each value, in sending
    // order. A chooser that adds or drops a value has to agree with that string.
    dataaccess::Statement statement;
    // Null sends the caller's parameters unchanged.
    Chooser choose = nullptr;
    Count count = Count::None;
};

// The patient type of the hospital's procedures: 2 for an out-patient or temporary number.
int patientType(const QVariant& admissionNumber)
{
    // The number is tested exactly as given. Choosers that want case and outer spaces ignored pass
    // it through upperTrimmed first; the others, such as billFooter and account, do not.
    return ModFunctionsBasic::IsOutPatientNumber(admissionNumber.toString()) ? 2 : 1;
}
// The same 1 or 2 as text, for members such as Account.
// Duplicate_Revenue_Center_Posting_In_Billing_Tables sends the number itself.
QString patientTypeText(const QVariant& admissionNumber)
{
    return QString::number(patientType(admissionNumber));
}
// The choosers use this only to test the patient type. The admission number they send on is still
// the caller's own value.
QVariant upperTrimmed(const QVariant& value)
{
    return ModORVA::UpperTrim(value.toString());
}

// Fills the chooser's place in the count rows, which must give a third member in order to reach
// the fourth, the kind of count.
constexpr Chooser kPassedOn = nullptr;
using dataaccess::takes;

// For names that are known but send nothing: the caller gets a closed result instead of the error
// for an unknown member. This is not the same as a null chooser, which does send the parameters.
std::optional<Choice> nothing(const QVariantList&)
{
    return std::nullopt;
}

// Charge posting: the out-patient procedure takes no room id.
std::optional<Choice> patientTransaction(const QVariantList& p)
{
    takes(p, 9);
    // Index 7 is left out and index 8 moves up, so nine parameters become the eight values of the
    // out-patient row.
    if (patientType(upperTrimmed(p.value(0))) == 2)
        return Choice{"/outpatient",
                      {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6), p.value(8)}};
    return Choice{"", p};
}
// The same split as patientTransaction with one more value at the end. Leaving out index 7 moves
// the last value from tenth to ninth place, which is where the out-patient statement has its D.
std::optional<Choice> patientTransactionSpecificDate(const QVariantList& p)
{
    takes(p, 10);
    if (patientType(upperTrimmed(p.value(0))) == 2)
        return Choice{"/outpatient",
                      {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6), p.value(8),
                       p.value(9)}};
    return Choice{"", p};
}
// The footers check the number as passed, and still send it upper-trimmed.
std::optional<Choice> billFooter(const QVariantList& p)
{
    takes(p, 15);
    // The in-patient and out-patient rows share the FOOTER letters, so the list goes out whole and
    // only the row differs. Insert and update can share this chooser because send adds the suffix
    // to the name of the member that was called.
    return Choice{patientType(p.value(0)) == 2 ? "/outpatient" : "", p};
}
// Seven parameters become eight values: today's date goes in after the sixth, at the D of
// UUUUaUDG, and the caller's seventh moves to the end. The date comes from the clock of the
// machine running the program, not from the database server.
std::optional<Choice> endorsement(const QVariantList& p)
{
    takes(p, 7);
    QVariantList values = p.mid(0, 6);
    values << QDate::currentDate() << p.value(6);
    return Choice{"", values};
}
std::optional<Choice> dischargesSummary(const QVariantList& p)
{
    takes(p, 16);
    QVariantList values = p;
    // The fifteenth value arrives as a flag and leaves as A for true or B for false. The size test
    // is needed because operator[] requires an existing index, unlike value(), which returns an
    // invalid QVariant past the end.
    if (values.size() > 14)
        values[14] = values[14].toBool() ? QStringLiteral("A") : QStringLiteral("B");
    return Choice{"", values};
}
// Serves both Discharge_InPatient and Discharge_OutPatient. The second parameter is a flag sent as
// 1 for true and 2 for false; these digits have nothing to do with the 1 and 2 of patientType.
std::optional<Choice> dischargeMark(const QVariantList& p)
{
    takes(p, 2);
    return Choice{"", {p.value(0), p.value(1).toBool() ? QStringLiteral("1") : QStringLiteral("2")}};
}
// The notice code is "1" whether the bill is closed or not.
std::optional<Choice> nurseDischargeNotice(const QVariantList& p)
{
    takes(p, 3);
    // The second parameter goes out only when the third is true. Otherwise a null string takes its
    // place, so the statement still receives three values.
    return Choice{"", {p.value(0), p.value(2).toBool() ? p.value(1) : QVariant(QString()), QStringLiteral("1")}};
}
// Three recall members call the same procedure and differ only in this code: 1 at AR, 3 at Billing
// and 2 for an out-patient. As a template parameter the code is fixed in each function, which
// keeps the plain function pointer type that Chooser asks for.
template <char Code> std::optional<Choice> recall(const QVariantList& p)
{
    takes(p, 1);
    return Choice{"", {p.value(0), QString(QLatin1Char(Code))}};
}
// The receivable-update code: "3" to clear, else the patient type of the number as passed.
std::optional<Choice> lastUpdatedAR(const QVariantList& p)
{
    takes(p, 2);
    // The flag takes precedence over the patient type: when true, an out-patient number also gives
    // 3. When false, an out-patient number gives 2 and any other gives 1.
    return Choice{"", {p.value(0), p.value(1).toBool() ? QStringLiteral("3") : patientTypeText(p.value(0))}};
}
// The caller gives two values and the patient type is added as the third. It is worked out from
// the first, so that one has to be the admission number.
std::optional<Choice> account(const QVariantList& p)
{
    takes(p, 2);
    return Choice{"", {p.value(0), p.value(1), patientTypeText(p.value(0))}};
}
// The two delete statements differ only in their table, so one list of values serves both. Sending
// the fourth parameter twice turns seven parameters into the eight placeholders, the pair filling
// "between ? and ?". The order here must follow the order of the question marks.
std::optional<Choice> doctorTransaction(const QVariantList& p)
{
    takes(p, 7);
    // idnum, revenueid, itemid, the day from its start to its end, refnum, amount, userid.
    return Choice{patientType(p.value(0)) == 2 ? "/outpatient" : "",
                  {p.value(0), p.value(1), p.value(2), p.value(3), p.value(3), p.value(4), p.value(5), p.value(6)}};
}
// Adds the patient type as a number in third place. The test uses the upper-trimmed admission
// number, while the number sent is the one passed.
std::optional<Choice> duplicateRevenueCenter(const QVariantList& p)
{
    takes(p, 2);
    return Choice{"", {p.value(0), p.value(1), patientType(upperTrimmed(p.value(0)))}};
}
// Works like duplicateRevenueCenter, but passes on four parameters and adds the patient type as
// text in fifth place.
std::optional<Choice> duplicateExam(const QVariantList& p)
{
    takes(p, 4);
    return Choice{"", {p.value(0), p.value(1), p.value(2), p.value(3), patientTypeText(upperTrimmed(p.value(0)))}};
}
// The procedure takes four values and the caller supplies two; the last two are the same on each
// call.
std::optional<Choice> receivableCount(const QVariantList& p)
{
    takes(p, 2);
    return Choice{"", {p.value(0), p.value(1), QString(), QStringLiteral("99")}};
}

// Macros rather than constants, because adjacent string literals are joined at compile time and a
// constant could not be joined into the longer letter strings below. Both are undefined again
// after the table.
#define UPPER15 "UUUUUUUUUUUUUUU"
// One letter for each of the fifteen footer values, shared by the insert and update rows for both
// patient types.
#define FOOTER "UCCCCCCCUUUUUUU"

// The full key, class name included, is what find compares, so the same member name can stand
// under several classes, as Bill_Footer does. Keys must be unique, since the first match is taken.
// A row with a slash has no chooser of its own: the choice was already made in the row without the
// slash, and its values must suit the variant's statement.
const WriteMember kTable[] = {
    // ---- insert --------------------------------------------------------------------------
    {"clsInsertProcedures.TbOrvaReceivableFerrix", {"Billing..sp_orva_insert_to_tborvaReceivableFerrix", "U"}},
    {"clsInsertProcedures.Commission", {"Billing..sp_Orva_Insert_Commission", "GDDGGG"}},
    {"clsInsertProcedures.Third_Notice", {"Billing..sp_Orva_Insert_ProNote_Third_Notice", "UGGGGGGGGAAAAAADADDDGU"}},
    {"clsInsertProcedures.Second_Notice", {"Billing..sp_orva_insert_pronote_second_notice", "UTTXTTTTTTTTUUTT"}},
    {"clsInsertProcedures.First_Notice", {"Billing..sp_orva_insert_pronote_first_notice", "UUUXUTTTTG"}},
    {"clsInsertProcedures.Auction_Letter", {"Billing..sp_orva_insert_Auction_Letter", "UGGGDHD"}},
    {"clsInsertProcedures.Demand_Letter", {"Billing..sp_orva_insert_demand_letter", "UGGG"}},
    {"clsInsertProcedures.Demand_Letter_Durnel", {"Billing..sp_orva_insert_demand_letter_durnel", "UGGGD"}},
    {"clsInsertProcedures.Absconded_Letter", {"Billing..sp_orva_insert_absconded_letter", "UGGGDn"}},
    {"clsInsertProcedures.Barangay_Captain", {"Billing..sp_Orva_Insert_Barangay_Captain", "UU"}},
    {"clsInsertProcedures.Hospital_Officials", {"Billing..sp_Billing_Insert_Hospital_Officials", "UUUUU"}},
    {"clsInsertProcedures.Promissory_Note",
     {"Billing..sp_Orva_Insert_Promissory_Note", "UUa" UPPER15 "UUUUUUUU"
                                                 "DXUD"
                                                 "UUUUUU"
                                                 "a"}},
    {"clsInsertProcedures.Chattel", {"Billing..sp_orva_Insert_Chattel", "UUUUUUUUUUUUUUDaDU"}},
    {"clsInsertProcedures.Mortgage",
     {"Billing..sp_Orva_Insert_Mortgage", "UUUUUUaNUUUUUUDUUDUUDUDUUU"
                                          "GGGGGGGGGGGGGGG"
                                          "UG"}},
    {"clsInsertProcedures.Patient_Transaction", {"Billing..sp_Billing_Post_Charges", "UUUUpPUUU"}, patientTransaction},
    {"clsInsertProcedures.Patient_Transaction/outpatient", {"Billing..sp_Billing_Post_Outpatient_Charges", "UUUUppGG"}},
    {"clsInsertProcedures.Patient_Transaction_Specific_Date",
     {"Billing..sp_Billing_Post_Charges_Specific_Date", "UUUUpPUUUD"},
     patientTransactionSpecificDate},
    {"clsInsertProcedures.Patient_Transaction_Specific_Date/outpatient",
     {"Billing..sp_Billing_Post_Outpatient_Charges_Specific_Date", "UUUUppUUD"}},
    {"clsInsertProcedures.Patient_Transaction_To_Stockcard",
     {"Billing..sp_Billing_Post_Charges_To_Stockcard", "UUUUpPUUU"}},
    {"clsInsertProcedures.Room_And_Board", {"Billing..sp_Billing_Post_Room_And_Board_Auto", "GGpUD"}},
    {"clsInsertProcedures.Receivable_Detail", {"Billing..sp_Orva_Insert_Receivable_Detail", "UUUpaDUU"}},
    {"clsInsertProcedures.Within_Confinement_Transactions_At_Receivable_Details",
     {"Billing..sp_Orva_Save_Within_Confinement_Transactions_At_Receivable_Details", "UUUDT"}},
    {"clsInsertProcedures.Late_Transactions_At_Receivable_Details",
     {"Billing..sp_Orva_Save_Late_Transactions_At_Receivable_Details", "UUUDG"}},
    {"clsInsertProcedures.Medicare_Payment", {"Billing..sp_Billing_Insert_Medicare_Payment", "UAU"}},
    {"clsInsertProcedures.Endorsement", {"Billing..sp_Orva_Insert_Endorsement", "UUUUaUDG"}, endorsement},
    {"clsInsertProcedures.Receivable_Summary", {"", ""}, nothing},
    {"clsInsertProcedures.Bill_Footer", {"Billing..sp_billing_insert_inpatient_bill_footer_new", FOOTER}, billFooter},
    {"clsInsertProcedures.Bill_Footer/outpatient", {"Billing..sp_billing_insert_outpatient_bill_footer_new", FOOTER}},
    {"clsInsertProcedures.Inpatient_Total_Bill_To_Table",
     {"Billing..sp_Billing_Update_Inpatient_Total_Bill", "UUUGApUppUAUDUU"}},
    {"clsInsertProcedures.Summary_of_OPD_Services",
     {"Billing..sp_Orva_Insert_Summary_of_OPD_Services", "UUU"
                                                         "pppppppppppppppp"
                                                         "U"}},
    {"clsInsertProcedures.Discharges_Summary",
     {"Billing..sp_Orva_Insert_Discharges_Summary", "UUUUUUUaaUGGGGGU"},
     dischargesSummary},
    {"clsInsertProcedures.SOA_Line", {"Billing..sp_billing_soa_add_line", "QNG"}},
    {"clsInsertProcedures.Automatic_Outpatient_Receivable_Posting_Log",
     {"insert into billing..tborvaautoreceivablelog (lastlog) values (?)", "D"}},
    {"clsInsertProcedures.Room_Charging_Log", {"insert into billing..tbbillautoroomlog (lastlog) values (?)", "T"}},
    {"clsInsertProcedures.Company", {"Billing..sp_Bui_Insert_Company", "UUUUTUUUUUUG"}},
    {"clsInsertProcedures.Manual_Registration_To_TbMaster",
     {"Billing..sp_Orva_Manual_Register_To_TbMaster", "UUUUUUUUGGGUU"}},
    {"clsInsertProcedures.Manual_Registration_To_TbOutpatient",
     {"Billing..sp_Orva_Manual_Register_To_tbOutpatient", "UUUDD"}},
    {"clsInsertProcedures.Master_File2", {"Billing..sp_orva_insert_TbMaster2", "UUUU"}},
    {"clsInsertProcedures.Contacts", {"Billing..sp_Orva_Insert_Contacts_At_TbMaster2", "UUU" UPPER15}},

    // ---- update --------------------------------------------------------------------------
    {"clsUpdateProcedures.Transactions_To_Be_Given_Commission",
     {"Billing..sp_Orva_Tag_Transactions_To_Be_Given_Commission", "DDGN"}},
    {"clsUpdateProcedures.Commission_Last_Number", {"Billing..sp_Orva_Update_LastCommissionNum", "G"}},
    {"clsUpdateProcedures.Third_Notice", {"Billing..sp_Orva_Update_ProNote_Third_Notice", "UGGGGGGGGAAAAAADADDDGU"}},
    {"clsUpdateProcedures.Second_Notice", {"BILLING..sp_orva_update_pronote_second_notice", "UTTXTTTTTTTTUUTT"}},
    {"clsUpdateProcedures.First_Notice", {"Billing..sp_orva_update_pronote_first_notice", "UUUXUTTTTG"}},
    {"clsUpdateProcedures.Auction_Letter", {"Billing..sp_orva_update_Auction_Letter", "UGGGDH"}},
    {"clsUpdateProcedures.Demand_Letter", {"Billing..sp_orva_update_demand_letter", "UGGG"}},
    {"clsUpdateProcedures.Demand_Letter_Durnel", {"Billing..sp_orva_update_demand_letter_Durnel", "UGGG"}},
    {"clsUpdateProcedures.Absconded_Letter", {"Billing..sp_orva_update_absconded_letter", "UGGGn"}},
    {"clsUpdateProcedures.Barangay_Captain", {"Billing..sp_Orva_Update_Barangay_Captain", "UU"}},
    {"clsUpdateProcedures.Hospital_Officials", {"Billing..sp_Billing_Update_Hospital_Officials", "UUUUU"}},
    {"clsUpdateProcedures.Promissory_Note",
     {"Billing..sp_Orva_Update_Promissory_Note", "UUa" UPPER15 "UUUUUUUU"
                                                 "DXUD"
                                                 "UUUUUU"
                                                 "a"}},
    {"clsUpdateProcedures.Chattel", {"Billing..sp_orva_Update_Chattel", "UUUUUUUUUUUUUUDaDU"}},
    {"clsUpdateProcedures.Mortgage",
     {"Billing..sp_Orva_Update_Mortgage", "UUUUUUaNUUUUUUDUUDUUDUDUUU"
                                          "GGGGGGGGGGGGGGG"
                                          "UG"}},
    {"clsUpdateProcedures.Bill_Footer", {"Billing..sp_billing_update_inpatient_bill_footer_new", FOOTER}, billFooter},
    {"clsUpdateProcedures.Bill_Footer/outpatient", {"Billing..sp_billing_update_outpatient_bill_footer_new", FOOTER}},
    {"clsUpdateProcedures.Receivable_Summary", {"", ""}, nothing},
    {"clsUpdateProcedures.Company_Details", {"Billing..sp_Bui_Update_Company_Details", "UUUUUUUUUUU"}},
    {"clsUpdateProcedures.Master_File2", {"Billing..sp_orva_update_TbMaster2", "UUUU"}},
    {"clsUpdateProcedures.Contacts", {"Billing..sp_Orva_Update_Contacts_At_TbMaster2", "UUU" UPPER15}},
    {"clsUpdateProcedures.Admission_Last_Number", {"Billing..sp_Orva_Update_Admission_Last_Number", "NNG"}},
    {"clsUpdateProcedures.Charge_Slip_Last_Number", {"Billing..sp_billing_increment_lastchargeslipnumber", ""}},
    {"clsUpdateProcedures.Billing_Charge_Slip_Number", {"Billing..sp_billing_increment_lastchargeslipnumber", ""}},
    {"clsUpdateProcedures.Last_Refund_Voucher_Number",
     {"update Billing..tbBillRefundVoucherNumber set LastRVNum = LastRVNum + 1", ""}},
    {"clsUpdateProcedures.Last_Endorsement_Number",
     {"update billing..tborvalastendorsementnumber set lastinvoicenum = lastinvoicenum + 1", ""}},
    {"clsUpdateProcedures.Discharge_OutPatient", {"Billing..sp_billing_discharge_outpatient", "UG"}, dischargeMark},
    {"clsUpdateProcedures.Discharge_InPatient", {"Billing..sp_billing_discharge_Inpatient", "UG"}, dischargeMark},
    {"clsUpdateProcedures.Outpatient_Discharge_Date", {"Billing..sp_Orva_Discharge_OutPatient", "U"}},
    {"clsUpdateProcedures.Outpatients_Discharge_Date", {"Billing..sp_Orva_Discharge_OutPatients", "G"}},
    {"clsUpdateProcedures.Discharge_And_Close_Account_Outpatients",
     {"Billing..sp_Orva_Discharge_and_Close_Account_Outpatients", "D"}},
    {"clsUpdateProcedures.Nurse_Discharge_Notice",
     {"Billing..sp_Billing_Update_Nurse_Discharge_Notice", "TUG"},
     nurseDischargeNotice},
    {"clsUpdateProcedures.Recall_InPatient_At_AR", {"Billing..sp_billing_recall_patient", "UG"}, recall<'1'>},
    {"clsUpdateProcedures.Recall_InPatient_At_Billing", {"Billing..sp_billing_recall_patient", "UG"}, recall<'3'>},
    {"clsUpdateProcedures.Recall_OutPatient", {"Billing..sp_billing_recall_patient", "UG"}, recall<'2'>},
    {"clsUpdateProcedures.LastUpdatedAR", {"Billing..sp_Orva_Update_LastUpdatedAR", "UG"}, lastUpdatedAR},
    {"clsUpdateProcedures.Billing_Date", {"Billing..sp_Orva_Update_Billing_Date", "GG"}},
    {"clsUpdateProcedures.Account", {"Billing..sp_billing_update_account", "UUG"}, account},
    {"clsUpdateProcedures.All_Account_Number_Of_Admission_Receivable",
     {"Billing..sp_Orva_Update_All_Receivable_Accounts", "UU"}},
    {"clsUpdateProcedures.Invoice_Status", {"Billing..sp_Orva_Update_Invoice_Status", "UUN"}},
    {"clsUpdateProcedures.Credit_Limit", {"Billing..sp_billing_update_creditlimit", "Up"}},
    {"clsUpdateProcedures.Watcher_Rate", {"Billing..sp_Billing_Update_WatcherRate", "UP"}},
    {"clsUpdateProcedures.RoomRate", {"Billing..sp_Billing_Update_RoomRate", "UP"}},
    {"clsUpdateProcedures.Make_Cash_Basis", {"Billing..sp_Billing_Make_Cash_Basis", "UNNNNNNNNNGXX"}},
    {"clsUpdateProcedures.Master_File", {"Billing..sp_orva_update_tbmaster", "UUUUUUUUUUN"}},
    {"clsUpdateProcedures.Outpatient_Number", {"Billing..sp_Billing_Update_Outpatient_Number", "UU"}},
    {"clsUpdateProcedures.BlockList_Status", {"Billing..sp_Orva_BlockList_Status", "UU"}},
    {"clsUpdateProcedures.Recompute_Receivable_Summary", {"", ""}, nothing},
    {"clsUpdateProcedures.Total_Professional", {"", ""}, nothing},
    {"clsUpdateProcedures.Total_Medicare", {"", ""}, nothing},

    // ---- delete --------------------------------------------------------------------------
    {"clsDeleteProcedures.TbOrvaReceivableFerrix", {"Billing..sp_Orva_Delete_tbOrvaReceivableFerrix", ""}},
    {"clsDeleteProcedures.SOA_Lines", {"Billing..sp_billing_soa_delete_lines", "G"}},
    {"clsDeleteProcedures.Receivable_Discharges", {"Billing..sp_orva_delete_receivable_discharges", "U"}},
    {"clsDeleteProcedures.Summary_of_OPD_Services", {"Billing..sp_Orva_Delete_Summary_of_OPD_Services", "U"}},
    {"clsDeleteProcedures.Discharges_Summary", {"Billing..sp_Orva_Delete_tbOrvaDischargesSummary", "U"}},
    {"clsDeleteProcedures.Endorsement", {"Billing..sp_Orva_Delete_Endorsement", "UUU"}},
    {"clsDeleteProcedures.Revoke_Discharge_Notice",
     {"delete from Station..tbNurseDischargeNotice where idnum = ?", "U"}},
    {"clsDeleteProcedures.Admission_Receivable", {"", ""}, nothing},
    {"clsDeleteProcedures.Admission_Receivable_Details", {"Billing..sp_Orva_Delete_Admission_Receivable_Details", "U"}},
    {"clsDeleteProcedures.Doctor_Transaction",
     {"delete from billing..tbbilldailybill where idnum = ? and revenueid = ? and itemid = ? and convert(datetime, "
      "transdate, 105) between ? and ? and ltrim(rtrim(isnull(refnum, ''))) = ? and amount = ? and userid = ?",
      "UUUDEUaU"},
     doctorTransaction},
    {"clsDeleteProcedures.Doctor_Transaction/outpatient",
     {"delete from billing..tbbillopdailyout where idnum = ? and revenueid = ? and itemid = ? and convert(datetime, "
      "transdate, 105) between ? and ? and ltrim(rtrim(isnull(refnum, ''))) = ? and amount = ? and userid = ?",
      "UUUDEUaU"}},
    {"clsDeleteProcedures.Inpatient_Total_Bill_Table", {"delete from billing..tbbillinpatienttotalbill", ""}},

    // ---- count ---------------------------------------------------------------------------
    {"clsRetrieveCountProcedures.Pending_Request",
     {"Billing..sp_billing_searchpendingrequests_screen_only", "U"},
     kPassedOn,
     Count::Rows},
    {"clsRetrieveCountProcedures.Admission_With_Closed_Bills",
     {"Billing..sp_Billing_Admissions_With_Closed_Bills", ""},
     kPassedOn,
     Count::Rows},
    {"clsRetrieveCountProcedures.Discharges_With_Open_Bills",
     {"Billing..sp_Billing_Discharges_With_Open_Bills", ""},
     kPassedOn,
     Count::Rows},
    {"clsRetrieveCountProcedures.Billing_Discharges_For_The_Day",
     {"Billing..sp_Billing_Discharges_For_The_Day_Count", "D"},
     kPassedOn,
     Count::RecCount},
    {"clsRetrieveCountProcedures.Duplicate_Revenue_Center_Posting_In_Billing_Tables",
     {"Billing..sp_Search_For_Duplicate_Revenue_Center_Posting_In_Billing_Tables", "UUN"},
     duplicateRevenueCenter,
     Count::RecCount},
    {"clsRetrieveCountProcedures.Duplicate_Exam_Posting_In_Billing_Tables",
     {"Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables", "UUUGG"},
     duplicateExam,
     Count::RecCount},
    {"clsRetrieveCountProcedures.Receivable",
     {"Billing..sp_Orva_Search_Admission_Receivables", "UUGG"},
     receivableCount,
     Count::RecCount},
    {"clsRetrieveCountProcedures.Hospital_Number",
     {"select hospnum from patient_data..tbmaster2 where hospnum = ?", "U"},
     kPassedOn,
     Count::Rows},
};

#undef UPPER15
#undef FOOTER

// Compares the whole key, with case, from the top of the table. The pointer leads into a constant
// table that lasts as long as the program, so callers may keep it. Null means that there is no
// such row.
const WriteMember* find(const QString& key)
{
    for (const WriteMember& member : kTable)
        if (key == QLatin1String(member.name))
            return &member;
    return nullptr;
}

// Looks up a name that comes from a caller. A name with a slash is refused, so a variant row is
// reached only through its member's chooser, which prepares the values for it. For an unknown name
// db::Error is thrown before anything is sent.
const WriteMember& memberOf(const char* className, const QString& name)
{
    const WriteMember* found = name.contains(QLatin1Char('/'))
                                   ? nullptr
                                   : find(QLatin1String(className) + QLatin1Char('.') + name);
    if (!found)
        throw db::Error(QStringLiteral("Object doesn't support this property or method: %1").arg(name),
                        QString::fromLatin1(className), db::kNoSuchMemberNumber);
    return *found;
}

}  // namespace

// Returns the names that send accepts for this object's class, in table order and without the
// class name: clsInsertProcedures.Commission is listed as Commission. Variants are left out
// because memberOf would refuse them. Password of clsUpdateProcedures is not listed either, as it
// has no row.
QStringList WriteProcedures::catalogue() const
{
    const QString prefix = QLatin1String(m_className) + QLatin1Char('.');
    QStringList names;
    for (const WriteMember& member : kTable) {
        const QString name = QString::fromLatin1(member.name);
        if (name.startsWith(prefix) && !name.contains(QLatin1Char('/')))
            names << name.mid(prefix.size());
    }
    return names;
}

// An unknown name throws, and a chooser that returns no choice gives an empty recordset. Otherwise
// the statement runs and its recordset goes to the caller, who closes it where it matters, as the
// count members do.
db::Recordset WriteProcedures::send(const QString& member, const QVariantList& parameters)
{
    const WriteMember& found = memberOf(m_className, member);
    const WriteMember* row = &found;
    QVariantList values = parameters;
    if (found.choose) {
        // The chooser sees the caller's original list and returns a new one, so the caller's
        // parameters are never altered.
        std::optional<Choice> choice = found.choose(parameters);
        if (!choice)
            return {};
        // An empty suffix keeps the member's own row. The result of find is used without a test,
        // so each suffix a chooser can return must have a row for each member that uses that
        // chooser.
        if (*choice->row)
            row = find(QString::fromLatin1(found.name) + QLatin1String(choice->row));
        values = choice->values;
    }
    // Asked for only after the choice is made, so a member that sends nothing does not touch the
    // connection.
    db::Connection db = connection();
    return dataaccess::send(db, row->statement, values);
}

// The login connection is fetched at each call instead of being stored. An object without a
// connection of its own therefore uses whatever LoginConnection returns at that moment, which
// matters for the long-lived shared instances below.
db::Connection WriteProcedures::connection() const
{
    return m_connection ? *m_connection : ModORVA::LoginConnection();
}

// Password has to be caught before send, because it has no row in kTable and would end in the
// error for an unknown member. The comparison is case-sensitive. Other names go through the table,
// and the recordset they return is dropped.
void clsUpdateProcedures::member(const QString& name, const QVariantList& parameters)
{
    if (name == QLatin1String("Password")) {
        dataaccess::takes(parameters, 2);
        Password(parameters.value(0).toString(), parameters.value(1).toString());
        return;
    }
    send(name, parameters);
}

void clsUpdateProcedures::Password(const QString& UserName, const QString& Password)
{
    const QString problem = Nirvel_User::newPasswordProblem(Password, Password);
    // A password that is turned down leaves here with the problem as the error text, before the
    // connection is used, so the stored hash stays as it was.
    if (!problem.isEmpty())
        throw db::Error(problem, QStringLiteral("clsUpdateProcedures"));
    db::Connection db = connection();
    // The values follow the order of the question marks: hash, time, employee. Only the hash of
    // the password goes to the database. The time is local and written as text on a 24-hour clock,
    // as the format has no AM/PM part: half past two in the afternoon becomes 14:30:00. A name
    // that matches no EmployeeID changes no row.
    db.Execute(QStringLiteral("UPDATE Password..tbLoginUsers SET PasswordHash = ?, PasswordSetAt = ? "
                              "WHERE EmployeeID = ?"),
               {components::hashPassword(Password),
                QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
                ModORVA::UpperTrim(UserName)});
}

bool WriteProcedures::EstablishedConnection(const QString& /*ServerName*/, const QString& /*Databasename*/)
{
    return false;
}

// Runs a count member and returns its number, or 0 when the result is closed or has no rows. An
// error from the look-up or from sending is not caught, so 0 does not stand for a thrown error.
double clsRetrieveCountProcedures::member(const QString& name, const QVariantList& parameters)
{
    // Fetched before sending, so an unknown name throws here. send then looks the name up again
    // under m_className, which must be the same class name as this literal.
    const Count count = memberOf("clsRetrieveCountProcedures", name).count;
    db::Recordset result = send(name, parameters);
    double answer = 0;
    // With Rows, three returned rows give 3. With RecCount the procedure has done the counting, so
    // a single row holding 3 also gives 3, where counting rows would give 1.
    if (result.IsOpen() && result.RecordCount() > 0)
        answer = count == Count::RecCount ? ModORVA::ToNumber(result.Fields(QStringLiteral("RecCount")).toString())
                                          : double(result.RecordCount());
    // Comes after the answer has been read, since the field is taken from the open recordset.
    result.Close();
    return answer;
}

namespace {

// Each class gets one object of its own, made at the first call and kept until the program ends.
// Since C++11 the creation of such a static is thread-safe; later use of the object is not guarded
// here.
template <class Procedures> Procedures& sharedInstance()
{
    static Procedures instance;
    return instance;
}

}  // namespace

// Callers receive a reference to the shared object and must not delete it. Anything changed on it
// is seen by all who call this function later; the two functions below work the same way for their
// classes.
clsInsertProcedures& gInsertProcedures()
{
    return sharedInstance<clsInsertProcedures>();
}

clsUpdateProcedures& gUpdateProcedures()
{
    return sharedInstance<clsUpdateProcedures>();
}

clsDeleteProcedures& gDeleteProcedures()
{
    return sharedInstance<clsDeleteProcedures>();
}
