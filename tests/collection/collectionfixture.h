#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

#include "collection/windows.h"
#include "patientsfixture.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

namespace collectiontest {

// The text of a window's box by its name, "<none>" when it has none.
inline QString box(QWidget* w, const char* name)
{
    auto* edit = testsupport::findControl<QLineEdit>(w, QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

}  // namespace collectiontest

// The collection windows on the demo hospital, user 1001 logged in, printing with the default
// site's layouts. After each test every window is unloaded, the collection's windows leave the
// catalog and the report folder and site are as they were.
class CollectionTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<patientstest::PatientSession> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<patientstest::PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        const QStringList before = orva::registeredWindows();
        collection::registerWindows();
        m_registered.clear();
        for (const QString& name : orva::registeredWindows())
            if (!before.contains(name))
                m_registered << name;
        m_reports = ModORVA::gReportPath;
        m_client = ModORVA::gClientName;
        ModORVA::gReportPath = reportfixtures::layoutsFolder().absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
    }
    void cleanup()
    {
        ModORVA::gReportPath = m_reports;
        ModORVA::gClientName = m_client;
        testsupport::unloadAll();
        for (const QString& name : m_registered)
            orva::unregisterWindow(name);
        m_session.reset();
    }

private:
    QString m_reports;
    QString m_client;
    QStringList m_registered;
};
