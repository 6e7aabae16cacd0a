#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "platform/db/connection.h"

// The read side of the data-access classes: each member is one statement of the hospital
// database, a row of one catalogue (its statement, the form of each value, what it gives back)
// served by one binder. A member gives the result's rows, or one value of its first row (empty
// text or 0 when there is none); an out-of-range selector sends nothing and gives a closed
// recordset. Every member raises db::Error as the database does.
class clsSearchProcedures {
public:
    // On the login connection, read at each call.
    clsSearchProcedures() = default;
    // On a connection of its own (a worker's, a test's).
    explicit clsSearchProcedures(db::Connection connection)
        : m_connection(std::move(connection))
    { }

    // Letters, notices and collateral.
    db::Recordset Auction_Letter(const QString& AdmissionNumber) { return rows("Auction_Letter", {AdmissionNumber}); }
    db::Recordset First_Notice(const QString& AdmissionNumber) { return rows("First_Notice", {AdmissionNumber}); }
    db::Recordset Second_Notice(const QString& AdmissionNumber) { return rows("Second_Notice", {AdmissionNumber}); }
    db::Recordset Third_Notice(const QString& AdmissionNumber) { return rows("Third_Notice", {AdmissionNumber}); }
    db::Recordset Demand_Letter(const QString& AdmissionNumber) { return rows("Demand_Letter", {AdmissionNumber}); }
    db::Recordset Absconded_Letter(const QString& AdmissionNumber)
    {
        return rows("Absconded_Letter", {AdmissionNumber});
    }
    db::Recordset Promissory_Note(const QString& AdmissionNumber) { return rows("Promissory_Note", {AdmissionNumber}); }
    db::Recordset Chattel(const QString& AdmissionNumber) { return rows("Chattel", {AdmissionNumber}); }
    db::Recordset Mortgage(const QString& AdmissionNumber) { return rows("Mortgage", {AdmissionNumber}); }
    db::Recordset Barangay_Captain(const QString& HospitalNumber) { return rows("Barangay_Captain", {HospitalNumber}); }
    db::Recordset Discharge_Notice_Details(const QString& AdmissionNumber)
    {
        return rows("Discharge_Notice_Details", {AdmissionNumber});
    }
    db::Recordset Discharge_Notices() { return rows("Discharge_Notices", {}); }

    // Charges and transactions.
    db::Recordset Doctor_Transactions(const QString& AdmissionNumber)
    {
        return rows("Doctor_Transactions", {AdmissionNumber});
    }
    db::Recordset Transaction_Given_Reference_Number(const QString& ReferenceNumber)
    {
        return rows("Transaction_Given_Reference_Number", {ReferenceNumber});
    }
    db::Recordset Charges_Under_Encoder(const QString& AdmissionNumber, const QString& Encoder, qint16 SearchType);
    db::Recordset Charges_Under_Reference_Number(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                                 qint16 SearchType);
    db::Recordset Charges_Under_Transaction_Date(const QString& AdmissionNumber, const QVariant& TransactionDate,
                                                 qint16 SearchType);
    db::Recordset Charges_Under_Revenue_Center(const QString& AdmissionNumber, const QString& RevenueID,
                                               qint16 SearchType);
    db::Recordset Pending_Request(const QString& AdmissionNumber) { return rows("Pending_Request", {AdmissionNumber}); }
    db::Recordset Room_Transfer(const QString& AdmissionNumber) { return rows("Room_Transfer", {AdmissionNumber}); }
    db::Recordset Room_And_Board_Logs(const QVariant& SearchDate) { return rows("Room_And_Board_Logs", {SearchDate}); }
    db::Recordset Patients_With_No_Room_Accomodation_Charges(const QVariant& SearchDate)
    {
        return rows("Patients_With_No_Room_Accomodation_Charges", {SearchDate});
    }
    double Medicare_UnderPayment_Total(const QString& AdmissionNumber, const QString& SearchType)
    {
        return number("Medicare_UnderPayment_Total", {AdmissionNumber, SearchType});
    }

    // The transactions of an admission, in its in-patient, out-patient or consolidated form.
    db::Recordset Transactions_Minimum_Data(const QString& AdmissionNumber);
    db::Recordset Transactions_Specific_Department(const QString& AdmissionNumber, const QString& RevenueID);
    db::Recordset Transactions_For_SOA(const QString& AdmissionNumber, const QString& RevenueID, qint16 SortType);
    db::Recordset Transactions_Varying_Sort(const QString& AdmissionNumber, qint16 SortingType);
    db::Recordset Duplicate_Department_Posting(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                               const QString& RevenueID);
    db::Recordset Transactions_Order_By_Department(const QString& AdmissionNumber);
    db::Recordset Bill_Footer(const QString& AdmissionNumber);
    // The consultation linked to an in-patient admission, or "".
    QString Matching_OPDNumber_In_Inpatient_Table(const QString& IDNumber)
    {
        return text("Matching_OPDNumber_In_Inpatient_Table", {IDNumber});
    }
    QString Matching_IDNumber_In_Inpatient_Table(const QString& OPDNumber)
    {
        return text("Matching_IDNumber_In_Inpatient_Table", {OPDNumber});
    }

    // Receivables, admissions and their dates.
    db::Recordset Receivable_Summary(const QString& AdmissionNumber, const QString& HospitalNumber,
                                     const QString& AccountNumber, const QString& TableType)
    {
        return rows("Receivable_Summary", {AdmissionNumber, HospitalNumber, AccountNumber, TableType});
    }
    QVariant Receivable_Details(const QString& AdmissionNumber, const QString& AccountCode, const QString& TableType)
    {
        return QVariant::fromValue(rows("Receivable_Details", {AdmissionNumber, AccountCode, TableType}));
    }
    db::Recordset Receivables_Specific_Account_Number(const QString& AccountNumber, const QVariant& StartDate,
                                                      const QVariant& EndingDate, const QString& TableType)
    {
        return rows("Receivables_Specific_Account_Number", {AccountNumber, StartDate, EndingDate, TableType});
    }
    db::Recordset Admission_Receivable(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                       const QString& SearchCriterion3, const QString& SearchType)
    {
        return rows("Admission_Receivable", {SearchCriterion1, SearchCriterion2, SearchCriterion3, SearchType});
    }
    db::Recordset Receivable_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                        const QString& TableType)
    {
        return rows("Receivable_Admissions", {SearchCriterion1, SearchCriterion2, TableType});
    }
    db::Recordset Billing_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                     const QString& TableType)
    {
        return rows("Billing_Admissions", {SearchCriterion1, SearchCriterion2, TableType});
    }
    db::Recordset List_of_AR_Confinements(const QString& HospitalNumber)
    {
        return rows("List_of_AR_Confinements", {HospitalNumber});
    }
    db::Recordset List_of_Billing_Confinements(const QString& HospitalNumber)
    {
        return rows("List_of_Billing_Confinements", {HospitalNumber});
    }
    db::Recordset Other_Receivable_Accounts(const QString& AdmissionNumber, const QString& CurrentAccount)
    {
        return rows("Other_Receivable_Accounts", {AdmissionNumber, CurrentAccount});
    }
    db::Recordset Inpatients_Account_Status() { return rows("Inpatients_Account_Status", {}); }
    QVariant Outpatient_Admitted_On(const QString& DischargeDate)
    {
        return QVariant::fromValue(rows("Outpatient_Admitted_On", {DischargeDate}));
    }
    db::Recordset Automatic_Outpatient_Receivable_Log(const QVariant& LastLog)
    {
        return rows("Automatic_Outpatient_Receivable_Log", {LastLog});
    }
    // The day written twice: from its start to 23:59:59.
    db::Recordset Outpatients_Discharged_At_Date(const QVariant& DischargeDate)
    {
        return rows("Outpatients_Discharged_At_Date", {DischargeDate, DischargeDate});
    }
    db::Recordset Inpatients_Discharged_At_Date(const QVariant& DischargeDate)
    {
        return rows("Inpatients_Discharged_At_Date", {DischargeDate, DischargeDate});
    }
    double Receivable_Total(const QString& AdmissionNumber) { return number("Receivable_Total", {AdmissionNumber}); }
    QString Billing_Clerk(const QString& AdmissionNumber) { return text("Billing_Clerk", {AdmissionNumber}); }
    // "mm/dd/yyyy hh:mm:ss" of the admission's date, from the in-patient and the out-patient table.
    QString Receivable_Date(const QString& AdmissionNumber)
    {
        return text("Receivable_Date", {AdmissionNumber, AdmissionNumber});
    }
    QString Last_Updated_AR(const QString& AdmissionNumber)
    {
        return text("Last_Updated_AR", {AdmissionNumber, AdmissionNumber});
    }

    // Endorsements, refunds and number series.
    db::Recordset Endorsement(const QString& ReferenceNumber, const QString& AccountNumber, const QVariant& StartDate,
                              const QVariant& EndingDate, const QString& TableType)
    {
        return rows("Endorsement", {ReferenceNumber, AccountNumber, StartDate, EndingDate, TableType});
    }
    db::Recordset Endorsement_Numbers(const QString& AdmissionNumber)
    {
        return rows("Endorsement_Numbers", {AdmissionNumber});
    }
    double Last_Endorsement_Number() { return number("Last_Endorsement_Number", {}); }
    db::Recordset Refund_Voucher(const QString& RefundVoucherNumber)
    {
        return rows("Refund_Voucher", {RefundVoucherNumber});
    }
    db::Recordset Refund_Vouchers_All(const QString& AdmissionNumber)
    {
        return rows("Refund_Vouchers_All", {AdmissionNumber});
    }
    db::Recordset Last_Refund_Voucher_Number() { return rows("Last_Refund_Voucher_Number", {}); }
    db::Recordset Admission_Last_Number() { return rows("Admission_Last_Number", {}); }
    db::Recordset Charge_Slip_Last_Number() { return rows("Charge_Slip_Last_Number", {}); }
    db::Recordset Company_Last_Number() { return rows("Company_Last_Number", {}); }
    db::Recordset Server_Date() { return rows("Server_Date", {}); }
    db::Recordset Commission_Covered_By_Date_Range(const QVariant& StartDate, const QVariant& EndingDate,
                                                   qint16 SearchType)
    {
        return rows("Commission_Covered_By_Date_Range", {StartDate, EndingDate, SearchType});
    }
    db::Recordset Commission_Last_Number() { return rows("Commission_Last_Number", {}); }
    db::Recordset Commission(const QString& CommissionNumber) { return rows("Commission", {CommissionNumber}); }

    // Look-ups of the build files and the patient master.
    db::Recordset Accounts(const QString& SearchCriterion, qint16 SearchType)
    {
        return rows("Accounts", {SearchCriterion, SearchType});
    }
    db::Recordset Business_Class(const QString& SearchCriterion, const QString& SearchType)
    {
        return rows("Business_Class", {SearchCriterion, SearchType});
    }
    db::Recordset HospitalNumber(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                 const QString& SearchCriterion3, const QString& SearchType)
    {
        return rows("HospitalNumber", {SearchCriterion1, SearchCriterion2, SearchCriterion3, SearchType});
    }
    db::Recordset ZipCode(const QString& SearchCriterion1, const QString& SearchCriterion2, qint16 SearchType)
    {
        return rows("ZipCode", {SearchCriterion1, SearchCriterion2, SearchType});
    }
    db::Recordset Master_File(const QString& SearchCriterion1, const QString& SearchCriterion2, qint16 TableType)
    {
        return rows("Master_File", {SearchCriterion1, SearchCriterion2, TableType});
    }
    db::Recordset CivilStatus(const QString& SearchCriterion, const QString& SearchType)
    {
        return rows("CivilStatus", {SearchCriterion, SearchType});
    }
    db::Recordset Nationality(const QString& SearchCriterion, qint16 SearchType)
    {
        return rows("Nationality", {SearchCriterion, SearchType});
    }
    db::Recordset Religion(const QString& SearchCriterion, qint16 SearchType)
    {
        return rows("Religion", {SearchCriterion, SearchType});
    }
    db::Recordset Stations() { return rows("Stations", {}); }
    db::Recordset Rates(qint16 TableType, const QString& RevenueCenter)
    {
        return rows("Rates", {TableType, RevenueCenter});
    }
    db::Recordset Rates_AR(const QString& RevenueCenter) { return rows("Rates_AR", {RevenueCenter}); }
    db::Recordset Revenue_Centers() { return rows("Revenue_Centers", {}); }
    db::Recordset Revenue_Centers_Active() { return rows("Revenue_Centers_Active", {}); }
    db::Recordset Revenue_Center_Items(const QString& RevenueID, const QString& ItemID, qint16 TableType)
    {
        return rows("Revenue_Center_Items", {RevenueID, ItemID, TableType});
    }
    db::Recordset Item_Status(const QString& RevenueID, const QString& ItemID, qint16 TableType)
    {
        return rows("Item_Status", {RevenueID, ItemID, TableType});
    }
    db::Recordset Rooms_Varying_Sort(qint16 SearchType) { return rows("Rooms_Varying_Sort", {SearchType}); }
    db::Recordset Hospital_Officials() { return rows("Hospital_Officials", {}); }
    db::Recordset Doctors() { return rows("Doctors", {}); }
    // 1: one doctor's names by code; 2: the doctors whose last name begins with the text; 3: and
    // whose first name begins with the second text. The texts match as typed: a % or _ in them
    // is a letter, not a wildcard.
    db::Recordset Doctor(const QString& SearchCriterion1, const QString& SearchCriterion2, qint16 SearchType);

    // Users. The names are read from the employees' table; the two members that check a
    // password go through the login component's check of the user's salted hash, and give the
    // user's row only when the password is his and his department is billing ("2" or "00").
    db::Recordset UserID_Details(const QString& UserId) { return rows("UserID_Details", {UserId}); }
    QString Password_Last_Name(const QString& UserId) { return text("Password_Last_Name", {UserId}); }
    QString Password_First_Name(const QString& UserId) { return text("Password_First_Name", {UserId}); }
    QString Password_Middle_Name(const QString& UserId) { return text("Password_Middle_Name", {UserId}); }
    QString Password_Position(const QString& UserId) { return text("Password_Position", {UserId}); }
    QString Password_Department(const QString& UserId) { return text("Password_Department", {UserId}); }
    db::Recordset Billing_User(const QString& UserId, const QString& Password);
    db::Recordset UserId(const QString& UserName, const QString& Password);

    // Every catalogue member by its name (the sweep over the catalogue, a caller that names its
    // look-up in data): a member of one value gives a one-row recordset of that value.
    static QStringList catalogue();
    db::Recordset member(const QString& name, const QVariantList& values);

private:
    db::Connection connection() const;
    db::Recordset rows(const char* name, const QVariantList& values);
    QString text(const char* name, const QVariantList& values);
    double number(const char* name, const QVariantList& values);
    // The dispatch of the transaction members: the out-patient, in-patient or consolidated
    // statement, as the admission number (`checked`) and its linked consultation choose.
    db::Recordset dispatch(const QString& checked, const QString& AdmissionNumber, const char* outPatient,
                           const QVariantList& outValues, const char* inPatient, const QVariantList& inValues,
                           const char* consolidated,
                           const std::function<QVariantList(const QString&)>& consolidatedValues);
    db::Recordset passwordChecked(const char* name, const QString& UserId, const QString& Password);

    std::optional<db::Connection> m_connection;
};

Q_DECLARE_METATYPE(db::Recordset)

// The one shared instance, made on first use, on the login connection.
clsSearchProcedures& gSearchProcedures();
