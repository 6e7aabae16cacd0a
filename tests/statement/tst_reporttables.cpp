#include <QFileInfo>
#include <QTest>

#include "common/reportdialog.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

Q_DECLARE_METATYPE(report::Request)

// Every report dialog's table, walked row by row: each row's layout is there and takes the
// values the row gives it, its subreports too. A layout renamed, a value added to a row or a
// parameter field added to a layout shows here, before a clerk prints it.
class TstReportTables : public QObject {
    Q_OBJECT

private slots:
    void everyRowFitsItsLayout_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<report::Request>("request");
        QStringList tables;
        for (const reportkit::RegisteredTable& table : reportkit::registeredTables()) {
            tables << table.name;
            int sample = 0;
            for (const reportkit::TableSample& row : table.samples()) {
                const QString file = row.request ? row.request->file : QString();
                QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2, sample %3, %4").arg(table.name, row.reportType).arg(++sample).arg(file)))
                    << table.name << row.reportType << row.request.has_value()
                    << row.request.value_or(report::Request{});
            }
        }
        // The program's tables are all here (a table whose file the program dropped is not).
        for (const char* name :
             {"ledger print commands", "statement options", "summary of unpaid bills", "receivable aging",
              "receivable movement", "receivable aging options", "statements of companies",
              "receivable monthly reports", "refunds", "open items", "transactions by revenue"})
            QVERIFY2(tables.contains(QLatin1String(name)), name);
    }

    void everyRowFitsItsLayout()
    {
        QFETCH(bool, reached);
        QFETCH(report::Request, request);
        QVERIFY2(reached, "no sample of the table's values reaches the row's switches");
        const QString path = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/")
                                                                      + request.file);
        QVERIFY2(!request.file.isEmpty() && QFileInfo::exists(path), qPrintable(path));
        const std::shared_ptr<report::Report> opened = report::Report::OpenReport(path);
        QVERIFY2(takes(*opened, request.params), qPrintable(request.file));
        for (const auto& [name, values] : request.subreports)
            QVERIFY2(takes(opened->OpenSubreport(name), values), qPrintable(request.file + QLatin1Char(':') + name));
    }

private:
    // A layout takes the values when it has a parameter field for each, and every field after
    // the last value has a value of the layout's own (a layout one family shares may have one
    // field more than some of its callers give).
    static bool takes(const report::Report& layout, const QVariantList& values)
    {
        const QVector<report::ParameterDef>& fields = layout.layout().parameters;
        if (values.size() > fields.size()) {
            qWarning("%lld values for %lld parameter fields", qlonglong(values.size()), qlonglong(fields.size()));
            return false;
        }
        for (qsizetype i = values.size(); i < fields.size(); ++i)
            if (!fields[i].defaultValue.isValid()) {
                qWarning("%lld values; the parameter field %s has none of its own", qlonglong(values.size()),
                         qPrintable(fields[i].name));
                return false;
            }
        return true;
    }
};

ORVA_TEST_CLASS(TstReportTables)
#include "tst_reporttables.moc"
