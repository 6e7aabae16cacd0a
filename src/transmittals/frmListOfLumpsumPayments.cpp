/*
 * Turns the radio buttons of a small dialog into a lump-sum report request: the constructor checks
 * the defaults, and optOptions_Click either builds and runs the request or just closes the window.
 */
#include "transmittals/frmListOfLumpsumPayments.h"

#include <QPointer>
#include <QRadioButton>

#include "common/reportkit.h"
#include "platform/db/latin1.h"
#include "startup/globals.h"
#include "transmittals/modtransmittal.h"
#include "ui_frmListOfLumpsumPayments.h"

using db::text;

frmListOfLumpsumPayments::frmListOfLumpsumPayments(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmListOfLumpsumPayments)
{
    setUpForm(this, *m_ui, text("frmListOfLumpsumPayments"));
    m_ui->optOption_0->setChecked(true);
    m_ui->OptReportOrder_0->setChecked(true);
    m_ui->optOptions_1->setProperty("CausesValidation", false);
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmListOfLumpsumPayments::~frmListOfLumpsumPayments() = default;

void frmListOfLumpsumPayments::optOptions_Click(int index)
{
    if (index != 0) {
        close();
        return;
    }
    // 3 remains when none of the first three buttons is checked; lumpsumReport turns it into type
    // A.
    int option = 3;
    for (int i = 0; i < 3; ++i)
        if (control<QRadioButton>(text("optOption"), i)->isChecked())
            option = i;
    const int order = m_ui->OptReportOrder_0->isChecked() ? 0 : 1;
    // The request is complete before close(), so running it reads nothing from the closed window.
    const report::Request request = transmittals::lumpsumReport(option, order, ModORVA::gAddress1);
    close();
    reportkit::run(request);
}
