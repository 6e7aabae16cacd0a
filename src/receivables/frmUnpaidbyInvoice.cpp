#include "receivables/frmUnpaidbyInvoice.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/ui/windows.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "statement/companystatementfields.h"
#include "ui_frmUnpaidbyInvoice.h"

using namespace receivables;

namespace {

const QString kInvoicePicker = QStringLiteral("frmInvoiceReprinting");

// What the invoice window holds as it closes (or hides itself): read then, since a window closed
// while modal is gone once its showing returns.
class PickedInvoice : public QObject {
public:
    QString account, name, invoice;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            account = watched->property("AccountNum").toString();
            name = watched->property("AccountName").toString();
            invoice = watched->property("InvoiceNum").toString();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

frmUnpaidbyInvoice::frmUnpaidbyInvoice(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUnpaidbyInvoice)
{
    // No keys of its own: Enter and Escape do what the controls do, and typing stays as typed.
    setUpForm(this, *m_ui, QStringLiteral("frmUnpaidbyInvoice"), ui::FormSetup::plain(ui::FormSetup().flags));
    m_all = m_ui->optAll;
    m_byInvoice = m_ui->optByInvoice;
    m_account = m_ui->txtAccountNum;
    m_accountName = m_ui->txtAccountName;
    m_invoice = m_ui->txtInvoice;
    m_find = m_ui->cmdFind;

    new statement::AccountField(this, m_account, m_accountName, m_find, [] { return statement::AccountKind::Company; });
    onClick(m_all, [this] {
        m_invoice->setEnabled(false);
        m_find->setEnabled(true);
    });
    onClick(m_byInvoice, [this] {
        m_invoice->setEnabled(true);
        m_find->setEnabled(false);
        pickInvoice();
    });
    onClick(m_ui->cmdAccountOK, [this] { print(); });
    onClick(m_ui->cmdAccountCancel, [this] { close(); });
}

frmUnpaidbyInvoice::~frmUnpaidbyInvoice() = default;

void frmUnpaidbyInvoice::Form_FirstActivate()
{
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmUnpaidbyInvoice::pickInvoice()
{
    if (!orva::isWindowRegistered(kInvoicePicker)) {
        ui::MsgBox(QString::fromLatin1(orva::kNotAvailable), ui::OKOnly | ui::Information);
        return;
    }
    QPointer<QWidget> picker = orva::loadWindow(kInvoicePicker,
                                                {{QStringLiteral("ReportType"), QStringLiteral("UNPAID BILLS")}});
    if (!picker)
        return;
    PickedInvoice picked;
    picker->installEventFilter(&picked);
    ui::ShowModal(picker, this);
    if (picker) {
        picker->removeEventFilter(&picked);
        // A picker that hid itself is unloaded by its caller.
        orva::unloadWindow(kInvoicePicker);
    }
    // A picker closed without a choice leaves the boxes as they were.
    if (picked.invoice.trimmed().isEmpty())
        return;
    m_account->setText(picked.account);
    m_accountName->setText(picked.name);
    m_invoice->setText(picked.invoice);
}

void frmUnpaidbyInvoice::print()
{
    // "All" is the company's every bill, whatever invoice number the disabled box still holds.
    const QString invoice = m_byInvoice->isChecked() ? m_invoice->text() : QString();
    reportkit::runFromDialog(
        this,
        unpaidBillsOfInvoice(m_account->text(), invoice, m_accountName->text(), ModORVA::gCompany, ModORVA::gAddress1),
        true);
}
