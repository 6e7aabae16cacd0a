#pragma once

#include <QString>

#include <memory>

#include "ledger/lineeditor.h"
#include "patients/entrywindow.h"

class QLineEdit;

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

    // What the window holds, for its tests.
    const QString& RateClass() const { return m_rateClass; }
    const ledger::entry::Lines& lines() const { return m_grid->lines(); }
    int currentRow() const { return m_grid->row(); }
    int currentCol() const { return m_grid->col(); }
    QLineEdit* editor() const { return m_grid->editor(); }
    // Puts the editor on a cell as a click on it does.
    void clickCell(int row, int col) { m_grid->clickCell(row, col); }

protected:
    void Form_FirstActivate() override;

private:
    PatientBoxes patientBoxes() const;
    bool txtOriginalRoom_Validate();
    void cmdSearch_Click();

    void editorEnter();
    void enterRevenueCode();
    void enterItemCode();
    void saveDeduction();

    std::unique_ptr<Ui::frmSalaryDeductionEntry> m_ui;
    ledger::entry::LineEditor* m_grid = nullptr;
    QString m_formType;
    QString m_rateClass;
};
