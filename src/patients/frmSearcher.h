#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "patients/modpatients.h"
#include "patients/patientlistmodel.h"
#include "platform/ui/form.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmSearcher;
}

// The permanent patient search pane: the clerk types a name, a hospital number or an admission
// number, the filter's load procedure lists the matching admissions and consultations, and the
// row selected is the patient the main window's patient commands act on.
class frmSearcher : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber)
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)

public:
    explicit frmSearcher(QWidget* parent = nullptr);
    ~frmSearcher() override;

    // The selected admission's hospital number and number (ModORVA::SelectedAdmission()).
    QString HospNum() const;
    QString AdmissionNumber() const;
    // The caption the window takes when it loads.
    QString FormType() const { return m_formType; }
    void setFormType(const QString& formType) { m_formType = formType; }

    // Switches the main window's patient commands on (those the rights allow).
    void ActivateMenus();

    // After a change of account: the rows of the admission or consultation show accountNum.
    void ShowAccountNumber(const QString& admissionNumber, const QString& accountNum);

    // The row selected in the list: none while the list is disabled (no search has found rows)
    // or no row is selected.
    std::optional<ModORVA::SelectedPatient> selectedPatient() const;

    void Form_Load() override;
    void Form_Activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdFind_Click();
    void txtSearch_GotFocus();
    void txtSearch_KeyPressEnter();
    void optPatientType_Click(int index);
    void lvwLookUp_ColumnClick(int column);  // 1-based
    void lvwLookUp_DblClick();
    void lvwLookUp_KeyPressEnter();
    void lvwLookUp_RightMouseDown(const QPoint& globalPosition);

    // Lists what the filter option's load procedure finds for the three values; a search that
    // finds exactly one row opens its ledger at once.
    void RunPatientSearch(const QString& lastName, const QString& hospNum, const QString& admissionNumber);
    void SetListColumns();
    void fitColumns();
    void searchFromText();
    // Opens the selected row's ledger as a double click does, when the rights let the ledger
    // command run.
    void openSelectedLedger();
    patients::PatientFilter selectedFilter() const;
    void applySort();

    std::unique_ptr<Ui::frmSearcher> m_ui;
    patients::PatientListModel* m_rows = nullptr;  // the list's rows
    QHash<QString, QIcon> m_images;                // "In", "Out", "ArrowDown", "ArrowUp", "Blank"
    QString m_formType;
    // One direction flag per column (1-based, 16 slots), kept for the life of the window.
    bool m_sortFlags[17] = {};
    int m_sortColumn = 2;  // 1-based
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
