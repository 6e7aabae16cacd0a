/*
 * Shows the ledger card of one admission and starts the commands that work on it. Activation loads
 * the card into m_card, copies it into the boxes and then sets the buttons from the user's rights.
 * A button click goes through one dispatcher, which checks rights, gathers the boxes into a
 * command context, opens the command's window and reloads the parts of the card that the command
 * may have changed. Menu items run reports or windows from the same context. The account status
 * code is also kept in a global, which the status save reads back.
 */
#include "ledger/frmPatientsLedger.h"
#include "ledger/frmTransactionEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <optional>

#include "common/reportkit.h"
#include "ledger/postingwindows.h"
#include "platform/components/admission.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmPatientsLedger.h"

namespace {

const char* const kNotAR = "Sorry you are not allowed to use this option to non-AR patients!\n"
                           "To post charges to this patient you have to manually post it.\n"
                           "Do you want to proceed with manual posting?";
const char* const kNotForOPD = "Sorry, you are not allowed to use this option to OPD";

// A picture for each button, by index; the tooltip names the command.
QStyle::StandardPixmap buttonPicture(int index)
{
    // The position in this list is the button's index, so the order must follow the numbering of
    // cmdOptions. The array's size is fixed: a list left too short still compiles and gives the
    // remaining buttons the enum's zero value. The index is not range-checked here.
    static const QStyle::StandardPixmap pictures[ledger::kButtonCount] = {
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileIcon,
        QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogApplyButton,
        QStyle::SP_FileDialogInfoView,
        QStyle::SP_ArrowForward,
        QStyle::SP_DialogResetButton,
        QStyle::SP_DialogCloseButton,
        QStyle::SP_BrowserReload,
        QStyle::SP_DirIcon,
        QStyle::SP_MessageBoxInformation,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_DialogDiscardButton,
        QStyle::SP_DriveFDIcon,
        QStyle::SP_DialogNoButton,
        QStyle::SP_DialogYesButton,
        QStyle::SP_DirLinkIcon,
    };
    return pictures[index];
}

// An absent amount gives an empty box, while an amount of zero is still formatted and shown, so
// the clerk can tell the two apart.
QString shown(const std::optional<db::Currency>& amount)
{
    return amount ? amount->toDisplay() : QString();
}

}  // namespace

frmPatientsLedger::frmPatientsLedger(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmPatientsLedger>())
{
    ui::FormSetup setup = ui::FormSetup::plain(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                               | Qt::WindowCloseButtonHint);
    setup.escapeCloses = true;
    setUpForm(this, *m_ui, QStringLiteral("frmPatientsLedger"), setup);
    // Names only read here, some longer than their boxes: cut with an ellipsis, whole in the tooltip.
    ui::elideWhenCut(m_ui->txtAdmClerk, m_ui->txtDischargeClerk, m_ui->txtBillingClerk, m_ui->txtUser);
    for (QLineEdit* company : ui::controlArray<QLineEdit>(this, QStringLiteral("txtCompany")))
        ui::elideWhenCut(company);
    m_ui->lblBlockListed->setVisible(false);

    const QList<QToolButton*> buttons = ui::controlArray<QToolButton>(this, QStringLiteral("cmdOptions"));
    // Each command's index must have a matching cmdOptions button in the form, since value() gives
    // null for a position outside the list and the pointer is used at once. This loop has to run
    // before the menus are attached and before any states are applied, because both go through
    // m_buttons.
    for (const ledger::ButtonCommand& command : ledger::buttonCommands()) {
        QToolButton* button = buttons.value(command.index);
        m_buttons[command.index] = button;
        button->setToolTip(command.tooltip);
        button->setIcon(style()->standardIcon(buttonPicture(command.index)));
        // The handler outlives the loop, so it captures a plain copy of the number instead of
        // referring to the loop's command.
        const int index = command.index;
        onClick(button, [this, index] { cmdOptions_Click(index); });
    }

    // The drop-down parts of buttons 2, 4 and 18.
    auto* receivableLedger = new QMenu(this);
    receivableLedger->setObjectName(QStringLiteral("mnuReceivableLedger"));
    // The four ledger variants share one handler and one report command; the letter passed here
    // becomes the kind in the print values and is what distinguishes them. Confinement Balances
    // opens a window instead and takes no letter.
    addItem(receivableLedger, "mnuExcludingMedicines", "Excluding Employees Medicines",
            [this] { mnuReceivableLedger_Click(QStringLiteral("E")); });
    addItem(receivableLedger, "mnuComplete", "Complete", [this] { mnuReceivableLedger_Click(QStringLiteral("C")); });
    addItem(receivableLedger, "mnuEmployeesMedicines", "Employees Medicines",
            [this] { mnuReceivableLedger_Click(QStringLiteral("M")); });
    addItem(receivableLedger, "mnuCompleteWithProfFee", "Complete With Professional Fee",
            [this] { mnuReceivableLedger_Click(QStringLiteral("P")); });
    addItem(receivableLedger, "mnuConfinementBalances", "Confinement Balances",
            [this] { mnuConfinementBalances_Click(); });

    auto* reports = new QMenu(this);
    reports->setObjectName(QStringLiteral("mnuReports"));
    addItem(reports, "mnuReminder", "Reminder Letter", [this] { mnuReminder_Click(); });
    addItem(reports, "mnuPromisory", "Promissory Note", [this] { mnuPromisory_Click(); });
    addItem(reports, "mnuHistoryOfRoomAccomodation", "History of Room Accomodation", [this] {
        std::optional<ui::HourGlass> hourglass(std::in_place);
        runReport(QStringLiteral("mnuHistoryOfRoomAccomodation"), printValues(), hourglass);
    });
    addItem(reports, "mnuPatientInformation", "Patient Admission Information",
            [this] { mnuPatientInformation_Click(); });
    addItem(reports, "mnuUpdateAccountHistory", "Update Account History", [this] {
        // An empty optional means that no hourglass is shown. runReport resets whatever it is
        // given, and resetting an empty optional does nothing.
        std::optional<ui::HourGlass> noHourglass;
        runReport(QStringLiteral("mnuUpdateAccountHistory"), printValues(), noHourglass);
    });
    addItem(reports, "mnuHBPS", "HBPS", [this] {
        std::optional<ui::HourGlass> hourglass(std::in_place);
        runReport(QStringLiteral("mnuHBPS"), printValues(), hourglass);
    });
    addItem(reports, "mnuClearance", "Clearance", [] {});

    auto* consolidation = new QMenu(this);
    consolidation->setObjectName(QStringLiteral("mnuCon"));
    addItem(consolidation, "mnuConsolidate", "Consolidate", [this] { mnuConsolidate_Click(); });
    addItem(consolidation, "mnuUnconsolidate", "Unconsolidate", [this] { mnuUnconsolidate_Click(); });

    // MenuButtonPopup gives the button a separate arrow for the menu, while a click on its main
    // part still reaches cmdOptions_Click. That method returns at once for commands marked as
    // popup.
    for (auto [index, menu] : {std::pair{2, receivableLedger}, std::pair{4, reports}, std::pair{18, consolidation}}) {
        m_buttons[index]->setMenu(menu);
        m_buttons[index]->setPopupMode(QToolButton::MenuButtonPopup);
    }

    // Only the clerk's click writes a flag: the load sets the boxes without a click.
    connect(m_ui->chkBadDebt, &QCheckBox::clicked, this,
            [this](bool checked) { chkFlag_Click(m_ui->chkBadDebt, ledger::Flag::BadDebt, checked); });
    connect(m_ui->chkPHICOptional, &QCheckBox::clicked, this,
            [this](bool checked) { chkFlag_Click(m_ui->chkPHICOptional, ledger::Flag::ExcludePHIC, checked); });
    connect(m_ui->chkMedAdjustment, &QCheckBox::clicked, this,
            [this](bool checked) { chkFlag_Click(m_ui->chkMedAdjustment, ledger::Flag::MedicareAdjustment, checked); });
    connect(m_ui->chkLateCharges, &QCheckBox::clicked, this, [this](bool checked) { chkLateCharges_Click(checked); });

    // F1 stands for "Patient Information" and so obeys that button's state.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    on(help, &QShortcut::activated, [this] {
        if (m_buttons[12]->isEnabled())
            cmdOptions_Click(12);
    });
}

frmPatientsLedger::~frmPatientsLedger() = default;

// The menu owns the action it creates and is itself a child of the window, so the returned pointer
// needs no delete and is valid no longer than the menu.
QAction* frmPatientsLedger::addItem(QMenu* menu, const char* name, const char* caption, std::function<void()> handler)
{
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    on(item, &QAction::triggered, std::move(handler));
    return item;
}

void frmPatientsLedger::Form_Activate()
{
    // A ledger closed by its own command is no longer the clerk's window.
    if (!isVisible())
        return;
    // The whole card is read again on each activation of a visible window, not just the first.
    // LoadLedgerCard rethrows its errors after setting the buttons, so the guard is needed around
    // it.
    ui::runGuarded([this] { LoadLedgerCard(); });
}

// ---- loading ----------------------------------------------------------------------------------

void frmPatientsLedger::LoadLedgerCard()
{
    // The steps depend on one another: the card is read, its status code is published, the boxes
    // are filled, and the rights are read last. An exception at any of these steps inside the try
    // leads to the same fallback, which applies the states of an empty rights row, and is then
    // passed on to the caller.
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    ModORVA::RightsRow rights;
    try {
        m_card = ledger::LoadLedgerCard(connection, m_inputs, QDate::currentDate(), [](const QString& remark) {
            ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, remark);
        });
        // The global must follow the card just loaded, because button 13 later hands it to the
        // status save as the code in force before the change.
        ModORVA::gAccountStatus = m_card.statusCode();
        showCard();
        rights = ModORVA::ReadRights(connection, ModORVA::CurrentEmployeeCode(),
                                     QString::fromLatin1(ModORVA::kOrvaFormType));
    } catch (...) {
        // A card that did not load whole is left with no rights applied rather than the
        // design's all-enabled bar.
        applyStates(ledger::ledgerControlStates({}, ModORVA::gPickHasDcrDate, ModORVA::gClientName));
        throw;
    }
    applyStates(ledger::ledgerControlStates(rights, ModORVA::gPickHasDcrDate, ModORVA::gClientName));
}

// Reads the bill again without touching the rest of the card. The new totals go into m_card and
// not just into the boxes, since LoadPayerAccounts takes the total from there.
void frmPatientsLedger::LoadBillTotals()
{
    db::Connection connection = ModORVA::LoginConnection();
    m_card.bill = ledger::LoadBillTotals(connection, m_inputs.admissionNumber);
    showBill();
    showBeginnings();
}

void frmPatientsLedger::LoadPayerAccounts()
{
    db::Connection connection = ModORVA::LoginConnection();
    ledger::PayerSlot primary;
    // The first payer is the account on the admission's header. An admission whose header is not
    // opened passes an empty slot instead, just as showCard leaves its account box blank.
    if (m_card.header.opened) {
        primary.account = m_card.header.accountNumber;
        primary.company = m_card.header.company;
    }
    // The total comes from the card in memory and is not read again here. After a change to the
    // bill, LoadBillTotals must run first, or the slots would be worked out from the old total.
    m_card.payers = ledger::LoadPayerSlots(connection, m_inputs.admissionNumber, primary, m_card.bill.total(),
                                           m_card.payerRows);
    showPayers();
    showBeginnings();
}

void frmPatientsLedger::LoadReceivableStatus()
{
    db::Connection connection = ModORVA::LoginConnection();
    m_card.invoiceNumber = ledger::LoadInvoiceNumber(connection, m_inputs.admissionNumber);
    // The age is worked out from the discharge date already on the card and today's date on the
    // workstation. A discharge date changed in the database since then shows up only after the
    // whole card is loaded.
    m_card.agingBucket = ledger::agingBucket(m_card.header.dischargeDate, QDate::currentDate());
    m_card.receivable = ledger::LoadReceivableStatus(connection, m_inputs.admissionNumber);
    ModORVA::gAccountStatus = m_card.statusCode();
    showReceivable();
    showBeginnings();
}

void frmPatientsLedger::ShowBlocklistMark()
{
    db::Connection connection = ModORVA::LoginConnection();
    m_card.blocklisted = ledger::IsBlocklisted(connection, m_inputs.hospNum);
    m_ui->lblBlockListed->setVisible(m_card.blocklisted);
}

void frmPatientsLedger::showCard()
{
    const ledger::LedgerCard& card = m_card;
    const ledger::AdmissionHeader& header = card.header;
    // The patient's own record supplies the number when there is one and its number is filled in.
    // Otherwise the number the window was opened with is shown, so the box, which later commands
    // read, is not blanked by a missing record.
    const QString hospitalNumber = card.hasPatient && !card.patient.hospitalNumber.isEmpty()
                                       ? card.patient.hospitalNumber
                                       : m_inputs.hospNum;
    m_ui->txtHospNum->setText(hospitalNumber);
    m_ui->txtPatientName_0->setText(card.hasPatient ? card.patient.lastName : QString());
    m_ui->txtPatientName_1->setText(card.hasPatient ? card.patient.firstName : QString());
    m_ui->txtPatientName_2->setText(card.hasPatient ? card.patient.middleName : QString());
    m_ui->lblBlockListed->setVisible(card.blocklisted);

    m_ui->txtIDNum->setText(m_inputs.admissionNumber);
    // Account and room are shown only for an opened header, while the dates and clerks below are
    // copied as they stand.
    m_ui->txtAccount_0->setText(header.opened ? header.accountNumber : QString());
    m_ui->txtRoom->setText(header.opened ? header.room : QString());
    m_ui->txtAdmDate->setText(ledger::cardDate(header.admissionDate));
    m_ui->txtAdmTime->setText(ledger::cardTime(header.admissionDate));
    m_ui->txtAdmClerk->setText(header.admittingClerk);
    m_ui->txtDcrDate->setText(ledger::cardDate(header.dischargeDate));
    m_ui->txtDcrTime->setText(ledger::cardTime(header.dischargeDate));
    m_ui->txtDischargeClerk->setText(header.dischargeClerk);
    m_ui->txtBillingDate->setText(ledger::cardDate(header.billingDate));
    m_ui->txtBillingTime->setText(ledger::cardTime(header.billingDate));
    m_ui->txtBillingClerk->setText(header.billingClerk);

    // The order matters: showReceivable copies the text of the total bill box and of the discharge
    // date box, so both must have been filled before it runs. Calling it earlier would repeat the
    // values of the card shown before.
    showBill();
    showPayers();
    showReceivable();
    m_ui->chkPHICOptional->setChecked(card.flags.excludePHIC);
    m_ui->chkBadDebt->setChecked(card.flags.badDebt);
    showBeginnings();
}

void frmPatientsLedger::showBeginnings()
{
    // A clerk reads a box from its beginning, not the end of a name longer than the box.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}

void frmPatientsLedger::showBill()
{
    const ledger::BillTotals& bill = m_card.bill;
    m_ui->txtTotalHospBill->setText(bill.found ? bill.hospitalBill.toDisplay() : QString());
    m_ui->txtTotalMedicare->setText(bill.found ? bill.medicare.toDisplay() : QString());
    m_ui->txtProfFee->setText(bill.found ? bill.profFee.toDisplay() : QString());
    m_ui->txttotalpayment->setText(bill.found ? bill.payment.toDisplay() : QString());
    // The four parts above go blank when no bill was found, but the total is written in either
    // case. The receivable box copies the finished text, so the two boxes agree to the last
    // character.
    m_ui->txtTotalBill->setText(bill.total().toDisplay());
    m_ui->txtTotalReceivable->setText(m_ui->txtTotalBill->text());
}

void frmPatientsLedger::showPayers()
{
    // Each slot needs four boxes in the form whose names end in its index. The results of
    // findChild are used without a null test, so raising kPayerSlots without adding the boxes
    // would crash here and in commandContext.
    for (int slot = 0; slot < ledger::kPayerSlots; ++slot) {
        const ledger::PayerSlot& payer = m_card.payers[std::size_t(slot)];
        findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtAccountTransfer"), slot))->setText(payer.account);
        findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtCompany"), slot))->setText(payer.company);
        findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtTransferAmount"), slot))->setText(shown(payer.amount));
        findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtInvoice"), slot))->setText(payer.invoice);
    }
}

void frmPatientsLedger::showReceivable()
{
    const ledger::ReceivableStatus& receivable = m_card.receivable;
    m_ui->txtInvoiceNumber->setText(m_card.invoiceNumber.value_or(QString()));
    m_ui->txtStartDate->setText(m_ui->txtDcrDate->text());
    m_ui->txtAge->setText(ledger::agingLabel(m_card.agingBucket));
    m_ui->txtTotalReceivable->setText(m_ui->txtTotalBill->text());
    // The stored status number is used directly as the row of the combo box, so the order of its
    // entries must match those numbers. Inserting an entry in the middle would show a different
    // status for existing accounts.
    m_ui->cmbStatus->setCurrentIndex(receivable.accountStatus);
    m_ui->txtLastUpdatedAR->setText(receivable.lastUpdated);
    m_ui->txtUser->setText(receivable.userName);
    m_ui->txtRemarks->setText(receivable.remarks);
    m_ui->chkLateCharges->setChecked(receivable.lateCharges);
    m_ui->chkMedAdjustment->setChecked(receivable.adjust);
}

void frmPatientsLedger::applyStates(const ledger::ControlStates& states)
{
    // Enabled and visible are set separately, so a button can be shown but greyed. The F1 shortcut
    // looks at the enabled state of button 12 and thus follows what is set here.
    for (int index = 0; index < ledger::kButtonCount; ++index) {
        m_buttons[std::size_t(index)]->setEnabled(states.enabled[std::size_t(index)]);
        m_buttons[std::size_t(index)]->setVisible(states.visible[std::size_t(index)]);
    }
    m_ui->chkLateCharges->setEnabled(states.lateCharges);
    m_ui->txtRemarks->setEnabled(states.remarks);
    m_ui->cmbStatus->setEnabled(states.status);
}

ledger::CommandContext frmPatientsLedger::commandContext() const
{
    // Takes a snapshot by value, partly from the boxes and partly from m_card, so it stays usable
    // after the window is closed. The number the window was opened with and the text of the number
    // boxes travel side by side. The gender is not filled here; button 15 adds it from the
    // database.
    ledger::CommandContext c;
    c.inputs = m_inputs;
    c.hospNumBox = m_ui->txtHospNum->text();
    c.idNumBox = m_ui->txtIDNum->text();
    c.room = m_ui->txtRoom->text();
    c.account = m_ui->txtAccount_0->text();
    c.lastName = m_ui->txtPatientName_0->text();
    c.firstName = m_ui->txtPatientName_1->text();
    c.middleName = m_ui->txtPatientName_2->text();
    c.totalBill = m_ui->txtTotalBill->text();
    for (int slot = 0; slot < ledger::kPayerSlots; ++slot) {
        c.payerAccounts[std::size_t(slot)] =
            findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtAccountTransfer"), slot))->text();
        c.payerCompanies[std::size_t(slot)] =
            findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtCompany"), slot))->text();
        c.payerAmounts[std::size_t(slot)] =
            findChild<QLineEdit*>(ui::indexedName(QStringLiteral("txtTransferAmount"), slot))->text();
    }
    c.addresseeName = m_card.addresseeName();
    c.address = m_card.address();
    c.streetBarangay = ledger::streetBarangay(m_card.patient);
    c.town = m_card.patient.town.trimmed();
    c.admissionDate = m_card.admissionDateText();
    c.dischargeDate = m_card.dischargeDateText();
    c.sex = m_card.patient.sex;
    c.telNumber = m_card.patient.telNumber;
    return c;
}

// ---- flags ------------------------------------------------------------------------------------

void frmPatientsLedger::chkFlag_Click(QCheckBox* box, ledger::Flag flag, bool checked)
{
    const bool stored = ui::runGuarded([&] {
        db::Connection connection = ModORVA::LoginConnection();
        ledger::SaveFlag(connection, flag, m_inputs.admissionNumber, m_ui->txtIDNum->text(), checked);
    });
    // The box has already changed when this runs, so a failed write has to turn it back: after a
    // failed tick, checked is true and the box is set to false. setChecked does not emit clicked,
    // so this does not start a second write.
    if (!stored)
        box->setChecked(!checked);
}

void frmPatientsLedger::chkLateCharges_Click(bool checked)
{
    const bool stored = ui::runGuarded([&] {
        db::Connection connection = ModORVA::LoginConnection();
        // The right is asked again: it may have been taken away since the card was loaded.
        const ModORVA::RightsRow rights = ModORVA::ReadRights(connection, ModORVA::CurrentEmployeeCode(),
                                                              QString::fromLatin1(ModORVA::kOrvaFormType));
        // A refused right is thrown as a database error, so that it takes the same path as a
        // failed write: the guard returns false and the box goes back to its former state.
        if (!rights.granted(QStringLiteral("OpenLateCharge")))
            throw db::Error(QStringLiteral("You are not allowed to open an account for late charges."),
                            QStringLiteral("ORVA"));
        ledger::SaveLateCharges(connection, m_inputs.admissionNumber, ModORVA::gEmployeeCode, checked);
    });
    if (!stored)
        m_ui->chkLateCharges->setChecked(!checked);
}

// ---- commands ---------------------------------------------------------------------------------

bool frmPatientsLedger::receivableCheck(std::optional<ui::HourGlass>& hourglass)
{
    // True means that the admission has a receivable row and the command may go on. False covers
    // both answers to the question: after No nothing has happened, after Yes this window is closed
    // and manual posting has been opened. The caller must stop in either case. The hourglass is
    // taken by reference so that it can be ended before the question; an empty one is fine.
    db::Connection connection = ModORVA::LoginConnection();
    if (ledger::HasReceivableRow(connection, m_inputs.admissionNumber))
        return true;
    hourglass.reset();
    if (ui::MsgBox(QString::fromLatin1(kNotAR), ui::YesNo | ui::Question, QStringLiteral("Notification")) != ui::Yes)
        return false;
    // Manual posting of the admission on this card, whatever the search window now selects.
    const orva::Inputs inputs{
        orva::admissionInput(components::AdmissionRef::of(m_inputs.admissionNumber, m_inputs.hospNum, {}))};
    close();
    // This window was closed on the line before, so the modal window gets the default parent
    // instead of this one.
    orva::openWindow({QStringLiteral("frmManualPosting"), inputs, {}, orva::ShowMode::Modal, ui::defaultParent()});
    return false;
}

bool frmPatientsLedger::openModal(const QString& window, const orva::Inputs& inputs)
{
    return orva::openWindow({window, inputs, {}, orva::ShowMode::Modal, this});
}

ledger::PrintValues frmPatientsLedger::printValues() const
{
    return {commandContext(), ModORVA::gAddress1, m_card.addresseeName()};
}

void frmPatientsLedger::runReport(const QString& command, const ledger::PrintValues& values,
                                  std::optional<ui::HourGlass>& hourglass)
{
    // The request is built while the hourglass still shows, and the hourglass ends before the
    // report runs. The table may have no request for this command and client, in which case
    // nothing is run and no message appears.
    const std::optional<reportkit::Request> request = ledger::printTable().request(command, ModORVA::gClientName,
                                                                                   values);
    hourglass.reset();
    if (request)
        reportkit::run(*request);
}

void frmPatientsLedger::cmdOptions_Click(int index)
{
    const ledger::ButtonCommand& command = ledger::buttonCommands().at(std::size_t(index));
    if (command.popup)
        return;
    // The hourglass shows while the command works, and goes before it asks or opens a window.
    std::optional<ui::HourGlass> hourglass(std::in_place);
    db::Connection connection = ModORVA::LoginConnection();
    // A guarded command asks for its right again: it may have been taken away since the load.
    const QString control = QStringLiteral("cmdOptions(%1)").arg(index);
    for (const ModORVA::RightGuard& guard : ModORVA::ledgerSettingsGuards())
        if (guard.control == control
            && !ModORVA::ReadRights(connection, ModORVA::CurrentEmployeeCode(),
                                    QString::fromLatin1(ModORVA::kOrvaFormType))
                    .granted(guard.column))
            return;
    ledger::CommandContext context = commandContext();

    switch (index) {
    case 6:
        runReport(QStringLiteral("cmdOptions_6"), printValues(), hourglass);
        return;
    case 7: {
        // The values are gathered before the window closes, and the new window takes the default
        // parent because this one is going away. No refresh follows, as there is no open card to
        // update.
        const orva::Inputs inputs = ledger::dispatchValues(index, context);
        hourglass.reset();
        close();
        orva::openWindow({command.window, inputs, {}, orva::ShowMode::Modal, ui::defaultParent()});
        return;
    }
    case 9:
        close();
        return;
    case 10:
        // The recomputation changes the database, so the card is loaded again before the message;
        // the clerk then sees the new figures behind it.
        ledger::RecomputeBill(connection, m_inputs.admissionNumber);
        LoadLedgerCard();
        hourglass.reset();
        ui::MsgBox(QStringLiteral("Patient's confinement bill has been recomputed"), ui::OKOnly);
        return;
    case 13: {
        // The save gets the status as the combo box's text along with the previous code from the
        // global, and returns the code now in force. Storing that code makes the next save start
        // from it.
        const QString code = ledger::SaveReceivableStatus(connection, m_inputs.admissionNumber, m_ui->txtIDNum->text(),
                                                          m_ui->cmbStatus->currentText(), ModORVA::gAccountStatus,
                                                          m_ui->txtRemarks->text(), ModORVA::CurrentEmployeeCode());
        ModORVA::gAccountStatus = code;
        hourglass.reset();
        ui::MsgBox(QStringLiteral("Receivable Status and Remarks info were updated."), ui::OKOnly,
                   QStringLiteral("Notification"));
        return;
    }
    case 15:
        context.gender = ledger::PatientSex(connection, m_inputs.hospNum);
        break;
    default:
        break;
    }

    // The check comes after the cases that finish by themselves and before any window opens. On
    // false this window may already be closed, so nothing below may run.
    if (command.needsReceivable && !receivableCheck(hourglass))
        return;
    hourglass.reset();
    // A false result skips the refresh, so the card keeps what it showed before the command.
    if (!openModal(command.window, ledger::dispatchValues(index, context)))
        return;
    switch (command.after) {
    // The bill comes first because the payer slots are worked out from its total, and the
    // receivable part then copies the total from the bill's box.
    case ledger::Refresh::BillPayersReceivable:
        LoadBillTotals();
        LoadPayerAccounts();
        LoadReceivableStatus();
        break;
    case ledger::Refresh::WholeCard:
        LoadLedgerCard();
        break;
    case ledger::Refresh::BlocklistMark:
        ShowBlocklistMark();
        break;
    case ledger::Refresh::Nothing:
        break;
    }
}

// ---- popup menus ------------------------------------------------------------------------------

void frmPatientsLedger::mnuReceivableLedger_Click(const QString& kind)
{
    std::optional<ui::HourGlass> hourglass(std::in_place);
    db::Connection connection = ModORVA::LoginConnection();
    // The name and address are looked up by the hospital number in the box and added to the
    // ordinary print values, which do not carry them for the other reports.
    const auto [name, address] = ledger::AccountNameAndAddress(connection, m_ui->txtHospNum->text());
    ledger::PrintValues values = printValues();
    values.kind = kind;
    values.accountName = name;
    values.accountAddress = address;
    runReport(QStringLiteral("mnuReceivableLedger"), values, hourglass);
}

void frmPatientsLedger::mnuConfinementBalances_Click()
{
    orva::openWindow({QStringLiteral("frmOpenItemsReport"),
                      ledger::confinementBalancesValues(commandContext()),
                      {},
                      orva::ShowMode::Modal,
                      this});
}

void frmPatientsLedger::mnuReminder_Click()
{
    db::Currency amount;
    {
        // The block ends both the hourglass and the connection before the modal window opens, so
        // neither is held while the clerk works on the letter.
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        amount = ledger::ReminderLetterAmount(connection, m_inputs.admissionNumber);
    }
    openModal(QStringLiteral("frmReminderLetter"), ledger::reminderLetterValues(commandContext(), amount));
}

void frmPatientsLedger::mnuPromisory_Click()
{
    std::optional<ui::HourGlass> noHourglass;
    // The promissory note needs a receivable row just as the guarded buttons do. No hourglass is
    // running here, so an empty one is passed; on false this window may already have been replaced
    // by manual posting.
    if (!receivableCheck(noHourglass))
        return;
    openModal(QStringLiteral("frmPromisory"), ledger::promissoryNoteValues(commandContext()));
}

void frmPatientsLedger::mnuPatientInformation_Click()
{
    const ledger::PrintValues values = printValues();
    std::optional<ui::HourGlass> hourglass(std::in_place);
    runReport(QStringLiteral("mnuPatientInformation"), values, hourglass);
}

void frmPatientsLedger::mnuConsolidate_Click()
{
    // The kind of admission is judged from its number alone, so out-patient visits are turned away
    // before a connection is opened. An admission already consolidated is stopped next, which
    // keeps it from being consolidated twice.
    if (!components::isConfinement(m_inputs.admissionNumber)) {
        ui::MsgBox(QString::fromLatin1(kNotForOPD), ui::OKOnly | ui::Critical);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    if (ledger::IsConsolidated(connection, m_inputs.admissionNumber)) {
        ui::MsgBox(QStringLiteral("The patient has already been consolidated"), ui::OKOnly | ui::Information);
        return;
    }
    openModal(QStringLiteral("frmConsolidation"), ledger::consolidationValues(commandContext()));
}

void frmPatientsLedger::mnuUnconsolidate_Click()
{
    if (!components::isConfinement(m_inputs.admissionNumber)) {
        ui::MsgBox(QString::fromLatin1(kNotForOPD), ui::OKOnly | ui::Critical);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    // This is the reverse of the test in mnuConsolidate_Click: only a consolidated admission can
    // be taken apart. Both tests come before the question, so the clerk is not asked to confirm
    // something that cannot be done.
    if (!ledger::IsConsolidated(connection, m_inputs.admissionNumber)) {
        ui::MsgBox(QStringLiteral("The patient was not consolidated with OPD bill!"), ui::OKOnly | ui::Information);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to unconsolidate OPD with In patient bill?"),
                   ui::YesNo | ui::Question)
        != ui::Yes)
        return;
    // The result is declared outside the block so that the hourglass is gone before either message
    // is shown.
    bool done = false;
    {
        ui::HourGlass hourglass;
        done = ledger::Unconsolidate(connection, m_inputs.admissionNumber, m_inputs.hospNum,
                                     ModORVA::CurrentEmployeeCode());
    }
    if (done)
        ui::MsgBox(QStringLiteral("In patient charges has been successfully unconsolidated with OPD charges"),
                   ui::OKOnly | ui::Information);
    else
        ui::MsgBox(QStringLiteral("An error occurred while consolidating the patients"), ui::OKOnly | ui::Critical);
}
