#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmPayment;
}
class ctlGrid;

// "Post Payment": the lines of one assessment of a doctor's clinic, each marked paid by an
// official receipt (Allocate) or revoked. The opener shows the one button its use needs.
class frmPayment : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmPayment(QWidget* parent = nullptr);
    ~frmPayment() override;
    void Form_Load() override;
    void Form_FirstActivate() override;

    void ClearAll();
    void InitializeGrid();
    void ClearGridCharges();
    void LoadGridData();
    void LoadORAmount();

private:
    std::unique_ptr<Ui::frmPayment> m_ui;
    void cmdSave_Click();
    void cmdRevoke_Click();
    // The revenue code of the grid's current line, empty when the line holds none.
    QString currentCode() const;
    void startOver();

    QLineEdit *txtAssessmentNum = nullptr, *txtOccupant = nullptr, *txtRevenueID = nullptr;
    QLineEdit *txtRevenueName = nullptr, *txtRevenueAmount = nullptr, *txtORNumber = nullptr, *txtORAmount = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    ctlGrid* grdCharges = nullptr;
    QPushButton *cmdSearchRevenue = nullptr, *cmdSave = nullptr, *cmdRevoke = nullptr, *cmdCancel = nullptr;
};
