#pragma once

#include <QList>
#include <QWidget>

#include "patients/comaker.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;
class QPushButton;
class QTableView;

class CodeLookupField;
class RecordsetModel;

namespace Ui {
class frmCoMakerEntry;
}

// "Build File of Co-Maker": finds a co-maker by code or the first letters of the last name,
// shows his details and the admissions he stands for, and saves, adds or deletes co-makers.
class frmCoMakerEntry : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmCoMakerEntry(QWidget* parent = nullptr);
    ~frmCoMakerEntry() override;

    void Form_Load() override;
    void Form_Activate() override;

private:
    void setUpLists();
    void clearFields();
    void loadCoMakers();
    void showSelectedCoMaker();
    void cmdAddNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    patients::CoMaker entered() const;
    QLineEdit* box(int index) const { return m_boxes[index]; }

    std::unique_ptr<Ui::frmCoMakerEntry> m_ui;
    CodeLookupField* m_zipCode = nullptr;  // the zip code and its town
    QList<QLineEdit*> m_boxes;             // txtFileValue(0) to (12)
    QList<QPushButton*> m_buttons;         // cmdFileValue(1) to (5), at index - 1
    QTableView* m_coMakers = nullptr;
    QTableView* m_patients = nullptr;
    RecordsetModel* m_coMakerRows = nullptr;
    RecordsetModel* m_patientRows = nullptr;
    bool m_picked = false;  // the code box holds a co-maker picked from the list
};
