#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/windows.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmZoningEntry;
}

// The zoning of one admission or consultation: the clerk picks the collection zone of the
// billing component's barangay list, may correct the two bill amounts, and saves them with the
// discharge date.
class frmZoningEntry : public QWidget, public ui::Activatable, public ModORVA::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)

public:
    explicit frmZoningEntry(QWidget* parent = nullptr);
    ~frmZoningEntry() override;

    // The inputs, stored for the load step: a numeric admission number is an in-patient
    // admission, any other an out-patient consultation.
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& admissionNumber) { m_admissionNumber = admissionNumber; }

    void Form_Load() override;
    void Form_Activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool OpenInPatientAdmission();
    bool OpenOutPatientVisit();
    void ShowInPatientAdmission();
    void ShowOutPatientVisit();
    void ShowPatientMaster();
    bool SaveZoningEntry();

    void txtBarangay_LostFocus();
    void cmdFind_Click();
    void optOptions_Click(int index);

    std::unique_ptr<Ui::frmZoningEntry> m_ui;
    QString m_hospNum;
    QString m_admissionNumber;
    QString m_shownAdmission;  // the admission a save writes
    bool m_inLookup = false;
    bool m_activated = false;
};
