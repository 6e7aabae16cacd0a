/*
 * Corrects the account, collector and date of an official receipt already on record. Validating
 * the number box looks the receipt up and fills the other boxes from it; two lookup fields turn
 * the account and collector codes into names. Saving then writes what the boxes hold, together
 * with the current employee's code, and closes the window on success. The load and the save each
 * open a connection of their own, so the window holds none between them.
 */
#include "ledger/frmORDataCorrection.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ledger/modposting.h"
#include "patients/modpatients.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmORDataCorrection.h"

namespace {

// The search object is shared through gBilling and keeps its result in itself, so the id and name
// are copied out right after the successful search, before another search can replace them.
std::optional<CodeLookupField::Found> collectorByText(const QString& text)
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCollector(text))
        return std::nullopt;
    return CodeLookupField::Found{search.CollectorID(), search.CollectorName()};
}

}  // namespace

frmORDataCorrection::frmORDataCorrection(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmORDataCorrection>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmORDataCorrection"));
    // QDateEdit shows its special value text only while the date equals the minimum. Setting the
    // minimum to the zero date is therefore what makes a receipt without a date look blank;
    // another minimum would show 1899 instead.
    m_ui->txtORDate->setMinimumDate(zeroDate());
    m_ui->txtORDate->setSpecialValueText(QStringLiteral("  /  /    "));

    // A blank code is searched too (the list of all); a hospital number is the patient's own
    // account once the master file knows it.
    CodeLookupField::Options account;
    account.blankClearsName = false;
    account.forcedListsAll = false;
    account.notFoundMessage = QString::fromLatin1(posting::kAccountCodeDoesNotExist);
    account.takenAsIs = posting::isKnownPersonalAccount;
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);

    // A collector not found leaves what was typed, for the clerk to mend.
    CodeLookupField::Options collector;
    collector.blankClearsName = false;
    collector.forcedListsAll = false;
    collector.clearOnNotFound = false;
    collector.notFoundMessage = QString::fromLatin1(posting::kAccountCodeDoesNotExist);
    m_collector = new CodeLookupField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0,
                                      collectorByText, collector);

    onValidate(m_ui->txtORNum, [this] { return txtORNum_Validate(); });
    onValidate(m_ui->txtORDate, [this] { return txtORDate_Validate(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });

    m_ui->txtORDate->setDate(patients::serverToday());
}

frmORDataCorrection::~frmORDataCorrection() = default;

QDate frmORDataCorrection::zeroDate()
{
    return QDate(1899, 12, 30);
}

void frmORDataCorrection::Form_FirstActivate()
{
    m_ui->txtORNum->setFocus(Qt::OtherFocusReason);
}

bool frmORDataCorrection::LoadORData(const QString& orNumber)
{
    try {
        db::Connection connection = ModORVA::LoginConnection();
        const std::optional<posting::ORData> data = posting::loadORData(connection, orNumber);
        if (!data)
            return false;
        // The boxes are touched only once a receipt was found, so an unknown number leaves the
        // previous contents standing.
        m_collector->show({data->collectorId, data->collectorName});
        m_account->show({data->accountNum, data->company});
        // QDateEdit ignores an invalid date, which would leave the former receipt's date on view.
        // The zero date replaces it and shows as blank.
        m_ui->txtORDate->setDate(data->transDate.isValid() ? data->transDate : zeroDate());
        return true;
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error"));
        return false;
    }
}

bool frmORDataCorrection::txtORNum_Validate()
{
    if (LoadORData(m_ui->txtORNum->text().trimmed()))
        return true;
    ui::MsgBox(QStringLiteral("OR Number does not exist!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    return false;
}

bool frmORDataCorrection::txtORDate_Validate()
{
    const QDate date = m_ui->txtORDate->date();
    // The zero date is tested first because, being in 1899, it would pass the later-than-today
    // test. Today's date is accepted and tomorrow's is refused, by the server's calendar and not
    // the workstation's.
    if (date == zeroDate()) {
        ui::MsgBox(QStringLiteral("Please enter OR Date!"), ui::OKOnly | ui::Critical, QStringLiteral("Warning"));
        return false;
    }
    if (date > patients::serverToday()) {
        ui::MsgBox(QStringLiteral("OR Date must not be later than today!"), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning"));
        return false;
    }
    return true;
}

void frmORDataCorrection::optOptions_Click(int index)
{
    if (index == 1) {
        cancelWithQuestion(QStringLiteral("Verification"));
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    bool saved = false;
    {
        // The inner block ends the hourglass before the success message appears. If the save
        // fails, the window stays open with the clerk's entries in place.
        ui::HourGlass hourglass;
        saved = save(connection,
                     [&] {
                         posting::UpdateORData(connection, m_ui->txtORNum->text(), m_ui->txtAccount_0->text(),
                                               m_ui->txtCollector_0->text(), m_ui->txtORDate->date(),
                                               ModORVA::CurrentEmployeeCode());
                     },
                     {QString(), QStringLiteral("Error in Saving")});
    }
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("OR data successfully updated!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
