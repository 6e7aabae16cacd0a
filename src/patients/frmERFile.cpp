#include "patients/frmERFile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "startup/globals.h"

frmERFile::frmERFile(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* patient = new QGroupBox(this);
    auto* patientLayout = new QGridLayout(patient);
    patientLayout->addWidget(new QLabel(QStringLiteral("Patient's Name"), patient), 0, 0);
    m_patientName = new QLineEdit(patient);
    m_patientName->setObjectName(QStringLiteral("txtPatientName"));
    patientLayout->addWidget(m_patientName, 0, 1);
    patientLayout->addWidget(new QLabel(QStringLiteral("Adm. #"), patient), 0, 2);
    m_idNum = new QLineEdit(patient);
    m_idNum->setObjectName(QStringLiteral("txtIDNum"));
    patientLayout->addWidget(m_idNum, 0, 3);
    for (QLineEdit* box : {m_patientName, m_idNum})
        box->setReadOnly(true);
    layout->addWidget(patient);
    auto* findings = new QGroupBox(QStringLiteral("Findings"), this);
    auto* findingsLayout = new QVBoxLayout(findings);
    m_findings = new QTextEdit(findings);
    m_findings->setObjectName(QStringLiteral("txtFindings"));
    m_findings->setAcceptRichText(false);
    findingsLayout->addWidget(m_findings);
    layout->addWidget(findings);
    m_close = new QPushButton(QStringLiteral("&Close     "), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(m_close, 0, Qt::AlignRight);

    applySetup(this, QStringLiteral("frmERFile"));
    setWindowTitle(QStringLiteral("ER Findings"));
    onClick(m_close, [this] { close(); });
}

frmERFile::~frmERFile() = default;

void frmERFile::Form_Load()
{
    m_idNum->setText(m_admissionNumber);
    db::Recordset findings = ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_LoadERFindings"),
                                                             {m_admissionNumber});
    if (findings.Eof())
        return;
    m_patientName->setText(findings.Fields(QStringLiteral("PxName")).toString());
    m_findings->setPlainText(findings.Fields(QStringLiteral("Findings")).toString());
}
