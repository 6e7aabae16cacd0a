/*
 * Stands in for the user whenever the code under test opens a dialog. The expect functions and
 * onModal() queue lines; each provider call turns its request into a DialogCall, has take() match
 * it with the next line, fills in the answer and stores the call. Lines are used strictly in order
 * through m_next, and problems go through fail(), which doesn't interrupt the caller, so a dialog
 * still gets an answer after a mismatch. Fixtures form a chain: the constructor installs itself as
 * provider and the destructor puts the previous one back, so they must end in reverse order of
 * creation.
 */
#include "scripteddialogs.h"

#include <QPointer>
#include <QTest>

#include "platform/ui/windows.h"

namespace testsupport {

namespace {

QString kindName(DialogCall::Kind kind)
{
    switch (kind) {
    case DialogCall::Kind::Message:
        return QStringLiteral("message box");
    case DialogCall::Kind::Input:
        return QStringLiteral("input box");
    case DialogCall::Kind::SaveFile:
        return QStringLiteral("save-file dialog");
    case DialogCall::Kind::OpenFile:
        return QStringLiteral("open-file dialog");
    case DialogCall::Kind::PrinterSetup:
        return QStringLiteral("printer set-up");
    case DialogCall::Kind::Modal:
        return QStringLiteral("modal window");
    }
    return {};
}

QString buttonsName(ui::MsgBoxStyle buttons)
{
    static const char* names[] = {"OKOnly", "OKCancel", "AbortRetryIgnore", "YesNoCancel", "YesNo", "RetryCancel"};
    // The button set sits in the low four bits, so icon bits in the same value don't disturb it:
    // 0x24 gives 4, "YesNo". A set outside the table is shown as its number.
    const int index = int(buttons) & 0x0F;
    return index < 6 ? QString::fromLatin1(names[index]) : QString::number(index);
}

QString iconName(ui::MsgBoxStyle icon)
{
    static const char* names[] = {"no icon", "Critical", "Question", "Exclamation", "Information"};
    // The icon sits in bits 4 to 6: 0x30 shifts down to 3, "Exclamation". Outside the table the
    // whole value is shown, not the index.
    const int index = (int(icon) & 0x70) >> 4;
    return index < 5 ? QString::fromLatin1(names[index]) : QString::number(int(icon));
}

QString answerName(ui::MsgBoxResult answer)
{
    // Results start at 1, so the "?" just fills slot 0; a result of 0 is shown as "0".
    static const char* names[] = {"?", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return int(answer) >= 1 && int(answer) <= 7 ? QString::fromLatin1(names[int(answer)])
                                                : QString::number(int(answer));
}

QString windowName(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The answer that does least, for a dialog nobody expected.
ui::MsgBoxResult safeAnswer(ui::MsgBoxStyle buttons)
{
    // The list must not be empty, because first() below is the last resort.
    const QList<ui::MsgBoxResult> answers = ui::answersOf(buttons);
    if (answers.contains(ui::Cancel))
        return ui::Cancel;
    if (answers.contains(ui::No))
        return ui::No;
    return answers.first();
}

// Exists for its initializer, which installs the empty script while the program's static objects
// are being set up.
const bool unscriptedInstalled = [] {
    installUnscriptedDialogs();
    return true;
}();

// A file dialog as it was asked for: its title, its filter as the text, the name it offered.
DialogCall fileCall(DialogCall::Kind kind, const ui::FileRequest& request)
{
    DialogCall call;
    call.kind = kind;
    call.title = request.title;
    call.text = request.filter;
    call.defaultText = request.defaultName;
    call.initialDir = request.initialDir;
    return call;
}

}  // namespace

void installUnscriptedDialogs()
{
    // Never destroyed: it stays in place until the program ends.
    static ScriptedDialogs* unscripted = nullptr;
    // A second call must not build another one, since the constructor would put an empty script in
    // front of whichever fixture is active.
    if (!unscripted)
        unscripted = new ScriptedDialogs();
}

QString describe(const DialogCall& call)
{
    switch (call.kind) {
    case DialogCall::Kind::Message:
        return QStringLiteral("message box \"%1\" titled \"%2\" (%3, %4, default button %5)")
            .arg(call.text, call.title, buttonsName(call.buttons), iconName(call.icon))
            .arg(call.defaultButton);
    case DialogCall::Kind::Input:
        return QStringLiteral("input box \"%1\" titled \"%2\" (default \"%3\")")
            .arg(call.text, call.title, call.defaultText);
    case DialogCall::Kind::SaveFile:
    case DialogCall::Kind::OpenFile:
        return QStringLiteral("%1 titled \"%2\" in \"%3\" for \"%4\" (filter \"%5\")")
            .arg(kindName(call.kind), call.title, call.initialDir, call.defaultText, call.text);
    case DialogCall::Kind::PrinterSetup:
        return QStringLiteral("printer set-up");
    case DialogCall::Kind::Modal:
        return QStringLiteral("modal window %1 titled \"%2\"").arg(call.text, call.title);
    }
    return {};
}

// Title, icon, buttons, default button and default text are optional checks: one that isn't set is
// skipped in take(), while an empty title set here does demand an empty title.
ScriptedDialogs::Line& ScriptedDialogs::Line::title(const QString& title)
{
    expectedTitle = title;
    return *this;
}

ScriptedDialogs::Line& ScriptedDialogs::Line::icon(ui::MsgBoxStyle icon)
{
    expectedIcon = icon;
    return *this;
}

ScriptedDialogs::Line& ScriptedDialogs::Line::buttons(ui::MsgBoxStyle buttons)
{
    expectedButtons = buttons;
    return *this;
}

ScriptedDialogs::Line& ScriptedDialogs::Line::defaultButton(int button)
{
    expectedDefaultButton = button;
    return *this;
}

// Replaces the text given to expectMessage() rather than adding a second condition. Modal lines
// are matched by window name and don't look at it.
ScriptedDialogs::Line& ScriptedDialogs::Line::textContains(const QString& text)
{
    textPart = text;
    return *this;
}

ScriptedDialogs::Line& ScriptedDialogs::Line::defaultText(const QString& text)
{
    expectedDefaultText = text;
    return *this;
}

ScriptedDialogs::Line& ScriptedDialogs::Line::chooseFilter(const QString& filter)
{
    chosenFilter = filter;
    return *this;
}

// Registers itself at once, so dialogs opened from here on come to this script, even before it has
// lines.
ScriptedDialogs::ScriptedDialogs(Failures failures)
    : m_mode(failures)
    , m_previous(ui::setDialogProvider(this))
{ }

ScriptedDialogs::~ScriptedDialogs()
{
    // Put back before the check, so later dialogs reach the outer script however the check ends.
    ui::setDialogProvider(m_previous);
    const QStringList left = unused();
    // A test that has already failed often stops before its remaining dialogs; reporting those
    // lines too would bury the real cause.
    if (left.isEmpty() || m_mode == Failures::Record || QTest::currentTestFailed())
        return;
    const QString problem = QStringLiteral("dialogs expected but never shown: ") + left.join(QStringLiteral("; "));
    QTest::qFail(problem.toUtf8().constData(), __FILE__, __LINE__);
}

ScriptedDialogs::Line& ScriptedDialogs::add(Line line)
{
    // A deque keeps references to its elements valid when more are added at the end. The Line&
    // handed out for chaining, and the pointer from take(), depend on that; a vector could move
    // the lines.
    m_lines.push_back(std::move(line));
    return m_lines.back();
}

ScriptedDialogs::Line& ScriptedDialogs::expectMessage(const QString& textContains, ui::MsgBoxResult answer)
{
    Line line;
    line.kind = DialogCall::Kind::Message;
    line.textPart = textContains;
    line.result = answer;
    return add(std::move(line));
}

// Leaves textPart empty, and since a string contains the empty string, a prompt of whatever
// wording matches until textContains() narrows it.
ScriptedDialogs::Line& ScriptedDialogs::expectInput(const QString& answer)
{
    Line line;
    line.kind = DialogCall::Kind::Input;
    line.answer = answer;
    return add(std::move(line));
}

ScriptedDialogs::Line& ScriptedDialogs::expectSaveFile(const QString& path)
{
    Line line;
    line.kind = DialogCall::Kind::SaveFile;
    line.answer = path;
    return add(std::move(line));
}

ScriptedDialogs::Line& ScriptedDialogs::expectOpenFile(const QString& path)
{
    Line line;
    line.kind = DialogCall::Kind::OpenFile;
    line.answer = path;
    return add(std::move(line));
}

ScriptedDialogs::Line& ScriptedDialogs::expectPrinterSetup(bool accept)
{
    Line line;
    line.kind = DialogCall::Kind::PrinterSetup;
    line.accept = accept;
    return add(std::move(line));
}

// Without a drive function the line just expects the window, which runModal() then closes.
ScriptedDialogs::Line& ScriptedDialogs::onModal(const QString& window, std::function<void(QWidget*)> drive)
{
    Line line;
    line.kind = DialogCall::Kind::Modal;
    line.window = window;
    line.drive = std::move(drive);
    return add(std::move(line));
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const DialogCall& call : m_calls)
        if (call.kind == DialogCall::Kind::Message)
            texts.append(call.text);
    return texts;
}

QStringList ScriptedDialogs::unused() const
{
    QStringList left;
    // Starts at the first line not taken: with three lines and m_next at 1, the last two are
    // listed. take() uses the first entry to say what the script was waiting for.
    for (size_t i = m_next; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        QString what = kindName(line.kind);
        if (line.kind == DialogCall::Kind::Modal)
            what += QLatin1Char(' ') + line.window;
        else if (!line.textPart.isEmpty())
            what += QStringLiteral(" containing \"") + line.textPart + QLatin1Char('"');
        left.append(what);
    }
    return left;
}

// Prints problems as warnings without failing the test itself; the caller must check the result.
// Useful with Failures::Record, where fail() and the destructor leave the test alone.
bool ScriptedDialogs::verifyDone() const
{
    const QStringList left = unused();
    for (const QString& problem : m_failures)
        qWarning("%s", qPrintable(problem));
    if (!left.isEmpty())
        qWarning("dialogs expected but never shown: %s", qPrintable(left.join(QStringLiteral("; "))));
    return m_failures.isEmpty() && left.isEmpty();
}

void ScriptedDialogs::fail(const QString& problem)
{
    // Kept in both modes, so failures() and verifyDone() also see what was already reported.
    m_failures.append(problem);
    if (m_mode == Failures::Report)
        QTest::qFail(problem.toUtf8().constData(), __FILE__, __LINE__);
}

ScriptedDialogs::Line* ScriptedDialogs::take(DialogCall& call, bool& matched)
{
    matched = false;
    // A dialog of the wrong kind doesn't use up the line. If the script holds a message and an
    // input, and a file dialog comes first, that dialog fails, m_next stays 0 and the message box
    // after it still finds its line.
    if (m_next >= m_lines.size() || m_lines[m_next].kind != call.kind) {
        QString problem = QStringLiteral("unexpected ") + describe(call);
        if (m_next < m_lines.size())
            problem += QStringLiteral(", while the script expects a ") + unused().first();
        fail(problem);
        return nullptr;
    }
    // From here the line is spent, even if a check below fails, so one wrong title doesn't push
    // the rest of the script out of step. expected therefore means a line answered the call, not
    // that its checks held.
    Line* line = &m_lines[m_next++];
    call.expected = true;
    // Mismatches are collected, so one failure names them together.
    QStringList wrong;
    if (call.kind == DialogCall::Kind::Modal) {
        if (call.text != line->window && call.defaultText != line->window)
            wrong.append(QStringLiteral("the window expected is %1").arg(line->window));
    } else if (!call.text.contains(line->textPart)) {
        wrong.append(QStringLiteral("the text should contain \"%1\"").arg(line->textPart));
    }
    if (line->expectedTitle && call.title != *line->expectedTitle)
        wrong.append(QStringLiteral("the title should be \"%1\"").arg(*line->expectedTitle));
    if (line->expectedIcon && call.icon != *line->expectedIcon)
        wrong.append(QStringLiteral("the icon should be %1").arg(iconName(*line->expectedIcon)));
    if (line->expectedButtons && call.buttons != *line->expectedButtons)
        wrong.append(QStringLiteral("the buttons should be %1").arg(buttonsName(*line->expectedButtons)));
    if (line->expectedDefaultButton && call.defaultButton != *line->expectedDefaultButton)
        wrong.append(QStringLiteral("the default button should be %1").arg(*line->expectedDefaultButton));
    if (line->expectedDefaultText && call.defaultText != *line->expectedDefaultText)
        wrong.append(QStringLiteral("the proposed text should be \"%1\"").arg(*line->expectedDefaultText));
    if (!wrong.isEmpty()) {
        fail(describe(call) + QStringLiteral(": ") + wrong.join(QStringLiteral(", ")));
        // The line is still returned, with matched left false: message, input, file and printer
        // dialogs give its answer anyway, while runModal() won't drive the window.
        return line;
    }
    matched = true;
    return line;
}

ui::MsgBoxResult ScriptedDialogs::message(const ui::MessageRequest& request)
{
    DialogCall call;
    call.kind = DialogCall::Kind::Message;
    call.text = request.text;
    call.title = request.title;
    call.buttons = request.buttons;
    call.icon = request.icon;
    call.defaultButton = request.defaultButton;
    bool matched = false;
    const Line* line = take(call, matched);
    // Set first as the fallback, for a missing line and for a scripted answer the box doesn't
    // offer. A line answering Yes to a box without a Yes button is reported as a failure, and the
    // box gets this answer instead.
    call.result = safeAnswer(request.buttons);
    if (line) {
        if (ui::answersOf(request.buttons).contains(line->result))
            call.result = line->result;
        else
            fail(describe(call) + QStringLiteral(": it has no %1 button").arg(answerName(line->result)));
    }
    m_calls.append(call);
    return call.result;
}

QString ScriptedDialogs::input(const ui::InputRequest& request)
{
    DialogCall call;
    call.kind = DialogCall::Kind::Input;
    call.text = request.prompt;
    call.title = request.title;
    call.defaultText = request.defaultText;
    bool matched = false;
    // With no line the answer stays empty, which counts as Cancel.
    if (const Line* line = take(call, matched))
        call.answer = line->answer;
    m_calls.append(call);
    return call.answer;
}

QString ScriptedDialogs::saveFileName(const ui::FileRequest& request)
{
    DialogCall call = fileCall(DialogCall::Kind::SaveFile, request);
    bool matched = false;
    if (const Line* line = take(call, matched)) {
        call.answer = line->answer;
        // The caller may pass no place for the filter, and a line without chooseFilter() leaves
        // the caller's value as it was.
        if (request.selectedFilter && !line->chosenFilter.isEmpty())
            *request.selectedFilter = line->chosenFilter;
    }
    m_calls.append(call);
    return call.answer;
}

QString ScriptedDialogs::openFileName(const ui::FileRequest& request)
{
    DialogCall call = fileCall(DialogCall::Kind::OpenFile, request);
    bool matched = false;
    if (const Line* line = take(call, matched))
        call.answer = line->answer;
    m_calls.append(call);
    return call.answer;
}

bool ScriptedDialogs::printerSetup(QPrinter&, const QString& title)
{
    DialogCall call;
    call.kind = DialogCall::Kind::PrinterSetup;
    call.title = title;
    bool matched = false;
    // accepted starts false, so an unexpected dialog counts as cancelled; the printer isn't
    // touched in either case.
    if (const Line* line = take(call, matched))
        call.accepted = line->accept;
    m_calls.append(call);
    return call.accepted;
}

void ScriptedDialogs::runModal(QWidget* window)
{
    // The drive function may close the window and have it deleted, so it is looked at afterwards
    // through this guard; the name needed for messages is copied into call beforehand.
    QPointer<QWidget> guard(window);
    DialogCall call;
    call.kind = DialogCall::Kind::Modal;
    call.text = windowName(window);
    call.defaultText = QString::fromLatin1(window->metaObject()->className());
    call.title = window->windowTitle();
    bool matched = false;
    const Line* line = take(call, matched);
    // A window that failed its checks isn't driven, since the function may expect a different
    // window, as the template form of onModal() does with its cast.
    std::function<void(QWidget*)> drive = line && matched ? line->drive : nullptr;
    // Stored before driving, so dialogs the window opens meanwhile come after it in calls(), just
    // as their lines follow its line in the script.
    m_calls.append(call);
    if (drive) {
        // A window that doesn't become active in time gets a warning, not a failure, and is driven
        // all the same.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("modal window %s did not become active", qPrintable(call.text));
        drive(window);
    }
    // Skipped if the window is gone or hidden already. One that refuses to close is a failure, and
    // is hidden so that it doesn't stay on screen for the rest of the run.
    if (guard && guard->isVisible() && !ui::closeWindow(guard)) {
        fail(QStringLiteral("modal window %1 refused to close after its script").arg(call.text));
        guard->hide();
    }
}

}  // namespace testsupport
