/*
 * Looks up one patient through the master search and copies the columns of the first row returned
 * into the public fields. The copy runs in two stages: number, names and address first, then the
 * personal, employer, contact and family details unless only the basics were asked for. Text
 * passes through one helper that trims and capitalises it, while the senior citizen flag and the
 * birth date are converted on their own.
 */
#include "dataaccess/clsmaster.h"

#include "dataaccess/clssearchprocedures.h"
#include "startup/modorva.h"

bool clsMaster::OpenMasterFile(const QString& ParamHospitalNumber, bool BasicInformationOnly)
{
    // A connection given at construction is passed on; without one the search object falls back to
    // the login connection.
    clsSearchProcedures search = m_connection ? clsSearchProcedures(*m_connection) : clsSearchProcedures();
    db::Recordset master = search.Master_File(ParamHospitalNumber, QString(), 1);
    if (master.RecordCount() == 0)
        return true;
    const auto text = [&](const char* column) {
        return ModORVA::UpperTrim(master.Fields(QLatin1String(column)).toString());
    };

    HospitalNumber = text("HospNum");
    LastName = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    Housestreet = text("Housestreet");
    Barangay = text("Barangay");
    // The master row keeps the town in its province column.
    Town = text("Province");
    // On a reused object, the fields below keep the values of the previous load when the method
    // stops here.
    if (BasicInformationOnly)
        return true;

    Sex = text("Sex");
    Telephone = text("TelNum");
    SeniorCitizen = master.Fields(QStringLiteral("SeniorCitizen")).toBool();
    Nationality = text("Nationality");
    Religion = text("Religion");
    Spouse = text("Spouse");
    EmployerName = text("Employer");
    EmployerAddress = text("EmployerAddress");
    EmployerTelNum = text("EmployerTelNum");
    ContactName = text("ContactName");
    ContactAddress = text("ContactAddress");
    ContactTelNum = text("ContactTelNum");
    ContactRelation = text("ContactRelation");
    BarangayCaptain = text("BarangayCaptain");
    SpouseName = text("Spouse");
    SpouseAddress = text("SpouseAddress");
    SpouseTelNum = text("SpouseTelNum");
    FatherName = text("Father");
    FatherAddress = text("FatherAddress");
    FatherTelNum = text("FatherTelNum");
    MotherName = text("Mother");
    MotherAddress = text("MotherAddress");
    MotherTelNum = text("MotherTelNum");
    SSSGSISNum = text("SSSGSISNum");
    CivilStatus = text("CivilStatus");
    PatientStatus = text("PatientStatus");
    const db::Field birthDate = master.Fields(QStringLiteral("BirthDate"));
    // Kept as trimmed text; a null date is stored as "0", the same mark as the placeholder date.
    const QString birth = birthDate.toString().trimmed();
    // The patient component writes 01/01/1900 for an unknown birth date.
    BirthDate = birthDate.IsNull() || birth == QLatin1String("01/01/1900") ? QStringLiteral("0") : birth;
    Occupation = text("Occupation");
    return true;
}
