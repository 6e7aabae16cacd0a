/*
 * Keeps a table of windows by name and opens, finds and closes them for callers that know only the
 * name. openWindow looks up the registration, obtains the window, applies the requested control
 * settings and then shows it as a plain window or inside the MDI area. Values handed to a window
 * are remembered under its name after it closes, and a newly created window receives them before
 * its load step runs. The table, the remembered values and the area are shared by the whole
 * program and, like the widgets they serve, belong to the GUI thread.
 */
#include "startup/windowcatalog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDate>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QtGlobal>

#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

namespace orva {

namespace {

// What the catalog knows of one window. The loaded function may be empty, in which case the window
// never counts as loaded, and type is null when the caller gave none, which skips the property
// check at registration.
struct Registration {
    QString name;
    WindowFactory create;
    LoadedWindow loaded;
    Placement placement = Placement::Window;
    const QMetaObject* type = nullptr;
};

// A local static is built on first use, so a registration made early in start-up finds the table
// ready.
QHash<QString, Registration>& registrations()
{
    static QHash<QString, Registration> entries;
    return entries;
}

// The dispatch values handed to each window, kept while the program runs.
QHash<QString, Inputs>& remembered()
{
    static QHash<QString, Inputs> values;
    return values;
}

// The guarded pointer turns null when the area is destroyed, and showInArea then falls back to
// separate windows.
QPointer<QMdiArea>& areaSetting()
{
    static QPointer<QMdiArea> area;
    return area;
}

// Both tables are indexed by this form, so " FrmMain " and "frmmain" mean the same window. A
// lookup that bypassed it would miss.
QString key(const QString& name)
{
    return name.trimmed().toLower();
}

// The pointer leads into the table itself and is good only until the table changes; copy the entry
// before running code that may register windows.
const Registration* find(const QString& name)
{
    auto it = registrations().constFind(key(name));
    return it == registrations().constEnd() ? nullptr : &it.value();
}

// Merges the new values into those kept, matching property names without regard to case. With
// HospNum 1 and AccountNum 2 kept, handing over hospnum 5 leaves HospNum 5 and AccountNum 2: the
// value changes, while the first spelling and the other entries stay.
void remember(const QString& window, const Inputs& inputs)
{
    Inputs& kept = remembered()[key(window)];
    for (const auto& [property, value] : inputs) {
        auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) {
            return entry.first.compare(property, Qt::CaseInsensitive) == 0;
        });
        if (same != kept.end())
            same->second = value;
        else
            kept.append({property, value});
    }
}

// A property the window takes: declared and written to (a read-only one is the window's answer).
bool declares(const QMetaObject& type, const char* property)
{
    const int index = type.indexOfProperty(property);
    return index >= 0 && type.property(index).isWritable();
}

// An undeclared name does not stop the opening. Qt then stores the value as a dynamic property,
// which the window can read only by asking for it by name.
void writeInputs(QWidget* window, const Inputs& inputs)
{
    for (const auto& [property, value] : inputs) {
        const QByteArray name = property.toLatin1();
        if (window->metaObject()->indexOfProperty(name.constData()) < 0)
            qWarning("%s declares no property %s; the value is kept as a dynamic property",
                     window->metaObject()->className(), name.constData());
        window->setProperty(name.constData(), value);
    }
}

// "optOption(0)" is the element 0 of the control array optOption.
QString objectNameOf(const QString& control)
{
    // Blanks around the name, the brackets and the number are accepted. A text that does not fit
    // the pattern is taken as a plain object name.
    static const QRegularExpression element(QStringLiteral("^\\s*(\\w+)\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"));
    const QRegularExpressionMatch match = element.match(control);
    if (match.hasMatch())
        return ui::indexedName(match.captured(1), match.captured(2).toInt());
    return control.trimmed();
}

QString windowName(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// Raises the error for a setting that cannot be carried out, with a text such as
// "frmPatientsLedger.cmdOptions(3): no such control". It never returns, so no branch that calls it
// goes on to use the control.
[[noreturn]] void refuse(const QWidget* window, const ControlSetting& setting, const char* problem)
{
    throw db::Error(QStringLiteral("%1.%2: %3")
                        .arg(windowName(window),
                             setting.control.isEmpty() ? QStringLiteral("(window)") : setting.control,
                             QString::fromLatin1(problem)),
                    windowName(window), db::kNoSuchMemberNumber);
}

// A twip is 1/1440 inch, which at 96 pixels an inch makes 15 twips a pixel. The result is rounded:
// 1000 twips give 67 pixels.
int pixels(const QVariant& twips)
{
    return qRound(twips.toDouble() / 15.0);
}

// An option button of an exclusive group cannot be cleared directly; the group lets go for a
// moment.
void setButtonValue(QAbstractButton* button, bool on)
{
    // Only clearing a button that is on needs the detour below; the other cases can be set
    // directly.
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    // A button can be held on by its group or by its own auto-exclusive flag, so both are noted,
    // released and put back as they were. Without the release Qt would ignore the attempt to clear
    // the last checked option.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void showInArea(QWidget* window, Placement placement)
{
    QMdiArea* area = mdiArea();
    if (!area) {
        ui::ShowModeless(window);
        return;
    }
    // A window already placed in the area has its sub-window as parent. It is reused then, so that
    // opening the window again does not wrap it a second time.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || sub->widget() != window) {
        const Qt::WindowFlags flags = placement == Placement::FixedChild ? Qt::WindowFlags(Qt::FramelessWindowHint)
                                                                         : Qt::WindowFlags();
        sub = area->addSubWindow(window, flags);
        // Closing the sub-window deletes it together with the window inside it, so a later opening
        // creates a new one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (placement == Placement::FixedChild)
        sub->showMaximized();
    else
        sub->show();
    ui::ShowModeless(window);
    area->setActiveSubWindow(sub);
}

struct Obtained {
    QWidget* window = nullptr;
    bool loadedNow = false;
};

// Gives the loaded window if there is one, else creates and loads a new one; loadedNow tells the
// caller which it was. A loaded window gets only the values of this call, since the earlier ones
// were written to it before, while a new one gets everything remembered.
Obtained obtain(const Registration& registration, const Inputs& inputs)
{
    remember(registration.name, inputs);
    if (QWidget* loaded = registration.loaded ? registration.loaded() : nullptr) {
        writeInputs(loaded, inputs);
        return {loaded, false};
    }
    QWidget* window = registration.create();
    if (!window)
        throw db::Error(QStringLiteral("%1 could not be created.").arg(registration.name), registration.name);
    try {
        // The values must be in place before Form_Load, so that the load step can work with them.
        writeInputs(window, remembered().value(key(registration.name)));
        if (auto* loadable = dynamic_cast<Loadable*>(window))
            loadable->Form_Load();
    } catch (...) {
        // A window whose load step failed is closed here, because the caller never receives a
        // pointer to it.
        ui::closeWindow(window);
        throw;
    }
    return {window, true};
}

}  // namespace

void showNotAvailable()
{
    ui::MsgBox(QString::fromLatin1(kNotAvailable), ui::OKOnly | ui::Information);
}

namespace setting {

namespace {
// The tab stays -1 for settings that do not concern a tab; applyControlSetting refuses a
// TabEnabled setting with that number.
ControlSetting make(const QString& control, ControlSetting::What what, const QVariant& value = {}, int tab = -1)
{
    return ControlSetting{control, what, value, tab};
}
}  // namespace

ControlSetting visible(const QString& control)
{
    return make(control, ControlSetting::What::Visible, true);
}
ControlSetting hidden(const QString& control)
{
    return make(control, ControlSetting::What::Visible, false);
}
ControlSetting enabled(const QString& control)
{
    return make(control, ControlSetting::What::Enabled, true);
}
ControlSetting disabled(const QString& control)
{
    return make(control, ControlSetting::What::Enabled, false);
}
ControlSetting caption(const QString& control, const QString& text)
{
    return make(control, ControlSetting::What::Caption, text);
}
ControlSetting ticked(const QString& control)
{
    return make(control, ControlSetting::What::Value, true);
}
ControlSetting selected(const QString& control, bool isSelected)
{
    return make(control, ControlSetting::What::Value, isSelected);
}
ControlSetting locked(const QString& control)
{
    return make(control, ControlSetting::What::Locked, true);
}
ControlSetting left(const QString& control, int twips)
{
    return make(control, ControlSetting::What::Left, twips);
}
ControlSetting top(const QString& control, int twips)
{
    return make(control, ControlSetting::What::Top, twips);
}
ControlSetting width(const QString& control, int twips)
{
    return make(control, ControlSetting::What::Width, twips);
}
ControlSetting height(const QString& control, int twips)
{
    return make(control, ControlSetting::What::Height, twips);
}
ControlSetting tabEnabled(const QString& control, int tab, bool isEnabled)
{
    return make(control, ControlSetting::What::TabEnabled, isEnabled, tab);
}
// Carries no date: the current day is read when the setting is applied, so a request built before
// midnight and applied after it shows the new day.
ControlSetting today(const QString& control)
{
    return make(control, ControlSetting::What::DateToday);
}
ControlSetting dateFormat(const QString& control, const QString& format)
{
    return make(control, ControlSetting::What::DateFormat, format);
}

}  // namespace setting

// Carries out one setting on the named control, or on the window itself when the name is blank.
// The control's real type decides how: each kind of setting tries the widget classes it can serve,
// and a control of another class raises an error instead of being passed over.
void applyControlSetting(QWidget* window, const ControlSetting& setting)
{
    using What = ControlSetting::What;
    QWidget* control = window;
    if (!setting.control.trimmed().isEmpty()) {
        // The search goes through all levels of children, so a control inside a frame or a tab
        // page is found too.
        control = window->findChild<QWidget*>(objectNameOf(setting.control));
        if (!control)
            refuse(window, setting, "no such control");
    }
    const bool isWindow = control == window;

    switch (setting.what) {
    case What::Visible:
        control->setVisible(setting.value.toBool());
        return;
    case What::Enabled:
        control->setEnabled(setting.value.toBool());
        return;
    case What::Caption: {
        const QString text = setting.value.toString();
        if (isWindow)
            control->setWindowTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            frame->setTitle(text);
        else
            refuse(window, setting, "the control has no caption");
        return;
    }
    case What::Value:
        // A plain push button is also a QAbstractButton, so being checkable is what tells a check
        // box or an option button from it.
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable())
            setButtonValue(button, setting.value.toBool());
        else
            refuse(window, setting, "the control is neither a check box nor an option button");
        return;
    case What::Left:
        // Position and size are set one coordinate at a time, and the other is read back from the
        // control, so Left and Top can be applied in either order.
        control->move(pixels(setting.value), control->y());
        return;
    case What::Top:
        control->move(control->x(), pixels(setting.value));
        return;
    case What::Width:
        control->resize(pixels(setting.value), control->height());
        return;
    case What::Height:
        control->resize(control->width(), pixels(setting.value));
        return;
    case What::Locked:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(setting.value.toBool());
        else if (auto* text = qobject_cast<QTextEdit*>(control))
            text->setReadOnly(setting.value.toBool());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            plain->setReadOnly(setting.value.toBool());
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            spin->setReadOnly(setting.value.toBool());
        else
            refuse(window, setting, "the control cannot be locked");
        return;
    case What::TabEnabled:
        // Tabs count from 0, so with three tabs the numbers 0 to 2 are taken and 3 is refused.
        if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && setting.tab >= 0 && setting.tab < tabs->count())
            tabs->setTabEnabled(setting.tab, setting.value.toBool());
        else
            refuse(window, setting, "no such tab");
        return;
    case What::DateToday:
        if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            date->setDate(QDate::currentDate());
        else if (auto* calendar = qobject_cast<QCalendarWidget*>(control))
            calendar->setSelectedDate(QDate::currentDate());
        else
            refuse(window, setting, "the control holds no date");
        return;
    case What::DateFormat:
        if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            date->setDisplayFormat(setting.value.toString());
        else
            refuse(window, setting, "the control holds no date");
        return;
    }
}

std::pair<QString, QVariant> admissionInput(const components::AdmissionRef& admission)
{
    return {QString::fromLatin1(kAdmissionProperty), QVariant::fromValue(admission)};
}

// Property names are compared with case here, as Qt does, and a read-only property counts as
// missing. Each name is listed once, however often it is asked for.
QStringList undeclaredProperties(const QMetaObject& type, const QStringList& properties)
{
    QStringList missing;
    for (const QString& property : properties) {
        if (!declares(type, property.toLatin1().constData()) && !missing.contains(property))
            missing << property;
    }
    return missing;
}

// The check runs before the insert, so a refused registration leaves the table as it was. It makes
// a mismatch between a command and its window show at registration and not when a user first runs
// the command. Registering a name again replaces the earlier entry.
void registerWindow(const QString& name, WindowFactory create, LoadedWindow loaded, Placement placement,
                    const QMetaObject* type)
{
    if (type) {
        const QStringList missing = undeclaredProperties(*type, dispatchedProperties(name));
        if (!missing.isEmpty())
            throw db::Error(QStringLiteral("%1 declares no property %2, which a command hands it.")
                                .arg(QString::fromLatin1(type->className()), missing.join(QStringLiteral(", "))),
                            name.trimmed(), db::kNoSuchMemberNumber);
    }
    registrations().insert(key(name),
                           Registration{name.trimmed(), std::move(create), std::move(loaded), placement, type});
}

const QMetaObject* registeredType(const QString& name)
{
    const Registration* registration = find(name);
    return registration ? registration->type : nullptr;
}

// Drops the remembered values too, so a window registered later under the same name starts without
// them. A window that is open is not closed by this.
void unregisterWindow(const QString& name)
{
    registrations().remove(key(name));
    remembered().remove(key(name));
}

bool isWindowRegistered(const QString& name)
{
    return find(name) != nullptr;
}

QStringList registeredWindows()
{
    QStringList names;
    for (const Registration& registration : std::as_const(registrations()))
        names << registration.name;
    // The hash has no fixed order, so the names are sorted to give the same list each time.
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Null stands for three cases alike: an unknown name, a registration without a loaded function,
// and a window that is not loaded now.
QWidget* loadedWindow(const QString& name)
{
    const Registration* registration = find(name);
    return registration && registration->loaded ? registration->loaded() : nullptr;
}

// Creates and loads the window if needed but neither shows it nor applies settings. An unknown
// name answers null without the message that openWindow shows.
QWidget* loadWindow(const QString& name, const Inputs& inputs)
{
    const Registration* registration = find(name);
    if (!registration)
        return nullptr;
    return obtain(*registration, inputs).window;
}

// The settings come after the load step, so they override what Form_Load set, and before the
// window is shown, so the user does not see them change. Answers false only for an unknown name;
// failures are raised.
bool openWindow(const OpenRequest& request)
{
    const Registration* found = find(request.window);
    if (!found) {
        showNotAvailable();
        return false;
    }
    const Registration registration = *found;  // a load step may register windows
    const Obtained obtained = obtain(registration, request.inputs);
    // The guarded pointer notices if the window is destroyed meanwhile, so the clean-up below does
    // not close it a second time.
    QPointer<QWidget> window(obtained.window);
    try {
        for (const ControlSetting& setting : request.settings)
            applyControlSetting(window, setting);
    } catch (...) {
        // Only a window that this call loaded is closed again; one that was already open may hold
        // the user's work and stays.
        if (obtained.loadedNow && window)
            ui::closeWindow(window);
        throw;
    }
    // The placement goes before the requested mode: a window meant for the MDI area is shown there
    // even when the request says Modal.
    if (registration.placement != Placement::Window)
        showInArea(window, registration.placement);
    else if (request.mode == ShowMode::Modal)
        ui::ShowModal(window, request.opener);
    else
        ui::ShowModeless(window);
    return true;
}

// An unknown or unloaded window counts as success. The remembered values stay, so the next opening
// hands them over again.
bool unloadWindow(const QString& name)
{
    QWidget* window = loadedWindow(name);
    return !window || ui::closeWindow(window);
}

// An invalid QVariant means that no such value was handed over. Looking it up adds no entry to the
// table.
QVariant rememberedInput(const QString& window, const QString& property)
{
    for (const auto& [name, value] : remembered().value(key(window)))
        if (name.compare(property, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

void setMdiArea(QMdiArea* area)
{
    areaSetting() = area;
}

QMdiArea* mdiArea()
{
    return areaSetting();
}

}  // namespace orva
