#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ledger/modledger.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "platform/ui/hourglass.h"
#include "startup/windowcatalog.h"

class QAction;
class QCheckBox;
class QMenu;
class QToolButton;

namespace Ui {
class frmPatientsLedger;
}

// The patient's ledger: the account card of one admission or consultation and the hub of the
// commands that act on it. It loads the whole card each time it becomes the active window, and
// loading writes nothing but the audit remark: a flag box is written only when the clerk clicks it.
class frmPatientsLedger : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)

public:
    explicit frmPatientsLedger(QWidget* parent = nullptr);
    ~frmPatientsLedger() override;

    components::AdmissionRef Admission() const
    {
        return components::AdmissionRef::of(m_inputs.admissionNumber, m_inputs.hospNum, m_inputs.accountNum);
    }
    void setAdmission(const components::AdmissionRef& admission)
    {
        m_inputs = {admission.hospNum, admission.number, admission.account};
    }

    void Form_Load() override { }
    void Form_Activate() override;

    // The loads the commands run again after the windows that change the account.
    void LoadLedgerCard();
    void LoadBillTotals();
    void LoadPayerAccounts();
    void LoadReceivableStatus();
    void ShowBlocklistMark();

    // The card as last loaded, and what the commands read of it.
    const ledger::LedgerCard& card() const { return m_card; }
    ledger::CommandContext commandContext() const;

    // The command of button index, as its click runs it.
    void cmdOptions_Click(int index);

private:
    void showCard();
    void showPayers();
    void showBill();
    void showReceivable();
    void showBeginnings();
    void applyStates(const ledger::ControlStates& states);

    // The admission has its receivable row; without one the clerk is offered manual posting of
    // the ledger's own admission.
    // The hourglass goes before the question.
    bool receivableCheck(std::optional<ui::HourGlass>& hourglass);
    // Opens a window of the catalog modally over the ledger; false when it is not there yet.
    bool openModal(const QString& window, const orva::Inputs& inputs);
    // Loads the report under the hourglass, which goes before the viewer opens.
    ledger::PrintValues printValues() const;
    void runReport(const QString& command, const ledger::PrintValues& values, std::optional<ui::HourGlass>& hourglass);

    void chkFlag_Click(QCheckBox* box, ledger::Flag flag, bool checked);
    void chkLateCharges_Click(bool checked);

    void mnuReceivableLedger_Click(const QString& kind);
    void mnuConfinementBalances_Click();
    void mnuReminder_Click();
    void mnuPromisory_Click();
    void mnuPatientInformation_Click();
    void mnuConsolidate_Click();
    void mnuUnconsolidate_Click();
    QAction* addItem(QMenu* menu, const char* name, const char* caption, std::function<void()> handler);

    std::unique_ptr<Ui::frmPatientsLedger> m_ui;
    std::array<QToolButton*, ledger::kButtonCount> m_buttons{};
    ledger::LedgerInputs m_inputs;
    ledger::LedgerCard m_card;
};
