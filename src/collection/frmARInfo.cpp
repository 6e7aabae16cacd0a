/*
 * Shows the collection head's name and title for editing and stores the pair. Form_Load copies
 * them from ModORVA's shared globals, and cmdOptions_Click serves both buttons, telling them apart
 * by index. The write runs inside the form base's save, whose result decides whether the window
 * closes.
 */
#include "collection/frmARInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "collection/modbuildfiles.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmARInfo.h"

using db::text;

frmARInfo::frmARInfo(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmARInfo)
{
    ui::FormSetup setup;
    setup.letters = ui::LetterCase::Keep;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, text("frmARInfo"), setup);
    setWindowTitle(text(" "));
    m_ui->lblSTitle->hide();
    onClick(m_ui->cmdOptions_0, [this] { cmdOptions_Click(0); });
    onClick(m_ui->cmdOptions_1, [this] { cmdOptions_Click(1); });
}

frmARInfo::~frmARInfo() = default;

void frmARInfo::Form_Load()
{
    // This has to come before the two boxes are filled, because they copy the globals as they
    // stand at that moment.
    ModORVA::LoadHeadInfo();
    m_ui->txtHead->setText(ModORVA::gCollectionHead);
    m_ui->txtTitle->setText(ModORVA::gCollectionHeadTitle);
}

void frmARInfo::Form_FirstActivate()
{
    m_ui->txtHead->setFocus();
}

void frmARInfo::cmdOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // Index 0 is the save and 1 closes without saving; another index does nothing.
    if (index != 0)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    // When save returns false, the window stays open with the typed text still in its boxes, so
    // the clerk can try again.
    if (!save(connection, [&] { collection::SaveHeadInfo(connection, m_ui->txtHead->text(), m_ui->txtTitle->text()); },
              {.title = QString(), .style = ui::OKOnly}))
        return;
    ui::MsgBox(text("Data Successfully Save!"), ui::Information);
    close();
}
