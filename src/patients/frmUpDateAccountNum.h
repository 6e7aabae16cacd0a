#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/windows.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmUpDateAccountNum;
}

// The change of an admission's or consultation's payer account: the window shows the admission
// it was opened for and takes one new account code, the patient's own hospital number or a
// company the billing component knows.
class frmUpDateAccountNum : public QWidget, public ui::Activatable, public ModORVA::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)

public:
    explicit frmUpDateAccountNum(QWidget* parent = nullptr);
    ~frmUpDateAccountNum() override;

    // The inputs: stored for the load step. "NEW" as the admission number loads nothing.
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& admissionNumber) { m_admissionNumber = admissionNumber; }

    void Form_Load() override;
    void Form_Activate() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool OpenInPatientAdmission();
    bool OpenOutPatientVisit();
    void ShowInPatientAdmission();
    void ShowOutPatientVisit();
    void ShowPatientMaster();

    bool txtAccount_Validate();
    void cmdBuild_Click(int index);
    void optOptions_Click(int index);
    // Stores the new account in its transaction; false (rolled back) on any error.
    bool SaveAccountNumber();

    std::unique_ptr<Ui::frmUpDateAccountNum> m_ui;
    QString m_hospNum;
    QString m_admissionNumber;
    // The admission the window shows, the one a save writes, whatever a later opening hands over.
    QString m_shownAdmission;
    bool m_activated = false;
};
