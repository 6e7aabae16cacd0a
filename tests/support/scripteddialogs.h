#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

#include "platform/ui/dialogs.h"

namespace testsupport {

// One dialog the code under test opened, as the user would have met it.
struct DialogCall {
    enum class Kind { Message, Input, SaveFile, OpenFile, PrinterSetup, Modal };
    Kind kind = Kind::Message;
    QString title;
    QString text;         // the message, the input prompt, the file filter, the window's name
    QString defaultText;  // the input's default answer, the proposed file name, the window's class
    QString initialDir;   // file dialogs
    ui::MsgBoxStyle buttons = ui::OKOnly;
    ui::MsgBoxStyle icon = ui::OKOnly;  // 0: no icon
    int defaultButton = 1;
    ui::MsgBoxResult result = ui::OK;  // the button answered (messages)
    QString answer;                    // the text answered (input, file); "" for Cancel
    bool accepted = false;             // printer set-up
    bool expected = false;             // a line of the script answered it
};

QString describe(const DialogCall& call);

// Puts the script with no lines in place; done once, before main(), when this file is linked.
void installUnscriptedDialogs();

// The user, scripted: while it lives, every message box, input box, file and printer dialog and
// every modal window is answered by the next line of its script, in order, and recorded.
//
//   ScriptedDialogs dialogs;
//   dialogs.expectMessage("Are you sure", ui::Yes).title("Vreification").buttons(ui::YesNo);
//   dialogs.onModal("frmLookUp", [](QWidget* w) { ... drive the window ... });
//
// A dialog that no line expects, a line whose checks fail and a line left unused when the
// fixture goes all fail the running test (QTest::qFail). A dialog nobody expected gets the
// answer that does least: Cancel, else No, else the first button; "" for texts; false for the
// printer; a modal window is closed at once. A modal window's line gets the window shown and
// active; it is closed after the line's function returns, unless that closed or hid it.
//
// Linking this file also puts a script with no lines in place for the whole test program
// (installUnscriptedDialogs), so a test without a ScriptedDialogs fails on any dialog rather than
// waiting for a click that never comes.
class ScriptedDialogs : public ui::DialogProvider {
public:
    enum class Failures {
        Report,  // fail the running test
        Record,  // only record them in failures(), for tests of the fixture itself
    };

    class Line {
    public:
        Line& title(const QString& title);
        Line& icon(ui::MsgBoxStyle icon);
        Line& buttons(ui::MsgBoxStyle buttons);
        Line& defaultButton(int button);
        // The input prompt, the file filter or the message must contain text.
        Line& textContains(const QString& text);
        // The proposed input answer or file name must be exactly text.
        Line& defaultText(const QString& text);
        // A save dialog: the user picks this file type (Qt's form, "PDF (*.pdf)").
        Line& chooseFilter(const QString& filter);

    private:
        friend class ScriptedDialogs;
        DialogCall::Kind kind = DialogCall::Kind::Message;
        QString textPart;
        std::optional<QString> expectedTitle;
        std::optional<ui::MsgBoxStyle> expectedIcon;
        std::optional<ui::MsgBoxStyle> expectedButtons;
        std::optional<int> expectedDefaultButton;
        std::optional<QString> expectedDefaultText;
        QString window;  // modal: object name or class name
        ui::MsgBoxResult result = ui::OK;
        QString answer;
        QString chosenFilter;
        bool accept = false;
        std::function<void(QWidget*)> drive;
    };

    explicit ScriptedDialogs(Failures failures = Failures::Report);
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    Line& expectMessage(const QString& textContains, ui::MsgBoxResult answer);
    Line& expectInput(const QString& answer);   // "" answers Cancel
    Line& expectSaveFile(const QString& path);  // "" cancels
    Line& expectOpenFile(const QString& path);
    Line& expectPrinterSetup(bool accept);
    // window is the object name or the class name of the window shown modally.
    Line& onModal(const QString& window, std::function<void(QWidget*)> drive = {});
    template <class T> Line& onModal(std::function<void(T*)> drive)
    {
        return onModal(QString::fromLatin1(T::staticMetaObject.className()),
                       [drive](QWidget* window) { drive(dynamic_cast<T*>(window)); });
    }

    const QList<DialogCall>& calls() const { return m_calls; }
    QStringList messages() const;  // the text of every message box, in order
    const QStringList& failures() const { return m_failures; }
    QStringList unused() const;  // the lines not reached yet
    // True when every line was used and nothing went wrong; otherwise says why (qWarning).
    bool verifyDone() const;

    ui::MsgBoxResult message(const ui::MessageRequest& request) override;
    QString input(const ui::InputRequest& request) override;
    QString saveFileName(const ui::FileRequest& request) override;
    QString openFileName(const ui::FileRequest& request) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    void runModal(QWidget* window) override;

private:
    Line& add(Line line);
    // The next line when it is of call's kind: it is used up, and its checks are applied to
    // call (matched says whether they held). Null when the dialog was not expected.
    Line* take(DialogCall& call, bool& matched);
    void fail(const QString& problem);

    Failures m_mode;
    ui::DialogProvider* m_previous = nullptr;
    std::deque<Line> m_lines;
    size_t m_next = 0;
    QList<DialogCall> m_calls;
    QStringList m_failures;
};

}  // namespace testsupport
