#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmStatementOfAccountsRozaFormat;
}

namespace statement {
class AccountField;
class CertifierField;
}  // namespace statement

// The statement of one company's accounts for a cut-off period in the format of the client
// company ROZA, certified by a section head. It stays open for another print.
class frmStatementOfAccountsRozaFormat : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmStatementOfAccountsRozaFormat(QWidget* parent = nullptr);
    ~frmStatementOfAccountsRozaFormat() override;

protected:
    void Form_FirstActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Specific" focused or clicked: the company code is to be entered.
    void optOption_Click();
    // 0 OK (print), 1 Cancel.
    void optOptions_Click(int index);
    void PrintReport();

    std::unique_ptr<Ui::frmStatementOfAccountsRozaFormat> m_ui;
    statement::AccountField* m_account = nullptr;
    statement::CertifierField* m_certifier = nullptr;
};
