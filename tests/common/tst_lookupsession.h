#pragma once

// What the look-up tests share: a user logged in through the login component over a fresh test
// database (so the look-ups run on ModORVA::gCurrentUser's connection, as in the program), the
// rows a look-up reads, and small helpers to drive and read the pick-list windows.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "platform/components/factory.h"
#include "platform/components/logindialog.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/db/embeddedbackend.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testdatabase.h"
#include "uidriver.h"

namespace lookupfixtures {

// A clerk of the credit-and-collection office, logged in on a fresh database (with the demo
// hospital's rows when asked); logged out, and the program's settings and openers put back, when
// the session goes.
class LookupSession {
public:
    explicit LookupSession(bool demo = false)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<testsupport::TestDatabase>(demo);
        m_db->exec(QStringLiteral("INSERT OR IGNORE INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                                  "DepartmentID, Position) VALUES ('1002', 'BUENAFLOR', 'CARLITO', NULL, '7', 'COLLECTION CLERK')"));
        m_db->exec(QStringLiteral("INSERT OR REPLACE INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) "
                                  "VALUES ('1002', ?, 0)"),
                   {components::hashPassword(kPassword, 1000)});
        Nirvel_User::Openers openers;
        openers.embedded = [this](const QString&) { return m_db->connection(); };
        m_previousOpeners = Nirvel_User::setOpeners(openers);

        auto user = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(QStringLiteral("Nirvel_User.clsCurrentUser"));
        user->setPasswordDeptCode(QStringLiteral("7"));
        user->setDefaultDataFolder(m_db->folder());
        {
            testsupport::ScriptedDialogs login;
            login.onModal<Nirvel_User::LoginDialog>([](Nirvel_User::LoginDialog* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("txtUserCode"))->setText(QStringLiteral("1002"));
                dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(kPassword);
                dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
            });
            user->ShowMain();
        }
        if (!user->Connected())
            qFatal("the test clerk could not log in");
        ModORVA::gCurrentUser = user;
        ModORVA::gCompany = QStringLiteral("LAKESIDE DEMO HOSPITAL");
    }

    ~LookupSession()
    {
        testsupport::unloadAll();
        ModORVA::gCurrentUser.reset();
        ModORVA::gCompany.clear();
        Nirvel_User::setOpeners(m_previousOpeners);
        m_db.reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    testsupport::TestDatabase& db() { return *m_db; }

    // Puts a native procedure in place of the stand-in one, for cases its rows cannot show.
    void replaceProcedure(const QString& name, db::EmbeddedBackend::NativeProcedure procedure)
    {
        dynamic_cast<db::EmbeddedBackend&>(m_db->connection().backend()).registerProcedure(name, std::move(procedure));
    }

private:
    static inline const QString kPassword = QStringLiteral("Clerk#Pass1002");

    QTemporaryDir m_config;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    Nirvel_User::Openers m_previousOpeners;
};

// The texts of one column of a grid, top to bottom.
inline QStringList gridColumn(const QTableWidget* grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

inline QStringList listColumn(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        texts << list->topLevelItem(r)->text(column);
    return texts;
}

template <class T>
T* child(QWidget* window, const char* name)
{
    return testsupport::findControl<T>(window, QString::fromLatin1(name));
}

// The three ways of leaving a pick list without a pick.
enum class Leave { Cancel, Escape, CloseBox };

inline void leave(QWidget* window, Leave how, const char* cancelButton)
{
    switch (how) {
    case Leave::Cancel:
        testsupport::click(window, QString::fromLatin1(cancelButton));
        break;
    case Leave::Escape:
        testsupport::pressKey(Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        window->close();
        break;
    }
}

} // namespace lookupfixtures

Q_DECLARE_METATYPE(lookupfixtures::Leave)
