#include "startup/modorva.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

namespace ModORVA {

QString gStartupDataFolder;

namespace {
db::Connection gConnection;
}

bool Main()
{
    // Until the login and the main window are in place: open the data folder and show an
    // empty main window over it.
    const QString folder = gStartupDataFolder.isEmpty() ? hospitaldb::defaultDemoFolder() : gStartupDataFolder;
    QString hospital;
    try {
        gConnection = hospitaldb::openDataFolder(folder);
        db::Recordset rs = gConnection.Execute(QStringLiteral("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo"));
        if (!rs.Eof())
            hospital = rs.Fields(QStringLiteral("Company")).toString();
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical);
        return false;
    }
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(QApplication::applicationName());
    window->setCentralWidget(new QMdiArea(window));
    window->statusBar()->addWidget(new QLabel(hospital, window));
    window->resize(1024, 720);
    window->show();
    return true;
}

} // namespace ModORVA
