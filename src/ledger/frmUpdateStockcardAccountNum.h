#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "common/codelookupfield.h"
#include "platform/ui/form.h"

namespace Ui {
class frmUpdateStockcardAccountNum;
}

// The change of the payer account a pharmacy or CSR charge slip is charged to.
class frmUpdateStockcardAccountNum : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUpdateStockcardAccountNum(QWidget* parent = nullptr);
    ~frmUpdateStockcardAccountNum() override;

    // Loads the present account of the slip in the reference box.
    void LoadChargeslipAccount();
    // Empties the reference, the present account and the new account.
    void ClearAll();

protected:
    void Form_FirstActivate() override;

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmUpdateStockcardAccountNum> m_ui;
    CodeLookupField* m_account = nullptr;
    // The slip whose account is shown, the one a save changes.
    QString m_loadedRefNum;
};
