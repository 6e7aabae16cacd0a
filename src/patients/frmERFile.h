#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmERFile;
}

// "ER Findings": the patient's name and the emergency-room findings of one out-patient
// consultation. Reads only.
class frmERFile : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber MEMBER m_admissionNumber)

public:
    explicit frmERFile(QWidget* parent = nullptr);
    ~frmERFile() override;

    void Form_Load() override;

private:
    QString m_admissionNumber;
    std::unique_ptr<Ui::frmERFile> m_ui;
};
