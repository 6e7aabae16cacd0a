/*
 * Tests the message, input, file and printer dialogs from both sides: how a style number is
 * decoded, how a scripted provider answers and records faults, and how Qt's own message box maps
 * its buttons. Calls such as ui::MsgBox go to one current ui::DialogProvider. A ScriptedDialogs
 * takes that place for its lifetime and then restores the previous one, so its lines must be
 * queued before the call that uses them. Tests that have to fail cannot run here directly; the
 * program starts itself again as a child process and reads the child's output.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "testregistry.h"

using testsupport::DialogCall;
using testsupport::ScriptedDialogs;

namespace {

// Set to a non-empty value just in the child process, where it makes the probe class register
// itself at start-up.
constexpr const char* kProbeVariable = "ORVA_UI_PROBE";

}  // namespace

// The tests of the dialog layer that are expected to pass. They share the current provider and the
// application title, both global, so each change to either has to be undone.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // The title is global. Left set, it would break the Qt message box test, which expects the
    // application name on an untitled box.
    void cleanup() { ui::setAppTitle({}); }

    // Each row gives a style and the parts it must split into. Default buttons count from 1, and
    // an icon of 0 means none.
    void styleDecodes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("defaultAnswer");
        QTest::newRow("plain OK") << int(ui::OKOnly) << int(ui::OKOnly) << 0 << 1 << int(ui::OK);
        QTest::newRow("critical") << int(ui::Critical) << int(ui::OKOnly) << int(ui::Critical) << 1 << int(ui::OK);
        QTest::newRow("yes no question") << int(ui::YesNo | ui::Question) << int(ui::YesNo) << int(ui::Question) << 1
                                         << int(ui::Yes);
        QTest::newRow("no by default") << int(ui::YesNo | ui::Question | ui::DefaultButton2) << int(ui::YesNo)
                                       << int(ui::Question) << 2 << int(ui::No);
        QTest::newRow("the third of three") << int(ui::YesNoCancel | ui::Exclamation | ui::DefaultButton3)
                                            << int(ui::YesNoCancel) << int(ui::Exclamation) << 3 << int(ui::Cancel);
        // Retry and Cancel are two buttons, so asking for the third as default selects the first,
        // and the default answer is Retry.
        QTest::newRow("third of two falls back to the first")
            << int(ui::RetryCancel | ui::DefaultButton3) << int(ui::RetryCancel) << 0 << 1 << int(ui::Retry);
        QTest::newRow("abort retry ignore, information")
            << int(ui::AbortRetryIgnore | ui::Information | ui::DefaultButton2) << int(ui::AbortRetryIgnore)
            << int(ui::Information) << 2 << int(ui::Retry);
        // 292 is 256 + 32 + 4: second button as default, question icon, Yes and No. The second
        // button is No. The row pins the numeric values, which the named rows alone would not.
        QTest::newRow("raw platform value 292") << 292 << int(ui::YesNo) << int(ui::Question) << 2 << int(ui::No);
    }

    void styleDecodes()
    {
        QFETCH(int, style);
        // The table holds plain ints, so the style is cast back here and the results are cast to
        // int before they are compared.
        const ui::MessageRequest request = ui::MessageRequest::fromStyle(QStringLiteral("x"), ui::MsgBoxStyle(style),
                                                                         QStringLiteral("T"));
        QTEST(int(request.buttons), "buttons");
        QTEST(int(request.icon), "icon");
        QTEST(request.defaultButton, "defaultButton");
        QTEST(int(request.defaultAnswer()), "defaultAnswer");
    }

    void untitledBoxesShowTheApplicationsTitle()
    {
        ScriptedDialogs dialogs;
        // The line is queued first, because MsgBox asks the provider for its answer at once. With
        // no title set, the box falls back to the application name.
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK)
            .title(QCoreApplication::applicationName())
            .icon(ui::Critical);
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::Critical);

        // From here on the new title replaces the application name, for input boxes as well as
        // messages.
        ui::setAppTitle(QStringLiteral("Credit and Collection"));
        dialogs.expectMessage(QStringLiteral("Saved"), ui::OK).title(QStringLiteral("Credit and Collection"));
        dialogs.expectInput(QStringLiteral("12")).title(QStringLiteral("Credit and Collection"));
        // A title passed with the call wins over the application title.
        dialogs.expectMessage(QStringLiteral("Saved"), ui::OK).title(QStringLiteral("Notification"));
        ui::MsgBox(QStringLiteral("Saved"));
        ui::InputBox(QStringLiteral("Amount"));
        ui::MsgBox(QStringLiteral("Saved"), ui::OKOnly, QStringLiteral("Notification"));
        QVERIFY(dialogs.verifyDone());
    }

    void scriptAnswersInOrderAndRecords()
    {
        ScriptedDialogs dialogs;
        // A fragment of the text is enough to match; the full question is longer.
        dialogs.expectMessage(QStringLiteral("w/o saving"), ui::No)
            .title(QStringLiteral("Vreification"))
            .icon(ui::Question)
            .buttons(ui::YesNo);
        // The answer differs from the default by a cent, so a provider that simply handed back the
        // default text would be caught.
        dialogs.expectInput(QStringLiteral("300.01"))
            .textContains(QStringLiteral("Amount To Transfer"))
            .defaultText(QStringLiteral("300.00"));
        dialogs.expectInput(QString());
        // For a save dialog, the default text is the file name proposed to the user.
        dialogs.expectSaveFile(QStringLiteral("/tmp/aging.xls")).defaultText(QStringLiteral("Aging.xls"));
        dialogs.expectOpenFile(QString());
        dialogs.expectPrinterSetup(true);
        dialogs.expectMessage(QStringLiteral("successfully saved"), ui::OK).title(QStringLiteral("Notification"));

        QCOMPARE(ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::YesNo | ui::Question,
                            QStringLiteral("Vreification")),
                 ui::No);
        QCOMPARE(ui::InputBox(QStringLiteral("Amount To Transfer"), QStringLiteral("Professional Fee"),
                              QStringLiteral("300.00")),
                 QStringLiteral("300.01"));
        QCOMPARE(ui::InputBox(QStringLiteral("Amount To Transfer")), QString());
        QCOMPARE(ui::GetSaveFileName(QStringLiteral("Export"), QStringLiteral("/tmp"), QStringLiteral("Excel|*.xls"),
                                     QStringLiteral("Aging.xls")),
                 QStringLiteral("/tmp/aging.xls"));
        QCOMPARE(ui::GetOpenFileName(QStringLiteral("Open"), QStringLiteral("/tmp"), QStringLiteral("Text|*.txt")),
                 QString());
        QPrinter printer;
        QVERIFY(ui::PrinterSetup(printer));
        ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::Information,
                   QStringLiteral("Notification"));

        QVERIFY(dialogs.verifyDone());
        const QList<DialogCall>& calls = dialogs.calls();
        // Seven dialogs were asked for above, and each left one record, in order. The indexes
        // below depend on that order.
        QCOMPARE(calls.size(), 7);
        QCOMPARE(calls[0].kind, DialogCall::Kind::Message);
        QCOMPARE(calls[0].title, QStringLiteral("Vreification"));
        QCOMPARE(calls[0].icon, ui::Question);
        QCOMPARE(calls[0].buttons, ui::YesNo);
        QCOMPARE(calls[0].result, ui::No);
        QCOMPARE(calls[1].title, QStringLiteral("Professional Fee"));
        QCOMPARE(calls[1].defaultText, QStringLiteral("300.00"));
        QCOMPARE(calls[3].initialDir, QStringLiteral("/tmp"));
        // The record keeps the file filter as the caller wrote it, in the bar-separated form, not
        // converted for Qt.
        QCOMPARE(calls[3].text, QStringLiteral("Excel|*.xls"));
        QCOMPARE(calls[6].icon, ui::Information);
        // Only message boxes are listed here, so two of the seven calls appear.
        QCOMPARE(dialogs.messages(), QStringList({QStringLiteral("Are you sure you want to exit w/o saving?"),
                                                  QStringLiteral("Data has been successfully saved!")}));
    }

    // What goes wrong is recorded, and the code under test gets the answer that does least.
    void faultsAreRecorded_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("scriptedAnswer");  // 0: no line at all
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("problem");
        // With nothing scripted, the answer is the one that commits to least: No where there is no
        // Cancel button, Cancel where there is one, and OK when nothing else is offered.
        QTest::newRow("unexpected question gets No") << int(ui::YesNo | ui::Question) << 0 << QString() << int(ui::No)
                                                     << QStringLiteral("unexpected message box");
        QTest::newRow("unexpected three-way gets Cancel")
            << int(ui::YesNoCancel) << 0 << QString() << int(ui::Cancel) << QStringLiteral("unexpected message box");
        QTest::newRow("unexpected notice gets OK")
            << int(ui::Information) << 0 << QString() << int(ui::OK) << QStringLiteral("unexpected message box");
        // The script says Yes, but the box has just OK. The scripted answer is refused, so the
        // code under test never receives a result its box could not give.
        QTest::newRow("answer the box does not offer")
            << int(ui::OKOnly) << int(ui::Yes) << QString() << int(ui::OK) << QStringLiteral("has no Yes button");
        // A wrong title is recorded as a fault, yet the scripted Yes is still given, so the code
        // under test carries on along the planned path.
        QTest::newRow("wrong title") << int(ui::YesNo) << int(ui::Yes) << QStringLiteral("Warning!") << int(ui::Yes)
                                     << QStringLiteral("the title should be \"Warning!\"");
    }

    void faultsAreRecorded()
    {
        QFETCH(int, style);
        QFETCH(int, scriptedAnswer);
        QFETCH(QString, expectedTitle);
        // In Record mode faults are collected for inspection. Otherwise they would fail this test,
        // whose purpose is to cause them.
        ScriptedDialogs dialogs(ScriptedDialogs::Failures::Record);
        if (scriptedAnswer) {
            // The reference matters: the title is added to the line already in the script, and a
            // copy would leave that line unchanged.
            auto& line = dialogs.expectMessage(QStringLiteral("Invalid"), ui::MsgBoxResult(scriptedAnswer));
            if (!expectedTitle.isEmpty())
                line.title(expectedTitle);
        }
        // The title passed is Warning, without the exclamation mark the last row expects, so
        // titles are compared in full and not by fragment.
        const ui::MsgBoxResult answer = ui::MsgBox(QStringLiteral("Invalid amount!"), ui::MsgBoxStyle(style),
                                                   QStringLiteral("Warning"));
        QTEST(int(answer), "answered");
        // One mistake gives one entry, even when no line was scripted at all.
        QCOMPARE(dialogs.failures().size(), 1);
        QFETCH(QString, problem);
        QVERIFY2(dialogs.failures().first().contains(problem), qPrintable(dialogs.failures().first()));
        QVERIFY(dialogs.failures().first().contains(QStringLiteral("Invalid amount!")));
        // A recorded fault is enough for a false result: in the wrong title row the line was used,
        // and nothing is left over.
        QVERIFY(!dialogs.verifyDone());
    }

    void unusedLinesAndWrongKindsAreCaught()
    {
        ScriptedDialogs dialogs(ScriptedDialogs::Failures::Record);
        // The input comes first in the script. The message line behind it would match the box
        // shown below, but the script does not skip ahead to it.
        dialogs.expectInput(QStringLiteral("5"));
        dialogs.expectMessage(QStringLiteral("Saved"), ui::OK);
        // A message where the script expects an input: unexpected, and the input line stays.
        QCOMPARE(ui::MsgBox(QStringLiteral("Saved"), ui::OKCancel), ui::Cancel);
        QCOMPARE(dialogs.failures().size(), 1);
        QVERIFY(dialogs.failures().first().contains(QStringLiteral("while the script expects a input box")));
        // The unexpected message used up neither line.
        QCOMPARE(dialogs.unused().size(), 2);
        // The script still works after a fault: the waiting input line answers as soon as the
        // right kind of dialog arrives.
        QCOMPARE(ui::InputBox(QStringLiteral("Count")), QStringLiteral("5"));
        QCOMPARE(dialogs.unused(), QStringList{QStringLiteral("message box containing \"Saved\"")});
        // Two reasons meet here: the recorded fault and the message line that was never used.
        QVERIFY(!dialogs.verifyDone());
    }

    // Fixtures nest like a stack. The inner one must give the place back to the outer one, not to
    // the provider that was there at the start.
    void fixtureRestoresThePreviousProvider()
    {
        ui::DialogProvider* before = &ui::dialogProvider();
        {
            ScriptedDialogs outer;
            {
                ScriptedDialogs inner;
                // The cast gives both sides the same pointer type, which QCOMPARE needs, and
                // compares the provider part of the object.
                QCOMPARE(&ui::dialogProvider(), static_cast<ui::DialogProvider*>(&inner));
            }
            QCOMPARE(&ui::dialogProvider(), static_cast<ui::DialogProvider*>(&outer));
        }
        QCOMPARE(&ui::dialogProvider(), before);
    }

    // Run in a child process: the probe's own tests must fail there.
    void reportingFailsTheRunningTest_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("output");
        QTest::newRow("unexpected message")
            << QStringLiteral("unexpectedMessage") << QStringLiteral("unexpected message box \"Surprise!\"");
        QTest::newRow("line never used") << QStringLiteral("unusedLine")
                                         << QStringLiteral("never shown: message box containing \"Never\"");
        // Even without a ScriptedDialogs, this program's provider must report the box instead of
        // showing it, or an unattended run would hang.
        QTest::newRow("no fixture at all")
            << QStringLiteral("withoutFixture") << QStringLiteral("unexpected message box \"Nobody scripted me\"");
    }

    void reportingFailsTheRunningTest()
    {
        QFETCH(QString, probe);
        QProcess child;
        // The child starts from the full environment because it may need the parent's library and
        // plugin paths; the two settings below are added to it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
        // The offscreen platform lets the child run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        // Both output streams are read as one, so the checks do not depend on which of them
        // carries the failure text.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same program again, limited to one function of the probe class, so that the
        // other probes cannot add failures of their own.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-class"), QStringLiteral("ScriptedDialogsProbe"), probe});
        // The limit is two minutes. It ends the wait if the child gets stuck on a dialog.
        QVERIFY(child.waitForFinished(120000));
        const QString outputText = QString::fromUtf8(child.readAll());
        // A crash also counts as not succeeding, so it is ruled out first; the exit code means
        // something only after a normal exit.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() != 0, qPrintable(outputText));
        // A non-zero code alone could come from a mistake in the arguments. This line in Qt Test's
        // own format proves that the named probe ran and failed.
        QVERIFY2(outputText.contains(QStringLiteral("FAIL!  : ScriptedDialogsProbe::") + probe),
                 qPrintable(outputText));
        QFETCH(QString, output);
        QVERIFY2(outputText.contains(output), qPrintable(outputText));
    }

    // Qt's own message box: the buttons offered, the default, and the answer mapped back.
    void qtMessageBoxMapsButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("press");  // 0: Escape
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::newRow("yes no, No pressed") << int(ui::YesNo | ui::Question) << int(QMessageBox::No) << int(ui::No)
                                            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
        // The default is Retry but Ignore is pressed, so an answer taken from the default button
        // would not pass.
        QTest::newRow("abort retry ignore, Ignore pressed")
            << int(ui::AbortRetryIgnore | ui::Critical | ui::DefaultButton2) << int(QMessageBox::Ignore)
            << int(ui::Ignore) << int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)
            << int(QMessageBox::Retry);
        QTest::newRow("OK cancel, Escape") << int(ui::OKCancel | ui::DefaultButton2) << 0 << int(ui::Cancel)
                                           << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
        // A box with a single OK button has no Cancel, and Escape still has to close it and answer
        // OK.
        QTest::newRow("OK alone, Escape")
            << int(ui::Information) << 0 << int(ui::OK) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    }

    void qtMessageBoxMapsButtons()
    {
        QFETCH(int, style);
        QFETCH(int, press);
        // The real Qt provider is installed by hand for this one call, and the previous one is
        // kept so that it can be put back.
        ui::DialogProvider* previous = ui::setDialogProvider(&ui::qtDialogProvider());
        int shown = 0;
        int defaultButton = 0;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // MsgBox blocks in its own event loop, so the press has to be arranged beforehand. A zero
        // timer fires once that loop is running and the box is up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Everything is copied out before the button is pressed, because the box may be gone
            // once MsgBox returns.
            title = box->windowTitle();
            icon = box->icon();
            shown = int(box->standardButtons());
            // Stays 0 when the box has no default button, which would then differ from every row's
            // expected value.
            defaultButton = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
            if (press)
                box->button(QMessageBox::StandardButton(press))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
            if (box->isVisible())  // never leave the test waiting on a box
                box->done(0);
        });
        const ui::MsgBoxResult answer = ui::MsgBox(QStringLiteral("Proceed?"), ui::MsgBoxStyle(style));
        // Restored before the first check, since a failing check returns from the function at once
        // and would leave the Qt provider in place for later tests.
        ui::setDialogProvider(previous);
        QTEST(int(answer), "answer");
        QTEST(shown, "buttons");
        QTEST(defaultButton, "defaultButton");
        QCOMPARE(title, QCoreApplication::applicationName());
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                                  QMessageBox::Warning, QMessageBox::Information};
        // The icon sits in bits 4 to 6 of the style, in steps of 16, so the array must keep this
        // order. Yes, No and a question mark make 36; 36 & 0x70 is 32, and shifted right by 4 that
        // is index 2, Question.
        QCOMPARE(icon, icons[(style & 0x70) >> 4]);
    }

    void fileFiltersInQtForm_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("qt form kept") << QStringLiteral("Excel Files (*.xls)") << QStringLiteral("Excel Files (*.xls)");
        // Descriptions and patterns alternate between bars. The description already shows its
        // pattern, so the pattern is not added twice, and the two entries are joined with the
        // double semicolon Qt expects.
        QTest::newRow("pairs") << QStringLiteral("Excel Files (*.xls)|*.xls|All Files (*.*)|*.*")
                               << QStringLiteral("Excel Files (*.xls);;All Files (*.*)");
        // Qt separates patterns with spaces, so the semicolon between them is replaced as well.
        QTest::newRow("patterns added to a bare description")
            << QStringLiteral("Text|*.txt;*.csv") << QStringLiteral("Text (*.txt *.csv)");
        // The pattern after the bar is the one that filters, so it replaces whatever the
        // description shows in brackets.
        QTest::newRow("description showing other patterns")
            << QStringLiteral("Rich Text (*.doc)|*.rtf") << QStringLiteral("Rich Text (*.rtf)");
        // A closing bar ends the last pair and must not produce an empty extra entry.
        QTest::newRow("trailing bar") << QStringLiteral("Diskette file|*.txt|")
                                      << QStringLiteral("Diskette file (*.txt)");
        QTest::newRow("empty") << QString() << QString();
    }

    void fileFiltersInQtForm()
    {
        QFETCH(QString, filter);
        QTEST(ui::qtFileFilter(filter), "qt");
    }
};

// Tests that must fail: reportingFailsTheRunningTest runs them in a child process, the only
// place where they are registered.
class ScriptedDialogsProbe : public QObject {
    Q_OBJECT

private slots:
    // Nothing is queued, so the failure has to come from the box itself, in the fixture's default
    // mode.
    void unexpectedMessage()
    {
        ScriptedDialogs dialogs;
        ui::MsgBox(QStringLiteral("Surprise!"));
    }

    void unusedLine()
    {
        // The test never calls verifyDone, so the unused line must be reported when the fixture
        // goes out of scope.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Never"), ui::OK);
    }

    // No fixture is created here, so the box goes to whatever provider the test program has
    // installed.
    void withoutFixture() { ui::MsgBox(QStringLiteral("Nobody scripted me"), ui::YesNo); }
};

ORVA_TEST_CLASS(TestDialogs)

static const int probeRegistered = qEnvironmentVariableIsEmpty(kProbeVariable)
                                       ? 0
                                       : ::testsupport::TestRegistry::add("ScriptedDialogsProbe", [] {
                                             // Runs during static initialization, before main
                                             // picks the tests, and only if the variable is set. A
                                             // normal run therefore never sees the failing probes.
                                             // The cast gives the lambda the return type QObject*.
                                             return static_cast<QObject*>(new ScriptedDialogsProbe);
                                         });

#include "tst_dialogs.moc"
