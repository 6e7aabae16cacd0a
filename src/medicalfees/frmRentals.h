#pragma once

#include <QWidget>

#include <memory>

#include "medicalfees/rentalgrid.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmRentals;
}

// "Charge Electric Bill": the rentals of a period, whose light bill, miscellaneous charges and
// balance are assessed at once, and the remainders of partly paid assessments, re-assessed.
class frmRentals : public QWidget, public medicalfees::rentalgrid::ChargingForm, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmRentals(QWidget* parent = nullptr);
    ~frmRentals() override;
    void Form_Load() override;

    void InitializeGrid();
    void InitializeGridBalances();
    void LoadGridData();
    void LoadGridBalancesData();
    void ClearGridBalances();

private:
    std::unique_ptr<Ui::frmRentals> m_ui;
    void cmdGenerate_Click();
    void fltAssess_Click();
    void fltReAssess_Click();
    void grdCharges_AfterValidate();

    ctlGrid* grdBalances = nullptr;
    QPushButton *fltAssess = nullptr, *fltReAssess = nullptr;
};
