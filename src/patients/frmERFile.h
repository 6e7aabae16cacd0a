#pragma once

#include <QWidget>

#include <memory>

#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmERFile;
}

// "ER Findings": the patient's name and the emergency-room findings of one out-patient
// consultation. Reads only.
class frmERFile : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)

public:
    explicit frmERFile(QWidget* parent = nullptr);
    ~frmERFile() override;

    void Form_Load() override;

private:
    components::AdmissionRef m_admission;
    std::unique_ptr<Ui::frmERFile> m_ui;
};
