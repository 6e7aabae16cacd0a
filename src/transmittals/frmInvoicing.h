#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"
#include "transmittals/modtransmittal.h"

class CodeLookupField;
class QTableView;

namespace Ui {
class frmInvoicing;
}

namespace transmittals {
class PatientRows;
}

// A numbered transmittal for a company or a business class: the clerk looks up the account,
// lists its discharged patients of the period, moves those to bill into the second list and
// generates the statement: number, stamps, header, reprint key and remarks in one save, then
// the print. The window stays open for the next one.
class frmInvoicing : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString PatientType WRITE setPatientType READ patientType)

public:
    explicit frmInvoicing(QWidget* parent = nullptr);
    ~frmInvoicing() override;

    void setPatientType(const QString& type) { m_patientType = type; }
    QString patientType() const { return m_patientType; }

    void Form_Load() override;
    void LoadPatients();
    void cmdOptions_Click(int index);
    void cmdSave_Click();

    // What a generation is given now (tests read it).
    transmittals::Generation generation() const;
    transmittals::PatientRows& patients() const { return *m_patients; }
    transmittals::PatientRows& included() const { return *m_included; }

protected:
    void Form_FirstActivate() override;

private:
    void modeChanged();
    void patientTypeClicked();
    void hmoFormatClicked();
    void ResetWindow();
    int currentRow(QTableView* view) const;

    QString m_patientType = QStringLiteral("I");
    std::unique_ptr<Ui::frmInvoicing> m_ui;
    CodeLookupField* m_account = nullptr;
    transmittals::PatientRows* m_patients = nullptr;
    transmittals::PatientRows* m_included = nullptr;
};
