/*
 * Holds the patient windows' logic without touching a widget: it turns box texts into procedure
 * arguments, runs the loads and saves, and hands back plain values. Loads and saves use the
 * connection passed in, while the opening of admissions and the code look-ups go through
 * components shared in ModORVA, whose state outlives a call. A search goes from readSearchText to
 * loadPatients. For a new patient, startNewPatientRecord has to run before SavePatientProfile,
 * which fills the record, updates it and then writes the link.
 */
#include "patients/modpatients.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace patients {

bool openInPatientAdmission(const QString& admissionNumber, const QString& hospNum)
{
    return ModORVA::gAdmission->OpenAdmission(admissionNumber, hospNum);
}

bool openOutPatientVisit(const QString& consultationNumber)
{
    try {
        return ModORVA::gPatientSearch->PatientClass()->clsoutpatient().OpenOutPatient(consultationNumber);
    } catch (const db::Error&) {
        return false;
    }
}

// ---- patient search -------------------------------------------------------------------------

int GetSearchKeyType(const QString& text)
{
    if (ModORVA::IsNumeric(text))
        return kSearchKeyAdmissionNumber;
    // A leading "H" settles the kind here, whatever follows: "H123" is a hospital number,
    // "HERRERA" a name, and "H12B" never reaches the test for "B".
    if (text.startsWith(QLatin1Char('H')))
        return ModORVA::IsNumeric(text.mid(1)) ? kSearchKeyHospitalNumber : kSearchKeyName;
    // Only the part before the "B" has to be numeric: "123B" is an admission number, "JACOB" a
    // name.
    if (text.endsWith(QLatin1Char('B')) && ModORVA::IsNumeric(text.chopped(1)))
        return kSearchKeyAdmissionNumber;
    return kSearchKeyName;
}

SearchArguments readSearchText(const QString& selector, const QString& text)
{
    SearchArguments arguments;
    // With a named selector the text is not classified, so a hospital number picked this way keeps
    // an "H" typed before it.
    if (selector != QLatin1String(kSelectorAdvanced)) {
        if (selector == QLatin1String(kSelectorLastName))
            arguments.lastName = text;
        else if (selector == QLatin1String(kSelectorHospitalNumber))
            arguments.hospNum = text;
        else if (selector == QLatin1String(kSelectorAdmissionNumber))
            arguments.admissionNumber = text;
        return arguments;
    }
    const QString key = text.trimmed().toUpper();
    switch (GetSearchKeyType(key)) {
    case kSearchKeyAdmissionNumber:
        arguments.admissionNumber = key;
        break;
    case kSearchKeyHospitalNumber:
        // Only the "H" goes: " h1234 " becomes the key "H1234" and the number "1234". An admission
        // number above keeps its "B".
        arguments.hospNum = key.mid(1);
        break;
    default:
        arguments.lastName = key;
        break;
    }
    return arguments;
}

QString loadProcedure(PatientFilter filter)
{
    switch (filter) {
    case PatientFilter::InPatient:
        return QStringLiteral("Billing..sp_ORVA_LoadInPatients");
    case PatientFilter::OutPatient:
        return QStringLiteral("Billing..sp_ORVA_LoadOutPatients");
    case PatientFilter::Both:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions");
}

namespace {
// Both loadPatients overloads build their values here, so they send the same search. The trimming
// is needed because readSearchText passes the text of a named selector on as typed. The order is
// the procedures' order of arguments.
db::Params loadArguments(const SearchArguments& arguments)
{
    return {arguments.lastName.trimmed(), arguments.hospNum.trimmed(), arguments.admissionNumber.trimmed()};
}
}  // namespace

db::Recordset loadPatients(db::Connection& connection, PatientFilter filter, const SearchArguments& arguments)
{
    return connection.Call(loadProcedure(filter), loadArguments(arguments));
}

void loadPatients(db::Connection& connection, PatientFilter filter, const SearchArguments& arguments, db::RowSink& rows)
{
    connection.Call(loadProcedure(filter), loadArguments(arguments), rows);
}

QString rowIconKey(const QVariant& patientType)
{
    return !patientType.isNull() && patientType.toString() == QLatin1String("IN") ? QStringLiteral("In")
                                                                                  : QStringLiteral("Out");
}

// ---- dates of the entry windows -------------------------------------------------------------

QString maskedDateText(const QDateTime& date, const QString& whenUnset)
{
    return db::dateText(date.date(), whenUnset);
}

QString maskedDateText(const QDate& date, const QString& whenUnset)
{
    return db::dateText(date, whenUnset);
}

QDate serverToday()
{
    const QDate today = ModAR::ToDate(ModORVA::gCurDate);
    return today.isValid() ? today : QDate::currentDate();
}

QString townProvince(const QString& town, const QString& province)
{
    return town.trimmed() + QStringLiteral(", ") + province;
}

// ---- change of account number ---------------------------------------------------------------

void SaveAccountNumber(db::Connection& connection, const QString& admissionNumber, const QString& accountCode,
                       const QString& userId)
{
    // An error in the call leaves the function before commit, and the transaction is then rolled
    // back.
    db::Transaction transaction(connection);
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountNum"), {admissionNumber, accountCode, userId});
    transaction.commit();
}

std::optional<CodeLookupField::Found> addressByZipCode(const QString& text)
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kAddress))
        return std::nullopt;
    // The record belongs to the shared code search, so its values are copied into the result at
    // once, before another look-up can run on it.
    const auto& address = search.AddressRecord();
    return CodeLookupField::Found{address.ResultCode(), townProvince(address.Town(), address.Province())};
}

std::optional<CodeLookupField::Found> religionByCode(const QString& text)
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kReligion))
        return std::nullopt;
    return CodeLookupField::Found{search.ReligionRecord().ResultCode(), search.ReligionRecord().Religion()};
}

std::optional<CodeLookupField::Found> nationalityByCode(const QString& text)
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kNationality))
        return std::nullopt;
    return CodeLookupField::Found{search.NationalityRecord().ResultCode(), search.NationalityRecord().Nationality()};
}

std::optional<CodeLookupField::Found> companyByCode(const QString& code)
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCompany(code.trimmed()))
        return std::nullopt;
    // The code comes from the component's result, not from the text passed in, so the caller gets
    // the code as the search reports it.
    return CodeLookupField::Found{search.CompanyCode(), search.CompanyName()};
}

void RefreshReceivableInfo(db::Connection& connection, const QString& admissionNumber, const QString& userId)
{
    // The empty QVariant holds the second place, so that the user id stays the third value.
    connection.Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"), {admissionNumber, QVariant(), userId});
}

// ---- patient profile ------------------------------------------------------------------------

std::optional<QString> civilStatusCode(const QString& text)
{
    // The position in the array is the code: "Married" at index 2 gives "2". Reordering the texts
    // would change the codes that get stored, and a new text also needs the loop's bound raised.
    static const char* const texts[] = {"Child", "Single", "Married", "Widow", "Separated", "Divorced"};
    for (int code = 0; code < 6; ++code) {
        if (text == QLatin1String(texts[code]))
            return QString::number(code);
    }
    return std::nullopt;
}

bool isOwnAccountCode(const QString& code)
{
    // left(6) returns the whole text when it is shorter, so a five-character "12345" passes and
    // "1234" does not. Characters after the sixth are not looked at: "123456-A" passes.
    return code.size() > 4 && ModORVA::IsNumeric(code.left(6));
}

QString readLinkNumber(db::Connection& connection, const QString& hospNum)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select IsNull(SeqNum, '') as SeqNum From Patient_Data..tbMaster Where HospNum = ?"), {hospNum});
    // An empty result means either no such patient or a patient without a link;
    // hospitalNumberExists tells the two apart.
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("SeqNum")).toString();
}

bool hospitalNumberExists(db::Connection& connection, const QString& hospNum)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select HospNum From Patient_Data..tbMaster Where HospNum = ?"), {hospNum});
    return !rs.Eof();
}

void startNewPatientRecord(Ostrine::clsPatient& record)
{
    // The component empties its record whenever it is given a hospital number other than the
    // one it holds: a number no patient can have, then none, leaves it empty in every case.
    record.setHospitalNumber(QString(QChar(0x1)));
    record.setHospitalNumber(QString());
}

void fillPatientRecord(Ostrine::clsPatient& record, const ProfileEntry& entry)
{
    const QString hospNum = entry.hospNum.trimmed();
    // Has to stay the first setter: a number other than the one held empties the record, which
    // would wipe out any field set before it.
    record.setHospitalNumber(hospNum);
    record.setLastName(entry.lastName);
    record.setFirstName(entry.firstName);
    record.setMiddleName(entry.middleName);
    // A code of blanks counts as none and gives the trimmed hospital number; any other code is
    // passed on as entered.
    record.Account().setAccountNumber(entry.accountCode.trimmed().isEmpty() ? hospNum : entry.accountCode);
    record.Address().setHousestreet(entry.houseStreet);
    record.Address().setBarangay(entry.barangay);
    record.Address().setZipCode(entry.zipCode);
    record.setSex(entry.female ? QStringLiteral("F") : QStringLiteral("M"));
    record.setBirthDate(ModAR::ToDate(entry.birthDate));
    // A text outside the drop-down skips the setter, so the record keeps the status code it
    // already holds.
    if (const auto code = civilStatusCode(entry.civilStatus))
        record.CivilStatus().setcode(*code);
    record.setSSSGSIS(entry.sssNumber);
    record.setBirthPlace(entry.birthPlace);
    record.Nationality().setcode(entry.nationalityCode);
    record.Religion().setcode(entry.religionCode);
    record.Spouse().setSpouseName(entry.spouse);
    record.Mother().setMotherName(entry.mother);
    record.Father().setFatherName(entry.father);
}

bool SavePatientProfile(db::Connection& connection, Ostrine::clsPatient& record, const ProfileEntry& entry)
{
    db::Transaction transaction(connection);
    fillPatientRecord(record, entry);
    // Has to come before the link update, which changes an existing row and would find none for a
    // patient not stored yet. The update trims the hospital number just as fillPatientRecord does,
    // so both mean the same patient.
    const bool stored = record.Update();
    // The link belongs to the stored patient: without him there is nothing to link.
    if (stored)
        connection.Execute(QStringLiteral("Update Patient_Data..tbMaster Set SeqNum = ? Where HospNum = ?"),
                           {entry.linkNumber.trimmed(), entry.hospNum.trimmed()});
    // Reached after a refusal as well; the transaction then closes with nothing written, and the
    // false result is what tells the caller.
    transaction.commit();
    return stored;
}

// ---- zoning entry ---------------------------------------------------------------------------

QString dischargeDateArgument(const QString& maskedText)
{
    // Trimming kEmptyDateMask leaves "/  /", its inner blanks included; "//" is the same empty
    // mask with its blanks removed.
    if (maskedText.trimmed() == QLatin1String("/  /") || maskedText.trimmed() == QLatin1String("//"))
        return QString();
    const QDate date = ModAR::ToDate(maskedText);
    // A text that cannot be read as a date goes on unchanged instead of as "", so a half-filled
    // box is not passed off as an empty one.
    return date.isValid() ? date.toString(QLatin1String(kDateFormat)) : maskedText;
}

std::optional<QString> zoningAmountArgument(const QString& text)
{
    // Going through Currency and back removes the grouping, so the procedure gets a plain number
    // however the amount was typed.
    const std::optional<db::Currency> amount = db::Currency::parse(text);
    if (!amount)
        return std::nullopt;
    return amount->toString();
}

db::Params zoningArguments(const ZoningEntry& entry)
{
    // The order is the procedure's. value_or falls back to the typed text, so an empty amount box
    // is sent as empty text and not as 0.
    return {entry.admissionNumber, entry.zone, dischargeDateArgument(entry.dischargeDate),
            zoningAmountArgument(entry.hospitalBill).value_or(entry.hospitalBill),
            zoningAmountArgument(entry.medicalFee).value_or(entry.medicalFee)};
}

void SaveZoningEntry(db::Connection& connection, const ZoningEntry& entry)
{
    // Without the commit the call's changes would not last; an error in the call skips it and the
    // zoning stays as it was.
    db::Transaction transaction(connection);
    connection.Call(QStringLiteral("Billing..sp_ORVA_SaveZoning"), zoningArguments(entry));
    transaction.commit();
}

// ---- the read-only windows' loads -------------------------------------------------------------

namespace {
const QString kCompanySearch = QStringLiteral("build_file..sp_bui_search_company");
}

db::Recordset LoadCompanyList(db::Connection& connection)
{
    // The second value picks what the shared procedure returns: "1" with an empty code for the
    // list, "2" with a code for that company's record.
    return connection.Call(kCompanySearch, {QString(), QStringLiteral("1")});
}

db::Recordset LoadCompanyRecord(db::Connection& connection, const QString& code)
{
    return connection.Call(kCompanySearch, {code, QStringLiteral("2")});
}

std::optional<ERFindings> LoadERFindings(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadERFindings"), {admissionNumber});
    // The fields may be read only when there is a row. If the procedure returns several, the first
    // one counts.
    if (rs.Eof())
        return std::nullopt;
    return ERFindings{rs.Fields(QStringLiteral("PxName")).toString(), rs.Fields(QStringLiteral("Findings")).toString()};
}

db::Recordset LoadMasterFile(db::Connection& connection, const QString& lastName)
{
    // The procedure takes three values; only the last name is filled and the other two are sent
    // empty.
    return connection.Call(QStringLiteral("Billing..sp_ORVA_LoadMasterFile"), {lastName, QString(), QString()});
}

std::optional<AdmissionAccount> LoadAdmissionAccount(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAccountNumFromtbPatient"),
                                       {admissionNumber});
    if (rs.Eof())
        return std::nullopt;
    // Trimmed here so that callers can compare the code and show the company without handling
    // padding.
    return AdmissionAccount{rs.Fields(QStringLiteral("AccountNum")).toString().trimmed(),
                            rs.Fields(QStringLiteral("Company")).toString().trimmed()};
}

}  // namespace patients
