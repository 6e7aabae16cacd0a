#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPrinter;
class QWidget;

namespace ui {

// Message box style: one button set, one icon and one default button, combined with |, with the
// values the windows were written against (YesNo | Question | DefaultButton2 is 292).
enum MsgBoxStyle : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

constexpr MsgBoxStyle operator|(MsgBoxStyle a, MsgBoxStyle b)
{
    return MsgBoxStyle(int(a) | int(b));
}

// The button the user chose.
enum MsgBoxResult : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What a message box shows, decoded from its style. title is the title shown: the application's
// title when the caller gave none.
struct MessageRequest {
    QString text;
    QString title;
    MsgBoxStyle buttons = OKOnly;  // OKOnly … RetryCancel
    MsgBoxStyle icon = OKOnly;     // 0 (none), Critical, Question, Exclamation or Information
    int defaultButton = 1;         // 1, 2 or 3, counted from the left

    static MessageRequest fromStyle(const QString& text, MsgBoxStyle style, const QString& title);
    MsgBoxResult defaultAnswer() const;
};

// The answers a button set offers, left to right (YesNoCancel: Yes, No, Cancel).
QList<MsgBoxResult> answersOf(MsgBoxStyle buttons);

struct InputRequest {
    QString prompt;
    QString title;  // the application's title when the caller gave none
    QString defaultText;
};

struct FileRequest {
    QString title;
    QString initialDir;
    QString filter;  // as the caller wrote it; see qtFileFilter
    QString defaultName;
    // In: the filter offered first (Qt's form, "PDF (*.pdf)"); out: the one the user chose.
    // Null when the caller does not ask.
    QString* selectedFilter = nullptr;
};

// Every dialog of the program goes through one provider: Qt's dialogs in the program, a script in
// tests. A provider answers synchronously; a Cancel is "" for texts and false for the printer.
class DialogProvider {
public:
    virtual ~DialogProvider();

    virtual MsgBoxResult message(const MessageRequest& request) = 0;
    virtual QString input(const InputRequest& request) = 0;
    virtual QString saveFileName(const FileRequest& request) = 0;
    virtual QString openFileName(const FileRequest& request) = 0;
    // The printer and page set-up: the choice is kept in printer, nothing prints.
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;
    // The print dialog of a print that follows at once (its button says Print); a script answers
    // it as a set-up titled "Print".
    virtual bool printDialog(QPrinter& printer) { return printerSetup(printer, QStringLiteral("Print")); }
    // ShowModal has made window application-modal, shown it and run its activation handler; the
    // provider returns once the window is closed or hidden (a script drives it, then closes it).
    virtual void runModal(QWidget* window) = 0;
};

// The provider in use; Qt's own unless one was set.
DialogProvider& dialogProvider();
// Qt's dialogs, the provider used when none is set.
DialogProvider& qtDialogProvider();
// Puts a provider in place (nullptr: Qt's) and returns the one it replaces, for the caller to put
// back. The provider is not owned.
DialogProvider* setDialogProvider(DialogProvider* provider);

// The application's title, shown by every message or input box given no title of its own:
// the title set here, else QApplication::applicationName().
QString appTitle();
void setAppTitle(const QString& title);

// A modal message box. An empty title shows the application's title.
MsgBoxResult MsgBox(const QString& prompt, MsgBoxStyle style = OKOnly, const QString& title = {});

// A one-line input box; "" when the user cancels (or empties the box).
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// The file dialogs; "" when cancelled. filter may be written as the common dialog wrote it
// ("Excel Files (*.xls)|*.xls|All Files (*.*)|*.*") or as Qt writes it ("Excel Files (*.xls)").
// defaultName is the file name proposed in initialDir.
// A save dialog without a folder of its own starts in the folder the user saved to last (kept
// in the settings), else in the user's documents folder, never in the program's working folder.
// selectedFilter as in FileRequest.
QString GetSaveFileName(const QString& title, const QString& initialDir, const QString& filter,
                        const QString& defaultName = {}, QString* selectedFilter = nullptr);
QString GetOpenFileName(const QString& title, const QString& initialDir, const QString& filter,
                        const QString& defaultName = {});

// The printer set-up dialog on printer; false when cancelled (printer is then left as it was).
// It sets the printer and the page up and prints nothing.
bool PrinterSetup(QPrinter& printer, const QString& title = {});
// The dialog of a print: the printer (a PDF file among them), the pages; false when cancelled.
bool PrintDialog(QPrinter& printer);

// A filter in either form above, in Qt's form: "Description (*.a *.b);;…".
QString qtFileFilter(const QString& filter);

// Placement. The smallest screen the windows are made for: every window fits it whole, title bar
// included.
inline constexpr QSize kSmallestScreen{1366, 768};
// What a title bar and border add to a window's own size until the window system says (a window
// not shown yet).
inline constexpr int kTitleBarHeight = 30;
inline constexpr int kBorderWidth = 1;

// The frame a window of frame size `frame` opens in: centred over `over`, then moved wholly into
// `area` (a screen's free area); a frame larger than the area keeps its top-left corner in it.
QRect placedOver(QSize frame, const QRect& over, const QRect& area);
// The size of window with its title bar and border.
QSize frameSizeOf(const QWidget* window);
// Moves window (a window of the program or a message box) to the centre of over's window (the
// main window when over is null), wholly on that window's screen.
void centreOver(QWidget* window, const QWidget* over);
// Does centreOver whenever the program (not the window system) shows window; over null means
// the window's opener (its parent's window).
void centreOnShow(QWidget* window, const QWidget* over = nullptr);

}  // namespace ui
