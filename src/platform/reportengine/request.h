#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

namespace report {

// The procedure that fills a layout's work table before the layout loads, with its arguments.
struct LoadProcedure {
    QString name;
    QVariantList args;
};

// Whether the report is offered for export before it is shown.
enum class ExportRule {
    None,
    // "Do you wish to export the report?" titled "Export Report to Disk": a workbook (format 29).
    AskReport,
    // "Do you want to export the file?" with the information icon and the program's title: a
    // workbook of the data (format 21) that keeps the layout's number formats.
    AskFile,
    // The same question and number formats, for a workbook of the whole report (format 29).
    AskFileWholeReport,
};

enum class ShowMode {
    Modal,           // the modal viewer; the call returns once it is closed
    MainWindow,      // the viewer inside the main window; the call returns at once
    DefaultPrinter,  // printed on the default printer without a dialog; no viewer
};

// One report to print: what the report kit runs (src/common/reportkit.h). Start-up's commands
// make these too, which is why the type stands beside the engine rather than with the kit.
struct Request {
    QString file{};  // the layout's file name in the site's report folder
    QString caption{};
    QVariantList params{};                                 // parameter field i takes params[i]
    QList<std::pair<QString, QVariantList>> subreports{};  // filled in this order
    bool groupTree = false;
    std::optional<LoadProcedure> load{};
    ExportRule exportRule = ExportRule::None;
    QStringList exportSites{};  // the sites whose users are asked; empty: every site
    ShowMode show = ShowMode::Modal;
    // The title text in place of the hospital's name in capitals.
    std::optional<QString> title{};
};

}  // namespace report
