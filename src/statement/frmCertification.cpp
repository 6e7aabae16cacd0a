#include "statement/frmCertification.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "common/reportrunner.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"

frmCertification::frmCertification(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCertification"));
    setWindowTitle(QStringLiteral("Certification"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Additional Text"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    m_text = new QPlainTextEdit(frame);
    m_text->setObjectName(QStringLiteral("txtAdditionalText"));
    frameLayout->addWidget(m_text);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> commands[] = {{0, "&OK       "}, {1, "&Cancel  "}};
    for (const auto& [index, caption] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QStringLiteral("cmdOptions(%1)").arg(index));
        connect(button, &QPushButton::clicked, this, [this, index = index] { cmdOptions_Click(index); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void frmCertification::Form_Load()
{
    // The box keeps the line break as the clerk's system writes it.
    m_text->setPlainText(statement::kCertificationText);
    m_text->selectAll();
}

void frmCertification::cmdOptions_Click(int index)
{
    if (index != 0) {
        close();
        return;
    }
    try {
        std::optional<ui::HourGlass> hourglass(std::in_place);
        ModORVA::LoadHeadInfo();
        QString additional = m_text->toPlainText();
        additional.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const statement::LayoutChoice choice = statement::certificationLayout(
            {m_admissionNumber, m_patientName, m_address, m_admDate, m_dcrDate, m_sex}, additional,
            ModORVA::gCollectionHead, ModORVA::gCollectionHeadTitle);
        ModORVA::LoadReport(ModORVA::gReportPath + QLatin1Char('/') + choice.file, choice.params);
        for (const auto& [name, values] : choice.subreports)
            ModORVA::LoadSubreport(name, values);
        close();
        hourglass.reset();
        ModORVA::ShowReport(false, choice.caption, false, true);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
}
