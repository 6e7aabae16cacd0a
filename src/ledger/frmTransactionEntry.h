#pragma once

#include <QString>
#include <QWidget>

#include <array>

#include "ledger/modtransactionentry.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The transaction entry of one admission: its header (patient, account, original room, date
// options), the line grid with its overlay editor, and the buttons Save, Cancel, Special
// Procedures, Delete Doctor, Posted Charges and Doctor's Points. Opened modally by the ledger
// with HospNum, AdmissionNumber and FormType ("Transaction Entry" or "Transaction Correction
// Entry").
class frmTransactionEntry : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString HospNum MEMBER m_hospNum)
    Q_PROPERTY(QString AdmissionNumber MEMBER m_admissionNumber)
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    explicit frmTransactionEntry(QWidget* parent = nullptr);
    ~frmTransactionEntry() override;

    void Form_Load() override;

    // What the window holds, for its tests.
    const QString& RateClass() const { return m_rateClass; }
    bool AllowManual() const { return m_allowManual; }
    const ledger::entry::Lines& lines() const { return m_lines; }
    int currentRow() const { return m_row; }
    int currentCol() const { return m_col; }
    QLineEdit* editor() const { return m_editor; }
    // Puts the editor on a cell as a click on it does.
    void clickCell(int row, int col);

protected:
    void Form_FirstActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wireHandlers();
    void setupEntryGrid();
    void loadEntryAdmission();
    void loadEntryOutPatient();
    void loadEntryPatient();

    bool txtAccount_Validate();
    bool txtOriginalRoom_Validate();
    void cmdSearchAccount_Click();
    void cmdOptions_Click(int index);

    // The line editor.
    void setCell(int row, int col, const QString& text);
    void placeEditor(bool arrival);
    void hideEditor();
    void moveToNextEntryCell();
    void editorEnter();
    void enterDeptCode();
    void enterItemCode();
    void enterDocNum();
    void enterQuantity();
    void computeEntryTotal();
    bool lookUpLineDoctor(const QString& code);
    bool lookUpLineCompany(const QString& code);
    bool lookUpExamOrRevenue(QString& code);

    void saveChargeSlip();
    void deleteDoctor();
    void redeemLoyaltyPoints(const QString& code);

    QString m_hospNum, m_admissionNumber, m_formType;
    QString m_rateClass;
    bool m_allowManual = false;

    QLineEdit* m_name[3]{};
    QLineEdit* m_txtHospNum = nullptr;
    QLineEdit* m_txtIDNum = nullptr;
    QLineEdit* m_txtRoom = nullptr;
    QLineEdit* m_txtOriginalRoom = nullptr;
    QLineEdit* m_txtAccount = nullptr;
    QLineEdit* m_txtCompanyName = nullptr;
    QLineEdit* m_txtGross = nullptr;
    QCheckBox* m_chkARDisburse = nullptr;
    QCheckBox* m_chkManualOR = nullptr;
    QFrame* m_fraManualOR = nullptr;
    QFrame* m_frame3 = nullptr;
    QDateEdit* m_dtpManualOR = nullptr;
    QDateEdit* m_dtpORDate = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_editor = nullptr;
    std::array<QPushButton*, 6> m_options{};

    ledger::entry::Lines m_lines{};
    ledger::entry::SkipFlags m_skip{};
    QString m_lastDocNum;
    double m_postedQuantity = 0;
    int m_row = 1;
    int m_col = 1;
    bool m_placing = false;
};

namespace ledger {

// The transaction entry in the main window's window catalog ("frmTransactionEntry").
void registerTransactionEntry();

}  // namespace ledger
