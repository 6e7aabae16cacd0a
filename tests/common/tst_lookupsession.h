#pragma once

// What the look-up tests share: a user logged in through the login component over a fresh test
// database (so the look-ups run on ModORVA::gCurrentUser's connection, as in the program), the
// rows a look-up reads, and small helpers to drive and read the pick-list windows.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <initializer_list>
#include <memory>

#include "loginsession.h"
#include "platform/components/logindialog.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/embeddedbackend.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testdatabase.h"
#include "uidriver.h"

namespace lookupfixtures {

// A clerk of the credit-and-collection office, logged in on a fresh database (with the demo
// hospital's rows when asked) that holds the rows given; logged out, and the program's settings
// and openers put back, when the session goes.
class LookupSession {
public:
    explicit LookupSession(bool demo = false)
        : LookupSession({}, demo)
    { }
    explicit LookupSession(std::initializer_list<QString> rows, bool demo = false)
        : m_db(std::make_unique<testsupport::TestDatabase>(demo))
        , m_opener([this](const QString&) { return m_db->connection(); })
    {
        m_db->exec(QStringLiteral(
            "INSERT OR IGNORE INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
            "DepartmentID, Position) VALUES ('1002', 'BUENAFLOR', 'CARLITO', NULL, '7', 'COLLECTION CLERK')"));
        testsupport::giveLogin(*m_db, kClerk, kPassword, false);
        ModORVA::gCurrentUser = testsupport::logIn(m_db->folder(), QStringLiteral("7"), kClerk, kPassword);
        if (!ModORVA::gCurrentUser)
            qFatal("the test clerk could not log in");
        ModORVA::gCompany = QStringLiteral("LAKESIDE DEMO HOSPITAL");
        for (const QString& row : rows)
            m_db->exec(row);
    }

    ~LookupSession()
    {
        testsupport::unloadAll();
        ModORVA::gCurrentUser.reset();
        ModORVA::gCompany.clear();
    }

    testsupport::TestDatabase& db() { return *m_db; }

    // Puts a native procedure in place of the stand-in one, for cases its rows cannot show.
    void replaceProcedure(const QString& name, db::EmbeddedBackend::NativeProcedure procedure)
    {
        dynamic_cast<db::EmbeddedBackend&>(m_db->connection().backend()).registerProcedure(name, std::move(procedure));
    }

private:
    static inline const QString kClerk = QStringLiteral("1002");
    static inline const QString kPassword = QStringLiteral("Clerk#Pass1002");

    // Destroyed in the reverse order: the openers put back, the database closed, the settings last.
    testsupport::TemporarySettings m_settings;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    testsupport::EmbeddedOpener m_opener;
};

// A session for one test function, with the rows its test class reads.
inline std::unique_ptr<LookupSession> sessionWith(std::initializer_list<QString> rows)
{
    return std::make_unique<LookupSession>(rows);
}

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

template <class T> T* child(QWidget* window, const char* name)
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

// The rows of a `_data` function for the three ways of leaving (column "how").
inline void addLeaveRows()
{
    QTest::addColumn<Leave>("how");
    QTest::newRow("Cancel") << Leave::Cancel;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

}  // namespace lookupfixtures

Q_DECLARE_METATYPE(lookupfixtures::Leave)
