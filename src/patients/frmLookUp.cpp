/*
 * Searches consultations and sends the picked one to the window or report that m_formType calls
 * for. search fills the list, select turns the current row into a choice, route checks rights and
 * receivables, and openTarget closes this window before opening the next. A pick made on a name
 * first narrows the list by that row's hospital number, so it can take two picks to leave.
 * m_formType and m_searchCriteria must be set before Form_Load reads them.
 */
#include "patients/frmLookUp.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "patients/lookup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/frmMain.h"
#include "startup/globals.h"
#include "ui_frmLookUp.h"

namespace {

// Places in the rows that LoadAllConsultations returns, so a change to its column order must be
// made here too.
constexpr int kHospNumColumn = 1;
constexpr int kAccountNumColumn = 8;
constexpr int kIDNumColumn = 9;

bool beginsWithDigit(const QString& text)
{
    // Tells a number from a name: " 12" counts as a number, "CRUZ" and a blank text do not.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.front().isDigit();
}

}  // namespace

frmLookUp::frmLookUp(QWidget* parent)
    : PickListBase(parent)
    , m_ui(new Ui::frmLookUp)
{
    m_ui->setupUi(this);
    // The search box takes capitals with the apostrophe refused; Enter is the search box's and
    // the list's own.
    ui::PickListSetup setup;
    setup.flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setup.apostrophe = ui::Apostrophe::Refuse;
    setUpPickList(QStringLiteral("frmLookUp"), m_ui->txtSearch, m_ui->grdLookUp, m_ui->cmdCancel, setup);
    m_rows = new RecordsetModel(m_ui->grdLookUp, true);
    m_ui->grdLookUp->setModel(m_rows);

    onClick(m_ui->cmdFind, [this] { search(m_ui->txtSearch->text().trimmed()); });
    onClick(m_ui->cmdSelect, [this] { select(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
    onClick(m_ui->cmdNew, [this] { cmdNew_Click(); });
    on(m_ui->txtSearch, &QLineEdit::textChanged, [this] { updateNew(); });
    on(m_ui->grdLookUp, &QTableView::doubleClicked, [this] { select(); });
    ui::PickKeys keys;
    keys.searchEnter = [this] {
        updateNew();
        const QString text = m_ui->txtSearch->text().trimmed();
        // The text last searched and the row count help decide whether Enter picks or searches
        // again; a blank text that picks nothing starts no search.
        if (picklist::enterPicksTheOneRow(text, m_searched, m_rows->rowCount()))
            select();
        else if (!text.isEmpty())
            search(text);
    };
    keys.enterList = [this] {
        if (m_rows->rowCount() > 0) {
            // rowAt(0) is the top row in view, or -1 when there is none, which becomes row 0.
            // Column 1 is used because column 0 has no width.
            m_ui->grdLookUp->setCurrentIndex(
                m_rows->index(m_ui->grdLookUp->rowAt(0) < 0 ? 0 : m_ui->grdLookUp->rowAt(0), kHospNumColumn));
            m_ui->grdLookUp->setFocus(Qt::OtherFocusReason);
        }
    };
    keys.pick = [this] { select(); };
    setPickKeys(m_ui->txtSearch, m_ui->grdLookUp, std::move(keys));
}

frmLookUp::~frmLookUp() = default;

void frmLookUp::Form_Load()
{
    m_ui->txtSearch->setText(m_searchCriteria);
    // A blank criterion opens the window with no search.
    if (!m_searchCriteria.isEmpty())
        search(m_searchCriteria);
    m_ui->grdLookUp->setColumnWidth(0, 0);
    m_ui->grdLookUp->setColumnWidth(1, picklist::pixels(1000));
    for (int column = 2; column <= 4; ++column)
        m_ui->grdLookUp->setColumnWidth(column, picklist::pixels(1800));
    for (int column = 5; column <= 7; ++column)
        m_ui->grdLookUp->setColumnWidth(column, picklist::pixels(1000));
    m_ui->cmdNew->setVisible(m_formType.toUpper() == QLatin1String("MANUAL POSTING"));
    updateNew();
    // The opener's text is used once: the next opening starts from what its opener hands over.
    m_searchCriteria.clear();
}

void frmLookUp::Form_FirstActivate()
{
    m_ui->txtSearch->setFocus(Qt::OtherFocusReason);
    m_ui->txtSearch->selectAll();
}

void frmLookUp::search(const QString& text)
{
    ui::HourGlass hourglass;
    db::Recordset rows = patients::LoadAllConsultations(text);
    m_searched = text;
    // Read before the rows are moved into the model, since rows must not be used afterwards.
    const int count = rows.RecordCount();
    m_rows->setRows(std::move(rows));
    m_ui->lblTotal->setText(QString::number(count));
    m_ui->cmdSelect->setEnabled(count > 0);
    if (count > 0)
        m_ui->grdLookUp->setCurrentIndex(m_rows->index(0, kHospNumColumn));
}

void frmLookUp::updateNew()
{
    m_ui->cmdNew->setEnabled(beginsWithDigit(m_ui->txtSearch->text()));
}

void frmLookUp::select()
{
    const QModelIndex current = m_ui->grdLookUp->currentIndex();
    if (!current.isValid() || m_rows->rowCount() == 0)
        return;
    if (!beginsWithDigit(m_ui->txtSearch->text())) {
        // A name search may list several patients: narrow to the picked one's admissions first.
        m_ui->txtSearch->setText(m_rows->text(current.row(), kHospNumColumn));
        // With "CRUZ" typed, the box now holds the row's hospital number. If that begins with a
        // digit, the next pick goes on to route.
        search(m_ui->txtSearch->text());
        return;
    }
    route(current.row());
}

void frmLookUp::route(int row)
{
    const QString hospNum = m_rows->text(row, kHospNumColumn);
    const QString accountNum = m_rows->text(row, kAccountNumColumn);
    const QString idNum = m_rows->text(row, kIDNumColumn);
    // A form type with no route does nothing, and the window stays open.
    const std::optional<patients::LookUpRoute> target = patients::lookUpRoute(m_formType);
    if (!target)
        return;

    // An empty window name stands for the report, which closes this window through the callback.
    if (target->window.isEmpty()) {
        reportkit::run({.file = QLatin1String(patients::kListOfAREntries),
                        .caption = QStringLiteral("List of AR Entries"),
                        .params = {idNum.trimmed(), ModORVA::gAddress1}},
                       [this] {
                           close();
                           return true;
                       });
        return;
    }
    // An empty right means no check is asked for. A refusal here or below returns with the list
    // still open.
    if (!target->right.isEmpty() && !patients::UserHoldsRight(target->right)) {
        ui::MsgBox(QString::fromLatin1(patients::kNoRight), ui::OKOnly | ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    if (target->receivableCheck && !patients::HasReceivable(idNum)) {
        ui::MsgBox(QString::fromLatin1(patients::kNonARPatient), ui::OKOnly | ui::Information,
                   QStringLiteral("Notification"));
        return;
    }

    // The account number is handed over only for targets that ask for it; others get an empty one.
    orva::Inputs inputs{orva::admissionInput(
        components::AdmissionRef::of(idNum, hospNum, target->withAccount ? accountNum : QString()))};
    if (target->withFormType)
        inputs.append({QStringLiteral("FormType"), m_formType});
    QWidget* owner = nullptr;
    // The main window is asked for only when it is loaded; otherwise the target opens without an
    // owner.
    if (target->ownedByMain && ui::IsLoaded<frmMain>())
        owner = ui::Form<frmMain>();
    openTarget(target->window, inputs, owner);
}

void frmLookUp::cmdNew_Click()
{
    const QString hospNum = m_ui->txtSearch->text().trimmed();
    // The number must already be in the patient master; "NEW" then takes the place of an admission
    // number.
    if (!patients::InPatientMaster(hospNum)) {
        ui::MsgBox(QString::fromLatin1(patients::kNoSuchHospNum) + QLatin1Char('\n')
                       + QLatin1String(patients::kTypeAnotherHospNum),
                   ui::OKOnly | ui::Information, QStringLiteral("Warning"));
        return;
    }
    openTarget(QStringLiteral("frmManualPosting"),
               {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("NEW"), hospNum, {}))}, nullptr);
}

void frmLookUp::openTarget(const QString& window, const orva::Inputs& inputs, QWidget* owner)
{
    // Checked before anything is loaded or closed, so an unknown window leaves the lookup open.
    if (!orva::isWindowRegistered(window)) {
        orva::showNotAvailable();
        return;
    }
    {
        ui::HourGlass hourglass;
        orva::loadWindow(window, inputs);
    }
    // Closed before openWindow, so the lookup does not stay on screen behind the modal target.
    close();
    orva::OpenRequest request;
    request.window = window;
    request.inputs = inputs;
    request.mode = orva::ShowMode::Modal;
    request.opener = owner;
    orva::openWindow(request);
}
