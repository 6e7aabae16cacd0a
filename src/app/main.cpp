#include <QApplication>
#include <QCommandLineParser>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/reportrunner.h"
#include "patients/patients.h"
#include "startup/commands.h"
#include "startup/frmTransferPassword.h"
#include "startup/modorva.h"

namespace {

// One line from the terminal, not echoed.
QString readHidden(const char* prompt)
{
    std::fputs(prompt, stderr);
    termios saved{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    QString text = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

// The administrator's way to set the maintenance password of the workstation.
int setMaintenancePassword()
{
    const QString password = readHidden("New maintenance password: ");
    const QString again = readHidden("Once more: ");
    const QString problem = MaintenanceGate::newPasswordProblem(password, again);
    if (!problem.isEmpty()) {
        std::cerr << problem.toStdString() << std::endl;
        return 2;
    }
    if (!MaintenanceGate::setPassword(password)) {
        std::cerr << "The workstation's settings cannot be written from this account; run it as the administrator."
                  << std::endl;
        return 3;
    }
    std::cerr << "The maintenance password has been set." << std::endl;
    return 0;
}

} // namespace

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
    QCommandLineOption setPassword(QString::fromLatin1(MaintenanceGate::kSetPasswordOption),
                                   QStringLiteral("Set the maintenance password of this workstation (administrator)."));
    parser.addOption(setPassword);
    parser.process(app);
    if (parser.isSet(setPassword))
        return setMaintenancePassword();
    ModORVA::gStartupDataFolder = parser.value(dataFolder);

    // The subsystems above start-up hand it their windows and the report runner.
    ModORVA::setReportRunner({ModORVA::LoadReport, ModORVA::ExportReport, ModORVA::ShowReport});
    patients::registerWindows();

    if (!ModORVA::Main())
        return 1;
    return QApplication::exec();
}
