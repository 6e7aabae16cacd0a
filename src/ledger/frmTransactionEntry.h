#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "ledger/lineeditor.h"
#include "ledger/modtransactionentry.h"
#include "patients/entrywindow.h"

class CodeLookupField;
class QLineEdit;

namespace Ui {
class frmTransactionEntry;
}

// The transaction entry of one admission: its header (patient, account, original room, date
// options), the line grid with its overlay editor, and the buttons Save, Cancel, Special
// Procedures, Delete Doctor, Posted Charges and Doctor's Points. Opened modally by the ledger
// with HospNum, AdmissionNumber and FormType ("Transaction Entry" or "Transaction Correction
// Entry").
class frmTransactionEntry : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    explicit frmTransactionEntry(QWidget* parent = nullptr);
    ~frmTransactionEntry() override;

    void Form_Load() override;

    // What the window holds, for its tests.
    const QString& RateClass() const { return m_rateClass; }
    bool AllowManual() const { return m_allowManual; }
    const ledger::entry::Lines& lines() const { return m_grid->lines(); }
    int currentRow() const { return m_grid->row(); }
    int currentCol() const { return m_grid->col(); }
    QLineEdit* editor() const { return m_grid->editor(); }
    // Puts the editor on a cell as a click on it does.
    void clickCell(int row, int col) { m_grid->clickCell(row, col); }

protected:
    void Form_FirstActivate() override;

private:
    void loadEntryAdmission();
    void loadEntryOutPatient();
    void loadEntryPatient();
    PatientBoxes patientBoxes() const;

    void cmdSearchAccount_Click();
    void cmdOptions_Click(int index);

    // The steps of the line editor.
    void enterDeptCode();
    void enterItemCode();
    bool lookUpLineCompany(const QString& code);

    void saveChargeSlip();
    void deleteDoctor();
    void redeemLoyaltyPoints(const QString& code);

    std::unique_ptr<Ui::frmTransactionEntry> m_ui;
    CodeLookupField* m_account = nullptr;

    QString m_formType;
    QString m_rateClass;
    bool m_allowManual = false;

    ledger::entry::LineEditor* m_grid = nullptr;
};
