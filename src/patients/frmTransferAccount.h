#pragma once

#include <QList>

#include <array>
#include <memory>
#include <optional>

#include "patients/entrywindow.h"
#include "patients/partition.h"

struct LookupFound;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmTransferAccount;
}

// "Multiple Company": splits one admission's bill between its own (primary) account and up to
// five partitions, each with a hospital-bill share and the doctors' fees moved to it.
class frmTransferAccount : public EntryWindow {
    Q_OBJECT

public:
    explicit frmTransferAccount(QWidget* parent = nullptr);
    ~frmTransferAccount() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct SlotControls {
        QLineEdit* account = nullptr;
        QPushButton* build = nullptr;
        QLineEdit* company = nullptr;
        QLineEdit* hospital = nullptr;
        QLineEdit* totalPF = nullptr;
        QLineEdit* total = nullptr;
        QTableWidget* doctors = nullptr;
    };

    // A doctor list in its design state: the design headers and one empty row.
    void showEmptyList(int slot);
    void loadAdmissionHeader();
    void loadOutPatientHeader();
    void loadPayerSplit();
    void loadDoctorFees();
    void computePrimary();
    // The partition account box: a blank box, or the patient's own hospital number, without a
    // look-up; otherwise a company or HMO code that must be found and active.
    bool accountTakenAsIs(int slot, const QString& code);
    std::optional<LookupFound> findAccount(const QString& code);
    void txtHospital_LostFocus(int slot);
    bool txtTotal_Validate(int slot);
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdAccountOK_Click();
    int selectedPartition() const;
    // The boxes and lists as the partition module takes them, and back.
    patients::PartitionEntry entry() const;
    void show(const patients::PartitionEntry& entry);
    void remark(const QString& text);

    QLineEdit* box(const char* name) const;
    // The patient's number and name; the window shows no address.
    PatientBoxes nameBoxes() const;

    std::unique_ptr<Ui::frmTransferAccount> m_ui;
    std::array<SlotControls, 6> m_slots;  // the form's control arrays, by slot
    bool m_forcedLookup = false;          // the look-up under way came from a "..." button
};
