/*
 * Loads patients, admissions and consultations from the hospital's tables into plain objects and
 * writes a patient's master record back. The objects made by clsPatientSearch hold one shared
 * Session, so a connection set there reaches all of them. Each loading method runs its query,
 * clears the old fields and then fills them from the one row found, returning false when there is
 * none. Admissions and consultations build their query with visitSelect, whose column names the
 * doctor, guarantor and account readers depend on; an admission also loads its patient.
 */
#include "platform/components/ostrine.h"

#include <algorithm>

#include "platform/components/picklist.h"
#include "platform/db/dates.h"

namespace Ostrine {

namespace {

// A date the admitting office left unset: Null, or the server's zero date (1 Jan 1900, or the
// platform's 30 Dec 1899).
QDateTime dateTimeOrNone(const db::Field& field)
{
    // The test is on the year, so the whole of 1900 counts as unset along with both zero dates; 1
    // Jan 1901 is the first date kept.
    const QDateTime value = field.toDateTime();
    return value.isValid() && value.date().year() > 1900 ? value : QDateTime();
}

// The same cut-off for a field that holds a date without a time, such as the birth date.
QDate dateOrNone(const db::Field& field)
{
    const QDate value = field.toDate();
    return value.isValid() && value.year() > 1900 ? value : QDate();
}

// The company of an account: the company's name when the build file has it ("" when it has no
// name), "PERSONAL" for any other account, "" for no account.
QString companyOf(const QString& accountNum, const db::Field& companyAccount, const db::Field& company)
{
    if (accountNum.trimmed().isEmpty())
        return {};
    // The joined key is tested and not the name: a company row without a name and a missing
    // company row both give a Null Company, but only the missing one gives a Null CompanyAccount.
    if (!companyAccount.IsNull())
        return company.toString();
    return QStringLiteral("PERSONAL");
}

QString doctorName(const db::Recordset& rs)
{
    // DrID comes from the joined doctor's row, so Null means that no doctor matched the visit,
    // whatever code the visit itself holds.
    if (rs.Fields(QStringLiteral("DrID")).IsNull())
        return {};
    QString name = QStringLiteral("DR. ") + rs.Fields(QStringLiteral("DrLastName")).toString().trimmed();
    // The outer trim removes the blank left when one of the two names is missing. COLE, ANN, BETH
    // gives "DR. COLE, ANN BETH"; without a first name it gives "DR. COLE, BETH", and with neither
    // just "DR. COLE".
    const QString given = (rs.Fields(QStringLiteral("DrFirstName")).toString().trimmed() + QLatin1Char(' ')
                           + rs.Fields(QStringLiteral("DrMiddleName")).toString().trimmed())
                              .trimmed();
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

// The account a row names, with its company as companyOf gives it.
clsAccount accountOf(const db::Recordset& rs)
{
    // Needs the columns AccountNum, CompanyAccount and Company in the row; the patient query and
    // visitSelect both supply them under these names.
    clsAccount account;
    account.setAccountNumber(rs.Fields(QStringLiteral("AccountNum")).toString());
    account.setCompany(companyOf(account.AccountNumber(), rs.Fields(QStringLiteral("CompanyAccount")),
                                 rs.Fields(QStringLiteral("Company"))));
    return account;
}

QVariant textOrNull(const QDate& date)
{
    // An invalid date becomes a Null parameter, so a birth date that is not known is stored as
    // Null and not as an empty text.
    return date.isValid() ? QVariant(date.toString(QLatin1String(db::kDateForm))) : QVariant();
}

int yearsBetween(const QDate& from, const QDate& to)
{
    // Starts from the difference of the years and takes one off when the birthday has not come yet
    // this year. From 15 June 2000 to 14 June 2020 that is 20 - 1 = 19, and a day later 20. A date
    // in the future would give a negative number and is returned as 0.
    int years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return std::max(years, 0);
}

// The columns an admission and a consultation share, with the account's company, the doctor and
// the guarantor joined in; `table` is the admissions' or the consultations' table as alias p.
QString visitSelect(const QString& extraColumns, const QString& table, const QString& extraJoins)
{
    // The left joins keep the visit's row even when its company, doctor or guarantor is missing.
    // extraColumns has to begin with a comma and extraJoins with a blank, as they are set directly
    // behind existing text, and the aliases p, c, d and g are taken. These parts go into the SQL
    // as they are, so they must be fixed text from the code; the visit's number is the one bound
    // parameter.
    return QStringLiteral(
               "SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, p.BillingDate, p.AdmittingClerk, p.BillingClerk, "
               "p.DischargeClerk, p.AccountNum, c.AccountNum AS CompanyAccount, c.Company, p.AttendingDr1, "
               "d.DoctorID AS DrID, d.LastName AS DrLastName, d.FirstName AS DrFirstName, "
               "d.MiddleName AS DrMiddleName, p.GuarantorID, g.GuarantorName, g.GuarantorAddress, "
               "g.GuarantorTelNum, g.GuarantorEmployer%1 "
               "FROM %2 p "
               "LEFT JOIN Build_File..tbCoCompany c ON c.AccountNum = p.AccountNum "
               "LEFT JOIN Build_File..tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
               "LEFT JOIN Patient_Data..tbPatientGuarantor g ON g.GuarantorID = p.GuarantorID%3 "
               "WHERE p.IDNum = ?")
        .arg(extraColumns, table, extraJoins);
}

}  // namespace

// ---- clsPatient ------------------------------------------------------------------------------

clsPatient::clsPatient(std::shared_ptr<Session> session)
    : m_session(std::move(session))
{ }

QString clsPatient::civilStatusDescription(const QString& code)
{
    // The position in the list is the stored code, so the order must not change: "0" is Child and
    // "5" is Divorced.
    static const char* const names[] = {"Child", "Single", "Married", "Widow", "Separated", "Divorced"};
    const QString c = code.trimmed();
    // Keeps the index within the six names. " 2 " is trimmed and gives "Married", while "10", "7"
    // and an empty code give an empty description. A name added to the list needs a higher upper
    // limit here.
    if (c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('5'))
        return QString::fromLatin1(names[c[0].unicode() - '0']);
    return {};
}

void clsPatient::clear()
{
    // The session is carried over into a new object that replaces this one, so a field added to
    // the class later is cleared too without a line here.
    const std::shared_ptr<Session> session = m_session;
    *this = clsPatient(session);
}

void clsPatient::setHospitalNumber(const QString& number)
{
    // A different number empties the record, so that one patient's data cannot be saved by Update
    // under another's number. A number that differs only in blanks around it keeps the fields.
    if (number.trimmed() != m_hospitalNumber.trimmed())
        clear();
    m_hospitalNumber = number;
}

// Loads the master record with its nationality, religion and company looked up by left joins, so a
// code missing from those tables does not hide the patient. When the query raises an error, the
// fields still hold the former patient; when no row is found, they are empty.
bool clsPatient::LoadPatient(const QString& hospNum)
{
    db::Recordset rs = m_session->require().Execute(
        QStringLiteral(
            "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.BirthPlace, m.Age, "
            "m.SSSGSISNum, m.TelNum, m.Housestreet, m.Barangay, m.Town, m.Province, m.ZipCode, m.CivilStatus, "
            "m.Nationality, n.Nationality AS NationalityName, m.Religion, r.Religion AS ReligionName, m.Spouse, "
            "m.Father, m.Mother, m.AccountNum, c.AccountNum AS CompanyAccount, c.Company "
            "FROM Patient_Data..tbMaster m "
            "LEFT JOIN Build_File..tbCoNationality n ON n.NationalityID = m.Nationality "
            "LEFT JOIN Build_File..tbCoReligion r ON r.ReligionID = m.Religion "
            "LEFT JOIN Build_File..tbCoCompany c ON c.AccountNum = m.AccountNum "
            "WHERE m.HospNum = ?"),
        {hospNum.trimmed()});
    // Comes after the query, which has already used hospNum, and before the test for a row, so a
    // number that is not found leaves no old data behind.
    clear();
    if (rs.Eof())
        return false;
    auto text = [&rs](const char* name) { return rs.Fields(QLatin1String(name)).toString(); };
    m_hospitalNumber = text("HospNum");
    m_lastName = text("LastName");
    m_firstName = text("FirstName");
    m_middleName = text("MiddleName");
    m_birthDate = dateOrNone(rs.Fields(QStringLiteral("BirthDate")));
    m_sex = text("Sex");
    m_birthPlace = text("BirthPlace");
    m_age = rs.Fields(QStringLiteral("Age")).toInt();
    m_sssGsis = text("SSSGSISNum");
    m_telNumber = text("TelNum");
    m_address.setHousestreet(text("Housestreet"));
    m_address.setBarangay(text("Barangay"));
    m_address.setTown(text("Town"));
    m_address.setProvince(text("Province"));
    m_address.setZipCode(text("ZipCode"));
    m_civilStatus.setcode(text("CivilStatus"));
    // Civil status has no table in the query; its description comes from the fixed list, unlike
    // the two that follow, which come from the joined tables.
    m_civilStatus.setDescription(civilStatusDescription(m_civilStatus.code()));
    m_nationality.setcode(text("Nationality"));
    m_nationality.setDescription(text("NationalityName"));
    m_religion.setcode(text("Religion"));
    m_religion.setDescription(text("ReligionName"));
    m_spouse.setSpouseName(text("Spouse"));
    m_father.setFatherName(text("Father"));
    m_mother.setMotherName(text("Mother"));
    m_account = accountOf(rs);
    return true;
}

// Writes every column listed below from the fields as they stand, so a record should be loaded or
// completely filled before it is saved. It also changes the object: town, province, age and the
// trimmed hospital number are brought in line with what is stored. An empty number returns false
// and writes nothing.
bool clsPatient::Update()
{
    const QString hospNum = m_hospitalNumber.trimmed();
    if (hospNum.isEmpty())
        return false;
    db::Connection& connection = m_session->require();

    // The town and province the clerk sees come from the zip code, not from typing.
    db::Recordset place = connection.Execute(
        QStringLiteral("SELECT Town, Province FROM Build_File..tbCoAddress WHERE ZipCode = ?"),
        {m_address.ZipCode().trimmed()});
    // Must happen before the values are gathered, since they copy the address. With a zip code
    // that is not in the table, the town and province already in the object are stored.
    if (!place.Eof()) {
        m_address.setTown(place.Fields(QStringLiteral("Town")).toString());
        m_address.setProvince(place.Fields(QStringLiteral("Province")).toString());
    }
    // Without a birth date the age stays as it was loaded or entered, so a patient whose age alone
    // is known keeps it.
    if (m_birthDate.isValid())
        m_age = yearsBetween(m_birthDate, QDate::currentDate());

    // The values in the order of the columns below, the hospital number last. Whether the row
    // exists is asked first: a server connection with NOCOUNT set reports no update's row count.
    const db::Params values{m_lastName,
                            m_firstName,
                            m_middleName,
                            m_address.Housestreet(),
                            m_address.Barangay(),
                            m_address.Town(),
                            m_address.Province(),
                            m_address.ZipCode(),
                            m_sex,
                            textOrNull(m_birthDate),
                            m_birthPlace,
                            m_age,
                            m_civilStatus.code(),
                            m_sssGsis,
                            m_telNumber,
                            m_nationality.code(),
                            m_religion.code(),
                            m_account.AccountNumber(),
                            m_spouse.SpouseName(),
                            m_father.FatherName(),
                            m_mother.MotherName(),
                            hospNum};
    const db::Recordset existing = connection.Execute(
        QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data..tbMaster WHERE HospNum = ?"), {hospNum});
    // The count is read from the first column of the one row that COUNT always returns, so there
    // is no need to test for an empty result.
    if (existing.Fields(0).toInt() > 0) {
        // Both statements take the same parameter list, so their columns must stay in the order of
        // values. The hospital number is last because it stands in the WHERE clause here and
        // closes the list of bound columns in the insert. A new column has to be added in all
        // three places at the same position.
        connection.Execute(
            QStringLiteral(
                "UPDATE Patient_Data..tbMaster SET LastName = ?, FirstName = ?, MiddleName = ?, Housestreet = ?, "
                "Barangay = ?, Town = ?, Province = ?, ZipCode = ?, Sex = ?, BirthDate = ?, BirthPlace = ?, "
                "Age = ?, CivilStatus = ?, SSSGSISNum = ?, TelNum = ?, Nationality = ?, Religion = ?, "
                "AccountNum = ?, Spouse = ?, Father = ?, Mother = ?, LastUpdate = GetDate() WHERE HospNum = ?"),
            values);
    } else {
        connection.Execute(
            QStringLiteral(
                "INSERT INTO Patient_Data..tbMaster (LastName, FirstName, MiddleName, Housestreet, Barangay, "
                "Town, Province, ZipCode, Sex, BirthDate, BirthPlace, Age, CivilStatus, SSSGSISNum, TelNum, "
                "Nationality, Religion, AccountNum, Spouse, Father, Mother, HospNum, LastUpdate) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())"),
            values);
    }
    // Keeps the number in the trimmed form in which it was written, also when the caller had set
    // it with blanks.
    m_hospitalNumber = hospNum;
    return true;
}

// The code comes from the visit and the name from the joined doctor's row. When the join finds no
// doctor, the code is still there and the name is empty.
clsDoctor clsDoctor::ofVisit(const db::Recordset& row)
{
    clsDoctor doctor;
    doctor.m_doctorId = row.Fields(QStringLiteral("AttendingDr1")).toString();
    doctor.m_completeName = doctorName(row);
    return doctor;
}

clsGuarantor clsGuarantor::ofVisit(const db::Recordset& row)
{
    // The identifier is the visit's own column, while the other fields come from the joined
    // guarantor's row, so the row must be one that visitSelect produced.
    auto text = [&row](const char* name) { return row.Fields(QLatin1String(name)).toString(); };
    clsGuarantor guarantor;
    guarantor.m_id = text("GuarantorID");
    guarantor.m_name = text("GuarantorName");
    guarantor.m_address = text("GuarantorAddress");
    guarantor.m_telNumber = text("GuarantorTelNum");
    guarantor.m_employer = text("GuarantorEmployer");
    return guarantor;
}

// ---- clsAdmission ----------------------------------------------------------------------------

clsAdmission::clsAdmission(std::shared_ptr<Session> session)
    : m_session(session)
    , m_patient(session)
{ }

void clsAdmission::clear()
{
    // The patient is copied out first because the assignment replaces every member. He is put back
    // afterwards, so clearing an admission leaves the patient object loaded; OpenAdmission
    // replaces him through LoadPatient once a visit is found.
    const std::shared_ptr<Session> session = m_session;
    clsPatient patient = m_patient;
    *this = clsAdmission(session);
    m_patient = patient;
}

// Finds the admission by its own number; hospNum is an optional check that it belongs to the
// expected patient. The room's class and rate come through two joins, from the room to its class
// and from the class to its rate, so an admission without a room is still found.
bool clsAdmission::OpenAdmission(const QString& idNum, const QString& hospNum)
{
    db::Recordset rs = m_session->require().Execute(
        visitSelect(QStringLiteral(", p.Age, p.Remarks, p.CreditLine, p.RoomID, r.RoomClassID, rc.RoomRate"),
                    QStringLiteral("Patient_Data..tbPatient"),
                    QStringLiteral(" LEFT JOIN Build_File..tbCoRoom r ON r.RoomID = p.RoomID "
                                   "LEFT JOIN Build_File..tbCoRoomClass rc ON rc.RoomClassID = r.RoomClassID")),
        {idNum.trimmed()});
    const QString patient = hospNum.trimmed();
    // An empty hospNum accepts whichever patient the admission has. Otherwise the two numbers are
    // compared trimmed and without regard to case, so " a12 " matches "A12", and a mismatch is
    // treated just like a missing admission.
    const bool found =
        !rs.Eof()
        && (patient.isEmpty()
            || rs.Fields(QStringLiteral("HospNum")).toString().trimmed().compare(patient, Qt::CaseInsensitive) == 0);
    clear();
    if (!found)
        return false;
    auto text = [&rs](const char* name) { return rs.Fields(QLatin1String(name)).toString(); };
    m_idNum = text("IDNum");
    m_hospNum = text("HospNum");
    // A visit still open has no discharge or billing date; the zero dates that may stand for this
    // become invalid dates, which callers can test with isValid.
    m_admissionDate = dateTimeOrNone(rs.Fields(QStringLiteral("AdmDate")));
    m_dischargeDate = dateTimeOrNone(rs.Fields(QStringLiteral("DcrDate")));
    m_billingDate = dateTimeOrNone(rs.Fields(QStringLiteral("BillingDate")));
    // The age recorded with the admission, which is kept apart from the age in the patient's
    // master record.
    m_age = rs.Fields(QStringLiteral("Age")).toInt();
    m_remarks = text("Remarks");
    m_creditLine = rs.Fields(QStringLiteral("CreditLine")).toCurrency();
    m_admittingClerk = text("AdmittingClerk");
    m_billingClerk = text("BillingClerk");
    m_dischargeClerk = text("DischargeClerk");
    m_doctor = clsDoctor::ofVisit(rs);
    m_account = accountOf(rs);
    m_room.m_roomId = text("RoomID");
    m_room.m_roomClassId = text("RoomClassID");
    m_room.m_roomRate = rs.Fields(QStringLiteral("RoomRate")).toCurrency();
    m_guarantor = clsGuarantor::ofVisit(rs);
    // Uses the number from the row, since hospNum may have been left empty. The result is not
    // tested: an admission whose master record is missing still opens, with an empty patient.
    m_patient.LoadPatient(m_hospNum);
    return true;
}

// ---- clsOutPatient ---------------------------------------------------------------------------

clsOutPatient::clsOutPatient(std::shared_ptr<Session> session)
    : m_session(std::move(session))
{ }

void clsOutPatient::clear()
{
    // Starts afresh on the same session, as clsPatient::clear does; there is no patient object to
    // keep here.
    const std::shared_ptr<Session> session = m_session;
    *this = clsOutPatient(session);
}

// The consultation's counterpart of OpenAdmission: the same shared columns from another table,
// with no room, age, remarks or credit line, and without loading the patient. The caller has
// HospNum to load him by.
bool clsOutPatient::OpenOutPatient(const QString& idNum)
{
    db::Recordset rs = m_session->require().Execute(
        visitSelect(QString(), QStringLiteral("Patient_Data..tbOutPatient"), QString()), {idNum.trimmed()});
    clear();
    if (rs.Eof())
        return false;
    auto text = [&rs](const char* name) { return rs.Fields(QLatin1String(name)).toString(); };
    m_idNum = text("IDNum");
    m_hospNum = text("HospNum");
    m_admissionDate = dateTimeOrNone(rs.Fields(QStringLiteral("AdmDate")));
    m_dischargeDate = dateTimeOrNone(rs.Fields(QStringLiteral("DcrDate")));
    m_billingDate = dateTimeOrNone(rs.Fields(QStringLiteral("BillingDate")));
    m_admittingClerk = text("AdmittingClerk");
    m_billingClerk = text("BillingClerk");
    m_dischargeClerk = text("DischargeClerk");
    m_doctor = clsDoctor::ofVisit(rs);
    m_account = accountOf(rs);
    m_guarantor = clsGuarantor::ofVisit(rs);
    return true;
}

// ---- clsPatientClass -------------------------------------------------------------------------

clsPatientClass::clsPatientClass(std::shared_ptr<Session> session)
    : m_session(session)
    , m_outPatient(session)
{ }

db::Recordset clsPatientClass::ExecuteCommand(const QString& sql, const db::Params& params)
{
    // The connection is taken from the session at each call, so one set after this object was made
    // is used. Values belong in params, matched in order to the question marks in sql.
    return m_session->require().Execute(sql, params);
}

// ---- clsPatientSearch ------------------------------------------------------------------------

clsPatientSearch::clsPatientSearch()
    : m_session(std::make_shared<Session>(
        Session{QStringLiteral("patient component"), QStringLiteral("Ostrine.clsPatientSearch"), {}}))
    , m_admission(std::make_shared<clsAdmission>(m_session))
    , m_patientClass(std::make_shared<clsPatientClass>(m_session))
    , m_patientMaster(std::make_shared<clsPatient>(m_session))
{ }

clsPatientSearch::~clsPatientSearch() = default;

void clsPatientSearch::setConnection(db::Connection connection)
{
    // Changes the connection inside the shared session instead of replacing the session, so the
    // admission, the patient class with its consultation and the patient master all use the new
    // one from their next query on.
    m_session->connection = std::move(connection);
}

// Opens nothing: both texts are only stored, and the answer is whether the session already has an
// open connection. setConnection therefore has to come first for this to return true.
bool clsPatientSearch::InitConnection(const QString& connectionString, const QString& searchServer)
{
    m_connectionString = connectionString;
    m_searchServer = searchServer;
    return m_session->connection.IsOpen();
}

// Resolves the text to a room through the general lookup, described here by its table, its code
// column and the columns to show. m_room changes only when a row comes back; otherwise the room
// found before stays and the result is false.
bool clsPatientSearch::validateroom(const QString& text)
{
    components::LookupSpec lookup;
    lookup.caption = QStringLiteral("Rooms");
    // The headers belong to the columns of the next line by position, so the two lists must keep
    // the same order and length.
    lookup.headers = {QStringLiteral("Room"), QStringLiteral("Class"), QStringLiteral("Station")};
    lookup.columns = QStringLiteral("RoomID, RoomClassID, Station");
    lookup.from = QStringLiteral("Build_File..tbCoRoom");
    lookup.codeColumn = QStringLiteral("RoomID");
    lookup.nameColumns = {QStringLiteral("Station")};
    lookup.orderBy = QStringLiteral("RoomID");
    const std::optional<db::Recordset> row = components::lookUp(m_session->require(), lookup, text);
    if (!row)
        return false;
    // RoomID can be read here because it is among the lookup's columns; the stored number is kept,
    // not the text that was passed in.
    m_room = row->Fields(QStringLiteral("RoomID")).toString();
    return true;
}

}  // namespace Ostrine
