#pragma once

#include <QWidget>

#include <memory>

#include "medicalfees/rentalgrid.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmZIQRentals;
}

// "Charge Electric Bill" of the site that charges goodwill: the rentals of a period, whose light
// bill (with its watts) and goodwill are assessed at once.
class frmZIQRentals : public QWidget, public medicalfees::rentalgrid::ChargingForm, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmZIQRentals(QWidget* parent = nullptr);
    ~frmZIQRentals() override;
    void Form_Load() override;

    void InitializeGrid();
    void LoadGridData();

private:
    std::unique_ptr<Ui::frmZIQRentals> m_ui;
    void cmdGenerate_Click();
    void fltAssess_Click();

    QPushButton* fltAssess = nullptr;
};
