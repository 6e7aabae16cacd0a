#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

#include "platform/reportengine/datasource.h"
#include "platform/reportengine/document.h"
#include "platform/reportengine/layout.h"

namespace report {

// What a report holds besides its layout when it is filled: the parameter fields' values (one
// per layout parameter, already of the field's type), the tables' locations (one per layout
// table), the title texts, and the same for each subreport (parallel to layout->subreports).
struct FillInput {
    const Layout* layout = nullptr;
    QVariantList parameters;
    QStringList locations;
    QString title;
    QString subTitle;
    std::vector<FillInput> subreports;
    QDateTime printTime;  // what {PrintDate} and {PrintTime} show; now when not set
    // The texts of fields, parameters and totals are left pending (Document::cellText makes a
    // cell's when it is drawn), so that a report shows its first page without formatting the rest.
    bool textsWhenDrawn = false;
};

// The layout's query with the parameters bound: each {?Name} becomes a `?` with the value
// appended (dates as "mm/dd/yyyy"), each {table:Name} the table's location. Tokens inside quoted
// literals and comments of the SQL text stay as written. No value ever enters the text.
Query bindQuery(const Layout& layout, const QVariantList& parameters, const QStringList& locations);

// Runs the query, sorts and groups the rows, evaluates every band and lays the pages out.
// Raises report::Error for a column the layout names that the query does not return (naming
// the layout, the column and the columns there are), and whatever the data source raises.
Document buildDocument(const FillInput& input, DataSource& source);

}  // namespace report
