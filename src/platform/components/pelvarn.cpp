#include "platform/components/pelvarn.h"

#include "platform/components/picklist.h"

namespace Pelvarn {

namespace {

const QString kRates = QStringLiteral("RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH");

// The examination sections: list kind, section (revenue code) and the pick list's title.
struct ExamSection {
    qint32 kind;
    const char* section;
    const char* caption;
};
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

const ExamSection* examSection(qint32 kind)
{
    for (const ExamSection& s : kExamSections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

} // namespace

std::optional<db::Currency> PricedItemResult::Rate(const QString& rateClass) const
{
    if (rateClass.size() != 1 || rateClass[0] < QLatin1Char('A') || rateClass[0] > QLatin1Char('H'))
        return std::nullopt;
    return m_rates[rateClass[0].unicode() - 'A'];
}

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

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

components::LookupSpec clsCodeSearch::specOf(qint32 kind) const
{
    components::LookupSpec spec;
    switch (kind) {
    case kAddress:
        spec.caption = QStringLiteral("Zip Codes");
        spec.headers = {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")};
        spec.columns = QStringLiteral("ZipCode, Town, Province");
        spec.from = QStringLiteral("Build_File..tbCoAddress");
        spec.codeColumn = QStringLiteral("ZipCode");
        spec.nameColumns = {QStringLiteral("Town"), QStringLiteral("Province")};
        spec.orderBy = QStringLiteral("Town, ZipCode");
        return spec;
    case kDoctor:
        spec.caption = QStringLiteral("Doctors");
        spec.headers = {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                        QStringLiteral("Middle Name")};
        spec.columns = QStringLiteral("DoctorID, LastName, FirstName, MiddleName");
        spec.from = QStringLiteral("Build_File..tbCoDoctor");
        spec.codeColumn = QStringLiteral("DoctorID");
        spec.nameColumns = {QStringLiteral("LastName"), QStringLiteral("FirstName")};
        spec.orderBy = QStringLiteral("LastName, FirstName, DoctorID");
        return spec;
    case kReligion:
        spec.caption = QStringLiteral("Religions");
        spec.headers = {QStringLiteral("Code"), QStringLiteral("Religion")};
        spec.columns = QStringLiteral("ReligionID, Religion");
        spec.from = QStringLiteral("Build_File..tbCoReligion");
        spec.codeColumn = QStringLiteral("ReligionID");
        spec.nameColumns = {QStringLiteral("Religion")};
        spec.orderBy = QStringLiteral("Religion");
        return spec;
    case kNationality:
        spec.caption = QStringLiteral("Nationalities");
        spec.headers = {QStringLiteral("Code"), QStringLiteral("Nationality")};
        spec.columns = QStringLiteral("NationalityID, Nationality");
        spec.from = QStringLiteral("Build_File..tbCoNationality");
        spec.codeColumn = QStringLiteral("NationalityID");
        spec.nameColumns = {QStringLiteral("Nationality")};
        spec.orderBy = QStringLiteral("Nationality");
        return spec;
    case kOtherRevenue:
        spec.caption = QStringLiteral("Other Revenue: %1").arg(m_otherSectionID.trimmed());
        spec.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
        spec.columns = QStringLiteral("ItemID, ItemName, ") + kRates;
        spec.from = QStringLiteral("Build_File..tbCoOtherRevenue");
        spec.codeColumn = QStringLiteral("ItemID");
        spec.nameColumns = {QStringLiteral("ItemName")};
        spec.where = QStringLiteral("RevenueID = ?");
        spec.whereParams = {m_otherSectionID.trimmed()};
        spec.orderBy = QStringLiteral("ItemName, ItemID");
        return spec;
    default:
        break;
    }
    const ExamSection* section = examSection(kind);
    if (!section)
        throw db::Error(QStringLiteral("Invalid procedure call or argument: list kind %1").arg(kind),
                        QStringLiteral("Pelvarn.clsCodeSearch"), 5);
    spec.caption = QString::fromLatin1(section->caption);
    spec.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
    spec.columns = QStringLiteral("ExamID, Description, ") + kRates;
    spec.from = QStringLiteral("Build_File..tbCoExamination");
    spec.codeColumn = QStringLiteral("ExamID");
    spec.nameColumns = {QStringLiteral("Description")};
    spec.where = QStringLiteral("SectionID = ?");
    spec.whereParams = {QString::fromLatin1(section->section)};
    spec.orderBy = QStringLiteral("Description, ExamID");
    return spec;
}

PricedItemResult* clsCodeSearch::pricedRecord(qint32 kind)
{
    switch (kind) {
    case kAudioExam: return &m_audio;
    case kCTExam: return &m_ct;
    case kHSExam: return &m_hs;
    case kLABExam: return &m_lab;
    case kNuclearExam: return &m_nuclear;
    case kOtherRevenue: return &m_otherRevenue;
    case kPTExam: return &m_pt;
    case kRTSExam: return &m_rts;
    case kUltraSound: return &m_ultraSound;
    case kXRayExam: return &m_xray;
    default: return nullptr;
    }
}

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
    PricedItemResult* record = pricedRecord(kind);
    record->m_resultCode = text(0);
    record->m_description = text(1);
    for (int i = 0; i < 8; ++i)
        record->m_rates[i] = row.Fields(2 + i).toCurrency();
}

bool clsCodeSearch::SearchListing(const QString& text, qint32 kind)
{
    const components::LookupSpec spec = specOf(kind);
    if (!m_connection.IsOpen())
        throw db::Error(QStringLiteral("The code search has no open connection."), QStringLiteral("Pelvarn.clsCodeSearch"));
    const std::optional<db::Recordset> row = components::lookUp(m_connection, spec, text, m_searchMode);
    if (!row)
        return false;
    keep(kind, *row);
    return true;
}

} // namespace Pelvarn
