#pragma once

#include <memory>

#include "common/codelookupfield.h"
#include "patients/entrywindow.h"

namespace Ui {
class frmUpDateAccountNum;
}

// The change of an admission's or consultation's payer account: the window shows the admission
// it was opened for and takes one new account code, the patient's own hospital number or a
// company the billing component knows.
class frmUpDateAccountNum : public EntryWindow {
    Q_OBJECT

public:
    explicit frmUpDateAccountNum(QWidget* parent = nullptr);
    ~frmUpDateAccountNum() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void ShowInPatientAdmission();
    void ShowOutPatientVisit();
    void ShowPatientMaster();
    PatientBoxes patientBoxes() const;

    void optOptions_Click(int index);
    // Stores the new account in its transaction; false (rolled back) on any error.
    bool SaveAccountNumber();

    std::unique_ptr<Ui::frmUpDateAccountNum> m_ui;
    CodeLookupField* m_account = nullptr;
};
