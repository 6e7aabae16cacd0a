/*
 * Asks for a start and an end date and hands them to the opening window as text, through its
 * properties. askPeriod() builds the dialog, presets it with setFormType() and shows it; OK writes
 * the properties before closing, so the caller can read them once the dialog has gone.
 */
#include "common/frmReportDateEntry.h"

#include <QDate>
#include <QDateEdit>
#include <QPushButton>

#include "platform/db/dates.h"
#include "platform/ui/windows.h"
#include "ui_frmReportDateEntry.h"

frmReportDateEntry::frmReportDateEntry(QWidget* caller)
    : QWidget(caller, Qt::Dialog)
    , ui(std::make_unique<Ui::frmReportDateEntry>())
    , m_caller(caller)
{
    setUpForm(this, *ui, QStringLiteral("frmReportDateEntry"));
    setAttribute(Qt::WA_DeleteOnClose);
    onClick(ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(ui->cmdCancel, [this] { close(); });
}

frmReportDateEntry::~frmReportDateEntry() = default;

void frmReportDateEntry::setFormType(int formType)
{
    m_formType = formType;
    // Every preset the statements use opens both dates on the workstation's date.
    ui->dtpStartDate->setDate(QDate::currentDate());
    ui->dtpEndDate->setDate(QDate::currentDate());
}

void frmReportDateEntry::cmdOK_Click()
{
    // m_caller is a QPointer: a caller destroyed meanwhile reads as null, and nothing is written.
    if (m_reportType.isEmpty() && m_caller) {
        const QString format = QLatin1String(db::kDateForm);
        m_caller->setProperty("StartDate", ui->dtpStartDate->date().toString(format));
        m_caller->setProperty("EndDate", ui->dtpEndDate->date().toString(format));
    }
    close();
}

void frmReportDateEntry::askPeriod(QWidget* caller)
{
    // Not deleted here: WA_DeleteOnClose frees the dialog once it closes.
    auto* dialog = new frmReportDateEntry(caller);
    dialog->setFormType(1);
    ui::ShowModal(dialog, caller);
}
