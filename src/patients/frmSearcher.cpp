#include "patients/frmSearcher.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include "patients/lookup.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/admissionnotice.h"
#include "startup/commands.h"
#include "startup/globals.h"
#include "startup/userrights.h"
#include "ui_frmSearcher.h"

namespace {

struct ListColumn {
    const char* header;
    int twips;
    const char* field;
};

// The list's nine columns: header, width and the field of the load procedure's result.
constexpr ListColumn kColumns[] = {
    {"Hosp #", 1000, "HospNum"},         {"Adm #", 1000, "IDNum"},
    {"Last Name", 1550, "LastName"},     {"First Name", 1550, "FirstName"},
    {"Middle Name", 1550, "MiddleName"}, {"Adm Date", 1200, "AdmDate"},
    {"Disc. Date", 1200, "dcrDate"},     {"Billing Date", 1200, "BillingDate"},
    {"Acct #", 1000, "AccountNum"},
};
constexpr int kColumnCount = int(std::size(kColumns));

int pixels(int twips)
{
    return (twips + 7) / 15;
}

// The row pictures: a coloured badge with the patient type's letter.
QIcon badge(const QColor& colour, const QString& letter)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

QIcon arrow(bool up)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    QPainterPath path;
    if (up) {
        path.moveTo(8, 4);
        path.lineTo(13, 11);
        path.lineTo(3, 11);
    } else {
        path.moveTo(3, 5);
        path.lineTo(13, 5);
        path.lineTo(8, 12);
    }
    path.closeSubpath();
    painter.drawPath(path);
    return QIcon(pixmap);
}

QIcon blank()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmSearcher::frmSearcher(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmSearcher>())
{
    // A pane of the main window: its keys are the window's own but for the typing rule below.
    ui::FormSetup setup;
    setup.flags = std::nullopt;
    setup.enterAsTab = false;
    setup.escapeCloses = false;
    setup.centreOverOpener = false;
    // The window previews every key: the apostrophe never arrives and letters arrive in capitals,
    // in the search text, the selector's edit part and the list alike.
    setUpForm(this, *m_ui, QStringLiteral("frmSearcher"), setup);
    // The list shows an admission's account as it now stands, whichever window changed it.
    on(&orva::AdmissionNotice::instance(), &orva::AdmissionNotice::admissionChanged,
       [this](const components::AdmissionRef& admission) { ShowAccountNumber(admission.number, admission.account); });

    m_images.insert(QStringLiteral("In"), badge(QColor(0x1f, 0x4e, 0x9a), QStringLiteral("I")));
    m_images.insert(QStringLiteral("Out"), badge(QColor(0x2e, 0x7d, 0x32), QStringLiteral("O")));
    m_images.insert(QStringLiteral("ArrowUp"), arrow(true));
    m_images.insert(QStringLiteral("ArrowDown"), arrow(false));
    m_images.insert(QStringLiteral("Blank"), blank());
    m_ui->imgInPatient->setPixmap(m_images.value(QStringLiteral("In")).pixmap(16, 16));
    m_ui->imgOutPatient->setPixmap(m_images.value(QStringLiteral("Out")).pixmap(16, 16));

    // The hint explains the box while it is empty; it is never itself searched for.
    m_ui->txtSearch->setPlaceholderText(QString::fromLatin1(patients::kSearchHint));

    QVector<patients::PatientListModel::Column> columns;
    for (const ListColumn& column : kColumns)
        columns.append({QString::fromLatin1(column.header), QString::fromLatin1(column.field)});
    m_rows = new patients::PatientListModel(std::move(columns), this);
    QTreeView* list = m_ui->lvwLookUp;
    list->setModel(m_rows);
    list->setIconSize(QSize(16, 16));
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);

    on(m_ui->cmdFind, &QPushButton::clicked, [this] { cmdFind_Click(); });
    on(m_ui->txtSearch, &QLineEdit::returnPressed, [this] { txtSearch_KeyPressEnter(); });
    for (int index = 1; index <= 3; ++index) {
        auto* option = findChild<QRadioButton*>(QStringLiteral("optPatientType_%1").arg(index));
        on(option, &QRadioButton::clicked, [this, index] { optPatientType_Click(index); });
    }
    on(list->header(), &QHeaderView::sectionClicked, [this](int section) { lvwLookUp_ColumnClick(section + 1); });
    on(list, &QTreeView::doubleClicked, [this] { lvwLookUp_DblClick(); });
    m_ui->txtSearch->installEventFilter(this);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);

    ModORVA::setSelectedPatientSource([this] { return selectedPatient(); });
}

frmSearcher::~frmSearcher()
{
    ModORVA::setSelectedPatientSource({});
}

QString frmSearcher::HospNum() const
{
    return ModORVA::SelectedAdmission().hospNum;
}

QString frmSearcher::AdmissionNumber() const
{
    return ModORVA::SelectedAdmission().number;
}

void frmSearcher::Form_Load()
{
    m_ui->cboSearch->clear();
    m_ui->cboSearch->addItems({QString::fromLatin1(patients::kSelectorAdvanced),
                               QString::fromLatin1(patients::kSelectorLastName),
                               QString::fromLatin1(patients::kSelectorHospitalNumber),
                               QString::fromLatin1(patients::kSelectorAdmissionNumber)});
    m_ui->cboSearch->setCurrentIndex(0);
    ActivateMenus();
    SetListColumns();
    m_ui->lvwLookUp->setEnabled(false);
    setWindowTitle(m_formType);
}

void frmSearcher::Form_Activate()
{
    if (m_ui->txtSearch->isVisible() && m_ui->txtSearch->isEnabled())
        m_ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

void frmSearcher::ActivateMenus()
{
    // The main window enables only what the user's rights allow.
    ModORVA::setPatientCommandsEnabled(true);
}

std::optional<ModORVA::SelectedPatient> frmSearcher::selectedPatient() const
{
    const QTreeView* list = m_ui->lvwLookUp;
    if (!list->isEnabled())
        return std::nullopt;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    const int row = selected.first().row();
    return ModORVA::SelectedPatient{m_rows->text(row, 0), m_rows->text(row, 1), m_rows->text(row, 6),
                                    m_rows->text(row, 8)};
}

void frmSearcher::cmdFind_Click()
{
    searchFromText();
}

void frmSearcher::txtSearch_GotFocus()
{
    // After the focus arrives (a click would otherwise place the cursor and drop the selection).
    QTimer::singleShot(0, m_ui->txtSearch, [box = m_ui->txtSearch] { box->selectAll(); });
}

void frmSearcher::txtSearch_KeyPressEnter()
{
    if (!m_ui->txtSearch->text().trimmed().isEmpty())
        searchFromText();
}

void frmSearcher::optPatientType_Click(int)
{
    ModORVA::gPickHospNum.clear();
    ModORVA::gPickAdmissionNumber.clear();
    if (!m_ui->txtSearch->text().isEmpty())
        searchFromText();
    ActivateMenus();
}

void frmSearcher::searchFromText()
{
    ModORVA::gPickHospNum.clear();
    ModORVA::gPickAdmissionNumber.clear();
    const patients::SearchArguments arguments = patients::readSearchText(m_ui->cboSearch->currentText(),
                                                                         m_ui->txtSearch->text());
    RunPatientSearch(arguments.lastName, arguments.hospNum, arguments.admissionNumber);
}

patients::PatientFilter frmSearcher::selectedFilter() const
{
    if (m_ui->optPatientType_1->isChecked())
        return patients::PatientFilter::InPatient;
    if (m_ui->optPatientType_2->isChecked())
        return patients::PatientFilter::OutPatient;
    return patients::PatientFilter::Both;
}

void frmSearcher::RunPatientSearch(const QString& lastName, const QString& hospNum, const QString& admissionNumber)
{
    const patients::SearchArguments arguments{lastName, hospNum, admissionNumber};
    if (arguments.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(patients::kEnterSearchKey), ui::OKOnly | ui::Information);
        return;
    }
    QTreeView* list = m_ui->lvwLookUp;
    bool found = false;
    {
        ui::HourGlass hourglass;
        const bool wasEnabled = list->isEnabled();
        list->setEnabled(true);
        QProgressBar* progress = m_ui->pbProgress;
        // The rows go into the list as they are read, never held twice, in the order the procedure
        // finds them: the first screen shows at once, before the rest are in (how many is not known
        // until then: the bar only shows that rows are coming); the list is sorted by admission
        // number when the last is in.
        {
            patients::PatientListModel::Filler filler(*m_rows, m_images.value(QStringLiteral("In")),
                                                      m_images.value(QStringLiteral("Out")), {}, [list, progress] {
                                                          progress->setRange(0, 0);
                                                          progress->setVisible(true);
                                                          if (list->isVisible())
                                                              list->viewport()->repaint();
                                                      });
            try {
                db::Connection connection = ModORVA::LoginConnection();
                patients::loadPatients(connection, selectedFilter(), arguments, filler);
                filler.finish();
            } catch (const db::Error& error) {
                // A search that fails before its rows come leaves the list as the last search left
                // it; one that fails while they come keeps those read.
                filler.stop();
                list->setEnabled(wasEnabled || filler.count() > 0);
                progress->setVisible(false);
                ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
                return;
            }
        }
        // The columns are fitted to the new rows alone.
        SetListColumns();
        if (m_rows->rowCount() == 0) {
            list->setEnabled(false);
        } else {
            found = true;
            list->setEnabled(true);
            m_sortColumn = 2;
            m_sortOrder = Qt::AscendingOrder;
            m_sortFlags[1] = false;
            applySort();
            list->setCurrentIndex(m_rows->index(0, 0));
            if (list->isVisible())
                list->setFocus(Qt::OtherFocusReason);
            progress->setVisible(false);
        }
    }
    if (!found) {
        ui::MsgBox(QString::fromLatin1(patients::kNoPatientMatch), ui::OKOnly,
                   QString::fromLatin1(patients::kPatientSearchTitle));
        return;
    }
    if (isVisible() && isEnabled() && list->isEnabled()) {
        list->setFocus(Qt::OtherFocusReason);
        if (m_rows->rowCount() == 1)
            openSelectedLedger();
    }
}

void frmSearcher::ShowAccountNumber(const QString& admissionNumber, const QString& accountNum)
{
    const QString admission = admissionNumber.trimmed();
    for (int row = 0; row < m_rows->rowCount(); ++row)
        if (m_rows->text(row, 1).trimmed() == admission)
            m_rows->setText(row, 8, accountNum);
}

void frmSearcher::SetListColumns()
{
    m_rows->clearHeaderIcons();
    fitColumns();
}

void frmSearcher::fitColumns()
{
    // The widths are the least a column takes; a wider header or value (the list's font is
    // larger than the one they were made for) widens its column so that nothing is cut.
    QVector<int> least;
    for (const ListColumn& column : kColumns)
        least << pixels(column.twips);
    patients::fitColumns(*m_ui->lvwLookUp, *m_rows, least);
}

void frmSearcher::applySort()
{
    m_rows->sortBy(m_sortColumn - 1, m_sortOrder);
}

void frmSearcher::lvwLookUp_ColumnClick(int column)
{
    if (column < 1 || column > 16 || column > m_rows->columnCount())
        return;
    m_sortOrder = m_sortFlags[column] ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_sortFlags[column] = !m_sortFlags[column];
    m_sortColumn = column;
    const QString picture = m_sortOrder == Qt::AscendingOrder ? QStringLiteral("ArrowUp") : QStringLiteral("ArrowDown");
    for (int c = 0; c < m_rows->columnCount(); ++c)
        m_rows->setHeaderIcon(c, m_images.value(c == column - 1 ? picture : QStringLiteral("Blank")));
    applySort();
}

void frmSearcher::openSelectedLedger()
{
    // A row opens the ledger only for a user whose rights let the ledger command run; anyone
    // else is told so, as a look-up route without its right tells him.
    if (!ModORVA::isCommandAllowed(QStringLiteral("mnuPatientsLedger"))) {
        ui::MsgBox(QString::fromLatin1(patients::kNoRight), ui::OKOnly | ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    ModORVA::OpenPatientsLedger();
}

void frmSearcher::lvwLookUp_DblClick()
{
    openSelectedLedger();
}

void frmSearcher::lvwLookUp_KeyPressEnter()
{
    openSelectedLedger();
}

void frmSearcher::lvwLookUp_RightMouseDown(const QPoint& globalPosition)
{
    QTreeView* list = m_ui->lvwLookUp;
    const QModelIndex at = list->indexAt(list->viewport()->mapFromGlobal(globalPosition));
    if (at.isValid())
        list->setCurrentIndex(at);
    // The main window's Confinement/consultation menu: its commands act on the row chosen.
    orva::CommandBoard* board = orva::CommandBoard::current();
    if (QMenu* menu = board ? board->menu(QStringLiteral("mnuConfinement")) : nullptr)
        menu->popup(globalPosition);
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtSearch && event->type() == QEvent::FocusIn) {
        txtSearch_GotFocus();
    } else if (watched == m_ui->lvwLookUp && isEnter(event)) {
        ui::guarded([this] { lvwLookUp_KeyPressEnter(); })();
        return true;
    } else if (watched == m_ui->lvwLookUp->viewport() && event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        ui::guarded([this, at] { lvwLookUp_RightMouseDown(at); })();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
