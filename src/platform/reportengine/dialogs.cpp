#include "platform/reportengine/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/reportengine/error.h"

namespace report {

namespace {

QWidget* parentOr(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

Dialogs qtDialogs()
{
    Dialogs d;
    d.saveFile = [](QWidget* parent, const QString& caption, const QString& filter, QString* selectedFilter) {
        return QFileDialog::getSaveFileName(parentOr(parent), caption, QString(), filter, selectedFilter);
    };
    d.print = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parentOr(parent));
        return dialog.exec() == QDialog::Accepted;
    };
    d.parameter = [](QWidget* parent, const QString& prompt, const QString& name) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(parentOr(parent), name, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    };
    d.error = [](QWidget* parent, const QString& text) {
        QMessageBox::critical(parentOr(parent), QStringLiteral("Error!"), text);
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
    static Dialogs d = qtDialogs();
    return d;
}

void resetDialogs()
{
    dialogs() = qtDialogs();
}

void setPrinterFactory(PrinterFactory f)
{
    factory() = std::move(f);
}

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
