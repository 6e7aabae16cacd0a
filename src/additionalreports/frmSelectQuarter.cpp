/*
 * Lets the clerk accept a year and quarter, starting from the quarter before today's. Form_Load
 * clears the earlier acceptance, OK stores the choice and hides the window, and Cancel hides it
 * with Valid false.
 */
#include "additionalreports/frmSelectQuarter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/reporttables.h"
#include "platform/ui/dialogs.h"
#include "ui_frmSelectQuarter.h"

using namespace additionalreports;

frmSelectQuarter::frmSelectQuarter(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmSelectQuarter)
{
    setUpForm(this, *m_ui, QStringLiteral("frmSelectQuarter"));
    txtYear = m_ui->txtYear;
    m_quarters = {m_ui->optQuarter_0, m_ui->optQuarter_1, m_ui->optQuarter_2, m_ui->optQuarter_3};
    cmdOk = m_ui->cmdOption_0;
    cmdCancel = m_ui->cmdOption_1;
    onValidate(txtYear, [this] { return yearAccepted(); });
    onClick(cmdOk, [this] {
        // Checked again here, so Valid cannot become true with a refused year in the box.
        if (!yearAccepted())
            return;
        m_valid = true;
        m_year = txtYear->text().trimmed();
        // The buttons count from 0 and quarters from 1: the third button, index 2, gives quarter
        // 3.
        for (int i = 0; i < 4; ++i)
            if (m_quarters[i]->isChecked())
                m_quarter = i + 1;
        hide();
    });
    onClick(cmdCancel, [this] {
        // Year and Quarter keep their earlier values, so the caller has to test Valid first.
        m_valid = false;
        hide();
    });
}

frmSelectQuarter::~frmSelectQuarter() = default;

void frmSelectQuarter::Form_Load()
{
    m_valid = false;
    const auto [year, quarter] = previousQuarter(QDate::currentDate());
    txtYear->setText(QString::number(year));
    m_quarters[quarter - 1]->setChecked(true);
}

bool frmSelectQuarter::yearAccepted()
{
    // A year has four digits: "25" would print the withholding tax of the year 25.
    if (yearValid(txtYear->text()))
        return true;
    ui::MsgBox(txtYear->text() + QStringLiteral(" is not a valid year."), ui::Exclamation);
    txtYear->setFocus();
    return false;
}
