#include <QApplication>
#include <QCommandLineParser>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/reportrunner.h"
#include "ledger/frmPatientsLedger.h"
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
    // The administrator may set the maintenance password from a console without a display.
    const QByteArray setPasswordArgument = QByteArray("--") + MaintenanceGate::kSetPasswordOption;
    for (int i = 1; i < argc; ++i) {
        if (setPasswordArgument == argv[i]) {
            QCoreApplication console(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("ORVA"));
            QCoreApplication::setOrganizationName(QStringLiteral("ORVA"));
            return setMaintenancePassword();
        }
    }

    QApplication app(argc, argv);
    ModORVA::setApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Credit and collection client of the hospital"));
    parser.addHelpOption();
    QCommandLineOption dataFolder(QStringList{QStringLiteral("d"), QStringLiteral("data-folder")},
                                  QStringLiteral("The embedded data folder to open (default: the demo folder)."),
                                  QStringLiteral("folder"));
    parser.addOption(dataFolder);
    parser.addOption(QCommandLineOption(QString::fromLatin1(MaintenanceGate::kSetPasswordOption),
                                        QStringLiteral("Set the maintenance password of this workstation (administrator).")));
    parser.process(app);
    ModORVA::gStartupDataFolder = parser.value(dataFolder);

    // The subsystems above start-up hand it their windows and the report runner.
    ModORVA::setReportRunner({ModORVA::LoadReport, ModORVA::ExportReport, ModORVA::ShowReport});
    patients::registerWindows();
    ledger::registerWindows();

    if (!ModORVA::Main())
        return ModORVA::startupExitCode();
    return QApplication::exec();
}
