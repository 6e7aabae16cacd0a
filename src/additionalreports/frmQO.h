#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmQO;
}

// The quality-objective aging record: a company's balance as of a report date and its five aging
// buckets, filled from the server or typed, checked to add up and posted as one row (a second post
// for the same date and company replaces the first, after a question).
class frmQO : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmQO(QWidget* parent = nullptr);
    ~frmQO() override;
    void Form_Load() override { ClearAll(); }

    // Today's dates, no company, every amount "0.00".
    void ClearAll();

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpSendDate = nullptr;
    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLineEdit* txtAmount = nullptr;
    QList<QLineEdit*> buckets;  // current, 31-60, 61-90, 91-120, over 120
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdPost = nullptr;

private:
    std::unique_ptr<Ui::frmQO> m_ui;
    void generate();
    void post();
};
