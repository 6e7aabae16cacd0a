#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"

class QAbstractButton;

namespace db {
class Connection;
}

namespace ui {

// The one error guard of the windows: runs handler; an exception it raises (a db::Error, any
// std::exception) is shown titled "Error!" (or the window's own title) with the critical icon and
// the answer is false. Never lets an error into the event loop.
bool runGuarded(const std::function<void()>& handler, const QString& title = QStringLiteral("Error!"));

// handler wrapped in the guard, for a connection made without FormBase::on. It is given the
// signal's arguments when it takes them, else none.
template <class F> auto guarded(F handler)
{
    return [handler](auto&&... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

// How a window is set up; the defaults are those of an entry window: a dialog with a title bar
// and no caption buttons, Enter as Tab, Escape closes, capitals typed, apostrophe refused,
// centred over its opener and wholly on its screen. A window that is a pane of another (no flags of its own) sets flags to none.
struct FormSetup {
    std::optional<Qt::WindowFlags> flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    bool enterAsTab = true;
    bool escapeCloses = true;
    LetterCase letters = LetterCase::Upper;
    Apostrophe apostrophe = Apostrophe::Refuse;
    bool centreOverOpener = true;

    // A window that keeps its keys to itself: the flags only, no key rule, not moved.
    static FormSetup plain(std::optional<Qt::WindowFlags> flags)
    {
        FormSetup setup;
        setup.flags = flags;
        setup.enterAsTab = setup.escapeCloses = setup.centreOverOpener = false;
        setup.letters = LetterCase::Keep;
        setup.apostrophe = Apostrophe::Keep;
        return setup;
    }
};

// What a failed save shows. An empty text shows the error's own description; withDescription
// shows the text, a blank line, then the error's own description.
struct SaveFailure {
    QString text = {};
    QString title = QStringLiteral("Error!");
    MsgBoxStyle style = OKOnly | Critical;
    bool withDescription = false;
    // The description on the line of the window's own words: text, the description, then after
    // ("... nothing was posted: " + description, or description + " ... was not saved.").
    bool descriptionInLine = false;
    QString after = {};
    // The description first in a box of its own, titled "Error!", then text.
    bool descriptionFirst = false;
    // The hourglass while the writes run, gone before any message.
    bool hourglass = false;

    // What is shown for an error whose own description is description.
    QString message(const QString& description) const;
};

// The base of every window: derive from the Qt widget class and from FormBase, call setUpForm
// in the constructor, then wire the handlers with on / onClick / onValidate / onLostFocus.
//
//   class frmThing : public QWidget, public ui::FormBase {
//       frmThing(QWidget* parent) : QWidget(parent) {
//           setUpForm(this, *m_ui, "frmThing");
//           onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
//       }
//   };
class FormBase : public Activatable {
public:
    ~FormBase() override;

    // The activation handler; a window that wants its first activation only overrides
    // Form_FirstActivate.
    void Form_Activate() override;

protected:
    FormBase();

    // Runs the Designer set-up of form on self, names the window and applies setup.
    template <class Window, class UiForm>
    void setUpForm(Window* self, UiForm& form, const QString& name, const FormSetup& setup = {})
    {
        form.setupUi(self);
        applySetup(self, name, setup);
    }
    // The same without a Designer form.
    void applySetup(QWidget* self, const QString& name, const FormSetup& setup = {});

    // The window itself (as given to setUpForm).
    QWidget* formWidget() const { return m_self; }

    // Connects signal of sender to handler (which takes the signal's arguments, or none), run
    // through runGuarded.
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection on(Sender* sender, Signal signal, Handler handler)
    {
        return QObject::connect(sender, signal, m_self, guarded(std::move(handler)));
    }
    // A button's click through the guard. A button that causes validation first runs the check a
    // box left pending (the focus went from it to a "..." button); a cancel stops the click.
    QMetaObject::Connection onClick(QAbstractButton* button, std::function<void()> handler);

    // The element index of the control array group: control<QLineEdit>("txtAccount", 0) is the
    // child named "txtAccount_0"; nullptr when there is none.
    template <class T = QWidget> T* control(const QString& group, int index) const
    {
        return m_self->findChild<T*>(indexedName(group, index));
    }
    // Every element of group, by index.
    template <class T = QWidget> QList<T*> controls(const QString& group) const
    {
        return controlArray<T>(m_self, group);
    }

    // The Validate of a box (see ui::setValidateHandler): false keeps the focus in it.
    void onValidate(QWidget* box, std::function<bool()> handler);
    // The LostFocus of a box: the focus moved from it to another control of this window. It is
    // not run when the focus went to a list or message the handler itself opened, nor when a
    // click gave it to a control whose CausesValidation is false (a Cancel or "..." button).
    void onLostFocus(QWidget* box, std::function<void()> handler);
    // The GotFocus of a box: the focus came to it, by whatever means.
    void onGotFocus(QWidget* box, std::function<void()> handler);

    // The first activation, once the window shows the beginning of every box: typically the
    // focus to the first box.
    virtual void Form_FirstActivate() { }
    // Every later activation.
    virtual void Form_Reactivate() { }
    // True the first time only, after showing the beginning of every box; for a window that
    // overrides Form_Activate itself.
    bool firstActivation();

    // "Are you sure you want to exit w/o saving?" under title: true when answered Yes.
    static bool confirmExitWithoutSaving(const QString& title = QStringLiteral("Vreification"));
    // The Cancel button of an entry window: the question, then the window closes on Yes.
    void cancelWithQuestion(const QString& title = QStringLiteral("Vreification"));

    // The save step of every window: writes runs in one transaction of connection (joining the
    // one already open, if any), committed when it completes. On an error (the database's or any
    // other) it is rolled back, failure is shown and the answer is false; the window stays open
    // for another try. A window says its success itself, after the answer.
    static bool save(db::Connection& connection, const std::function<void()>& writes, const SaveFailure& failure = {});
    // The same failure handling for a step that is no transaction of its own (a refresh run after
    // the save's commit, on its own): on an error failure is shown and the answer is false.
    static bool runStep(const std::function<void()>& step, const SaveFailure& failure);

private:
    QPointer<QWidget> m_self;
    bool m_activated = false;
};

// Shows the beginning of every box of window, as a clerk reads a form, rather than the end of a
// text longer than its box.
void showBeginnings(QWidget* window);

// The LostFocus of a box, as FormBase::onLostFocus.
void setLostFocusHandler(QWidget* box, std::function<void()> handler);

// Centres window over its opener's window (its parent's window), wholly on the screen; FormBase
// does it whenever the program shows the window.
void centreOverOpener(QWidget* window);

}  // namespace ui
