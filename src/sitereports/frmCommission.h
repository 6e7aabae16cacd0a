#pragma once

#include <QDate>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace sitereports {
class CommissionRun;
}
class RecordsetModel;

namespace Ui {
class frmCommission;
}

// " Doctors' Commission": the commission run of one revenue centre and period, six steps one a
// tick of its timer, each ticked as it finishes; the reprint of a stored commission by its control
// number; the unpaid-commission report and the report of examinations without commission.
class frmCommission : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmCommission(QWidget* parent = nullptr);
    ~frmCommission() override;
    void Form_Load() override;

    // Whether a run is under way (step 1 done, step 6 not yet).
    bool running() const;

    QTabWidget* modes = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lbl69 = nullptr;
    QLabel* lblNoPassPhrase = nullptr;
    QComboBox* Combo1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdExams = nullptr;
    QCheckBox* chk[6] = {};
    QTableView* grid1 = nullptr;
    QProgressBar* pb1 = nullptr;
    QTimer* tmr1 = nullptr;
    QLineEdit* txtControlNum = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblIssueDate = nullptr;
    QLabel* lblIssueTime = nullptr;
    QLabel* lblDateRange = nullptr;
    QLabel* lblDepartment = nullptr;
    QComboBox* Combo2 = nullptr;
    QDateEdit* DTPicker3 = nullptr;
    QDateEdit* DTPicker4 = nullptr;
    QPushButton* cmdLook = nullptr;
    QPushButton* cmdExit2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void txtPassword_Change();
    void cmdNext_Click();
    void tmr1_Timer();
    void selectCoveredTransactions();
    void loadFullyPaidAdmissions();
    void tagAndStore();
    void printCommission();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void resetReprint();
    void mark(int step, bool done);
    // The run given up or finished: the boxes of steps 1 to upTo cleared, the inputs open again.
    void reopen(int upTo);

    std::unique_ptr<Ui::frmCommission> m_ui;
    RecordsetModel* m_rows = nullptr;
    std::unique_ptr<sitereports::CommissionRun> m_run;  // the run in progress, from its step 3
    qint64 m_commissionNumber = 0;
    bool m_unlocked = false;
};
