/*
 * Builds the main window and ties the session's end to its closing. The constructor runs
 * Form_Load, which sets up the commands, the status bar and a one-second clock, then opens the
 * patient search window. Coming back from another window takes two steps: eventFilter notes in
 * m_returnPending that the other window was activated, and changeEvent then queues Form_Activate.
 * closeEvent runs Form_Unload once, and m_unloaded keeps the activation steps quiet from then on.
 */
#include "startup/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "platform/components/folderopening.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/userrights.h"
#include "startup/windowcatalog.h"
#include "ui_frmMain.h"

namespace {

const QString kSearchWindow = QStringLiteral("frmSearcher");

// A toolbar picture: a coloured tile with a short mark, drawn at the toolbar's size.
QIcon tile(const QColor& colour, const QString& mark)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 3-pixel margin on each side of the 42-pixel square leaves room for the outline, which is
    // 2 wide and so reaches 1 pixel beyond the shape.
    shape.addRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
    painter.fillPath(shape, colour);
    painter.setPen(QPen(colour.darker(140), 2));
    painter.drawPath(shape);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(mark.size() > 2 ? 15 : 19);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(3, 3, 42, 42), Qt::AlignCenter, mark);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QString mainWindowStatusText(const QString& employeeName, const QString& serverName)
{
    return QStringLiteral("User: ") + employeeName + QStringLiteral("           SERVER NAME: ") + serverName;
}

frmMain::frmMain()
    : QMainWindow(nullptr)
    , m_ui(std::make_unique<Ui::frmMain>())
{
    Form_Load();
}

frmMain::~frmMain()
{
    // Cleared only while the registered area is still this window's, so an area registered later
    // by another window is kept. The check runs here because m_ui, which the comparison needs, is
    // destroyed after this body.
    if (orva::mdiArea() == m_ui->mdiArea)
        orva::setMdiArea(nullptr);
}

QMdiArea* frmMain::mdiArea() const
{
    return m_ui->mdiArea;
}

QHash<QString, QIcon> frmMain::imageList() const
{
    // The keys are the names under which the command board receives the pictures; a changed key no
    // longer reaches the same picture.
    return {
        {QStringLiteral("ORDataCorrection"), tile(QColor(0x2e, 0x7d, 0x32), QStringLiteral("OR"))},
        {QStringLiteral("Verification"), tile(QColor(0x15, 0x65, 0xc0), QStringLiteral("\u2713"))},
        {QStringLiteral("ChargeSlip"), tile(QColor(0x6a, 0x1b, 0x9a), QStringLiteral("CS"))},
        {QStringLiteral("ConsolidatedAR"), tile(QColor(0x00, 0x83, 0x8f), QStringLiteral("AR"))},
        {QStringLiteral("PatientProfile"), tile(QColor(0x45, 0x5a, 0x64), QStringLiteral("PP"))},
        {QStringLiteral("blocklist"), tile(QColor(0xc6, 0x28, 0x28), QStringLiteral("BL"))},
        {QStringLiteral("ManualPosting"), tile(QColor(0x5d, 0x40, 0x37), QStringLiteral("MP"))},
        {QStringLiteral("UpdateAccount"), tile(QColor(0xef, 0x6c, 0x00), QStringLiteral("A#"))},
        {QStringLiteral("Zoning"), tile(QColor(0x55, 0x8b, 0x2f), QStringLiteral("Z"))},
        {QStringLiteral("PxLedger"), tile(QColor(0x28, 0x35, 0x93), QStringLiteral("PL"))},
        {QStringLiteral("CIFile"), tile(QColor(0x00, 0x69, 0x5c), QStringLiteral("CI"))},
        {QStringLiteral("ER"), tile(QColor(0xad, 0x14, 0x57), QStringLiteral("ER"))},
        {QStringLiteral("Register"), tile(QColor(0x4e, 0x34, 0x2e), QStringLiteral("+R"))},
        {QStringLiteral("Transfer"), tile(QColor(0x37, 0x47, 0x4f), QStringLiteral("\u21c4"))},
    };
}

void frmMain::Form_Load()
{
    setUpForm(this, *m_ui, QStringLiteral("frmMain"), ui::FormSetup::plain(std::nullopt));
    // Registered before anything is opened, because the patient search window opened further down
    // belongs in this area.
    orva::setMdiArea(m_ui->mdiArea);
    m_ui->mdiArea->setBackground(QColor(0x8a, 0x9b, 0xa8));

    m_commands.build(this, m_ui->menuBar, m_ui->Toolbar1, imageList());
    // The list of open windows is filled when the menu is about to show, so nothing has to keep it
    // current while windows open and close.
    if (QMenu* windows = m_commands.menu(QStringLiteral("mnuWindow")))
        on(windows, &QMenu::aboutToShow, [this] { mnuWindow_AboutToShow(); });

    // Panel 1 says who works on which server; panels 2 and 3 keep the date and time current.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("sbStatusBar_%1").arg(i + 1));
        m_panels[i]->setContentsMargins(6, 0, 6, 0);
    }
    // Stretch 1 gives the first panel the width that the permanent panels at the right leave over.
    m_ui->sbStatusBar->addWidget(m_panels[0], 1);
    m_ui->sbStatusBar->addPermanentWidget(m_panels[1]);
    m_ui->sbStatusBar->addPermanentWidget(m_panels[2]);
    // While the folder's indexes are built in the background, a panel says how far.
    auto* building = new QLabel(this);
    building->setObjectName(QStringLiteral("sbStatusBar_IndexBuild"));
    building->setContentsMargins(6, 0, 6, 0);
    const auto showBuilding = [building](const QString& text) {
        building->setText(text);
        building->setVisible(!text.isEmpty());
    };
    // Called once by hand for the present state, since the signal reports only later changes; an
    // empty text hides the panel.
    showBuilding(components::IndexBuildStatus::instance().text());
    on(&components::IndexBuildStatus::instance(), &components::IndexBuildStatus::changed, showBuilding);
    m_ui->sbStatusBar->insertPermanentWidget(0, building);
    // Without a current user the panel still shows both captions, with nothing after them.
    const auto* user = ModORVA::gCurrentUser.get();
    m_panels[0]->setText(
        mainWindowStatusText(user ? user->employeename() : QString(), user ? user->ServerName() : QString()));
    m_clock = new QTimer(this);
    on(m_clock, &QTimer::timeout, [this] { tmrClock_Timer(); });
    m_clock->start(1000);
    // Run once at once, or the date and time panels would stay blank for the first second.
    tmrClock_Timer();

    // The permanent patient search window, once its subsystem has put it in the catalog.
    if (orva::isWindowRegistered(kSearchWindow))
        ui::runGuarded([] { orva::openWindow({kSearchWindow, {}, {}, orva::ShowMode::Modeless, nullptr}); });

    // Installed after the search window is opened, so activations delivered during that opening do
    // not count as leaving the main window.
    qApp->installEventFilter(this);

    // The site switches are fixed here for as long as the window lives.
    m_commands.applySite(ModORVA::gClientName);
}

QString frmMain::statusPanelText(int panel) const
{
    // Panels are numbered from 1 while the array starts at 0; a number outside 1 to 3 gives an
    // empty text.
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

void frmMain::tmrClock_Timer()
{
    const QLocale locale = QLocale::system();
    m_panels[1]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panels[2]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

void frmMain::mnuWindow_AboutToShow()
{
    QMenu* windows = m_commands.menu(QStringLiteral("mnuWindow"));
    // The list is rebuilt from nothing at each showing; clearing also deletes the old entries
    // owned by the menu, and their connections with them.
    windows->clear();
    const QList<QMdiSubWindow*> children = m_ui->mdiArea->subWindowList();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children.at(i);
        const QString title = child->widget() ? child->widget()->windowTitle() : child->windowTitle();
        QAction* entry = windows->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(title.isEmpty() ? QStringLiteral("(untitled)") : title));
        entry->setCheckable(true);
        entry->setChecked(child == m_ui->mdiArea->activeSubWindow());
        // A window can be destroyed while its entry still exists; the guarded pointer then turns
        // null and the entry does nothing.
        QPointer<QMdiSubWindow> target(child);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                m_ui->mdiArea->setActiveSubWindow(target);
        });
    }
}

void frmMain::InitializefrmAging()
{
    QWidget* aging = orva::loadWindow(QStringLiteral("frmAging"));
    if (!aging)
        return;
    for (const orva::ControlSetting& setting : orva::agingOneDateLayout())
        orva::applyControlSetting(aging, setting);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only a window of the program taking the activation counts: a message box or another
    // program coming to the front is no return to the main window.
    if (event->type() == QEvent::WindowActivate && watched != this && !m_unloaded) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow()
            && (dynamic_cast<ui::Activatable*>(window) || ui::loadedForms().contains(window)))
            m_returnPending = true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_unloaded || !isActiveWindow() || !m_returnPending)
        return;
    // After the events of the closing window: a modal window's close has run the handler already.
    QTimer::singleShot(0, this, [this] {
        // Checked again because things may have changed since the call was queued: a Form_Activate
        // run in between has cleared m_returnPending, and the window may have lost the activation
        // or begun to unload.
        if (m_returnPending && !m_unloaded && isActiveWindow())
            Form_Activate();
    });
}

void frmMain::Form_Activate()
{
    // Cleared first, so a queued call that is still waiting finds nothing left to do.
    m_returnPending = false;
    if (QWidget* searcher = orva::loadedWindow(kSearchWindow)) {
        QWidget* search = searcher->findChild<QWidget*>(QStringLiteral("txtSearch"));
        // The focus moves only to a field that can take it; a hidden or disabled one is left
        // alone.
        if (search && search->isVisible() && search->isEnabled())
            search->setFocus();
    }
    ui::runGuarded([] {
        const QString employee = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : QString();
        ModORVA::ApplyUserSettings(employee, QString::fromLatin1(ModORVA::kOrvaFormType));
    });
}

void frmMain::Form_Unload()
{
    // The ledger may be loaded without ever having been shown: the rights set one of its boxes.
    orva::unloadWindow(QString::fromLatin1(ModORVA::kLedgerWindow));
    ui::runGuarded([] {
        ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, QString::fromLatin1(ModORVA::kExitProgramRemark));
        ModORVA::WriteLogout();
    });
    // The run ends with this window: the windows still open go first, newest first.
    const QList<QWidget*> open = ui::loadedForms();
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        if (*it != this)
            ui::closeWindow(*it);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // Set before Form_Unload, because closing the other windows there can activate this one or
        // close it again; with the flag up, neither runs the activation handler or a second
        // unload.
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

namespace ModORVA {

void showMainWindow()
{
    // The main window is a window of its own; every window after it opens over it.
    ui::setDefaultParent(nullptr);
    // Constructing the window runs the whole of Form_Load, so the default parent must be null
    // beforehand and becomes this window only once it exists.
    frmMain* window = ui::Form<frmMain>();
    ui::setDefaultParent(window);
    ui::ShowModeless(window);
}

}  // namespace ModORVA
