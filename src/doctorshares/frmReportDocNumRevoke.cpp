/*
 * Takes a typed document number, asks for confirmation and has doctorshares::RevokeReferral do the
 * database work inside save(). The text is tested for being numeric on each change, which only
 * drives the status label, and again in revoke(), where a failed test stops the run before a
 * connection is made. Results go to the label, so the window stays open for another number.
 */
#include "doctorshares/frmReportDocNumRevoke.h"

#include "doctorshares/doctorshares.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmReportDocNumRevoke.h"

frmReportDocNumRevoke::frmReportDocNumRevoke(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmReportDocNumRevoke>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmReportDocNumRevoke"));
    on(m_ui->txtDocNum, &QLineEdit::textChanged, [this] {
        if (ModORVA::IsNumeric(m_ui->txtDocNum->text()))
            m_ui->lblStatus->hide();
        else
            status(QStringLiteral("Invalid Character!"));
    });
    onClick(m_ui->cmdOK, [this] { revoke(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmReportDocNumRevoke::~frmReportDocNumRevoke() = default;

void frmReportDocNumRevoke::Form_Load()
{
    // setReportType only stores the text, so the type has to be set before this runs for the
    // captions to show it.
    setWindowTitle(m_reportType);
    m_ui->label2_0->setText(m_reportType);
    m_ui->label2_1->setText(m_reportType);
    m_ui->lblStatus->hide();
}

void frmReportDocNumRevoke::Form_FirstActivate()
{
    m_ui->txtDocNum->setFocus(Qt::OtherFocusReason);
}

void frmReportDocNumRevoke::status(const QString& text)
{
    m_ui->lblStatus->setText(text);
    m_ui->lblStatus->show();
}

void frmReportDocNumRevoke::revoke()
{
    const QString typed = m_ui->txtDocNum->text();
    if (ui::MsgBox(QStringLiteral("Do you really want to revoke Document Number:") + typed, ui::YesNo | ui::Information)
        != ui::Yes)
        return;
    if (!ModORVA::IsNumeric(typed)) {
        status(QStringLiteral("Unable to Process Character!"));
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    // Separates two outcomes: when save() returns false the label is left alone, while a save that
    // succeeds with this still false means no posted document has the number.
    bool revoked = false;
    if (!save(connection, [&] { revoked = doctorshares::RevokeReferral(connection, typed); }, {.hourglass = true}))
        return;
    status(revoked ? QStringLiteral("Document Number: ") + typed + QStringLiteral(" Revoked.")
                   : QStringLiteral("Document Number: ") + typed + QStringLiteral(" is no posted document."));
}
