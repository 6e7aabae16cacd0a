/*
 * Declares the window that edits one admission's remark. Its opener sets the Admission property
 * before Form_Load, which finds everything by it.
 */
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class CodeLookupField;

namespace Ui {
class frmCIFile;
}

// The credit-investigation remark of an in-patient admission and the approver who stands for it.
class frmCIFile : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)

public:
    explicit frmCIFile(QWidget* parent = nullptr);
    // Defined in the source file, where Ui::frmCIFile is a complete type, as unique_ptr needs in
    // order to delete it.
    ~frmCIFile() override;

    void Form_Load() override;
    void Form_FirstActivate() override;
    void cmdSave_Click();

private:
    components::AdmissionRef m_admission;
    std::unique_ptr<Ui::frmCIFile> m_ui;
    CodeLookupField* m_approver = nullptr;
};
