#pragma once

#include <QWidget>

#include <memory>

#include "common/codelookupfield.h"
#include "ledger/modregistration.h"
#include "platform/ui/form.h"

namespace Ui {
class frmARRegistration;
}

// An old receivable registered by hand: the patient's master record, a new confinement or
// consultation number with its receivable header, and the beginning balance of the hospital bill
// and of each doctor, saved as one.
class frmARRegistration : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmARRegistration(QWidget* parent = nullptr);
    ~frmARRegistration() override;

    void Form_FirstActivate() override;

    // Empties the doctors' grid and lays it out again.
    void ClearDetails();
    // Whether the date text is blank (when that is allowed) or a date within the bounds; a blank
    // or impossible bound is no bound.
    static bool ValidateDate(const QString& dateText, const QString& earliest, const QString& latest,
                             bool blankAllowed);

    // What the boxes give to the save, without the numbers drawn for it.
    registration::Registration entry() const;

private:
    void SetUpFeeGrid();
    void cmdMasterSearch_Click();
    void LoadPatientDetails();
    bool ValidateEntries();
    bool txtBirthDate_Validate();
    bool txtAge_Validate();
    bool txtAmount_Validate();
    void grdProfFee_CellAction();
    void grdProfFee_KeyPress(int& keyAscii);
    void cmdSave_Click();

    std::unique_ptr<Ui::frmARRegistration> m_ui;
    CodeLookupField* m_account = nullptr;
    QString m_hospNum;
    QString m_admissionNumber;
    bool m_movingInGrid = false;
};
