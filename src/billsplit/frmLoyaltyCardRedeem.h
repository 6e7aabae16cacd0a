#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "billsplit/modloyalty.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmLoyaltyCardRedeem;
}

// The redemption of loyalty points against a bill: the card (a patient's hospital number or a
// doctor's code), its holder and redeemable points, and the points to apply within the bill,
// the points held and 50,000 a transaction. It writes nothing: its opener reads the answer from
// billsplit::loyalty::Redemption (ui::windowState) after it closed, and posts the redemption.
class frmLoyaltyCardRedeem : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmLoyaltyCardRedeem(QWidget* parent = nullptr);
    ~frmLoyaltyCardRedeem() override;

    // What the opener set before the opening and reads after it.
    static billsplit::loyalty::Redemption& redemption();

    void Form_Load() override;
    void cmdAccept_Click();
    void cmdReject_Click();

protected:
    void Form_FirstActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkCard();
    bool checkPoints(bool whole);

    std::unique_ptr<Ui::frmLoyaltyCardRedeem> m_ui;
    QString m_checkedCard;  // the card number the last card check passed
};

namespace billsplit {
// The transaction entry's redemption dialog: frmLoyaltyCardRedeem shown modally for the bill.
void setLoyaltyDialog();
}  // namespace billsplit
