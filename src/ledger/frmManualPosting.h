#pragma once

#include <memory>

#include "common/codelookupfield.h"
#include "ledger/modposting.h"
#include "patients/entrywindow.h"

namespace Ui {
class frmManualPosting;
}

// The receivable header of one admission, consultation or new out-patient visit posted by hand:
// what the hospital's other applications hold about it, completed by the clerk (guarantor,
// discharge and due dates, payer account, credit limit) and sent whole in one transaction.
class frmManualPosting : public EntryWindow {
    Q_OBJECT

public:
    explicit frmManualPosting(QWidget* parent = nullptr);
    ~frmManualPosting() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void LoadPostingAdmission();
    void LoadPostingOutPatient();
    void LoadPostingPatient();
    void ShowDates(const QDateTime& admission, const QDateTime& discharge, const QDateTime& billing);
    void ApplyCreditLimitRule();
    void RecomputeCreditLimit();
    PatientBoxes patientBoxes() const;

    bool txtDcrDate_Validate();
    bool txtDueDate_Validate();
    // The checks of the save; the posting's number is set (drawn for a new visit) only once they
    // all passed.
    bool ValidatePostingEntry();
    bool AssignNewOPDNumber();
    bool SavePostingEntry();
    void optOptions_Click(int index);

    std::unique_ptr<Ui::frmManualPosting> m_ui;
    CodeLookupField* m_account = nullptr;
    QString m_age;
    QString m_postingNumber;
};
