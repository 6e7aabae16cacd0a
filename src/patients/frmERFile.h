#pragma once

#include <QWidget>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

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
    QLineEdit* m_patientName = nullptr;
    QLineEdit* m_idNum = nullptr;
    QTextEdit* m_findings = nullptr;
    QPushButton* m_close = nullptr;
};
