#pragma once

#include <QString>

#include <optional>

#include "platform/components/factory.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

namespace components {
struct LookupSpec;
}

// The code-search component: finds a code of the hospital's build file (zip codes, doctors,
// religions, nationalities, the diagnostic sections' examinations and the other revenue items)
// from what the clerk typed, or lets him pick one from its own list.
namespace Pelvarn {

class clsCodeSearch;

// List kind 0: a zip code.
class AddressResult {
public:
    const QString& ResultCode() const { return m_resultCode; }  // the zip code
    const QString& Town() const { return m_town; }
    const QString& Province() const { return m_province; }

private:
    friend class clsCodeSearch;
    QString m_resultCode, m_town, m_province;
};

// List kind 1: a doctor.
class DoctorResult {
public:
    const QString& ResultCode() const { return m_resultCode; }  // the doctor's code
    const QString& LastName() const { return m_lastName; }
    const QString& FirstName() const { return m_firstName; }
    const QString& MiddleName() const { return m_middleName; }

private:
    friend class clsCodeSearch;
    QString m_resultCode, m_lastName, m_firstName, m_middleName;
};

// List kind 2.
class ReligionResult {
public:
    const QString& ResultCode() const { return m_resultCode; }
    const QString& Religion() const { return m_religion; }

private:
    friend class clsCodeSearch;
    QString m_resultCode, m_religion;
};

// List kind 7.
class NationalityResult {
public:
    const QString& ResultCode() const { return m_resultCode; }
    const QString& Nationality() const { return m_nationality; }

private:
    friend class clsCodeSearch;
    QString m_resultCode, m_nationality;
};

// An examination or other revenue item: its code, its description and one price for each rate
// class "A" to "H". Each list kind gives its description under its own name as well.
class PricedItemResult {
public:
    const QString& ResultCode() const { return m_resultCode; }
    const QString& Description() const { return m_description; }
    db::Currency RateA() const { return m_rates[0]; }
    db::Currency RateB() const { return m_rates[1]; }
    db::Currency RateC() const { return m_rates[2]; }
    db::Currency RateD() const { return m_rates[3]; }
    db::Currency RateE() const { return m_rates[4]; }
    db::Currency RateF() const { return m_rates[5]; }
    db::Currency RateG() const { return m_rates[6]; }
    db::Currency RateH() const { return m_rates[7]; }
    // The price of rate class "A" to "H" (exactly, letter case included); none for any other.
    std::optional<db::Currency> Rate(const QString& rateClass) const;

private:
    friend class clsCodeSearch;
    QString m_resultCode, m_description;
    db::Currency m_rates[8];
};

class AudioExamResult : public PricedItemResult {
public:
    const QString& AudioExam() const { return Description(); }
};
class CTExamResult : public PricedItemResult {
public:
    const QString& CTExam() const { return Description(); }
};
class HSExamResult : public PricedItemResult {
public:
    const QString& HSExam() const { return Description(); }
};
class LABExamResult : public PricedItemResult {
public:
    const QString& LABEXAM() const { return Description(); }
};
class NuclearExamResult : public PricedItemResult {
public:
    const QString& NuclearExam() const { return Description(); }
};
class OtherRevenueResult : public PricedItemResult {
public:
    const QString& OtherRevenue() const { return Description(); }
};
class PTExamResult : public PricedItemResult {
public:
    const QString& PTExam() const { return Description(); }
};
class RTSExamResult : public PricedItemResult {
public:
    const QString& RTSExam() const { return Description(); }
};
class UltraSoundResult : public PricedItemResult {
public:
    const QString& ultraExam() const { return Description(); }
};
class XRayExamResult : public PricedItemResult {
public:
    const QString& XRayExam() const { return Description(); }
};

// "Pelvarn.clsCodeSearch". Start-up gives it the search server, the login connection and the
// hospital's name; every search runs on that connection.
class clsCodeSearch : public components::Component {
public:
    // The list kinds of SearchListing.
    enum ListKind : qint32 {
        kAddress = 0,
        kDoctor = 1,
        kReligion = 2,
        kNationality = 7,
        kAudioExam = 12,
        kCTExam = 14,
        kHSExam = 17,
        kLABExam = 18,
        kNuclearExam = 20,
        kOtherRevenue = 21,  // the items of the revenue code in OtherSectionID
        kPTExam = 23,
        kRTSExam = 25,
        kUltraSound = 27,
        kXRayExam = 29,
    };

    clsCodeSearch();
    ~clsCodeSearch() override;

    const QString& MTS_Server() const { return m_mtsServer; }
    void setMTS_Server(const QString& server) { m_mtsServer = server; }
    // True lets a search show its pick list; false finds exact codes only, silently.
    bool SearchMode() const { return m_searchMode; }
    void setSearchMode(bool interactive) { m_searchMode = interactive; }
    const db::Connection& Connection() const { return m_connection; }
    void setConnection(db::Connection connection) { m_connection = std::move(connection); }
    const QString& CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& name) { m_companyName = name; }
    // The revenue code whose items a search of list kind 21 lists.
    const QString& OtherSectionID() const { return m_otherSectionID; }
    void setOtherSectionID(const QString& section) { m_otherSectionID = section; }

    // Empties every result record.
    void Initialize_Classes();

    // Finds the code text (trimmed) in the list of kind: an equal code is found at once; an
    // empty text, or a text that only begins codes or occurs in names, shows the pick list
    // (while SearchMode is true). True when a code was found or picked; its result record then
    // holds it. False leaves every record as it was. Raises db::Error when there is no open
    // connection, the kind is unknown (error 5) or a statement fails.
    bool SearchListing(const QString& text, qint32 kind);

    const AddressResult& AddressRecord() const { return m_address; }
    const DoctorResult& DoctorRecord() const { return m_doctor; }
    const ReligionResult& ReligionRecord() const { return m_religion; }
    const NationalityResult& NationalityRecord() const { return m_nationality; }
    const AudioExamResult& AudioExamRecord() const { return m_audio; }
    const CTExamResult& CTExamRecord() const { return m_ct; }
    const HSExamResult& HSExamRecord() const { return m_hs; }
    const LABExamResult& LABExamRecord() const { return m_lab; }
    const NuclearExamResult& NuclearExamRecord() const { return m_nuclear; }
    const OtherRevenueResult& OtherRevenueRecord() const { return m_otherRevenue; }
    const PTExamResult& PTExamRecord() const { return m_pt; }
    const RTSExamResult& RTSExamRecord() const { return m_rts; }
    const UltraSoundResult& UltraSoundRecord() const { return m_ultraSound; }
    const XRayExamResult& XRayExamRecord() const { return m_xray; }

    // The section (revenue code) of an examination list kind; empty for the other kinds.
    static QString sectionOf(qint32 kind);
    // The list kind of a section's items: its examinations, or kOtherRevenue for any other code
    // (letter case and blanks as given count: the caller trims and upper-cases).
    static qint32 itemListOf(const QString& section);
    // The record a priced list kind (an examination kind or kOtherRevenue) fills; the other
    // revenue record for any other kind.
    const PricedItemResult& ItemRecord(qint32 kind) const;

private:
    components::LookupSpec specOf(qint32 kind) const;
    void keep(qint32 kind, const db::Recordset& row);
    PricedItemResult* pricedRecord(qint32 kind);

    QString m_mtsServer;
    bool m_searchMode = false;
    db::Connection m_connection;
    QString m_companyName;
    QString m_otherSectionID;

    AddressResult m_address;
    DoctorResult m_doctor;
    ReligionResult m_religion;
    NationalityResult m_nationality;
    AudioExamResult m_audio;
    CTExamResult m_ct;
    HSExamResult m_hs;
    LABExamResult m_lab;
    NuclearExamResult m_nuclear;
    OtherRevenueResult m_otherRevenue;
    PTExamResult m_pt;
    RTSExamResult m_rts;
    UltraSoundResult m_ultraSound;
    XRayExamResult m_xray;
};

}  // namespace Pelvarn
