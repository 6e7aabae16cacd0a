#include "additionalreports/frmDateRangeEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "common/reportkit.h"
#include "platform/db/dates.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"

namespace additionalreports {

DateRangeEntry::DateRangeEntry(QWidget* parent, bool withRadiologists)
    : QWidget(parent)
    , m_radiologists(withRadiologists)
{
    using namespace parts;
    applySetup(this,
               withRadiologists ? QStringLiteral("frmReportRadioDateEntry") : QStringLiteral("frmReportDateEntry"));
    setWindowTitle(QStringLiteral("Enter Report Date"));
    heading(this, QStringLiteral("Enter Report Date"), 320, QStringLiteral("lblTitle"));
    label(this, QStringLiteral("Label1_0"), QStringLiteral("From"), 16, 44, 60);
    dtStartDate = datePicker(this, QStringLiteral("dtStartDate"), 90, 44, 150);
    label(this, QStringLiteral("Label1_1"), QStringLiteral("To"), 16, 74, 60);
    dtEndDate = datePicker(this, QStringLiteral("dtEndDate"), 90, 74, 150);
    int y = 106;
    if (withRadiologists) {
        label(this, QStringLiteral("Label1_2"), QStringLiteral("Radiologist"), 16, y, 70);
        cboRadiologists = new QComboBox(this);
        cboRadiologists->setObjectName(QStringLiteral("cboRadiologists"));
        cboRadiologists->setEditable(true);
        cboRadiologists->setGeometry(90, y, 214, 24);
        y += 34;
    } else {
        chkCutOff = checkBox(this, QStringLiteral("chkCutOff"), QStringLiteral("with Cut-Off"), 16, y, 120, false);
        chkDepartment = checkBox(this, QStringLiteral("chkDepartment"), QStringLiteral("Department"), 150, y, 120);
        optPaid = option(this, QStringLiteral("optPaidYDRA"), QStringLiteral("Paid YDRA"), 16, y + 26, 96);
        optPosted = option(this, QStringLiteral("optPostedYDRA"), QStringLiteral("Posted YDRA"), 112, y + 26, 100);
        optUnpaid = option(this, QStringLiteral("optUnpaidYDRA"), QStringLiteral("Unpaid YDRA"), 212, y + 26, 100);
        y += 60;
    }
    cmdOK = button(this, QStringLiteral("cmdOptions_0"), QStringLiteral("&OK       "), 104, y);
    cmdCancel = cancelButton(this, QStringLiteral("cmdOptions_1"), 205, y);
    setFixedSize(320, y + 44);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] {
        m_closeForm = true;
        close();
    });
}

void DateRangeEntry::Form_Load()
{
    m_closeForm = false;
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
            if (!code.isEmpty() && !description.isEmpty())
                cboRadiologists->addItem(code + QLatin1Char('-') + description);
        }
        cboRadiologists->setCurrentIndex(-1);
        cboRadiologists->setEditText(QString());
        return;
    }
    optPaid->setChecked(true);
    const bool ydra = m_reportType == QLatin1String("YDRA Report");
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
        v.status = optPaid->isChecked()     ? YdraStatus::Paid
                   : optPosted->isChecked() ? YdraStatus::Posted
                                            : YdraStatus::Unpaid;
    } else {
        v.radiologist = cboRadiologists->currentText().section(QLatin1Char('-'), 0, 0);
    }
    v.site = SiteValues::current();
    return v;
}

void DateRangeEntry::cmdOK_Click()
{
    const RangeValues v = values();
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
