#include <QApplication>
#include <QCommandLineParser>

#include "common/reportrunner.h"
#include "patients/patients.h"
#include "startup/commands.h"
#include "startup/modorva.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModORVA::setApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Credit and collection client of the hospital"));
    parser.addHelpOption();
    QCommandLineOption dataFolder(QStringList{QStringLiteral("d"), QStringLiteral("data-folder")},
                                  QStringLiteral("The embedded data folder to open (default: the demo folder)."),
                                  QStringLiteral("folder"));
    parser.addOption(dataFolder);
    parser.process(app);
    ModORVA::gStartupDataFolder = parser.value(dataFolder);

    // The subsystems above start-up hand it their windows and the report runner.
    ModORVA::setReportRunner({ModORVA::LoadReport, ModORVA::ExportReport, ModORVA::ShowReport});
    patients::registerWindows();

    if (!ModORVA::Main())
        return ModORVA::startupExitCode();
    return QApplication::exec();
}
