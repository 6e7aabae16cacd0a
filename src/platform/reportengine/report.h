#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/reportengine/datasource.h"
#include "platform/reportengine/document.h"
#include "platform/reportengine/layout.h"

class QPrinter;
class QWidget;

namespace report {

class Report;
struct FillInput;

// Export destinations and formats, numbered as the callers number them.
inline constexpr int kDestinationDiskFile = 1;
inline constexpr int kFormatRichText = 4;
inline constexpr int kFormatText = 8;
inline constexpr int kFormatSpreadsheetData = 21;
inline constexpr int kFormatSpreadsheet = 29;
inline constexpr int kFormatPdf = 31;

// A table of the layout: where its rows are read from.
class DatabaseTable {
public:
    QString Name() const;
    QString Location() const;
    // "Billing.dbo.tbMaster", "Billing..tbOrvaMaster". Raises report::Error for a text that is not
    // a table's location (the query names the location, so nothing else may stand there).
    void setLocation(const QString& location);
    // Checks the log-on against the table: the database must be the one its location names
    // (case-insensitive). Nothing of it is kept but the fact; the rows are read through the
    // report's data source, which is already logged on. Raises report::Error when it does not fit.
    void SetLogOnInfo(const QString& serverName, const QString& databaseName, const QString& userId,
                      const QString& password);
    bool IsLoggedOn() const { return m_loggedOn; }

private:
    friend class Report;
    DatabaseTable(Report* owner, const TableDef* def)
        : m_owner(owner)
        , m_def(def)
        , m_location(def->location)
    { }
    Report* m_owner;
    const TableDef* m_def;
    QString m_location;
    bool m_loggedOn = false;
};

class ReportDatabase {
public:
    std::span<DatabaseTable> Tables() { return m_tables; }

private:
    friend class Report;
    std::vector<DatabaseTable> m_tables;
};

// A parameter field of the layout. It has a current value once one is given; otherwise the
// layout's default (or, while prompting is enabled and there is no default, the user is asked
// when the report is filled).
class ParameterField {
public:
    QString Name() const;
    ParamType Type() const;
    QString Prompt() const;
    // Gives the field its value (a second value replaces the first). Raises report::Error,
    // naming the field and the value, when the field's type refuses it; the field keeps what it had.
    void AddCurrentValue(const QVariant& value);
    bool HasCurrentValue() const { return m_hasValue; }
    QVariant CurrentValue() const { return m_value; }  // invalid when it has none
    void ClearCurrentValue();

private:
    friend class Report;
    ParameterField(Report* owner, const ParameterDef* def)
        : m_owner(owner)
        , m_def(def)
    { }
    Report* m_owner;
    const ParameterDef* m_def;
    QVariant m_value;
    bool m_hasValue = false;
};

// Gives values[i] to field i, in order, as far as both go: more values than fields leave the
// rest unused, fewer values leave the later fields as they are, an empty list fills none.
// Raises the first refusal; the fields before it keep their new values.
void fillParameterFields(std::span<ParameterField> fields, const QVariantList& values);

class ReportExportOptions {
public:
    int DestinationType() const { return m_destination; }
    void setDestinationType(int destination) { m_destination = destination; }
    int FormatType() const { return m_format; }
    void setFormatType(int format) { m_format = format; }
    QString DiskFileName() const { return m_file; }
    void setDiskFileName(const QString& file) { m_file = file; }
    // Spreadsheet and text exports write numbers as the layout formats them rather than plain.
    bool UseReportNumberFormat() const { return m_useReportNumberFormat; }
    void setUseReportNumberFormat(bool on) { m_useReportNumberFormat = on; }

private:
    int m_destination = kDestinationDiskFile;
    int m_format = kFormatSpreadsheet;
    QString m_file;
    bool m_useReportNumberFormat = false;
};

// An open report: the engine's report object that the callers fill, print and export and the
// viewer shows. It is filled (its query run and its pages laid out) on first use and again
// after any change to its values, locations or texts, or to a subreport's.
class Report {
public:
    // Opens a layout file (the application object's OpenReport with open method 1). Raises
    // report::Error naming the file when it is missing or malformed.
    static std::shared_ptr<Report> OpenReport(const QString& path);
    explicit Report(Layout layout);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString FileName() const;
    // The layout file's name without its folder and extension ("Aging" of "...\\Aging.rpt"): the
    // name an export proposes.
    QString layoutName() const;
    QString Name() const;  // a subreport's name; empty for a report
    bool IsSubreport() const { return m_parent != nullptr; }
    const Layout& layout() const { return *m_layout; }

    // The two report texts the layout shows as {Title} and {SubTitle}.
    QString TitleText() const { return m_title; }
    void setTitleText(const QString& text);
    QString SubTitleText() const { return m_subTitle; }
    void setSubTitleText(const QString& text);

    ReportDatabase& Database() { return m_database; }
    std::span<ParameterField> ParameterFields() { return m_parameters; }

    // A subreport of this report, which keeps its values in this report. Raises report::Error
    // naming the report and the name when the layout holds no such subreport.
    Report& OpenSubreport(const QString& name);

    // While enabled (as it is on opening), a parameter field with neither a value nor a default
    // is asked for when the report is filled; when disabled it takes its type's empty value.
    bool EnableParameterPrompting() const { return m_prompting; }
    void setEnableParameterPrompting(bool enabled);

    // Prints on the default printer, or, with `prompt`, on the printer the user picks (nothing
    // when the user cancels). Pages are 1-based, 0 for the first or the last. Raises
    // report::Error (or the data source's db::Error) before anything prints when the report
    // cannot be filled, and when there is no printer.
    // Prints the report; with prompt the print dialog comes first, and on a workstation without a
    // printer it says so and offers a PDF file. False when the user cancelled. Raises
    // report::Error when nothing can print (no printer and no prompt).
    bool PrintOut(bool prompt = true, int copies = 1, bool collated = true, int startPage = 0, int stopPage = 0);

    ReportExportOptions& ExportOptions() { return m_export; }
    // Writes the report as ExportOptions say; with `prompt` the user names the file first.
    // Returns false when the user cancelled. Raises report::Error for a destination other than
    // a disk file, an unknown format, no file name, or a file that cannot be written; nothing
    // is written when the report cannot be filled.
    bool Export(bool prompt = true);

    // Where the rows come from; without one, the default data source.
    void setDataSource(std::shared_ptr<DataSource> source);
    // What {PrintDate} and {PrintTime} show; the time of filling when not set.
    void setPrintTime(const QDateTime& when);

    // The filled report. Raises what filling raises; a failed fill leaves no pages behind.
    const Document& document();
    // The same, with the texts of its fields and totals made as each page is drawn
    // (Document::cellText): what a viewer needs to show a page of a long report at once.
    const Document& documentToDraw();
    void refresh();  // the next use runs the query again
    int PageCount() { return documentToDraw().pageCount(); }
    QImage pageImage(int pageIndex, double dpi = 96);
    void printTo(QPrinter& printer, int startPage = 0, int stopPage = 0);
    void writeFile(int format, const QString& path);  // as Export, to the given file

private:
    Report(std::shared_ptr<const Layout> root, const Layout* layout, Report* parent);
    void build(bool textsWhenDrawn);
    void changed();
    FillInput fillInput(bool prompting);
    friend class DatabaseTable;
    friend class ParameterField;

    std::shared_ptr<const Layout> m_root;
    const Layout* m_layout = nullptr;
    Report* m_parent = nullptr;
    QString m_title;
    QString m_subTitle;
    ReportDatabase m_database;
    std::vector<ParameterField> m_parameters;
    std::vector<std::unique_ptr<Report>> m_subreports;
    bool m_prompting = true;
    ReportExportOptions m_export;
    std::shared_ptr<DataSource> m_source;
    QDateTime m_printTime;
    std::optional<Document> m_document;
};

}  // namespace report
