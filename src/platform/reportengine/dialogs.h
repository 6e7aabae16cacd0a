#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace report {

// The only questions the engine and its viewer put to the user, and the only place they are
// asked: through the program's dialog seam (platform/ui), unless a test puts its own answers in.
struct Dialogs {
    // The file to export to; `filter` as "Rich Text Format (*.rtf);;Text (*.txt)", with the chosen
    // filter in and out through `selectedFilter`, and `name` the file name proposed (the layout's).
    // Empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& caption, const QString& filter, QString* selectedFilter,
                          const QString& name)>
        saveFile;
    // The printer and pages; false when the user cancels.
    std::function<bool(QWidget* parent, QPrinter& printer)> print;
    // A value for a parameter field that has none; no value when the user cancels.
    std::function<std::optional<QString>(QWidget* parent, const QString& prompt, const QString& name)> parameter;
    // Tells the user that a viewer command failed.
    std::function<void(QWidget* parent, const QString& text)> error;
};

Dialogs& dialogs();
void resetDialogs();  // back to the dialog seam

// The printer a print without a prompt goes to: the system's default printer. Raises
// report::Error when no printer is installed. A test may send prints elsewhere (a PDF file).
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);  // an empty factory restores the default
std::unique_ptr<QPrinter> makePrinter();

}  // namespace report
