#pragma once

#include <QMetaType>
#include <QString>

// The admission a window works on, as the patient search hands it on, and the system's one rule
// for what kind it is.
namespace components {

// An admission number that reads as a number is a confinement's (an in-patient's); any other (a
// consultation's, "12345B") an out-patient's.
bool isConfinement(const QString& admissionNumber);
// The patient type of a bill line or posting: "I" for a confinement, "O" for a consultation.
QString patientType(const QString& admissionNumber);

enum class AdmissionKind { None, Confinement, Consultation };

// One admission or consultation: its number, its patient's hospital number, its account, and its
// kind by the rule above (None when there is no number).
struct AdmissionRef {
    QString number = {};
    QString hospNum = {};
    QString account = {};
    AdmissionKind kind = AdmissionKind::None;

    static AdmissionRef of(const QString& number, const QString& hospNum, const QString& account);
    // The same admission with a personal account (no account number) named as the patient's
    // own, by his hospital number, as the statement of account bills it.
    AdmissionRef onOwnAccount() const;
    bool isConfinement() const { return kind == AdmissionKind::Confinement; }
    bool isEmpty() const { return kind == AdmissionKind::None; }
    bool operator==(const AdmissionRef&) const = default;
};

}  // namespace components

Q_DECLARE_METATYPE(components::AdmissionRef)
