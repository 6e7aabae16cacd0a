/*
 * Starts the program along one of two paths. If an argument names a workstation password, the
 * process asks for it on the terminal, stores it and ends without creating a window. Otherwise it
 * reads the command line into the start-up globals, hands over the report runner and the windows,
 * and lets ModORVA::Main decide whether the event loop runs. Those hand-overs must come before
 * Main.
 */
#include <QApplication>
#include <QCommandLineParser>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "allwindows/allwindows.h"
#include "billsplit/packageeditgate.h"
#include "common/reportkit.h"
#include "platform/components/settingpassword.h"
#include "sitereports/sitereports.h"
#include "startup/commands.h"
#include "startup/maintenancegate.h"
#include "startup/modorva.h"

namespace {

// One line from the terminal, not echoed.
QString readHidden(const char* prompt)
{
    // The prompt goes to stderr, so redirected standard output does not swallow it.
    std::fputs(prompt, stderr);
    termios saved{};
    // Echo is changed only when input is a terminal whose settings could be read. With piped input
    // tty is false and the line is read as it comes.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        // The saved settings are put back whole, or the shell would stay without echo after the
        // program ends. The newline stands in for the Enter that was not shown.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    QString text = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

// A password of the workstation the administrator sets from a console: the maintenance password
// and the package edit password.
struct WorkstationPassword {
    // Written without the leading dashes; main adds "--" before comparing.
    const char* option;
    const char* what;
    // Returns false when the password was not stored, which setWorkstationPassword turns into exit
    // code 3.
    bool (*set)(const QString& password);
};

bool setMaintenance(const QString& password)
{
    return MaintenanceGate::setPassword(password);
}

bool setPackageEdit(const QString& password)
{
    return PackageEditGate::kPassword.set(password);
}

// Blanks at both ends are dropped before storing, so " abc " is stored as "abc"; the other two
// setters pass the text on unchanged.
bool setCommission(const QString& password)
{
    return sitereports::CommissionGate::kPassPhrase.set(password.trimmed());
}

const WorkstationPassword kWorkstationPasswords[] = {
    {MaintenanceGate::kSetPasswordOption, "maintenance password", setMaintenance},
    {PackageEditGate::kSetPasswordOption, "package edit password", setPackageEdit},
    {sitereports::CommissionGate::kSetPasswordOption, "commission pass phrase", setCommission},
};

// Returns the exit code of the process: 0 when set, 2 when the typed pair is refused, 3 when
// storing fails.
int setWorkstationPassword(const WorkstationPassword& which)
{
    const std::string what = which.what;
    const QString password = readHidden(("New " + what + ": ").c_str());
    const QString again = readHidden("Once more: ");
    const QString problem = MaintenanceGate::newPasswordProblem(password, again);
    if (!problem.isEmpty()) {
        std::cerr << problem.toStdString() << std::endl;
        return 2;
    }
    if (!which.set(password)) {
        // A specific reason from the settings layer is printed if there is one; the general
        // message about the account is only the fallback.
        const QString refused = components::systemsettings::problem();
        if (!refused.isEmpty()) {
            std::cerr << refused.toStdString() << std::endl;
            return 3;
        }
        std::cerr << "The workstation's settings cannot be written from this account; run it as the administrator."
                  << std::endl;
        return 3;
    }
    std::cerr << "The " << what << " has been set." << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The administrator may set the workstation's passwords from a console without a display.
    for (const WorkstationPassword& which : kWorkstationPasswords) {
        // The whole argument must match, so the option followed by "=value" is not taken here.
        const QByteArray setPasswordArgument = QByteArray("--") + which.option;
        for (int i = 1; i < argc; ++i) {
            if (setPasswordArgument == argv[i]) {
                QCoreApplication console(argc, argv);
                // This path returns before setApplicationIdentity is reached, so it sets the names
                // itself.
                QCoreApplication::setApplicationName(QStringLiteral("ORVA"));
                QCoreApplication::setOrganizationName(QStringLiteral("ORVA"));
                return setWorkstationPassword(which);
            }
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
    QCommandLineOption demoSite(QStringLiteral("demo-site"),
                                QStringLiteral("Run the demo folder as the given site (ZIQ, JYX, ...), to walk that "
                                               "site's own windows; no other folder is changed by it."),
                                QStringLiteral("site"));
    parser.addOption(demoSite);
    // The password options are handled by the loop above; adding them here makes --help list them.
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(MaintenanceGate::kSetPasswordOption),
                           QStringLiteral("Set the maintenance password of this workstation (administrator).")));
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(PackageEditGate::kSetPasswordOption),
                           QStringLiteral("Set the package edit password of this workstation (administrator).")));
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(sitereports::CommissionGate::kSetPasswordOption),
                           QStringLiteral("Set the commission pass phrase of this workstation (administrator).")));
    // Ends the process itself on --help or an unknown option, so the lines below see only accepted
    // arguments.
    parser.process(app);
    ModORVA::gStartupDataFolder = parser.value(dataFolder);
    ModORVA::gDemoSite = parser.value(demoSite);

    // The subsystems above start-up hand it their windows and the report runner.
    orva::setReportKit({[](const report::Request& request) { reportkit::run(request); }, reportkit::reportFile});
    app::registerAllWindows();

    // When start-up fails, the event loop is never entered and the code start-up left becomes the
    // exit code.
    if (!ModORVA::Main())
        return ModORVA::startupExitCode();
    return QApplication::exec();
}
