#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

#include "platform/components/factory.h"
#include "platform/components/session.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The patient component: the admitting office's records of patients, in-patient admissions and
// out-patient consultations, read (and the patient master written) on the login connection.
// Dates that are not set read as invalid QDateTime / QDate values ("no discharge date" is
// !DischargeDate().isValid()).
namespace Ostrine {

using Session = components::Session;

// The payer account of a patient, an admission or a consultation. Company is the company's name,
// "PERSONAL" for an account that is no company (a patient's own account, his hospital number),
// empty when there is no account.
class clsAccount {
public:
    const QString& AccountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString& number) { m_accountNumber = number; }
    const QString& Company() const { return m_company; }
    void setCompany(const QString& company) { m_company = company; }

private:
    QString m_accountNumber, m_company;
};

// The doctor of an admission or a consultation.
class clsDoctor {
public:
    const QString& DoctorID() const { return m_doctorId; }
    // "DR. LASTNAME, FIRSTNAME MIDDLENAME"; empty when the admission names no known doctor.
    const QString& CompleteName() const { return m_completeName; }

    // The attending doctor a visit's row names.
    static clsDoctor ofVisit(const db::Recordset& row);

private:
    QString m_doctorId, m_completeName;
};

// The room of an admission, its class ("A" to "H", also the rate class) and the class's rate.
class clsRoom {
public:
    const QString& RoomId() const { return m_roomId; }
    const QString& RoomClassID() const { return m_roomClassId; }
    db::Currency RoomRate() const { return m_roomRate; }

private:
    friend class clsAdmission;
    QString m_roomId, m_roomClassId;
    db::Currency m_roomRate;
};

class clsGuarantor {
public:
    const QString& GuarantorID() const { return m_id; }
    const QString& GuarantorName() const { return m_name; }
    const QString& GuarantorAddress() const { return m_address; }
    const QString& GuarantorTelNumber() const { return m_telNumber; }
    const QString& GuarantorEmployer() const { return m_employer; }

    // The guarantor a visit's row names.
    static clsGuarantor ofVisit(const db::Recordset& row);

private:
    QString m_id, m_name, m_address, m_telNumber, m_employer;
};

class clsAddress {
public:
    const QString& Housestreet() const { return m_housestreet; }
    void setHousestreet(const QString& value) { m_housestreet = value; }
    const QString& Barangay() const { return m_barangay; }
    void setBarangay(const QString& value) { m_barangay = value; }
    const QString& Town() const { return m_town; }
    void setTown(const QString& value) { m_town = value; }
    const QString& Province() const { return m_province; }
    void setProvince(const QString& value) { m_province = value; }
    const QString& ZipCode() const { return m_zipCode; }
    void setZipCode(const QString& value) { m_zipCode = value; }

private:
    QString m_housestreet, m_barangay, m_town, m_province, m_zipCode;
};

// A coded value of the patient master (civil status, nationality, religion).
class clsCodeDescription {
public:
    const QString& code() const { return m_code; }
    void setcode(const QString& code) { m_code = code; }
    const QString& Description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

private:
    QString m_code, m_description;
};

class clsSpouse {
public:
    const QString& SpouseName() const { return m_name; }
    void setSpouseName(const QString& name) { m_name = name; }

private:
    QString m_name;
};

class clsFather {
public:
    const QString& FatherName() const { return m_name; }
    void setFatherName(const QString& name) { m_name = name; }

private:
    QString m_name;
};

class clsMother {
public:
    const QString& MotherName() const { return m_name; }
    void setMotherName(const QString& name) { m_name = name; }

private:
    QString m_name;
};

// One patient of the patient master (Patient_Data..tbMaster).
class clsPatient {
public:
    explicit clsPatient(std::shared_ptr<Session> session);

    // Loads the patient with that hospital number (trimmed). False, with the record emptied,
    // when there is none. Raises db::Error.
    bool LoadPatient(const QString& hospNum);

    // Stores the record: the patient's row is written with every property (bound values, the
    // texts exactly as set), or created when the hospital number is new. Town and province are
    // those of the zip code when the build file knows it; the age is worked out from a valid
    // birth date. False, with nothing written, when the hospital number is empty. Raises
    // db::Error when a statement fails.
    bool Update();

    // A hospital number other than the record's starts a new record: every other property is
    // emptied, so that nothing of the patient loaded before is stored under the new number.
    const QString& HospitalNumber() const { return m_hospitalNumber; }
    void setHospitalNumber(const QString& number);
    const QString& LastName() const { return m_lastName; }
    void setLastName(const QString& value) { m_lastName = value; }
    const QString& FirstName() const { return m_firstName; }
    void setFirstName(const QString& value) { m_firstName = value; }
    const QString& MiddleName() const { return m_middleName; }
    void setMiddleName(const QString& value) { m_middleName = value; }
    const QDate& BirthDate() const { return m_birthDate; }
    void setBirthDate(const QDate& date) { m_birthDate = date; }
    const QString& Sex() const { return m_sex; }
    void setSex(const QString& value) { m_sex = value; }
    const QString& BirthPlace() const { return m_birthPlace; }
    void setBirthPlace(const QString& value) { m_birthPlace = value; }
    int Age() const { return m_age; }  // years; 0 when unknown
    void setAge(int years) { m_age = years; }
    const QString& SSSGSIS() const { return m_sssGsis; }
    void setSSSGSIS(const QString& value) { m_sssGsis = value; }
    const QString& TelNumber() const { return m_telNumber; }
    void setTelNumber(const QString& value) { m_telNumber = value; }

    clsAddress& Address() { return m_address; }
    const clsAddress& Address() const { return m_address; }
    // code "0" child, "1" single, "2" married, "3" widow, "4" separated, "5" divorced.
    clsCodeDescription& CivilStatus() { return m_civilStatus; }
    const clsCodeDescription& CivilStatus() const { return m_civilStatus; }
    clsCodeDescription& Nationality() { return m_nationality; }
    const clsCodeDescription& Nationality() const { return m_nationality; }
    clsCodeDescription& Religion() { return m_religion; }
    const clsCodeDescription& Religion() const { return m_religion; }
    clsSpouse& Spouse() { return m_spouse; }
    const clsSpouse& Spouse() const { return m_spouse; }
    clsFather& Father() { return m_father; }
    const clsFather& Father() const { return m_father; }
    clsMother& Mother() { return m_mother; }
    const clsMother& Mother() const { return m_mother; }
    clsAccount& Account() { return m_account; }
    const clsAccount& Account() const { return m_account; }

    // The description of a civil-status code; empty for any other code.
    static QString civilStatusDescription(const QString& code);

private:
    void clear();

    std::shared_ptr<Session> m_session;
    QString m_hospitalNumber, m_lastName, m_firstName, m_middleName;
    QDate m_birthDate;
    QString m_sex, m_birthPlace;
    int m_age = 0;
    QString m_sssGsis, m_telNumber;
    clsAddress m_address;
    clsCodeDescription m_civilStatus, m_nationality, m_religion;
    clsSpouse m_spouse;
    clsFather m_father;
    clsMother m_mother;
    clsAccount m_account;
};

// One in-patient admission (Patient_Data..tbPatient), with its patient.
class clsAdmission {
public:
    explicit clsAdmission(std::shared_ptr<Session> session);

    // Loads the admission idNum (trimmed); when hospNum (trimmed) is not empty it must be the
    // admission's patient. Then loads that patient into Patient(). False, with the admission's
    // members emptied (Patient() as it was), when there is no such admission. Raises db::Error.
    bool OpenAdmission(const QString& idNum, const QString& hospNum);

    const QString& IDNum() const { return m_idNum; }
    const QString& HospNum() const { return m_hospNum; }
    const QDateTime& AdmissionDate() const { return m_admissionDate; }
    const QDateTime& DischargeDate() const { return m_dischargeDate; }  // invalid: not discharged
    const QDateTime& BillingDate() const { return m_billingDate; }
    int Age() const { return m_age; }
    const QString& Remarks() const { return m_remarks; }
    db::Currency Creditline() const { return m_creditLine; }
    const QString& AdmittingClerk() const { return m_admittingClerk; }  // employee ids
    const QString& BillingClerk() const { return m_billingClerk; }
    const QString& DischargeClerk() const { return m_dischargeClerk; }
    const clsDoctor& AttendingDoctor1() const { return m_doctor; }
    const clsAccount& Account() const { return m_account; }
    const clsRoom& Room() const { return m_room; }
    const clsGuarantor& Guarantor() const { return m_guarantor; }
    clsPatient& Patient() { return m_patient; }
    const clsPatient& Patient() const { return m_patient; }

private:
    void clear();

    std::shared_ptr<Session> m_session;
    QString m_idNum, m_hospNum;
    QDateTime m_admissionDate, m_dischargeDate, m_billingDate;
    int m_age = 0;
    QString m_remarks;
    db::Currency m_creditLine;
    QString m_admittingClerk, m_billingClerk, m_dischargeClerk;
    clsDoctor m_doctor;
    clsAccount m_account;
    clsRoom m_room;
    clsGuarantor m_guarantor;
    clsPatient m_patient;
};

// One out-patient consultation (Patient_Data..tbOutPatient).
class clsOutPatient {
public:
    explicit clsOutPatient(std::shared_ptr<Session> session);

    // Loads the consultation idNum (trimmed). False, with the record emptied, when there is
    // none. Raises db::Error.
    bool OpenOutPatient(const QString& idNum);

    const QString& IDNum() const { return m_idNum; }
    const QString& HospNum() const { return m_hospNum; }
    const QDateTime& AdmissionDate() const { return m_admissionDate; }
    const QDateTime& DischargeDate() const { return m_dischargeDate; }
    const QDateTime& BillingDate() const { return m_billingDate; }
    const QString& AdmittingClerk() const { return m_admittingClerk; }
    const QString& BillingClerk() const { return m_billingClerk; }
    const QString& DischargeClerk() const { return m_dischargeClerk; }
    const clsDoctor& Doctor1() const { return m_doctor; }
    const clsAccount& Account() const { return m_account; }
    const clsGuarantor& Guarantor() const { return m_guarantor; }

private:
    void clear();

    std::shared_ptr<Session> m_session;
    QString m_idNum, m_hospNum;
    QDateTime m_admissionDate, m_dischargeDate, m_billingDate;
    QString m_admittingClerk, m_billingClerk, m_dischargeClerk;
    clsDoctor m_doctor;
    clsAccount m_account;
    clsGuarantor m_guarantor;
};

// Out-patient consultations and free statements on the component's connection.
class clsPatientClass {
public:
    explicit clsPatientClass(std::shared_ptr<Session> session);

    // Runs one statement with its values bound in order ("EXEC Patient_Data..sp_X ?" for a
    // procedure) and gives its rows. Raises db::Error.
    db::Recordset ExecuteCommand(const QString& sql, const db::Params& params = {});

    clsOutPatient& clsoutpatient() { return m_outPatient; }

private:
    std::shared_ptr<Session> m_session;
    clsOutPatient m_outPatient;
};

// "Ostrine.clsPatientSearch". Opens no connection of its own: start-up hands it the login
// connection (setConnection) before InitConnection.
class clsPatientSearch : public components::Component {
public:
    clsPatientSearch();
    ~clsPatientSearch() override;

    void setConnection(db::Connection connection);
    // True when the component has an open connection to work on.
    bool InitConnection(const QString& connectionString, const QString& searchServer);
    const QString& ConnectionString() const { return m_connectionString; }
    const QString& SearchServer() const { return m_searchServer; }

    // The objects the program keeps for its whole run; each holds the record opened last.
    std::shared_ptr<clsAdmission> Admission() const { return m_admission; }
    std::shared_ptr<clsPatientClass> PatientClass() const { return m_patientClass; }
    std::shared_ptr<clsPatient> Patientmaster() const { return m_patientMaster; }

    // Finds the room text (trimmed): a room code is taken at once; an empty text or the
    // beginning of several codes shows the list of rooms. True puts the room's code, as the
    // build file writes it, in Room(). Raises db::Error.
    bool validateroom(const QString& text);
    const QString& Room() const { return m_room; }

private:
    std::shared_ptr<Session> m_session;
    QString m_connectionString, m_searchServer, m_room;
    std::shared_ptr<clsAdmission> m_admission;
    std::shared_ptr<clsPatientClass> m_patientClass;
    std::shared_ptr<clsPatient> m_patientMaster;
};

}  // namespace Ostrine
