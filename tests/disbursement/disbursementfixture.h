#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "common/ctlGrid.h"
#include "common/reportkit.h"
#include "common/reportrunner.h"
#include "disbursement/disbursement.h"
#include "disbursement/frmPerDoctorPerOR.h"
#include "doctorsfixture.h"
#include "exportquestion.h"
#include "platform/components/pelvarn.h"
#include "platform/db/settingsfile.h"
#include "platform/reportengine/report.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "startup/exportfile.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "uidriver.h"

using doctorstest::DoctorSession;
using testsupport::ScriptedDialogs;

namespace disbursementtest {

template <class T = QWidget> inline T* control(QWidget* window, const char* name)
{
    T* found = testsupport::findControl<T>(window, QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void choose(QWidget* window, const char* name)
{
    control<QRadioButton>(window, name)->click();
}

// The previous calendar month, which the demo's fees fall in.
inline QDate monthStart()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}
inline QDate monthEnd()
{
    return monthStart().addDays(monthStart().daysInMonth() - 1);
}

inline void setPeriod(QWidget* window, int first)
{
    control<QDateEdit>(window, qPrintable(QStringLiteral("dtpReportDate_%1").arg(first)))->setDate(monthStart());
    control<QDateEdit>(window, qPrintable(QStringLiteral("dtpReportDate_%1").arg(first + 1)))->setDate(monthEnd());
}

inline QString mdy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace disbursementtest

using namespace disbursementtest;

// The disbursement windows on the demo hospital, opened by their menu items, on a connection
// that records what they send.
class DisbursementTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<DoctorSession> m_session;

    QWidget* open(const char* command)
    {
        // The Disbursement menu is site ZIQ's: its commands run at that site only.
        const QString site = ModORVA::gClientName;
        ModORVA::gClientName = QStringLiteral("ZIQ");
        const bool ran = orva::runCommand(QString::fromLatin1(command));
        ModORVA::gClientName = site;
        if (!ran)
            return nullptr;
        return orva::loadedWindow(QStringLiteral("frmPerDoctorPerOR"));
    }

    // The fees of the period still unposted, of a pay type.
    int unposted(const char* payType)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsFeePaid WHERE PayType = ?1 AND "
                                   "PostingDate IS NULL"),
                    {QString::fromLatin1(payType)})
            .toInt();
    }

    // Posts the main tab as it stands and returns the messages shown.
    QStringList post(QWidget* w, const QString& expected)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(expected, ui::OK);
        control<QPushButton>(w, "cmdPost")->click();
        return dialogs.messages();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<DoctorSession>();
        QVERIFY(m_session->started());
        disbursement::registerWindows();
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
        m_session->forget();
    }
    void cleanup()
    {
        // The bank file's place is a workstation setting: a test that chose one must not hand it on.
        QSettings settings = db::settingsFile();
        settings.remove(QString::fromLatin1(disbursement::kBankFileKey));
        settings.sync();
        m_session.reset();
        orva::unregisterWindow(QStringLiteral("frmPerDoctorPerOR"));
        orva::unregisterWindow(QStringLiteral("frmAcctConso"));
    }
};
