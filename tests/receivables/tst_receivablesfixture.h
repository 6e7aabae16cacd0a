#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

#include "exportquestion.h"
#include "patientsfixture.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/render.h"
#include "receivables/receivables.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

namespace receivablestest {

// What the modal viewer showed: its caption, the layout, the values of its parameter fields, its
// group tree, the texts it printed and those a box cut.
struct Shown {
    QString caption, file, text;
    QVariantList values;
    bool groupTree = false;
    QStringList clipped;
};

inline QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

// Clicks an option button or check box on its mark, which takes the click wherever its caption ends.
inline bool choose(QWidget* window, const QString& name)
{
    return testsupport::click(testsupport::findControl(window, name), QPoint(6, 10));
}

// Runs the steps of a row: "tick:chkWithPF", "untick:chkNewFormat", "choose:optOption(1)",
// "type:txtAccount(0)=1003", "date:dtpPeriod(1)=2026-12-17" (or "=-10", ten days before today, for
// the demo's dates, which are made relative to the day the folder is made), "check:optOption(0)"
// (an option set without its click, as a hidden one is).
inline bool perform(QWidget* window, const QStringList& steps)
{
    for (const QString& step : steps) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("tick") || what == QLatin1String("untick")) {
            auto* box = testsupport::findControl<QCheckBox>(window, arg);
            if (!box)
                return false;
            box->setChecked(what == QLatin1String("tick"));
        } else if (what == QLatin1String("date")) {
            auto* picker = testsupport::findControl<QDateEdit>(window, arg.section(QLatin1Char('='), 0, 0));
            if (!picker)
                return false;
            const QString day = arg.section(QLatin1Char('='), 1);
            bool relative = false;
            const int days = day.toInt(&relative);
            picker->setDate(relative ? QDate::currentDate().addDays(days) : QDate::fromString(day, Qt::ISODate));
        } else if (what == QLatin1String("check")) {
            auto* option = testsupport::findControl<QAbstractButton>(window, arg);
            if (!option)
                return false;
            option->setChecked(true);
        } else if (what == QLatin1String("clear")) {
            box(window, arg)->clear();
        } else if (what == QLatin1String("choose")) {
            if (!choose(window, arg))
                return false;
        } else if (what == QLatin1String("type")) {
            if (!patientstest::enterAndLeave(window, arg.section(QLatin1Char('='), 0, 0),
                                             arg.section(QLatin1Char('='), 1)))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Each test a logged-in demo hospital of its own with the receivable dialogs registered and the
// report folder the program's own.
class ReceivablesTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<patientstest::PatientSession> m_session;

    // Clicks OK with the viewer scripted after the lines the test has put in dialogs; what the viewer
    // showed, none when no viewer came.
    std::optional<Shown> print(QWidget* window, testsupport::ScriptedDialogs& dialogs,
                               const QString& ok = QStringLiteral("optOptions(0)"))
    {
        std::optional<Shown> shown;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget* viewer) {
            shown = Shown{viewer->windowTitle(), QString(), QString(), {}, false, {}};
            if (ModORVA::gReport) {
                for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
                    shown->values << field.CurrentValue();
                shown->file = ModORVA::gReport->FileName().section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
                const report::Document& document = ModORVA::gReport->document();
                shown->text = reportfixtures::printedTexts(document).join(QLatin1Char('\n'));
                for (int page = 0; page < document.pageCount(); ++page)
                    shown->clipped << report::clippedTexts(document, page);
                shown->clipped.removeDuplicates();
            }
            if (auto* control = viewer->findChild<report::ReportViewer*>())
                shown->groupTree = control->DisplayGroupTree();
        });
        testsupport::click(window, ok);
        return shown;
    }

    QWidget* open(const QString& window, const QString& reportType, const QList<orva::ControlSetting>& settings = {})
    {
        QWidget* w = m_session->open(window, {{QStringLiteral("ReportType"), reportType}});
        if (w)
            for (const orva::ControlSetting& setting : settings)
                orva::applyControlSetting(w, setting);
        return w;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<patientstest::PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        receivables::registerWindows();
        ModORVA::gReportPath = reportfixtures::layoutsFolder().absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
        m_session->forget();
    }
    void cleanup()
    {
        const QString site = ModORVA::gClientName;
        m_session.reset();
        ModORVA::gClientName = site;
        for (const char* name : {"frmAging", "frmStatementOfAccounts", "frmSummaryOfPatientsDiagnosis",
                                 "frmMonthlySummaryOfAR", "frmUnpaidbyInvoice", "frmInvoiceReprinting", "frmRefund",
                                 "frmOpenItemsReport", "frmTransactionReport", "frmAccountsReceivable_byPeriod",
                                 "frmListOfPostedTransactions", "frmPaymentSummary", "frmUnpaidBills_byPeriod",
                                 "frmOPDCharges"})
            orva::unregisterWindow(QString::fromLatin1(name));
    }
};

}  // namespace receivablestest
