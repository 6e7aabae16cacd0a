/*
 * Shows the patient's name and findings for one admission; the Admission property must be set
 * before Form_Load, which looks them up by its number.
 */
#include "patients/frmERFile.h"

#include "patients/modpatients.h"
#include "startup/globals.h"
#include "ui_frmERFile.h"

frmERFile::frmERFile(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmERFile)
{
    setUpForm(this, *m_ui, QStringLiteral("frmERFile"));
    onClick(m_ui->cmdClose, [this] { close(); });
}

frmERFile::~frmERFile() = default;

void frmERFile::Form_Load()
{
    m_ui->txtIDNum->setText(m_admission.number);
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<patients::ERFindings> findings = patients::LoadERFindings(connection, m_admission.number);
    // With no record found the number stays on show and the other two boxes are not written.
    if (!findings)
        return;
    m_ui->txtPatientName->setText(findings->patientName);
    m_ui->txtFindings->setPlainText(findings->findings);
}
