#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "ledger/modposting.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmSpecialProcedures;
}

// The special-procedure and material lines of one admission, each with the description text
// that says what the procedure or material was, written or corrected line by line.
class frmSpecialProcedures : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)

public:
    explicit frmSpecialProcedures(QWidget* parent = nullptr);
    ~frmSpecialProcedures() override;

    components::AdmissionRef Admission() const { return components::AdmissionRef::of(m_admissionNumber, {}, {}); }
    void setAdmission(const components::AdmissionRef& admission) { m_admissionNumber = admission.number; }

    void Form_Load() override;

private:
    void LoadSpecialProcedures();
    void mshList_Click(int row);
    void ClearItemInfo();
    void cmdSave_Click();

    std::unique_ptr<Ui::frmSpecialProcedures> m_ui;
    posting::SpecialProceduresModel* m_model = nullptr;
    QString m_admissionNumber;
    int m_picked = -1;
};
