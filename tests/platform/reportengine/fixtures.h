#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/reportengine/datasource.h"
#include "platform/reportengine/report.h"

namespace fixtures {

// A statement of account: title texts, a patient block, column headings on every page, the
// lines grouped by department with subtotals, a running balance, grand totals and
// "Page N of M". Parameters IDNum, PatientName, AsOf (date); table Ledger in Patient_Data.
QByteArray statementLayout();

// `count` ledger lines over four departments: TransDate, RefNum, Department, Description,
// Debit, Credit, Amount (Debit - Credit), the amounts db::Currency.
report::RowSet ledgerRows(int count);

// Six lines in two departments with known totals (see the tests that use it):
// Lab 100.25, 50.50 (credit 10.00); Pharmacy 20.00, 0.10, 300.00 (credit 5.05); Lab again 1.00.
report::RowSet smallLedger();

// A layout with page header 20, page footer 20, details 10 points high on A4 with 36-point
// margins: 73 detail lines to a page.
QByteArray plainListLayout();

// Writes `content` to `dir`/`name` and returns the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& content);

// Opens a layout text as a report reading from `rows`.
std::shared_ptr<report::Report> openReport(const QString& dir, const QString& name, const QByteArray& layout,
                                           std::shared_ptr<report::DataSource> source);

// The texts of the cells of every band of the given section, band by band, joined with "|".
QStringList sectionTexts(const report::Document& doc, report::Section section);

// The number of pages of a PDF file, read from the file itself.
int pdfPageCount(const QString& path);

}  // namespace fixtures
