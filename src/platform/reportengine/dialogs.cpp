/*
 * Holds the report engine's two replaceable parts, the set of dialog functions and the printer
 * factory, each in a function-local static made on first use. By default the dialogs forward to
 * the program's ui functions and ignore the parent widget they are given; a caller can replace
 * single functions through dialogs() and restore them all with resetDialogs().
 */
#include "platform/reportengine/dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/reportengine/error.h"
#include "platform/ui/dialogs.h"

namespace report {

namespace {

// The program's one dialog seam, which a test scripts.
Dialogs seamDialogs()
{
    Dialogs d;
    d.saveFile = [](QWidget*, const QString& caption, const QString& filter, QString* selectedFilter,
                    const QString& name) { return ui::GetSaveFileName(caption, {}, filter, name, selectedFilter); };
    d.print = [](QWidget*, QPrinter& printer) { return ui::PrintDialog(printer); };
    d.parameter = [](QWidget*, const QString& prompt, const QString& name) -> std::optional<QString> {
        const QString answer = ui::InputBox(prompt.isEmpty() ? name : prompt, name);
        // An empty answer counts as no answer, so an empty text cannot be entered as a parameter's
        // value here.
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    };
    d.error = [](QWidget*, const QString& text) {
        ui::MsgBox(text, ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    };
    return d;
}

PrinterFactory& factory()
{
    static PrinterFactory f;
    return f;
}

}  // namespace

Dialogs& dialogs()
{
    static Dialogs d = seamDialogs();
    return d;
}

void resetDialogs()
{
    dialogs() = seamDialogs();
}

void setPrinterFactory(PrinterFactory f)
{
    factory() = std::move(f);
}

// A factory that has been set takes precedence. Otherwise the default printer is used, then the
// first one available; with neither, this throws.
std::unique_ptr<QPrinter> makePrinter()
{
    if (factory())
        return factory()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            throw Error(QStringLiteral("No printer is installed"));
        return std::make_unique<QPrinter>(all.first(), QPrinter::HighResolution);
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace report
