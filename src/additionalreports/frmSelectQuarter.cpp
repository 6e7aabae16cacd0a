#include "additionalreports/frmSelectQuarter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "additionalreports/reporttables.h"
#include "platform/ui/dialogs.h"

using namespace additionalreports;

frmSelectQuarter::frmSelectQuarter(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmSelectQuarter"));
    setWindowTitle(QStringLiteral("Select Quarter"));
    label(this, QStringLiteral("lblYear"), QStringLiteral("Year"), 16, 16, 60);
    txtYear = textBox(this, QStringLiteral("txtYear"), 80, 16, 80);
    txtYear->setMaxLength(4);
    const char* captions[] = {"&First Quarter", "&Second Quarter", "&Third Quarter", "F&ourth Quarter"};
    for (int i = 0; i < 4; ++i)
        m_quarters << option(this, QStringLiteral("optQuarter_%1").arg(i), QString::fromLatin1(captions[i]), 16,
                             48 + i * 24, 150);
    QGroupBox* messages = frame(this, QStringLiteral("fraMessages"), QStringLiteral("Messages"), 16, 148, 180, 44);
    label(messages, QStringLiteral("lblNote"), QStringLiteral("NOTE: Enter Year to Report"), 8, 18, 164);
    label(this, QStringLiteral("lblOptions"), QStringLiteral("Options"), 216, 16, 95);
    cmdOk = button(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Ok"), 216, 44);
    cmdCancel = cancelButton(this, QStringLiteral("cmdOption_1"), 216, 80);
    button(this, QStringLiteral("cmdOption_3"), QStringLiteral("&Help"), 216, 116)->setEnabled(false);
    setFixedSize(328, 206);
    onValidate(txtYear, [this] { return yearAccepted(); });
    onClick(cmdOk, [this] {
        if (!yearAccepted())
            return;
        m_valid = true;
        m_year = txtYear->text().trimmed();
        for (int i = 0; i < 4; ++i)
            if (m_quarters[i]->isChecked())
                m_quarter = i + 1;
        hide();
    });
    onClick(cmdCancel, [this] {
        m_valid = false;
        hide();
    });
}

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
