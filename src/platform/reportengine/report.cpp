/*
 * Keeps the values a caller sets on a loaded layout (table locations, parameters, titles, data
 * source) and turns them into a filled document that is shown, printed or exported. Output goes
 * through documentToDraw(), which fills on demand: fillInput() gathers the values of the report
 * and its subreports, then build() hands them to buildDocument() with one data source. The result
 * is cached in m_document until changed() drops it, and a change in a subreport climbs through its
 * parents to drop theirs too. Subreports hold values but cannot be filled on their own. Tables,
 * parameter fields and subreports point back into the report that owns them and into its shared
 * layout, so they are usable only while that report lives.
 */
#include "platform/reportengine/report.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/engine.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/exports.h"
#include "platform/reportengine/parameters.h"
#include "platform/reportengine/render.h"

namespace report {

namespace {

QString shortName(const Layout& layout)
{
    return QFileInfo(layout.fileName).fileName();
}

// The database a location names: its text before the first ".", without brackets.
QString databaseOf(const QString& location)
{
    // "Billing.dbo.tbMaster" gives "Billing" and "[Billing]..tbMaster" gives "Billing" after the
    // brackets go; a location without a dot comes back whole.
    QString db = location.section(QLatin1Char('.'), 0, 0);
    if (db.startsWith(QLatin1Char('[')) && db.endsWith(QLatin1Char(']')))
        db = db.mid(1, db.size() - 2);
    return db;
}

}  // namespace

// --- tables ----------------------------------------------------------------------------------

QString DatabaseTable::Name() const
{
    return m_def->name;
}

QString DatabaseTable::Location() const
{
    return m_location;
}

void DatabaseTable::setLocation(const QString& location)
{
    // The first part must be a name, while later parts may be empty, so "Billing..tbOrvaMaster"
    // passes. Spaces, quotes and semicolons are refused, even inside brackets.
    static const QRegularExpression re(
        QStringLiteral("^\\[?[A-Za-z_][A-Za-z0-9_]*\\]?(\\.(\\[?[A-Za-z_][A-Za-z0-9_]*\\]?)?)*$"));
    if (!re.match(location).hasMatch())
        throw Error(
            QStringLiteral(
                "\"%1\" is not a table location (Database.owner.table) for the table \"%2\" of the report \"%3\"")
                .arg(location, m_def->name, m_owner->FileName()));
    // Setting the same text again keeps both the log-on and the filled document; the comparison is
    // case-sensitive.
    if (location == m_location)
        return;
    m_location = location;
    // The log-on was checked against the old location's database, so it has to be made again for
    // the new one.
    m_loggedOn = false;
    m_owner->changed();
}

void DatabaseTable::SetLogOnInfo(const QString& serverName, const QString& databaseName, const QString& userId,
                                 const QString& password)
{
    Q_UNUSED(serverName);
    Q_UNUSED(userId);
    Q_UNUSED(password);
    // For a table at "[Billing].dbo.tbMaster", the name " billing " fits, since blanks around it
    // and case are ignored. A refusal leaves m_loggedOn as it was.
    const QString located = databaseOf(m_location);
    if (databaseName.trimmed().isEmpty())
        throw Error(QStringLiteral("The log-on for the table \"%1\" of the report \"%2\" names no database")
                        .arg(m_def->name, m_owner->FileName()));
    if (located.compare(databaseName.trimmed(), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("The log-on for the table \"%1\" of the report \"%2\" is for the database \"%3\", "
                                   "but the table is located in \"%4\"")
                        .arg(m_def->name, m_owner->FileName(), databaseName, m_location));
    // No changed() here: filling does not read this flag, so a filled document stays valid.
    m_loggedOn = true;
}

// --- parameters ------------------------------------------------------------------------------

QString ParameterField::Name() const
{
    return m_def->name;
}

ParamType ParameterField::Type() const
{
    return m_def->type;
}

QString ParameterField::Prompt() const
{
    return m_def->prompt;
}

void ParameterField::AddCurrentValue(const QVariant& value)
{
    // A refusal is raised before the assignment, which is how the field keeps its earlier value
    // and the report its filled document.
    m_value = parameterValue(*m_def, value, m_owner->FileName());
    m_hasValue = true;
    m_owner->changed();
}

void ParameterField::ClearCurrentValue()
{
    m_value = QVariant();
    m_hasValue = false;
    m_owner->changed();
}

void fillParameterFields(std::span<ParameterField> fields, const QVariantList& values)
{
    // With 3 values and 2 fields the count is 2 and the third value is never looked at.
    const std::size_t count = std::min(fields.size(), std::size_t(values.size()));
    for (std::size_t i = 0; i < count; ++i)
        fields[i].AddCurrentValue(values[qsizetype(i)]);
}

// --- the report --------------------------------------------------------------------------------

std::shared_ptr<Report> Report::OpenReport(const QString& path)
{
    return std::make_shared<Report>(loadLayout(path));
}

// Moves the layout into shared ownership and passes no layout pointer, which makes the private
// constructor take the root itself.
Report::Report(Layout layout)
    : Report(std::make_shared<const Layout>(std::move(layout)), nullptr, nullptr)
{ }

// Every subreport shares m_root, because its m_layout and the definitions its fields point to live
// inside that one object. m_root is declared before m_layout, so m_root.get() reads the member
// after the move, not the emptied argument.
Report::Report(std::shared_ptr<const Layout> root, const Layout* layout, Report* parent)
    : m_root(std::move(root))
    , m_layout(layout ? layout : m_root.get())
    , m_parent(parent)
{
    // Only the top report takes its texts from the layout; a subreport's start empty until they
    // are set.
    if (!m_parent) {
        m_title = m_layout->title;
        m_subTitle = m_layout->subTitle;
    }
    m_database.m_tables.reserve(m_layout->tables.size());
    // The element is built here and then pushed because its constructor is private and open to
    // Report as a friend; emplace_back could not call it.
    for (const TableDef& t : m_layout->tables)
        m_database.m_tables.push_back(DatabaseTable(this, &t));
    m_parameters.reserve(m_layout->parameters.size());
    for (const ParameterDef& p : m_layout->parameters)
        m_parameters.push_back(ParameterField(this, &p));
    // Plain new, since std::make_unique cannot reach the private constructor. Nested subreports
    // are built by the same recursion.
    for (const Layout& sub : m_layout->subreports)
        m_subreports.push_back(std::unique_ptr<Report>(new Report(m_root, &sub, this)));
}

Report::~Report() = default;

QString Report::FileName() const
{
    return m_layout->fileName;
}

QString Report::layoutName() const
{
    QString name = m_layout->fileName;
    // Splits at both kinds of slash whatever the platform, so "C:\Reports\Aging.2.rpt" gives
    // "Aging.2.rpt" here and "Aging.2" below.
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not count as an extension: ".rpt" stays whole instead of becoming
    // empty.
    return dot > 0 ? name.left(dot) : name;
}

QString Report::Name() const
{
    return m_layout->name;
}

void Report::setTitleText(const QString& text)
{
    if (text == m_title)
        return;
    m_title = text;
    changed();
}

void Report::setSubTitleText(const QString& text)
{
    if (text == m_subTitle)
        return;
    m_subTitle = text;
    changed();
}

Report& Report::OpenSubreport(const QString& name)
{
    // Searches direct subreports only, and the first match wins. The returned reference stays good
    // as long as this report lives.
    for (auto& sub : m_subreports)
        if (sub->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *sub;
    throw Error(QStringLiteral("The report \"%1\" has no subreport named \"%2\"").arg(shortName(*m_layout), name));
}

void Report::setEnableParameterPrompting(bool enabled)
{
    // Takes effect at the next fill; a document already filled is kept.
    m_prompting = enabled;
}

void Report::setDataSource(std::shared_ptr<DataSource> source)
{
    m_source = std::move(source);
    changed();
}

void Report::setPrintTime(const QDateTime& when)
{
    m_printTime = when;
    changed();
}

void Report::changed()
{
    // References handed out by document() and documentToDraw() dangle after this, so callers must
    // fetch the document again.
    m_document.reset();
    if (m_parent)
        m_parent->changed();
}

void Report::refresh()
{
    // Parameter values, including those the user typed in, are kept, so the next fill does not ask
    // for them again.
    changed();
}

FillInput Report::fillInput(bool prompting)
{
    FillInput in;
    in.layout = m_layout;
    in.title = m_title;
    in.subTitle = m_subTitle;
    in.printTime = m_printTime;
    // Locations, parameters and subreports are added in the layout's order, one entry for each
    // definition.
    for (const DatabaseTable& t : m_database.m_tables)
        in.locations << t.m_location;
    for (ParameterField& p : m_parameters) {
        if (!p.m_hasValue && prompting && !p.m_def->defaultValue.isValid() && dialogs().parameter) {
            // Asked once; the answer stays the field's value.
            const std::optional<QString> answer = dialogs().parameter(nullptr, p.Prompt(), p.Name());
            // A cancelled question stops the whole fill, but answers already given to earlier
            // fields stay.
            if (!answer)
                throw Error(QStringLiteral("The report \"%1\" was not printed: no value was given for {?%2}")
                                .arg(shortName(*m_layout), p.Name()));
            // Stored directly rather than through AddCurrentValue(): a fill runs only while no
            // document is held, so there is nothing to drop.
            p.m_value = parameterValue(*p.m_def, *answer, FileName());
            p.m_hasValue = true;
        }
        in.parameters << (p.m_hasValue ? p.m_value : emptyValue(*p.m_def, FileName()));
    }
    // A subreport asks only if it and every report above it allow prompting; one disabled level
    // silences all those below.
    for (auto& sub : m_subreports)
        in.subreports.push_back(sub->fillInput(prompting && sub->m_prompting));
    return in;
}

const Document& Report::document()
{
    // Must come first: it fills m_document, which the next line dereferences, and it refuses a
    // subreport.
    documentToDraw();
    m_document->makePendingTexts();
    return *m_document;
}

const Document& Report::documentToDraw()
{
    if (m_parent)
        throw Error(QStringLiteral("The subreport \"%1\" prints only within its report").arg(Name()));
    // If build() raises, m_document stays empty and the next use tries again.
    if (!m_document)
        build(true);
    return *m_document;
}

void Report::build(bool textsWhenDrawn)
{
    std::shared_ptr<DataSource> source = m_source ? m_source : defaultDataSource();
    // Runs before the check for a source, so parameter questions come ahead of the "no database
    // connection" error.
    FillInput input = fillInput(m_prompting);
    input.textsWhenDrawn = textsWhenDrawn;
    if (!source) {
        // A report without a query needs no database.
        bool queries = m_layout->query.kind != QueryDef::Kind::None;
        for (const Layout& sub : m_layout->subreports)
            queries = queries || sub.query.kind != QueryDef::Kind::None;
        if (queries)
            throw Error(QStringLiteral("The report \"%1\" has no database connection to read its rows from")
                            .arg(shortName(*m_layout)));
        MemoryDataSource none;
        m_document = buildDocument(input, none);
        return;
    }
    m_document = buildDocument(input, *source);
}

QImage Report::pageImage(int pageIndex, double dpi)
{
    // Qualified because the member of the same name hides the free function.
    return report::pageImage(documentToDraw(), pageIndex, dpi);
}

void Report::printTo(QPrinter& printer, int startPage, int stopPage)
{
    printDocument(documentToDraw(), printer, startPage, stopPage);
}

bool Report::PrintOut(bool prompt, int copies, bool collated, int startPage, int stopPage)
{
    // Filled before a printer is sought, so a failing fill raises before any dialog for printing;
    // the page count is needed below as well.
    const Document& doc = documentToDraw();
    std::unique_ptr<QPrinter> printer;
    try {
        printer = makePrinter();
    } catch (const Error&) {
        if (!prompt)
            throw;
        // The user may still print to a PDF file from the dialog.
        if (dialogs().error)
            dialogs().error(
                nullptr, QStringLiteral("No printer is installed. The report can be printed to a PDF file instead."));
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setCopyCount(std::max(1, copies));
    printer->setCollateCopies(collated);
    // For a 5-page report, start 2 and stop 0 give 2 to 5, and start 0 and stop 3 give 1 to 3.
    if (startPage > 0 || stopPage > 0)
        printer->setFromTo(std::max(1, startPage), stopPage > 0 ? stopPage : doc.pageCount());
    if (prompt) {
        printer->setPrintRange(QPrinter::AllPages);
        // Without a print dialog hook this counts as cancelled.
        if (!dialogs().print || !dialogs().print(nullptr, *printer))
            return false;
        // Only a page range picked in the dialog replaces the caller's pages; any other choice
        // leaves them as passed.
        if (printer->printRange() == QPrinter::PageRange) {
            startPage = printer->fromPage();
            stopPage = printer->toPage();
        }
    }
    printDocument(doc, *printer, startPage, stopPage);
    return true;
}

void Report::writeFile(int format, const QString& path)
{
    // The format and the file name are checked ahead of the fill, so a bad request fails without
    // running a query or asking for parameters.
    switch (format) {
    case kFormatRichText:
    case kFormatText:
    case kFormatSpreadsheetData:
    case kFormatSpreadsheet:
    case kFormatPdf:
        break;
    default:
        throw Error(QStringLiteral("The export format %1 is not one the report engine writes "
                                   "(4 rich text, 8 text, 21 or 29 spreadsheet, 31 PDF)")
                        .arg(format));
    }
    if (path.trimmed().isEmpty())
        throw Error(QStringLiteral("The report \"%1\" has no file name to export to").arg(shortName(*m_layout)));
    const Document& doc = documentToDraw();
    const bool numbers = m_export.UseReportNumberFormat();
    switch (format) {
    case kFormatRichText:
        writeRichText(doc, path);
        break;
    case kFormatText:
        writeText(doc, path, numbers);
        break;
    // Both spreadsheet formats, 21 and 29, go through the same writer.
    case kFormatSpreadsheetData:
    case kFormatSpreadsheet:
        writeSpreadsheet(doc, path, numbers);
        break;
    case kFormatPdf:
        writePdf(doc, path);
        break;
    }
}

bool Report::Export(bool prompt)
{
    // Checked first, so the user is not asked for a file that could not be written to that
    // destination.
    if (m_export.DestinationType() != kDestinationDiskFile)
        throw Error(QStringLiteral("The export destination %1 is not one the report engine writes (1, a disk file)")
                        .arg(m_export.DestinationType()));
    if (prompt) {
        QString filter;
        switch (m_export.FormatType()) {
        case kFormatRichText:
            filter = QStringLiteral("Rich Text Format (*.rtf)");
            break;
        case kFormatText:
            filter = QStringLiteral("Text (*.txt)");
            break;
        case kFormatPdf:
            filter = QStringLiteral("PDF (*.pdf)");
            break;
        // An unknown format also lands here; writeFile() refuses it after the user has named the
        // file.
        default:
            filter = QStringLiteral("Excel Workbook (*.xlsx *.xls)");
            break;
        }
        QString selected = filter;
        const QString file = dialogs().saveFile
                                 ? dialogs().saveFile(nullptr, QStringLiteral("Export Report"), filter, &selected, layoutName())
                                 : QString();
        // An empty name means the user cancelled or no file dialog is hooked up; the options keep
        // their earlier file name.
        if (file.isEmpty())
            return false;
        // The chosen name stays in the options, so a later Export(false) writes to the same file.
        m_export.setDiskFileName(file);
    }
    writeFile(m_export.FormatType(), m_export.DiskFileName());
    return true;
}

}  // namespace report
