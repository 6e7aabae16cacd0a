#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmSubsidiary;
}

// The subsidiary ledger of one company for a period: its unpaid or its fully paid accounts.
// It stays open for another ledger; Cancel closes it whatever the period.
class frmSubsidiary : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmSubsidiary(QWidget* parent = nullptr);
    ~frmSubsidiary() override;
    void Form_Load() override;

    QDateEdit* dtStartDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QRadioButton* optUnpaid = nullptr;
    QRadioButton* optFullyPaid = nullptr;
    QLineEdit* txtCompany = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmSubsidiary> m_ui;
    void cmdOK_Click();
};
