#include <QApplication>
#include <QCommandLineParser>

#include "common/reportrunner.h"
#include "ledger/frmPatientsLedger.h"
#include "patients/patients.h"
#include "startup/commands.h"
#include "startup/modorva.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA"));
    QApplication::setOrganizationName(QStringLiteral("ORVA"));
    QApplication::setApplicationDisplayName(QStringLiteral("Credit and Collection"));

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
    ledger::registerWindows();

    if (!ModORVA::Main())
        return 1;
    return QApplication::exec();
}
