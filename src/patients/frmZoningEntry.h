#pragma once

#include <memory>

#include "common/codelookupfield.h"
#include "patients/entrywindow.h"

namespace Ui {
class frmZoningEntry;
}

// The zoning of one admission or consultation: the clerk picks the collection zone of the
// billing component's barangay list, may correct the two bill amounts, and saves them with the
// discharge date.
class frmZoningEntry : public EntryWindow {
    Q_OBJECT

public:
    explicit frmZoningEntry(QWidget* parent = nullptr);
    ~frmZoningEntry() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void ShowInPatientAdmission();
    void ShowOutPatientVisit();
    void ShowPatientMaster();
    PatientBoxes patientBoxes() const;
    bool SaveZoningEntry();

    void optOptions_Click(int index);

    std::unique_ptr<Ui::frmZoningEntry> m_ui;
    CodeLookupField* m_barangay = nullptr;
};
