#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class frmUnpaidBills_byPeriod;
}

// The options of the unpaid bills of a cut-off period: of one payer account, of one business class
// (the same code box), or summarised by company over every payer; in- and out-patients apart or
// together. The dialog stays open for another print.
class frmUnpaidBills_byPeriod : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmUnpaidBills_byPeriod(QWidget* parent = nullptr);
    ~frmUnpaidBills_byPeriod() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmUnpaidBills_byPeriod> m_ui;
    // 0 All, 1 Specific, 2 Business Class.
    void optOption_Click(int index);
    void print();

    QString m_reportType;  // kept, never read: the scope chooses the report
    QRadioButton* m_scope[3] = {};
    QLineEdit *m_account = nullptr, *m_accountName = nullptr;
    QToolButton* m_find = nullptr;
    QCheckBox* m_consolidate = nullptr;
    QDateEdit *m_beginning = nullptr, *m_ending = nullptr;
};
