#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "platform/reportengine/request.h"

// The report dialogs' base: a dialog is a table from its report type, the site and its switches
// to a report request, run by the report kit.
namespace reportkit {

// One row: the report type it answers to (empty: any other), the sites it belongs to (empty: every site), the
// dialog's switches it needs (empty: any), and the request it makes of the dialog's values (a
// report::Request, or a window's own kind of one).
template <class Values, class Result = report::Request> struct ReportRow {
    ReportRow(QString type, std::function<Result(const Values&)> make, QStringList onlyAt = QStringList(),
              std::function<bool(const Values&)> onlyWhen = nullptr)
        : reportType(std::move(type))
        , request(std::move(make))
        , sites(std::move(onlyAt))
        , when(std::move(onlyWhen))
    { }

    QString reportType;
    std::function<Result(const Values&)> request;
    QStringList sites;
    std::function<bool(const Values&)> when;

    bool answers(const QString& type, const QString& site, const Values& values) const
    {
        return (reportType.isEmpty() || reportType == type) && (sites.isEmpty() || sites.contains(site))
               && (!when || when(values));
    }
};

// A table as every table is seen by the check that walks them: each row with the request it
// makes of each sample of the dialog's values that reaches its switches.
struct TableSample {
    QString reportType;
    std::optional<report::Request> request;  // none: no sample reaches the row's switches
};
struct RegisteredTable {
    QString name;
    std::function<QList<TableSample>()> samples;
};

// Every table the program holds, in the order they were made.
QList<RegisteredTable>& registeredTables();

template <class Values, class Result = report::Request> class ReportTable {
    using Row = ReportRow<Values, Result>;

public:
    // samples: values of the dialog that between them reach every row's switches, for the check
    // that walks the tables (one default set of values when none is given).
    ReportTable(QString name, QList<Row> rows, QList<Values> samples = {Values{}})
        : m_rows(std::move(rows))
    {
        registeredTables().append(
            {std::move(name), [rows = m_rows, samples = std::move(samples)] {
                 QList<TableSample> out;
                 for (const Row& row : rows) {
                     const qsizetype before = out.size();
                     for (const Values& values : samples)
                         if (!row.when || row.when(values))
                             out << TableSample{row.reportType, report::Request(row.request(values))};
                     if (out.size() == before)
                         out << TableSample{row.reportType, std::nullopt};
                 }
                 return out;
             }});
    }

    // The request of the first row that answers the report type at the site with these values;
    // none when no row does.
    std::optional<Result> request(const QString& reportType, const QString& site, const Values& values) const
    {
        for (const Row& row : m_rows)
            if (row.answers(reportType, site, values))
                return row.request(values);
        return std::nullopt;
    }

    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

}  // namespace reportkit
