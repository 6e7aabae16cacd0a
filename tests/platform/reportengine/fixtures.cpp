/*
 * Supplies the report tests with layouts, rows and ways to inspect a result. A layout's JSON text
 * goes to openReport, which writes it to disk, opens it as a report and attaches a data source;
 * the finished document can then be read back band by band, and a PDF file can be checked for its
 * page count. Both ledgers are computed from fixed numbers, so each run sees the same rows. Their
 * columns are the ones the statement layout's query selects, so a column renamed in one place must
 * be renamed in the layouts, the query and both row sets.
 */
#include "fixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cctype>

#include "platform/db/currency.h"

namespace fixtures {

using db::Currency;

// The columns fill the printable width exactly: A4 is about 595 points wide, less two margins of
// 36 leaves 523, and the last column ends at 443 + 80 = 523. The query sorts by TransDate while
// the group is on Department, so the lines of one department need not arrive together. The running
// balance and the grand total both add up Amount, which is why the query has to compute it.
QByteArray statementLayout()
{
    // The json delimiter is needed: formats such as "(#,##0.00)" contain a parenthesis followed by
    // a quote, which would end a raw string without a delimiter.
    return R"json({
  "format": 1,
  "page": {"size": "A4", "orientation": "portrait", "margins": {"left": 36, "top": 36, "right": 36, "bottom": 36}},
  "font": {"family": "Arial", "size": 8},
  "title": "HOSPITAL NAME",
  "subTitle": "Hospital Address",
  "parameters": [
    {"name": "IDNum", "type": "text"},
    {"name": "PatientName", "type": "text"},
    {"name": "AsOf", "type": "date", "default": "01/31/2024"}
  ],
  "tables": [{"name": "Ledger", "location": "Patient_Data.dbo.tbLedger"}],
  "query": {"sql": "select TransDate, RefNum, Department, Description, Debit, Credit, Debit - Credit as Amount from {table:Ledger} where IDNum = {?IDNum} order by TransDate"},
  "reportHeader": [
    {"height": 50, "elements": [
      {"text": "{Title}", "x": 0, "y": 0, "width": 523, "height": 16, "align": "center", "size": 12, "bold": true},
      {"text": "{SubTitle}", "x": 0, "y": 16, "width": 523, "height": 12, "align": "center"},
      {"text": "STATEMENT OF ACCOUNT", "x": 0, "y": 32, "width": 523, "height": 16, "align": "center", "size": 11, "bold": true}
    ]},
    {"height": 30, "elements": [
      {"text": "Patient:", "x": 0, "y": 2, "width": 60, "height": 12, "bold": true},
      {"parameter": "PatientName", "x": 60, "y": 2, "width": 240, "height": 12},
      {"text": "Admission No.:", "x": 330, "y": 2, "width": 70, "height": 12, "bold": true},
      {"parameter": "IDNum", "x": 400, "y": 2, "width": 123, "height": 12},
      {"text": "As of {?AsOf:mmmm d, yyyy}", "x": 0, "y": 15, "width": 300, "height": 12}
    ]}
  ],
  "pageHeader": [
    {"height": 18, "elements": [
      {"text": "Date", "x": 0, "y": 2, "width": 60, "height": 14, "bold": true, "border": "bottom"},
      {"text": "Ref. No.", "x": 60, "y": 2, "width": 60, "height": 14, "bold": true, "border": "bottom"},
      {"text": "Description", "x": 120, "y": 2, "width": 163, "height": 14, "bold": true, "border": "bottom"},
      {"text": "Debit", "x": 283, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"},
      {"text": "Credit", "x": 363, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"},
      {"text": "Balance", "x": 443, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"}
    ]}
  ],
  "groups": [
    {"name": "Department", "field": "Department", "repeatHeader": true,
     "header": [{"height": 15, "elements": [
       {"field": "Department", "x": 0, "y": 2, "width": 300, "height": 12, "bold": true, "format": ">"}
     ]}],
     "footer": [{"height": 18, "elements": [
       {"text": "Total {Department}", "x": 120, "y": 2, "width": 163, "height": 12, "italic": true},
       {"sum": "Debit", "scope": "Department", "x": 283, "y": 2, "width": 80, "height": 12, "format": "#,##0.00", "border": "top"},
       {"sum": "Credit", "scope": "Department", "x": 363, "y": 2, "width": 80, "height": 12, "format": "#,##0.00", "border": "top"},
       {"count": "*", "scope": "Department", "x": 443, "y": 2, "width": 80, "height": 12, "format": "0 \"lines\""}
     ]}]}
  ],
  "details": [
    {"height": 13, "elements": [
      {"field": "TransDate", "x": 0, "y": 0, "width": 60, "height": 13, "format": "mm/dd/yyyy"},
      {"field": "RefNum", "x": 60, "y": 0, "width": 60, "height": 13},
      {"field": "Description", "x": 120, "y": 0, "width": 163, "height": 13},
      {"field": "Debit", "x": 283, "y": 0, "width": 80, "height": 13, "align": "right", "format": "#,##0.00;(#,##0.00);\" \""},
      {"field": "Credit", "x": 363, "y": 0, "width": 80, "height": 13, "align": "right", "format": "#,##0.00;(#,##0.00);\" \""},
      {"sum": "Amount", "running": true, "x": 443, "y": 0, "width": 80, "height": 13, "format": "#,##0.00;(#,##0.00)"}
    ]}
  ],
  "reportFooter": [
    {"height": 26, "elements": [
      {"text": "TOTAL", "x": 120, "y": 6, "width": 163, "height": 14, "bold": true},
      {"sum": "Debit", "x": 283, "y": 6, "width": 80, "height": 14, "format": "#,##0.00", "bold": true, "border": ["top", "bottom"]},
      {"sum": "Credit", "x": 363, "y": 6, "width": 80, "height": 14, "format": "#,##0.00", "bold": true, "border": ["top", "bottom"]},
      {"sum": "Amount", "x": 443, "y": 6, "width": 80, "height": 14, "format": "#,##0.00;(#,##0.00)", "bold": true, "border": ["top", "bottom"]}
    ]}
  ],
  "pageFooter": [
    {"height": 16, "elements": [
      {"line": true, "x": 0, "y": 1, "width": 523, "height": 0},
      {"text": "Printed {PrintDate} {PrintTime}", "x": 0, "y": 3, "width": 250, "height": 12, "size": 7},
      {"text": "Page {PageNumber} of {TotalPages}", "x": 323, "y": 3, "width": 200, "height": 12, "align": "right", "size": 7}
    ]}
  ]
})json";
}

report::RowSet ledgerRows(int count)
{
    static const char* departments[] = {"Laboratory", "Pharmacy", "Radiology", "Room and Board"};
    // Eight items over four departments keep each item in one department, since i % 8 fixes i % 4:
    // items 0 and 4 go to Laboratory, 1 and 5 to Pharmacy. Reordering either array breaks that
    // match.
    static const char* items[] = {"Complete blood count",      "Paracetamol 500 mg", "Chest X-ray PA view",
                                  "Private room, daily rate",  "Urinalysis",         "Amoxicillin 250 mg",
                                  "Ultrasound, whole abdomen", "Nursing care"};
    report::RowSet rows;
    rows.columns = {"TransDate", "RefNum", "Department", "Description", "Debit", "Credit", "Amount"};
    const QDate start(2024, 1, 2);
    for (int i = 0; i < count; ++i) {
        const bool credit = i % 9 == 8;
        // Spreads the charges without randomness: for i = 1 the raw value is 10000 * (25 + 37) +
        // 2500 = 622500. The term in brackets stays between 25 and 924, so a charge is never zero
        // or negative.
        const Currency debit = credit ? Currency()
                                      : Currency::fromRaw(10000LL * (25 + (i * 37) % 900) + 2500 * (i % 4));
        // A payment line has i = 9k + 8, so i % 3 is 2 and the amount is 500 + 2 * 250 = 1000
        // units.
        const Currency paid = credit ? Currency::fromUnits(500 + (i % 3) * 250) : Currency();
        // The values must follow the order of rows.columns. Twenty lines share a date and the
        // dates never go back, which agrees with the layout's sort by TransDate.
        rows.rows.append({QDate(start.addDays(i / 20)), QStringLiteral("CS%1").arg(100000 + i),
                          QString::fromLatin1(departments[i % 4]),
                          credit ? QStringLiteral("Payment, thank you") : QString::fromLatin1(items[i % 8]),
                          QVariant::fromValue(debit), QVariant::fromValue(paid), QVariant::fromValue(debit - paid)});
    }
    return rows;
}

// The totals are small enough to check by hand. Debits are 151.75 for Lab and 320.10 for Pharmacy,
// 471.85 together; credits are 10.00 and 5.05, together 15.05; Amount comes to 456.80. The running
// balance goes 100.25, 120.25, 160.75, 155.80, 455.80, 456.80. Changing a line changes all the
// later balances.
report::RowSet smallLedger()
{
    // The parse result is dereferenced unchecked, so the texts passed in must be valid amounts.
    auto money = [](const char* text) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))); };
    report::RowSet rows;
    rows.columns = {"TransDate", "RefNum", "Department", "Description", "Debit", "Credit", "Amount"};
    auto add = [&](int day, const char* ref, const char* dept, const char* debit, const char* credit) {
        const Currency d = *Currency::parse(QString::fromLatin1(debit));
        const Currency c = *Currency::parse(QString::fromLatin1(credit));
        rows.rows.append({QDate(2024, 3, day), QString::fromLatin1(ref), QString::fromLatin1(dept),
                          QStringLiteral("Item %1").arg(ref), money(debit), money(credit), QVariant::fromValue(d - c)});
    };
    add(1, "A1", "Lab", "100.25", "0");
    add(2, "A2", "Pharmacy", "20.00", "0");
    add(3, "A3", "Lab", "50.50", "10.00");
    add(4, "A4", "Pharmacy", "0.10", "5.05");
    add(5, "A5", "Pharmacy", "300.00", "0");
    add(6, "A6", "Lab", "1.00", "0");
    return rows;
}

// With A4 taken as 842 points high, the details get 842 - 72 - 40 = 730 points, or 73 lines of 10.
// There are no groups or report bands to take space from them.
QByteArray plainListLayout()
{
    return R"json({
  "page": {"size": "A4", "margins": {"left": 36, "top": 36, "right": 36, "bottom": 36}},
  "tables": [{"name": "Ledger", "location": "Billing.dbo.tbLedger"}],
  "query": {"sql": "select * from {table:Ledger}"},
  "pageHeader": [{"height": 20, "elements": [{"text": "Lines", "x": 0, "y": 0, "width": 200}]}],
  "details": [{"height": 10, "elements": [{"field": "RefNum", "x": 0, "y": 0, "width": 100}]}],
  "pageFooter": [{"height": 20, "elements": [{"text": "Page {PageNumber} of {TotalPages}", "x": 0, "y": 0, "width": 200}]}]
})json";
}

// The directory must already exist, as QFile does not create it. An existing file of that name is
// replaced. The path is returned even if opening fails, so a failure shows up only when the file
// is read.
QString writeFile(const QString& dir, const QString& name, const QByteArray& content)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

std::shared_ptr<report::Report> openReport(const QString& dir, const QString& name, const QByteArray& layout,
                                           std::shared_ptr<report::DataSource> source)
{
    auto r = report::Report::OpenReport(writeFile(dir, name, layout));
    r->setDataSource(std::move(source));
    // Nobody can answer a prompt during a test run, so parameter values have to come from the test
    // or the layout.
    r->setEnableParameterPrompting(false);
    return r;
}

// Gives one entry per band in flow order, so the list's size is the number of bands. Empty cells
// are left out, which means a text's position in an entry is not its column; a band without any
// text still gives an empty entry.
QStringList sectionTexts(const report::Document& doc, report::Section section)
{
    QStringList out;
    for (const report::BandInstance& b : doc.flow) {
        if (b.section != section)
            continue;
        QStringList cells;
        for (const report::Cell& c : b.cells)
            if (!c.text.isEmpty())
                cells << c.text;
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Searches the raw bytes, so it counts only page objects written uncompressed and with this exact
// spacing. Returns -1 if the file cannot be opened, which differs from 0 for a file without pages.
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Each page is an object "/Type /Page"; the page tree is "/Type /Pages".
    const QByteArray pdf = f.readAll();
    const QByteArray marker("/Type /Page");
    int n = 0;
    for (qsizetype at = pdf.indexOf(marker); at >= 0; at = pdf.indexOf(marker, at + 1)) {
        // A marker at the very end of the file gets a space as its next character and so still
        // counts.
        const char next = at + marker.size() < pdf.size() ? pdf[at + marker.size()] : ' ';
        // The 's' of "/Pages" is alphanumeric and rules the page tree out, while a slash or line
        // break counts as a page. The cast matters because isalnum is undefined for negative char
        // values, and a PDF may hold bytes above 0x7F.
        if (!std::isalnum(static_cast<unsigned char>(next)))
            ++n;
    }
    return n;
}

}  // namespace fixtures
