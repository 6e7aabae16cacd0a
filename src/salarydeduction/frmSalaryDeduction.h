#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;

namespace prjGrendal {
class Grendal;
}

namespace Ui {
class frmSalaryDeduction;
}

// The payroll clerk's deduction of employee-patients' hospital accounts from their salary: for a
// payroll period and an employee classification the unpaid accounts with their hospital-bill and
// doctors'-fee balances; the clerk types each account's hospital-bill deduction and, through the
// doctors'-fee dialog, each doctor's. Save posts both in one transaction and closes the window.
class frmSalaryDeduction : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(double DeductionMD READ DeductionMD WRITE setDeductionMD)
    // The admission and the doctors whose deductions the dialog has just recorded.
    Q_PROPERTY(QStringList DoctorsMD READ DoctorsMD WRITE setDoctorsMD)

public:
    explicit frmSalaryDeduction(QWidget* parent = nullptr);
    ~frmSalaryDeduction() override;

    // The doctors'-fee total the dialog hands back when it is saved.
    double DeductionMD() const { return m_deductionMD; }
    void setDeductionMD(double total);
    QStringList DoctorsMD() const { return {}; }
    void setDoctorsMD(const QStringList& admissionAndDoctors);

    void LoadList();
    // Posts the deductions; false when nothing was posted (a deduction refused, a line failed).
    bool SaveData();

protected:
    void Form_FirstActivate() override;
    // A list closed without its Save posts nothing: the doctors' deductions recorded from it are
    // withdrawn.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::frmSalaryDeduction> m_ui;
    void SetupGrid();
    void generate();
    void openDoctors();

    QDateEdit* m_period = nullptr;
    QLineEdit *m_class = nullptr, *m_className = nullptr;
    QComboBox* m_payrollDate = nullptr;
    prjGrendal::Grendal* m_grid = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_periodText;
    double m_deductionMD = 0;
    bool m_handedBack = false;
    QMap<QString, QStringList> m_recordedMD;
    void withdrawDoctors();
};
