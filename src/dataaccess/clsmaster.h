#pragma once

#include <QString>

#include <optional>

#include "platform/db/connection.h"

// One patient's master record, read from the patient master search; it writes nothing.
class clsMaster {
public:
    clsMaster() = default;  // reads on the login connection
    explicit clsMaster(db::Connection connection)
        : m_connection(std::move(connection))
    { }

    QString PatientStatus, Occupation, SSSGSISNum, MotherTelNum, MotherAddress, MotherName, FatherTelNum, FatherAddress,
        FatherName, SpouseTelNum, SpouseAddress, SpouseName, BarangayCaptain, ContactRelation, ContactTelNum,
        ContactAddress, ContactName, EmployerTelNum, EmployerAddress, EmployerName, LastName, FirstName, MiddleName;
    bool SeniorCitizen = false;
    QString Spouse, Religion, Nationality, Telephone, BirthDate, Town, Barangay, Housestreet, CivilStatus, Sex,
        HospitalNumber;

    // Fills the record from the patient's first master row: the name and address only when
    // BasicInformationOnly, else everything. A hospital number without a master row changes
    // nothing. True when it returns; raises db::Error.
    bool OpenMasterFile(const QString& ParamHospitalNumber, bool BasicInformationOnly);

private:
    std::optional<db::Connection> m_connection;
};
