#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "doctors/typeahead.h"
#include "platform/ui/form.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class RecordsetModel;

namespace Ui {
class frmDoctorBF;
}

// "  Doctor Build File": the list of every doctor with its type-ahead search, the selected
// doctor's record and clinic-rental terms, and the record modes View, Add and Edit. The window
// shows only the list, the search and the "Rental" tab; the record's own tabs and buttons are
// kept hidden, and their operations are the members below.
class frmDoctorBF : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmDoctorBF(QWidget* parent = nullptr);
    ~frmDoctorBF() override;

    enum class Mode { View, Add, Edit };
    Mode mode() const { return m_mode; }

    // The next numeric doctor code, when it fits a 16-bit code; none for an empty file.
    std::optional<qint16> Get_DoctorID();
    // Disables the nine rental entry boxes; their texts stay.
    void ClearRentalInfo();
    // Sends the rental terms of the doctor shown; false on any error.
    bool SaveRental();

    // The record buttons' operations (their buttons are hidden).
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();
    // The look-ups of the record's coded fields: specialisation 0 to 2, the category, the vendor.
    void specialisationLookUp(int index);
    void categoryLookUp();
    void vendorLookUp();
    // Prints the list of doctors the chosen print option names.
    void cmdPrintOption_Click();

protected:
    void Form_FirstActivate() override;
    void Form_Reactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void activation();
    void ClearDoctorFields();
    void ShowSelectedDoctor();
    void writeRecordCounter();
    int currentRow() const;  // the list's current data row counted from 1; 0 none
    int doctorCount() const;
    void selectRow(int row, bool toTop = true);
    QString nameOf(int row) const;
    void setViewMode(const QString& caption);
    void setEditing(bool editing);
    void remark(const QString& text);
    bool duplicateCodeCheck();
    bool searchKeyPress(QKeyEvent* key);
    bool listKey(QKeyEvent* key);
    bool fieldKey(QLineEdit* box, QKeyEvent* key);
    // The amount or percentage of box as the plain number sent; none, after a message, when it
    // is not a number.
    std::optional<QString> amountOf(QLineEdit* box);
    void cmdRentalEdit_Click();
    void cmdRentalSave_Click();
    void cmdRentalCancel_Click();

    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }
    QCheckBox* check(const QString& name) const { return m_checks.value(name); }

    std::unique_ptr<Ui::frmDoctorBF> m_ui;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QLineEdit*, QString> m_labels;  // the caption a box's message names
    RecordsetModel* m_rows = nullptr;
    doctors::TypeAhead m_typeAhead;
    Mode m_mode = Mode::View;
    bool m_firstActivation = true;
    bool m_passingKey = false;  // a list key on its way to the list itself
};
