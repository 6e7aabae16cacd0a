#include "patients/frmERFile.h"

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
    m_ui->txtIDNum->setText(m_admissionNumber);
    db::Recordset findings = ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_LoadERFindings"),
                                                             {m_admissionNumber});
    if (findings.Eof())
        return;
    m_ui->txtPatientName->setText(findings.Fields(QStringLiteral("PxName")).toString());
    m_ui->txtFindings->setPlainText(findings.Fields(QStringLiteral("Findings")).toString());
}
