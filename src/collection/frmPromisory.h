#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "collection/modpromisory.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;

namespace Ui {
class frmPromisory;
}

// The promissory note of one admission: its stored note, or the next number for a new one; the
// amounts kept in step as the clerk types; the maker and four co-makers; save and print, reprint.
class frmPromisory : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString dcrDate MEMBER m_dcrDate)
    Q_PROPERTY(QString PatientName MEMBER m_patientName)
    Q_PROPERTY(QString Address MEMBER m_address)
    Q_PROPERTY(QString TelNum MEMBER m_telNum)

public:
    explicit frmPromisory(QWidget* parent = nullptr);
    ~frmPromisory() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

    // The note as the window holds it, as the save and the print read it.
    collection::PromissoryNote note() const;

    void cmdOptions_Click(int index);
    void grdMaker_Browse();

private:
    void setupGrid();
    void showStoredNote(const collection::PromissoryNote& stored);
    void setAmount(collection::AmountBox box, const QString& text);
    void showAmounts();
    void printNote(bool reprint);

    components::AdmissionRef m_admission;
    QString m_dcrDate, m_patientName, m_address, m_telNum;
    collection::NoteAmounts m_amounts;
    bool m_showing = false;
    std::unique_ptr<Ui::frmPromisory> m_ui;
};
