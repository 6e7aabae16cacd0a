#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <utility>

#include "platform/components/admission.h"
#include "platform/ui/windows.h"

class QMdiArea;

// The windows the main window's commands open, by name. Each subsystem registers its windows
// once, at start-up, before the main window loads:
//
//   orva::registerWindow<frmAging>("frmAging");
//
// A command names the window it opens; while no subsystem has registered that name, the command
// opens nothing and tells the user so (kNotAvailable).
//
// Opening a window with inputs, in this order: the catalog remembers the dispatch values (a
// window keeps them between openings: a command overwrites those it hands over and leaves the
// others as the last one left them); when the window is not loaded it is created (its
// constructor) and given every value remembered for it, then its Form_Load runs (Loadable); a
// window still loaded is reused and given the values just handed over; then the control settings
// are applied, which override what the load step did; then it is shown, modal or modeless.
// A window declares its dispatch values as Q_PROPERTYs (ReportType, FormType, PatientType,
// ReportForm, CommissionType, Admission, ...).
namespace orva {

inline constexpr const char* kNotAvailable = "This function is not available yet.";

// The one message of a command whose window (or report runner) is not there yet: information
// icon, the application's title.
void showNotAvailable();

// A window whose load step reads its dispatch values: Form_Load runs right after they are
// written to a newly created instance, before the control settings of the opening.
class Loadable {
public:
    virtual ~Loadable() = default;
    virtual void Form_Load() = 0;
};

enum class ShowMode { Modal, Modeless };

enum class Placement {
    Window,      // a window of its own over the main window
    MdiChild,    // a child window of the main window
    FixedChild,  // a child window that fills the main window, with no frame and no close box
};

// One setting of a control of the window opened, applied after its load step. Sizes and places
// are in twips (15 to a pixel). The control is named as in the window ("optOption(0)" is the
// element 0 of the array optOption); an empty name is the window itself.
struct ControlSetting {
    enum class What {
        Visible,  // bool
        Enabled,  // bool
        Caption,  // text: a label's, button's or frame's text, the window's title
        Value,    // bool: a check box ticked, an option button selected
        Left,     // twips
        Top,
        Width,
        Height,
        Locked,      // bool: a text box that takes no typing
        TabEnabled,  // bool, for the tab `tab` of a tab control
        DateToday,   // a date control set to the workstation's date (value unused)
        DateFormat,  // text: a date control's custom display format
    };
    QString control;
    What what = What::Visible;
    QVariant value;
    int tab = -1;
};

// The settings as the tables write them: setting::hidden("chkPF"), setting::caption("Label1(0)",
// "Report Date").
namespace setting {
ControlSetting visible(const QString& control);
ControlSetting hidden(const QString& control);
ControlSetting enabled(const QString& control);
ControlSetting disabled(const QString& control);
ControlSetting caption(const QString& control, const QString& text);
ControlSetting ticked(const QString& control);
ControlSetting selected(const QString& control, bool isSelected = true);
ControlSetting locked(const QString& control);
ControlSetting left(const QString& control, int twips);
ControlSetting top(const QString& control, int twips);
ControlSetting width(const QString& control, int twips);
ControlSetting height(const QString& control, int twips);
ControlSetting tabEnabled(const QString& control, int tab, bool isEnabled);
ControlSetting today(const QString& control);
ControlSetting dateFormat(const QString& control, const QString& format);
}  // namespace setting

// Applies setting to window. Raises db::Error when the window has no such control, or the
// control takes no such setting.
void applyControlSetting(QWidget* window, const ControlSetting& setting);

// The dispatch values handed to a window, in the order they are written.
using Inputs = QList<std::pair<QString, QVariant>>;

// The admission a window works on is handed on whole: one components::AdmissionRef under this
// property, which a window that takes an admission declares
// (Q_PROPERTY(components::AdmissionRef Admission ...)).
inline constexpr const char* kAdmissionProperty = "Admission";
// The input that hands admission to a window.
std::pair<QString, QVariant> admissionInput(const components::AdmissionRef& admission);

// One opening of a window.
struct OpenRequest {
    QString window;
    Inputs inputs;
    QList<ControlSetting> settings;
    ShowMode mode = ShowMode::Modal;
    // The window whose activation handler runs when a modal window closes; by default the
    // window holding the focus (ui::ShowModal).
    QWidget* opener = nullptr;
};

using WindowFactory = std::function<QWidget*()>;  // the instance, created when not loaded
using LoadedWindow = std::function<QWidget*()>;   // the instance when loaded, else nullptr

// Registers (or replaces) the window under name; names compare case-insensitively. A window
// registered with its type is refused (db::Error, nothing registered) when a command of the
// table hands it a dispatch value it does not declare as a property, so a misspelt or missing
// property stops the program at start-up instead of only warning when the command runs.
void registerWindow(const QString& name, WindowFactory create, LoadedWindow loaded,
                    Placement placement = Placement::Window, const QMetaObject* type = nullptr);
template <class T> void registerWindow(const QString& name, Placement placement = Placement::Window)
{
    registerWindow(
        name, [] { return static_cast<QWidget*>(ui::Form<T>()); },
        [] { return ui::IsLoaded<T>() ? static_cast<QWidget*>(ui::Form<T>()) : nullptr; }, placement,
        &T::staticMetaObject);
}
// The dispatch values the command table hands to the window name, at any site (commands.cpp).
QStringList dispatchedProperties(const QString& window);
// The dispatch values of properties that type does not declare, or declares read-only ("" when it
// takes them all).
QStringList undeclaredProperties(const QMetaObject& type, const QStringList& properties);
// The type the window was registered with; nullptr for one registered by its factory alone.
const QMetaObject* registeredType(const QString& name);
// Removes the registration and the values remembered for the window (tests).
void unregisterWindow(const QString& name);
bool isWindowRegistered(const QString& name);
// The names of every registered window, as registered, in alphabetical order.
QStringList registeredWindows();

// The instance of a registered window when it is loaded, else nullptr.
QWidget* loadedWindow(const QString& name);

// Opens the window as described above. When no window is registered under the name it shows
// kNotAvailable and returns false. Raises what the window's load step raises (db::Error), and
// db::Error for a control setting the window cannot take; a window loaded by this call is then
// unloaded again.
bool openWindow(const OpenRequest& request);

// Loads the window if needed and hands it inputs, as openWindow does, without showing it;
// nullptr when no window is registered under the name (nothing is shown then). Raises as
// openWindow.
QWidget* loadWindow(const QString& name, const Inputs& inputs = {});

// Unloads the window when it is loaded; false when it refused to close.
bool unloadWindow(const QString& name);

// The value last handed to the window for property, kept while the program runs.
QVariant rememberedInput(const QString& window, const QString& property);

// The main window's child-window area, for the child windows (set by the main window).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

}  // namespace orva
