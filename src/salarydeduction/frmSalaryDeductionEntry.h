#pragma once

#include <QString>

#include <memory>

#include "ledger/lineeditor.h"
#include "patients/entrywindow.h"

namespace Ui {
class frmSalaryDeductionEntry;
}

// The salary deduction of one admission of an employee-patient: its header (patient, account,
// original room, transaction date), the line grid with its floating editor, Save and Cancel.
// Opened modally by the ledger with HospNum, AdmissionNumber and FormType ("Salary Deduction
// Entry" or "Salary Deduction Cancellation").
class frmSalaryDeductionEntry : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    explicit frmSalaryDeductionEntry(QWidget* parent = nullptr);
    ~frmSalaryDeductionEntry() override;

    void Form_Load() override;

    // What the window holds, for its tests: the class of its prices and its line grid.
    const QString& RateClass() const { return m_rateClass; }
    ledger::entry::LineEditor& lineEditor() const { return *m_grid; }

protected:
    void Form_FirstActivate() override;

private:
    PatientBoxes patientBoxes() const;

    void enterRevenueCode();
    void enterItemCode();
    void saveDeduction();

    std::unique_ptr<Ui::frmSalaryDeductionEntry> m_ui;
    ledger::entry::LineEditor* m_grid = nullptr;
    QString m_formType;
    QString m_rateClass;
};
