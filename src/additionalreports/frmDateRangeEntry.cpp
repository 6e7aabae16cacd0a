/*
 * Runs one date-range form in two shapes, chosen by the constructor flag: a general report dialog
 * and a radiologist's patient list. Form_Load() prepares the controls of the shape in use,
 * values() gathers them with the site's values, and OK looks the report type up in rangeTable(). A
 * match is printed and the dialog stays open; otherwise the dates are passed to the statement
 * window, if one is loaded, and the dialog closes.
 */
#include "additionalreports/frmDateRangeEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/reportkit.h"
#include "platform/db/dates.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "ui_frmDateRangeEntry.h"

namespace additionalreports {

DateRangeEntry::DateRangeEntry(QWidget* parent, bool withRadiologists)
    : QWidget(parent)
    , m_ui(new Ui::frmDateRangeEntry)
    , m_radiologists(withRadiologists)
{
    setUpForm(this, *m_ui,
              withRadiologists ? QStringLiteral("frmReportRadioDateEntry") : QStringLiteral("frmReportDateEntry"));
    dtStartDate = m_ui->dtStartDate;
    dtEndDate = m_ui->dtEndDate;
    for (QDateEdit* picker : {dtStartDate, dtEndDate})
        picker->setDate(QDate::currentDate());
    // One form for both: the radiologists' dialog asks for one of them where the other offers the
    // cut-off, the department and the kind of YDRA.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->chkDepartment, m_ui->optPaidYDRA, m_ui->optPostedYDRA,
                                                      m_ui->optUnpaidYDRA})
        w->setVisible(!withRadiologists);
    m_ui->Label1_2->setVisible(withRadiologists);
    m_ui->cboRadiologists->setVisible(withRadiologists);
    // Just the pointers of the shape in use are set; the others stay null. Code that touches these
    // controls must test m_radiologists first, as Form_Load() and values() do.
    if (withRadiologists) {
        cboRadiologists = m_ui->cboRadiologists;
    } else {
        chkCutOff = m_ui->chkCutOff;
        chkDepartment = m_ui->chkDepartment;
        optPaid = m_ui->optPaidYDRA;
        optPosted = m_ui->optPostedYDRA;
        optUnpaid = m_ui->optUnpaidYDRA;
    }
    cmdOK = m_ui->cmdOptions_0;
    cmdCancel = m_ui->cmdOptions_1;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] {
        // Set before close(), so that code reading CloseForm once the window has gone can tell
        // Cancel from OK, which leaves it false.
        m_closeForm = true;
        close();
    });
}

DateRangeEntry::~DateRangeEntry() = default;

void DateRangeEntry::Form_Load()
{
    // Clears the mark of an earlier Cancel, in case the same window is loaded again.
    m_closeForm = false;
    // For other form types the dates stay as they are, so a period set before loading survives.
    if (m_formType == 1 || m_formType == 6) {
        dtStartDate->setDate(QDate::currentDate());
        dtEndDate->setDate(QDate::currentDate());
    }
    if (m_radiologists) {
        cboRadiologists->clear();
        cboRadiologists->addItem(QString());
        db::Recordset rows = ModORVA::LoginConnection().Call(QStringLiteral("radiology..spRadio_SearchRadiologists"),
                                                             {QStringLiteral("0"), QString()});
        for (; !rows.Eof(); rows.MoveNext()) {
            const QString code = rows.Fields(QStringLiteral("code")).toString();
            const QString description = rows.Fields(QStringLiteral("Description")).toString();
            // Rows lacking a code or a description are skipped. The rest are joined by a hyphen,
            // which values() and cmdOK_Click() rely on: code 12 and description Cruz become
            // "12-Cruz".
            if (!code.isEmpty() && !description.isEmpty())
                cboRadiologists->addItem(code + QLatin1Char('-') + description);
        }
        // Nothing is preselected, not even the blank first row, so OK refuses until a radiologist
        // is chosen.
        cboRadiologists->setCurrentIndex(-1);
        cboRadiologists->setEditText(QString());
        return;
    }
    optPaid->setChecked(true);
    const bool ydra = m_reportType == QLatin1String("YDRA Report");
    // These controls serve the YDRA report alone. Hiding them does not change their state, and
    // values() reads them whether they are visible or not.
    for (QWidget* w : std::initializer_list<QWidget*>{chkDepartment, optPaid, optPosted, optUnpaid})
        w->setVisible(ydra);
}

RangeValues DateRangeEntry::values() const
{
    RangeValues v;
    v.from = dtStartDate->date();
    v.to = dtEndDate->date();
    if (!m_radiologists) {
        v.cutOff = chkCutOff->isChecked();
        v.byDepartment = chkDepartment->isChecked();
        // Unpaid is the fallback: it is what results when neither Paid nor Posted is checked.
        v.status = optPaid->isChecked()     ? YdraStatus::Paid
                   : optPosted->isChecked() ? YdraStatus::Posted
                                            : YdraStatus::Unpaid;
    } else {
        // Takes the text before the first hyphen, so "12-Cruz-Reyes" gives "12".
        v.radiologist = cboRadiologists->currentText().section(QLatin1Char('-'), 0, 0);
    }
    v.site = SiteValues::current();
    return v;
}

void DateRangeEntry::cmdOK_Click()
{
    const RangeValues v = values();
    // List entries contain a hyphen, so text without one, including an empty box, counts as no
    // choice. The dialog stays open with the focus on the box.
    if (m_radiologists && !cboRadiologists->currentText().contains(QLatin1Char('-'))) {
        ui::MsgBox(QStringLiteral("Please select a radiologist."), ui::Exclamation);
        cboRadiologists->setFocus();
        return;
    }
    const std::optional<report::Request> request = rangeTable().request(m_reportType, ModORVA::gClientName, v);
    if (request) {
        reportkit::run(*request);
        return;
    }
    // No report of its own: the period goes back to the statement window that asked for it.
    if (QWidget* statement = orva::loadedWindow(QStringLiteral("frmStatementOfAccountOptions"))) {
        statement->setProperty("StartDate", db::dateText(v.from));
        statement->setProperty("EndDate", db::dateText(v.to));
    }
    close();
}

}  // namespace additionalreports
