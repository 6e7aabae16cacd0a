/*
 * Collects one admission's dispatch values, the closing text as the clerk leaves it and the
 * collection head's name and title into a layout choice, which the report runner takes together
 * with a callback that closes the window.
 */
#include "statement/frmCertification.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

#include "common/reportkit.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "ui_frmCertification.h"

frmCertification::frmCertification(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmCertification>())
{
    // No close box and no key rules of its own: its two buttons close it.
    setUpForm(this, *ui, QStringLiteral("frmCertification"),
              ui::FormSetup::plain(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    for (int index : {0, 1})
        onClick(control<QPushButton>(QStringLiteral("cmdOptions"), index), [this, index] { cmdOptions_Click(index); });
}

frmCertification::~frmCertification() = default;

void frmCertification::Form_Load()
{
    // The box keeps the line break as the clerk's system writes it.
    ui->txtAdditionalText->setPlainText(statement::kCertificationText);
    ui->txtAdditionalText->selectAll();
}

void frmCertification::cmdOptions_Click(int index)
{
    if (index != 0) {
        close();
        return;
    }
    std::optional<ui::HourGlass> hourglass(std::in_place);
    // Runs before gCollectionHead and gCollectionHeadTitle are read for the signature below.
    ModORVA::LoadHeadInfo();
    QString additional = ui->txtAdditionalText->toPlainText();
    // Line breaks are first folded to a bare \n and then widened, so "a\r\nb" comes out unchanged
    // and "a\nb" becomes "a\r\nb". Widening alone would turn an existing \r\n into \r\r\n.
    additional.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const statement::LayoutChoice choice = statement::certificationLayout(
        {m_admission.number, m_patientName, m_address, m_admDate, m_dcrDate, m_sex}, additional,
        ModORVA::gCollectionHead, ModORVA::gCollectionHeadTitle);
    hourglass.reset();
    reportkit::run(choice, [this] {
        close();
        return true;
    });
}
