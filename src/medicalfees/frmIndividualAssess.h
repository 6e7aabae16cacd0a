#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmIndividualAssess;
}

// "Rental Assessment Entry": one charge against the clinic account of a doctor, filed under the
// reference number of the doctor and the period. It stays open, cleared, for the next charge.
class frmIndividualAssess : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmIndividualAssess(QWidget* parent = nullptr);
    ~frmIndividualAssess() override;
    void Form_Load() override;
    void Form_FirstActivate() override;
    void ClearEntry();

private:
    std::unique_ptr<Ui::frmIndividualAssess> m_ui;
    void cmdSave_Click();

    QLineEdit *txtDoctorID = nullptr, *txtOccupant = nullptr, *txtRevenueID = nullptr, *txtRevenueName = nullptr;
    QLineEdit *txtAmount = nullptr, *txtQuantity = nullptr;
    QDateEdit* dtpPeriod = nullptr;
    QPushButton *cmdSearchDoctor = nullptr, *cmdSearchRevenue = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr;
};
