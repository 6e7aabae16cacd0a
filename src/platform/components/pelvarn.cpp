/*
 * Turns a list kind and the clerk's text into one row of a build-file table and copies that row
 * into the kind's result record. SearchListing drives it: specOf describes the query,
 * components::lookUp runs it, with the pick list if the search mode allows, and keep copies the
 * fields by position. The column order in specOf and the field indexes in keep are one agreement
 * and must change together. The connection must be open before a search, and the revenue code set
 * before one of kOtherRevenue.
 */
#include "platform/components/pelvarn.h"

#include "platform/components/picklist.h"

namespace Pelvarn {

namespace {

// Both priced lists select these after two other columns, so the rates arrive as fields 2 to 9.
// The order A to H must stay, because keep and Rate work by position, not by column name.
const QString kRates = QStringLiteral("RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH");

// The examination sections: list kind, section (revenue code) and the pick list's title.
struct ExamSection {
    qint32 kind;
    const char* section;
    const char* caption;
};
// Each examination kind needs a row here and a case in pricedRecord. Without the row specOf
// refuses the kind; without the case keep has no record to write to.
constexpr ExamSection kExamSections[] = {
    {clsCodeSearch::kAudioExam, "AU", "Audiometry Examinations"},
    {clsCodeSearch::kCTExam, "CT", "CT Scan Examinations"},
    {clsCodeSearch::kHSExam, "HS", "Heart Station Examinations"},
    {clsCodeSearch::kLABExam, "LB", "Laboratory Examinations"},
    {clsCodeSearch::kNuclearExam, "NU", "Nuclear Medicine Examinations"},
    {clsCodeSearch::kPTExam, "PT", "Physical Therapy"},
    {clsCodeSearch::kRTSExam, "PA", "Respiratory Therapy"},
    {clsCodeSearch::kUltraSound, "US", "Ultrasound Examinations"},
    {clsCodeSearch::kXRayExam, "XR", "X-Ray Examinations"},
};

// The result points into the static table and stays valid. It is null for kinds that are no
// examination, kOtherRevenue included.
const ExamSection* examSection(qint32 kind)
{
    for (const ExamSection& s : kExamSections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

}  // namespace

std::optional<db::Currency> PricedItemResult::Rate(const QString& rateClass) const
{
    // The length is tested first, so an empty text is never indexed. "C" passes and gives 'C' -
    // 'A' = 2, the third price; "c" and "AB" give none.
    if (rateClass.size() != 1 || rateClass[0] < QLatin1Char('A') || rateClass[0] > QLatin1Char('H'))
        return std::nullopt;
    return m_rates[rateClass[0].unicode() - 'A'];
}

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

// Only the results are emptied; the connection, the search mode and the revenue code stay.
// SearchListing does not call this, so results of earlier searches remain until the caller clears
// them.
void clsCodeSearch::Initialize_Classes()
{
    m_address = {};
    m_doctor = {};
    m_religion = {};
    m_nationality = {};
    m_audio = {};
    m_ct = {};
    m_hs = {};
    m_lab = {};
    m_nuclear = {};
    m_otherRevenue = {};
    m_pt = {};
    m_rts = {};
    m_ultraSound = {};
    m_xray = {};
}

QString clsCodeSearch::sectionOf(qint32 kind)
{
    const ExamSection* s = examSection(kind);
    return s ? QString::fromLatin1(s->section) : QString();
}

// The comparison is exact: "XR" gives kXRayExam, while "xr" falls through to kOtherRevenue.
qint32 clsCodeSearch::itemListOf(const QString& section)
{
    for (const ExamSection& s : kExamSections)
        if (section == QLatin1String(s.section))
            return s.kind;
    return kOtherRevenue;
}

const PricedItemResult& clsCodeSearch::ItemRecord(qint32 kind) const
{
    // pricedRecord is not const because keep writes through its pointer. The cast is used only to
    // reach the record, which goes out as const again.
    const PricedItemResult* record = const_cast<clsCodeSearch*>(this)->pricedRecord(kind);
    return record ? *record : m_otherRevenue;
}

// Built anew for each search, since the other revenue list depends on the section set at that
// moment. The first columns must follow the headers, and all of them the indexes in keep.
components::LookupSpec clsCodeSearch::specOf(qint32 kind) const
{
    components::LookupSpec lookup;
    switch (kind) {
    case kAddress:
        lookup.caption = QStringLiteral("Zip Codes");
        lookup.headers = {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")};
        lookup.columns = QStringLiteral("ZipCode, Town, Province");
        lookup.from = QStringLiteral("Build_File..tbCoAddress");
        lookup.codeColumn = QStringLiteral("ZipCode");
        lookup.nameColumns = {QStringLiteral("Town"), QStringLiteral("Province")};
        lookup.orderBy = QStringLiteral("Town, ZipCode");
        return lookup;
    case kDoctor:
        lookup.caption = QStringLiteral("Doctors");
        lookup.headers = {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                          QStringLiteral("Middle Name")};
        lookup.columns = QStringLiteral("DoctorID, LastName, FirstName, MiddleName");
        lookup.from = QStringLiteral("Build_File..tbCoDoctor");
        lookup.codeColumn = QStringLiteral("DoctorID");
        // The middle name is shown but not searched.
        lookup.nameColumns = {QStringLiteral("LastName"), QStringLiteral("FirstName")};
        lookup.orderBy = QStringLiteral("LastName, FirstName, DoctorID");
        return lookup;
    case kReligion:
        lookup.caption = QStringLiteral("Religions");
        lookup.headers = {QStringLiteral("Code"), QStringLiteral("Religion")};
        lookup.columns = QStringLiteral("ReligionID, Religion");
        lookup.from = QStringLiteral("Build_File..tbCoReligion");
        lookup.codeColumn = QStringLiteral("ReligionID");
        lookup.nameColumns = {QStringLiteral("Religion")};
        lookup.orderBy = QStringLiteral("Religion");
        return lookup;
    case kNationality:
        lookup.caption = QStringLiteral("Nationalities");
        lookup.headers = {QStringLiteral("Code"), QStringLiteral("Nationality")};
        lookup.columns = QStringLiteral("NationalityID, Nationality");
        lookup.from = QStringLiteral("Build_File..tbCoNationality");
        lookup.codeColumn = QStringLiteral("NationalityID");
        lookup.nameColumns = {QStringLiteral("Nationality")};
        lookup.orderBy = QStringLiteral("Nationality");
        return lookup;
    case kOtherRevenue:
        lookup.caption = QStringLiteral("Other Revenue: %1").arg(m_otherSectionID.trimmed());
        lookup.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
        lookup.columns = QStringLiteral("ItemID, ItemName, ") + kRates;
        lookup.from = QStringLiteral("Build_File..tbCoOtherRevenue");
        lookup.codeColumn = QStringLiteral("ItemID");
        lookup.nameColumns = {QStringLiteral("ItemName")};
        // This condition also applies to the exact code match, so an item code is found only
        // within the chosen revenue code.
        lookup.where = QStringLiteral("RevenueID = ?");
        lookup.whereParams = {m_otherSectionID.trimmed()};
        lookup.orderBy = QStringLiteral("ItemName, ItemID");
        return lookup;
    default:
        break;
    }
    // What reaches this point is an examination kind or an unknown one; the table tells them
    // apart.
    const ExamSection* section = examSection(kind);
    if (!section)
        throw db::Error(QStringLiteral("Invalid procedure call or argument: list kind %1").arg(kind),
                        QStringLiteral("Pelvarn.clsCodeSearch"), 5);
    lookup.caption = QString::fromLatin1(section->caption);
    lookup.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
    lookup.columns = QStringLiteral("ExamID, Description, ") + kRates;
    lookup.from = QStringLiteral("Build_File..tbCoExamination");
    lookup.codeColumn = QStringLiteral("ExamID");
    lookup.nameColumns = {QStringLiteral("Description")};
    lookup.where = QStringLiteral("SectionID = ?");
    lookup.whereParams = {QString::fromLatin1(section->section)};
    lookup.orderBy = QStringLiteral("Description, ExamID");
    return lookup;
}

// The records differ in type but share the base PricedItemResult, so one pointer type serves them
// all. Null marks a kind without prices.
PricedItemResult* clsCodeSearch::pricedRecord(qint32 kind)
{
    switch (kind) {
    case kAudioExam:
        return &m_audio;
    case kCTExam:
        return &m_ct;
    case kHSExam:
        return &m_hs;
    case kLABExam:
        return &m_lab;
    case kNuclearExam:
        return &m_nuclear;
    case kOtherRevenue:
        return &m_otherRevenue;
    case kPTExam:
        return &m_pt;
    case kRTSExam:
        return &m_rts;
    case kUltraSound:
        return &m_ultraSound;
    case kXRayExam:
        return &m_xray;
    default:
        return nullptr;
    }
}

// The indexes are the positions in the select list of specOf. For a doctor, field 0 is DoctorID
// and field 3 MiddleName.
void clsCodeSearch::keep(qint32 kind, const db::Recordset& row)
{
    auto text = [&row](int i) { return row.Fields(i).toString(); };
    switch (kind) {
    case kAddress:
        m_address.m_resultCode = text(0);
        m_address.m_town = text(1);
        m_address.m_province = text(2);
        return;
    case kDoctor:
        m_doctor.m_resultCode = text(0);
        m_doctor.m_lastName = text(1);
        m_doctor.m_firstName = text(2);
        m_doctor.m_middleName = text(3);
        return;
    case kReligion:
        m_religion.m_resultCode = text(0);
        m_religion.m_religion = text(1);
        return;
    case kNationality:
        m_nationality.m_resultCode = text(0);
        m_nationality.m_nationality = text(1);
        return;
    default:
        break;
    }
    // The pointer is not null here: SearchListing calls specOf first, which throws for a kind that
    // is neither in its switch nor in the examination table.
    PricedItemResult* record = pricedRecord(kind);
    record->m_resultCode = text(0);
    record->m_description = text(1);
    // Rate i stands in field 2 + i, after the code and the description: i = 0 reads RateA from
    // field 2, i = 7 reads RateH from field 9.
    for (int i = 0; i < 8; ++i)
        record->m_rates[i] = row.Fields(2 + i).toCurrency();
}

bool clsCodeSearch::SearchListing(const QString& text, qint32 kind)
{
    // Comes before the connection test, so an unknown kind raises error 5 even when no connection
    // is open.
    const components::LookupSpec lookup = specOf(kind);
    if (!m_connection.IsOpen())
        throw db::Error(QStringLiteral("The code search has no open connection."),
                        QStringLiteral("Pelvarn.clsCodeSearch"));
    const std::optional<db::Recordset> row = components::lookUp(m_connection, lookup, text, m_searchMode);
    // Leaving before keep is what preserves the earlier result when nothing was found or the clerk
    // cancelled.
    if (!row)
        return false;
    keep(kind, *row);
    return true;
}

}  // namespace Pelvarn
