#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class CodeLookupField;

namespace Ui {
class frmUnpaidBill;
class frmInterest;
}  // namespace Ui

// The account, rate and discharge period of an interest charging: OK builds the user's list of
// the account's unpaid bills and shows it in the interest window.
class frmUnpaidBill : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmUnpaidBill(QWidget* parent = nullptr);
    ~frmUnpaidBill() override;

    void Form_Load() override;
    void Form_FirstActivate() override;
    void optOptions_Click(int index);

private:
    std::unique_ptr<Ui::frmUnpaidBill> m_ui;
    CodeLookupField* m_account = nullptr;
};

// The user's unpaid bills of one account with each bill's interest at the rate: the clerk marks
// the bills and charges their interest in one unit, or prints the list.
class frmInterest : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(double Interest MEMBER m_rate)
    Q_PROPERTY(QString AccountNum MEMBER m_account)
    Q_PROPERTY(QString AccountName MEMBER m_accountName)
    Q_PROPERTY(QString StartDate MEMBER m_startDate)
    Q_PROPERTY(QString EndDate MEMBER m_endDate)

public:
    explicit frmInterest(QWidget* parent = nullptr);
    ~frmInterest() override;

    void Form_Load() override;
    void InitializeGrid();
    void LoadInterest();
    void fltAssess_Click();
    void cmdPrint_Click();

private:
    double m_rate = 0;
    QString m_account, m_accountName, m_startDate, m_endDate;
    std::unique_ptr<Ui::frmInterest> m_ui;
};
