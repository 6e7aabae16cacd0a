#include "doctorsfixture.h"

#include "doctors/doctors.h"
#include "hospitaldb/datafolder.h"
#include "platform/ui/windows.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "uidriver.h"

namespace doctorstest {

namespace {

startuptest::TemporarySettings& temporarySettings()
{
    static startuptest::TemporarySettings settings;
    return settings;
}

}  // namespace

DoctorSession::DoctorSession()
    : m_db(std::make_unique<testsupport::TestDatabase>(true))
{
    temporarySettings();
    const QString code = QStringLiteral("1001");
    startuptest::giveLogin(*m_db, code);
    startuptest::resetStartupGlobals();
    ModORVA::gStartupDataFolder = m_db->folder();
    Nirvel_User::Openers openers;
    openers.embedded = [this](const QString& folder) {
        hospitaldb::Options options;
        options.demo = false;
        const db::Connection opened = hospitaldb::openDataFolder(folder, options);
        m_recorder = std::make_shared<testsupport::RecordingBackend>(opened.sharedBackend());
        return db::Connection(m_recorder);
    };
    const Nirvel_User::Openers previous = Nirvel_User::setOpeners(openers);
    {
        startuptest::LoginAnswer answer(code, startuptest::kPassword);
        m_started = ModORVA::StartSession();
    }
    Nirvel_User::setOpeners(previous);
    doctors::registerWindows();
    if (m_recorder)
        forget();
}

DoctorSession::~DoctorSession()
{
    testsupport::unloadAll();
    orva::unregisterWindow(QStringLiteral("frmDoctorBF"));
    if (m_recorder)
        m_recorder->close();
    startuptest::resetStartupGlobals();
}

QVariant DoctorSession::value(const QString& sql, const QVariantList& params)
{
    db::Recordset rs = m_db->connection().Execute(sql, params);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

QList<testsupport::Statement> DoctorSession::sent(const QString& part) const
{
    QList<testsupport::Statement> found;
    for (const testsupport::Statement& statement : std::as_const(m_recorder->statements)) {
        if (statement.text.contains(part, Qt::CaseInsensitive))
            found << statement;
    }
    return found;
}

QWidget* DoctorSession::openBuildFile()
{
    orva::OpenRequest request;
    request.window = QStringLiteral("frmDoctorBF");
    request.mode = orva::ShowMode::Modeless;
    if (!orva::openWindow(request))
        return nullptr;
    QWidget* opened = orva::loadedWindow(request.window);
    if (opened && !testsupport::showActive(opened))
        return nullptr;
    return opened;
}

}  // namespace doctorstest
