/*
 * Puts up the program's message, input, file and printer dialogs, waits on modal windows and works
 * out where windows open. The free functions turn their arguments into a request, with the style
 * decoded and the title or start folder filled in, and pass it to dialogProvider(): the provider
 * set last, else the Qt one. QtDialogs finds the owner window, runs the dialog and maps the
 * outcome back to an answer, a text or a bool. The provider pointer and the application title are
 * static and read at the time of a call, so a change shows from the next dialog on. For placement,
 * centreOnShow installs a filter that calls centreOver, which combines frameSizeOf and placedOver.
 */
#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "platform/ui/windows.h"

namespace ui {

DialogProvider::~DialogProvider() = default;

// Splits the style with bit masks: 0x0F for the buttons, 0x70 for the icon, 0x300 for the default
// button. For 292 (0x124) that gives 4 (YesNo), 32 (Question) and (0x100 >> 8) + 1 = 2, so
// defaultAnswer() is No.
MessageRequest MessageRequest::fromStyle(const QString& text, MsgBoxStyle style, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? appTitle() : title;
    request.buttons = MsgBoxStyle(int(style) & 0x0F);
    // The mask lets 6 to 15 through, which name no button set; they become a lone OK.
    if (request.buttons > RetryCancel)
        request.buttons = OKOnly;
    request.icon = MsgBoxStyle(int(style) & 0x70);
    // What is left is a multiple of 16. Dropping values above Information (64) keeps icon >> 4
    // within 0 to 4, the range of the icon array in QtDialogs::message.
    if (request.icon > Information)
        request.icon = OKOnly;
    // A default beyond the last button falls back to the first, as the platform did.
    const int count = int(answersOf(request.buttons).size());
    // Two bits give 1 to 4. DefaultButton3 on YesNo gives 3 against a count of 2 and so becomes 1.
    request.defaultButton = ((int(style) & 0x300) >> 8) + 1;
    if (request.defaultButton > count)
        request.defaultButton = 1;
    return request;
}

// Turns the button number, counted from 1, into a list index. A request filled in by hand may hold
// a number outside its set; value() then yields OK instead of reading past the list.
MsgBoxResult MessageRequest::defaultAnswer() const
{
    return answersOf(buttons).value(defaultButton - 1, OK);
}

// Masks the style itself, so a whole style with icon and default bits can be passed. The order is
// a rule: defaultButton counts along this list, and QtDialogs::message pairs buttons with answers
// by position.
QList<MsgBoxResult> answersOf(MsgBoxStyle buttons)
{
    switch (int(buttons) & 0x0F) {
    case OKCancel:
        return {OK, Cancel};
    case AbortRetryIgnore:
        return {Abort, Retry, Ignore};
    case YesNoCancel:
        return {Yes, No, Cancel};
    case YesNo:
        return {Yes, No};
    case RetryCancel:
        return {Retry, Cancel};
    default:
        return {OK};
    }
}

namespace {

// The window a dialog belongs to: the modal window on top, else the active window, else the
// main window.
QWidget* dialogParent()
{
    // A modal window blocks the windows under it, so a dialog raised meanwhile must belong to it
    // before the active window is considered.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return defaultParent();
}

// Ends a modal wait when its window is hidden (closed, or hidden by its own code) or destroyed.
// A hide sent by the window system (the window minimised) does not end it.
class ModalWait : public QObject {
public:
    // Two ways out are needed: the filter sees a hide, and the destroyed signal covers a window
    // deleted during the wait. The loop is held by reference and must outlive this object.
    ModalWait(QWidget* window, QEventLoop& loop)
        : m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        // False passes the event on, so the window still handles its own hide.
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Centres its window whenever the program (not the window system) shows it.
class CentreOnShow : public QObject {
public:
    // Parented to the window, so it is deleted with it and callers need not keep the pointer.
    CentreOnShow(QWidget* window, const QWidget* over)
        : QObject(window)
        , m_window(window)
        , m_over(over)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous Show, such as a restore after minimising, is passed over so the window
        // stays where the user left it. If m_over was null or has been destroyed since, it reads
        // null and the window's parent is used.
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous())
            centreOver(m_window, m_over ? m_over.data() : m_window->parentWidget());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QPointer<const QWidget> m_over;
};

// Keeps nothing between calls: the owner is looked up for each dialog, because the window on top
// changes, and the user's choice goes back through the return value, the printer or
// selectedFilter.
class QtDialogs : public DialogProvider {
public:
    // Keeps the buttons in a list parallel to the answers, so the index of the clicked button is
    // the index of its answer, whatever order the platform lays the buttons out in. With
    // YesNoCancel, the second button added has index 1, which is No.
    MsgBoxResult message(const MessageRequest& request) override
    {
        // Indexed by icon >> 4, so the order must follow the MsgBoxStyle values: 16 >> 4 = 1 is
        // Critical, 32 >> 4 = 2 is Question, and 0 is no icon.
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                                  QMessageBox::Warning, QMessageBox::Information};
        QWidget* owner = dialogParent();
        QMessageBox box(icons[int(request.icon) >> 4], request.title, request.text, QMessageBox::NoButton, owner);
        centreOnShow(&box, owner);
        const QList<MsgBoxResult> answers = answersOf(request.buttons);
        QList<QAbstractButton*> buttons;
        for (MsgBoxResult answer : answers) {
            QPushButton* button = box.addButton(standardButton(answer));
            buttons.append(button);
            // Escape means Cancel where the box has one, and OK on a lone OK; a box asking Yes or
            // No, or Abort, Retry or Ignore, must be answered.
            if (answer == Cancel || (answer == OK && answers.size() == 1))
                box.setEscapeButton(button);
        }
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(request.defaultButton - 1)));
        box.exec();
        const int chosen = int(buttons.indexOf(box.clickedButton()));
        // A box can end without a clicked button, for example when the program closes it, and
        // indexOf then gives -1. Cancel is answered where it is offered, else the first answer.
        if (chosen < 0)
            return answers.contains(Cancel) ? Cancel : answers.first();
        return answers.at(chosen);
    }

    QString input(const InputRequest& request) override
    {
        QInputDialog dialog(dialogParent());
        centreOnShow(&dialog, dialog.parentWidget());
        dialog.setWindowTitle(request.title);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.defaultText);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.textValue();
    }

    QString saveFileName(const FileRequest& request) override
    {
        return QFileDialog::getSaveFileName(dialogParent(), request.title, proposed(request),
                                            qtFileFilter(request.filter), request.selectedFilter);
    }

    QString openFileName(const FileRequest& request) override
    {
        return QFileDialog::getOpenFileName(dialogParent(), request.title, proposed(request),
                                            qtFileFilter(request.filter));
    }

    bool printerSetup(QPrinter& printer, const QString& title) override
    {
        // A set-up: the printer, its properties and the page; the pages and copies belong to a
        // print, and the button that closes it does not say Print.
        QPrintDialog dialog(&printer, dialogParent());
        // setOptions replaces the whole set of options, so page ranges and the like are switched
        // off as page size is switched on.
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        // Without a button box among its children, the dialog keeps its own caption. Searching by
        // role rather than by text finds the accept button whatever language it is in.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->setText(QStringLiteral("OK"));
        }
        return dialog.exec() == QDialog::Accepted;
    }

    bool printDialog(QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    }

    // Blocks in a local event loop until ModalWait quits it. The loop is declared before the wait,
    // so the wait, which refers to it, is destroyed first.
    void runModal(QWidget* window) override
    {
        QPointer<QWidget> guard(window);
        QEventLoop loop;
        ModalWait wait(window, loop);
        // The activation handler may already have hidden the window. Its Hide is then past, and
        // the loop would wait for one that does not come.
        if (guard && guard->isVisible())
            loop.exec(QEventLoop::DialogExec);
        // guard is null if the window was deleted during the loop.
        if (guard)
            guard->removeEventFilter(&wait);
    }

private:
    static QMessageBox::StandardButton standardButton(MsgBoxResult answer)
    {
        switch (answer) {
        case OK:
            return QMessageBox::Ok;
        case Cancel:
            return QMessageBox::Cancel;
        case Abort:
            return QMessageBox::Abort;
        case Retry:
            return QMessageBox::Retry;
        case Ignore:
            return QMessageBox::Ignore;
        case Yes:
            return QMessageBox::Yes;
        case No:
            return QMessageBox::No;
        }
        return QMessageBox::Ok;
    }

    // Builds the path the file dialog starts from: "/data" and "list.xls" give "/data/list.xls".
    // filePath returns an absolute defaultName unchanged, so the folder then has no effect.
    static QString proposed(const FileRequest& request)
    {
        if (request.defaultName.isEmpty())
            return request.initialDir;
        if (request.initialDir.isEmpty())
            return request.defaultName;
        return QDir(request.initialDir).filePath(request.defaultName);
    }
};

// A local static returned by reference is ready at first use, even during the start-up of other
// statics. Null stands for Qt's provider.
DialogProvider*& currentProvider()
{
    static DialogProvider* provider = nullptr;
    return provider;
}

QString& appTitleSetting()
{
    static QString title;
    return title;
}

}  // namespace

DialogProvider& qtDialogProvider()
{
    static QtDialogs dialogs;
    return dialogs;
}

DialogProvider& dialogProvider()
{
    DialogProvider* provider = currentProvider();
    return provider ? *provider : qtDialogProvider();
}

// Returns null when Qt's provider was in use, and passing that null back restores it. Just the
// pointer is kept, so the provider must stay alive while it is in place, and nested replacements
// are undone in reverse order.
DialogProvider* setDialogProvider(DialogProvider* provider)
{
    DialogProvider* previous = currentProvider();
    currentProvider() = provider;
    return previous;
}

// Worked out at each call, so setting an empty title brings the application name back.
QString appTitle()
{
    if (!appTitleSetting().isEmpty())
        return appTitleSetting();
    return QCoreApplication::applicationName();
}

void setAppTitle(const QString& title)
{
    appTitleSetting() = title;
}

// The style is decoded before the provider is called, so a script and Qt's dialogs receive the
// same request.
MsgBoxResult MsgBox(const QString& prompt, MsgBoxStyle style, const QString& title)
{
    return dialogProvider().message(MessageRequest::fromStyle(prompt, style, title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return dialogProvider().input({prompt, title.isEmpty() ? appTitle() : title, defaultText});
}

// A folder given by the caller is used as it is; the remembered one is read just when none is
// given. Either way, a completed choice becomes the remembered folder.
QString GetSaveFileName(const QString& title, const QString& initialDir, const QString& filter,
                        const QString& defaultName, QString* selectedFilter)
{
    static const QString kLastFolder = QStringLiteral("Dialogs/LastSaveFolder");
    QString folder = initialDir;
    if (folder.isEmpty()) {
        folder = QSettings().value(kLastFolder).toString();
        // The remembered folder may have been removed, or sit on a drive no longer there, since
        // the last save.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    const QString file = dialogProvider().saveFileName({title, folder, filter, defaultName, selectedFilter});
    // A cancel gives an empty name and must leave the remembered folder alone. For
    // "/data/out/list.xls" the folder stored is "/data/out".
    if (!file.isEmpty()) {
        QSettings settings;
        settings.setValue(kLastFolder, QFileInfo(file).absolutePath());
    }
    return file;
}

// Neither reads nor changes the folder remembered for saving; an empty initialDir goes to the
// provider as it is.
QString GetOpenFileName(const QString& title, const QString& initialDir, const QString& filter,
                        const QString& defaultName)
{
    return dialogProvider().openFileName({title, initialDir, filter, defaultName});
}

bool PrinterSetup(QPrinter& printer, const QString& title)
{
    return dialogProvider().printerSetup(printer, title);
}

bool PrintDialog(QPrinter& printer)
{
    return dialogProvider().printDialog(printer);
}

// The right and bottom edges are corrected first so that left and top have the last word. A frame
// 1500 wide in an area from 0 to 1365 is first moved to left = 1365 - 1499 = -134, then to 0,
// which keeps the title bar's start in reach.
QRect placedOver(QSize frame, const QRect& over, const QRect& area)
{
    QRect placed(QPoint(), frame);
    placed.moveCenter(over.center());
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

// Before the window system has added a frame, frameGeometry() equals the plain size, so the frame
// is estimated: 400 x 300 becomes 402 x 331. A window without a frame or title bar has nothing to
// add.
QSize frameSizeOf(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size();
    if (frame != window->size() || window->windowFlags().testFlag(Qt::FramelessWindowHint)
        || !window->windowFlags().testFlag(Qt::WindowTitleHint))
        return frame;
    return window->size() + QSize(2 * kBorderWidth, kTitleBarHeight + kBorderWidth);
}

// The anchor settles both the screen and the centre. A hidden anchor still chooses the screen, but
// the window is then centred on the free area. move() takes the frame's corner, which is why the
// frame size is used rather than the window's own.
void centreOver(QWidget* window, const QWidget* over)
{
    const QWidget* anchor = over ? over->window() : defaultParent();
    QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect centre = anchor && anchor->isVisible() ? anchor->frameGeometry() : area;
    window->move(placedOver(frameSizeOf(window), centre, area).topLeft());
}

void centreOnShow(QWidget* window, const QWidget* over)
{
    new CentreOnShow(window, over);
}

// Walks the parts in pairs of description and patterns. "Text (*.txt)|*.txt;*.csv|All|*.*" becomes
// "Text (*.txt *.csv);;All (*.*)".
QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    // The common dialog pairs a description with its patterns: "Text (*.txt)|*.txt;*.csv|…".
    // Qt reads the patterns from the description's last parentheses, so the patterns replace any
    // the description already shows.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // With an odd number of parts the last description has no partner; value() then gives an
        // empty string instead of reading past the end.
        const QString patterns = parts.value(i + 1).trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty()) {
            filters.append(description);
            continue;
        }
        QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : list)
            pattern = pattern.trimmed();
        description.remove(trailingPatterns);
        // A description that was nothing but parentheses is empty by now, so the patterns serve as
        // the name: "(*.txt)|*.txt" gives "*.txt (*.txt)".
        if (description.isEmpty())
            description = list.join(QLatin1Char(' '));
        filters.append(description + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace ui
