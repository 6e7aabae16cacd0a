#include "patients/frmLookUp.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "common/reportrunner.h"
#include "patients/lookup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/frmMain.h"
#include "startup/globals.h"

namespace {

constexpr int kHospNumColumn = 1;
constexpr int kAccountNumColumn = 8;
constexpr int kIDNumColumn = 9;

bool beginsWithDigit(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.front().isDigit();
}

}  // namespace

frmLookUp::frmLookUp(QWidget* parent)
    : QWidget(parent)
{
    buildControls();
    // Every key is the window's first: capitals, the apostrophe dropped, Escape closes; Enter
    // is the search box's and the list's own.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    applySetup(this, QStringLiteral("frmLookUp"), setup);
    setWindowTitle(QStringLiteral("List Of Patients"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    onClick(m_find, [this] { search(m_search->text().trimmed()); });
    onClick(m_select, [this] { select(); });
    onClick(m_cancel, [this] { close(); });
    onClick(m_new, [this] { cmdNew_Click(); });
    on(m_search, &QLineEdit::textChanged, [this] { updateNew(); });
    on(m_grid, &QTableView::doubleClicked, [this] { select(); });
    m_search->installEventFilter(this);
    m_grid->installEventFilter(this);
}

frmLookUp::~frmLookUp() = default;

void frmLookUp::buildControls()
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Hosp. Num / Last Name:"), this), 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    layout->addWidget(m_search, 0, 1);
    m_find = new QPushButton(QStringLiteral("..."), this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    layout->addWidget(m_find, 0, 2);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdLookUp"));
    m_rows = new RecordsetModel(m_grid, true);
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    m_total = new QLabel(QStringLiteral("0"), this);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    bottom->addWidget(m_total);
    bottom->addWidget(
        new QLabel(QStringLiteral("Type the Last Name / Hospital Number of the Patient or <ESC>/Close to exit"), this));
    bottom->addStretch();
    m_new = new QPushButton(QStringLiteral("Add/New"), this);
    m_new->setObjectName(QStringLiteral("cmdNew"));
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {m_new, m_select, m_cancel})
        bottom->addWidget(button);
    layout->addLayout(bottom, 2, 0, 1, 3);
    m_new->setVisible(false);
    m_new->setEnabled(false);
    m_select->setEnabled(false);
}

void frmLookUp::Form_Load()
{
    m_search->setText(m_searchCriteria);
    if (!m_searchCriteria.isEmpty())
        search(m_searchCriteria);
    m_grid->setColumnWidth(0, 0);
    m_grid->setColumnWidth(1, picklist::pixels(1000));
    for (int column = 2; column <= 4; ++column)
        m_grid->setColumnWidth(column, picklist::pixels(1800));
    for (int column = 5; column <= 7; ++column)
        m_grid->setColumnWidth(column, picklist::pixels(1000));
    m_new->setVisible(m_formType.toUpper() == QLatin1String("MANUAL POSTING"));
    updateNew();
    // The opener's text is used once: the next opening starts from what its opener hands over.
    m_searchCriteria.clear();
}

void frmLookUp::Form_FirstActivate()
{
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

void frmLookUp::search(const QString& text)
{
    ui::HourGlass hourglass;
    db::Recordset rows = patients::LoadAllConsultations(text);
    const int count = rows.RecordCount();
    m_rows->setRows(std::move(rows));
    m_total->setText(QString::number(count));
    m_select->setEnabled(count > 0);
    if (count > 0)
        m_grid->setCurrentIndex(m_rows->index(0, kHospNumColumn));
}

void frmLookUp::updateNew()
{
    m_new->setEnabled(beginsWithDigit(m_search->text()));
}

void frmLookUp::select()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || m_rows->rowCount() == 0)
        return;
    if (!beginsWithDigit(m_search->text())) {
        // A name search may list several patients: narrow to the picked one's admissions first.
        m_search->setText(m_rows->text(current.row(), kHospNumColumn));
        search(m_search->text());
        return;
    }
    route(current.row());
}

void frmLookUp::route(int row)
{
    const QString hospNum = m_rows->text(row, kHospNumColumn);
    const QString accountNum = m_rows->text(row, kAccountNumColumn);
    const QString idNum = m_rows->text(row, kIDNumColumn);
    const std::optional<patients::LookUpRoute> target = patients::lookUpRoute(m_formType);
    if (!target)
        return;

    if (target->window.isEmpty()) {
        const QString caption = QStringLiteral("List of AR Entries");
        {
            ui::HourGlass hourglass;
            ModORVA::LoadReport(ModORVA::gReportPath + QLatin1Char('\\') + QLatin1String(patients::kListOfAREntries),
                                {idNum.trimmed(), ModORVA::gAddress1});
        }
        close();
        ModORVA::ShowReport(false, caption, false, true);
        return;
    }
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

    orva::Inputs inputs{{QStringLiteral("HospNum"), hospNum}, {QStringLiteral("AdmissionNumber"), idNum}};
    if (target->withFormType)
        inputs.append({QStringLiteral("FormType"), m_formType});
    if (target->withAccount)
        inputs.append({QStringLiteral("AccountNum"), accountNum});
    QWidget* owner = nullptr;
    if (target->ownedByMain && ui::IsLoaded<frmMain>())
        owner = ui::Form<frmMain>();
    openTarget(target->window, inputs, owner);
}

void frmLookUp::cmdNew_Click()
{
    const QString hospNum = m_search->text().trimmed();
    if (!patients::InPatientMaster(hospNum)) {
        ui::MsgBox(QString::fromLatin1(patients::kNoSuchHospNum) + QLatin1Char('\n')
                       + QLatin1String(patients::kTypeAnotherHospNum),
                   ui::OKOnly | ui::Information, QStringLiteral("Warning"));
        return;
    }
    openTarget(QStringLiteral("frmManualPosting"),
               {{QStringLiteral("HospNum"), hospNum}, {QStringLiteral("AdmissionNumber"), QStringLiteral("NEW")}},
               nullptr);
}

void frmLookUp::openTarget(const QString& window, const orva::Inputs& inputs, QWidget* owner)
{
    if (!orva::isWindowRegistered(window)) {
        orva::showNotAvailable();
        return;
    }
    {
        ui::HourGlass hourglass;
        orva::loadWindow(window, inputs);
    }
    close();
    orva::OpenRequest request;
    request.window = window;
    request.inputs = inputs;
    request.mode = orva::ShowMode::Modal;
    request.opener = owner;
    orva::openWindow(request);
}

bool frmLookUp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_search && enter) {
        ui::runGuarded([this] {
            updateNew();
            if (!m_search->text().trimmed().isEmpty())
                search(m_search->text().trimmed());
        });
        return true;
    }
    if (watched == m_search && key == Qt::Key_Down) {
        if (m_rows->rowCount() > 0) {
            m_grid->setCurrentIndex(m_rows->index(m_grid->rowAt(0) < 0 ? 0 : m_grid->rowAt(0), kHospNumColumn));
            m_grid->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    if (watched == m_grid && enter) {
        ui::runGuarded([this] { select(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
