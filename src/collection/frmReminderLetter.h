#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "collection/modnotice.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmReminderLetter;
}

// One collection letter of one confinement: the level due from the notices already printed, the
// stored notice of the level chosen, the payee, amounts, dates and doctors' fees; its save stores
// the notice, prints the letter and records the reminder date of the first and second notices.
class frmReminderLetter : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString PatientName MEMBER m_patientName)
    Q_PROPERTY(QString LastName MEMBER m_lastName)
    Q_PROPERTY(QString Address1 MEMBER m_address1)
    Q_PROPERTY(QString Address2 MEMBER m_address2)
    Q_PROPERTY(double HospitalBill MEMBER m_hospitalBill)
    Q_PROPERTY(QString ConfinementDate MEMBER m_confinementDate)

public:
    explicit frmReminderLetter(QWidget* parent = nullptr);
    ~frmReminderLetter() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

    const QString& noticeLevel() const { return m_noticeLevel; }
    std::optional<collection::Letter> chosenLetter() const;
    // The notice as the window holds it.
    collection::Notice notice() const;

    void optReminderOption_Click(collection::Letter letter);
    void cmdOptions_Click(int index);

private:
    void applyNoticeLayout(const QString& key);
    void loadNotice(collection::Letter letter);
    void loadDoctorFees();
    void showTotal(double amount, double interest);

    components::AdmissionRef m_admission;
    QString m_patientName, m_lastName, m_address1, m_address2, m_confinementDate;
    double m_hospitalBill = 0;
    QString m_noticeLevel;
    std::unique_ptr<Ui::frmReminderLetter> m_ui;
};
