/*
 * Derives everything about an admission's kind from its number: one numeric test decides both the
 * one-letter patient type and the kind stored in an AdmissionRef.
 */
#include "platform/components/admission.h"

#include "platform/db/numbers.h"

namespace components {

bool isConfinement(const QString& admissionNumber)
{
    return db::IsNumeric(admissionNumber);
}

QString patientType(const QString& admissionNumber)
{
    return isConfinement(admissionNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

AdmissionRef AdmissionRef::of(const QString& number, const QString& hospNum, const QString& account)
{
    AdmissionKind kind = AdmissionKind::None;
    // Tested before the numeric rule, so that a number of spaces gives None and not Consultation.
    if (!number.trimmed().isEmpty())
        kind = components::isConfinement(number) ? AdmissionKind::Confinement : AdmissionKind::Consultation;
    return {number, hospNum, account, kind};
}

AdmissionRef AdmissionRef::onOwnAccount() const
{
    AdmissionRef own = *this;
    // With hospNum "77", a blank account becomes "77"; a filled one stays.
    if (own.account.trimmed().isEmpty())
        own.account = hospNum;
    return own;
}

}  // namespace components
