#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;

namespace Ui {
class frmPatientMasterFileInfo;
}

// "Patient Master File Information": one patient's address, personal data, family, employer and
// other contact, by hospital number; saves the ones the clerk may change, the blocklist mark
// among them.
class frmPatientMasterFileInfo : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)

public:
    explicit frmPatientMasterFileInfo(QWidget* parent = nullptr);
    ~frmPatientMasterFileInfo() override;

    // The patient of the admission handed on.
    components::AdmissionRef Admission() const { return components::AdmissionRef::of({}, m_hospNum, {}); }
    void setAdmission(const components::AdmissionRef& admission) { m_hospNum = admission.hospNum; }
    // Loads the patient and shows the window modally; returns once it closed.
    void LoadForm();

    void Form_Load() override;

private:
    void LoadMasterFileInfo();
    void cmdSearchZipCode_Click();
    void cmdSave_Click();
    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }

    QString m_hospNum;
    QString m_zipCode;
    bool m_loaded = false;  // the load found the patient
    std::unique_ptr<Ui::frmPatientMasterFileInfo> m_ui;
    QMap<QString, QLineEdit*> m_boxes;  // the form's boxes by name
};
