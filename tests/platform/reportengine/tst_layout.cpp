/*
 * Checks how layout text becomes a Layout and how an opened Report finds its files, tables and
 * subreports. The two constant tables drive data-driven slots: a bad text must be refused on
 * opening, and a family member is loaded through its chain of bases and reduced to one line for
 * comparison. Further slots open whole reports over a MemoryDataSource, call document() to fill
 * them, and read back the printed texts or the queries sent. Files go to one folder shared by the
 * test object, except in families(), which makes its own for each case.
 */
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "platform/reportengine/engine.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/parameters.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"

using namespace report;

namespace {

// One refused layout. expected is a fragment looked for with contains(), not the whole message, so
// it has to be particular enough that another error cannot match it.
struct BadLayout {
    const char* name;
    const char* content;
    const char* expected;
};

// Kept outside the test class: moc reads the class, and these texts are full of braces.
const BadLayout kBadLayouts[] = {
    {"not json", "{\"title\": ", "not valid"},
    {"not an object", "[1, 2]", "one JSON object"},
    {"misspelt key", R"json({"detials": []})json", "unknown key \"detials\""},
    {"misspelt element key",
     R"json({"details": [{"height": 10, "elements": [{"text": "x", "width": 10, "heigth": 3}]}]})json",
     "details[0].elements[0]: unknown key \"heigth\""},
    {"band without height", R"json({"details": [{"elements": []}]})json", "\"height\" is missing"},
    {"text without width", R"json({"details": [{"height": 10, "elements": [{"field": "A"}]}]})json",
     "\"width\" is missing"},
    {"two kinds in one element",
     R"json({"details": [{"height": 10, "elements": [{"field": "A", "text": "B", "width": 5}]}]})json", "not both"},
    {"unknown parameter in text",
     R"json({"details": [{"height": 10, "elements": [{"text": "{?Nope}", "width": 5}]}]})json",
     "{?Nope} is not among the layout's parameters"},
    {"unknown parameter in query", R"json({"query": {"sql": "select * from t where a = {?Nope}"}})json", "{?Nope}"},
    {"unknown table in query", R"json({"query": {"sql": "select * from {table:Ghost}"}})json", "{table:Ghost}"},
    {"sum over an unknown group",
     R"json({"details": [{"height": 10, "elements": [{"sum": "A", "scope": "Ghost", "width": 5}]}]})json",
     "scope \"Ghost\""},
    {"band for a missing subreport", R"json({"reportFooter": [{"subreport": "Ghost"}]})json", "subreport \"Ghost\""},
    {"parameter twice", R"json({"parameters": [{"name": "A"}, {"name": "a"}]})json", "used twice"},
    {"unknown parameter type", R"json({"parameters": [{"name": "A", "type": "money"}]})json", "\"type\" must be"},
    {"location that is no location", R"json({"tables": [{"name": "T", "location": "Billing..tb; drop table x"}]})json",
     "not a table location"},
    {"margins eat the paper", R"json({"page": {"margins": {"left": 300, "right": 300}}})json", "margins"},
    {"text with an open brace", R"json({"details": [{"height": 10, "elements": [{"text": "a { b", "width": 5}]}]})json",
     "\"{\" without"},
};

// The base of the family tests: every part a member may change carries an id.
const char* const kFamilyBase = R"json({
  "title": "BASE",
  "parameters": [{"name": "IDNum"}, {"id": "letterhead", "name": "Letterhead", "default": "N"}],
  "tables": [{"name": "Ledger", "location": "Billing.dbo.tbLedger"}],
  "query": {"sql": "select * from {table:Ledger}"},
  "details": [{"id": "line", "height": 12, "elements": [
    {"id": "ref", "field": "RefNum", "width": 50},
    {"id": "debit", "field": "Debit", "x": 60, "width": 60}]}],
  "reportFooter": [{"id": "total", "height": 12, "elements": [{"sum": "Debit", "x": 60, "width": 60}]}]
})json";

// One layout family. The base is left out of files because families() writes it first as base.rpt,
// and an empty list opens that base itself. An initializer_list only refers to its array; these
// arrays live as long as kFamilyCases because they are written inside its initializer.
struct FamilyCase {
    const char* name;
    // Files written beside the base, "name.rpt=json" each; the last is the one opened.
    std::initializer_list<const char*> files;
    const char* expected;  // what the layout holds (see familyShape), or "error: " and the error's text
};

// The order of files within a case matters, because the last is opened. In the chain case that is
// leaf.rpt: the title MID and the field Credit come from mid.rpt, the removed footer and the sort
// from leaf.rpt itself. Its base is spelt MID.rpt while the file is mid.rpt, so the case also
// holds the lookup to ignoring letter case. In the cycle of two, a.rpt is last, so the reported
// chain starts and ends there.
const FamilyCase kFamilyCases[] = {
    {"the base on its own", {}, "BASE|IDNum,Letterhead|12:RefNum,Debit|footer 1|filter -|sort -"},
    {"a member that names its base only",
     {R"(m.rpt={"base": "base.rpt"})"},
     "BASE|IDNum,Letterhead|12:RefNum,Debit|footer 1|filter -|sort -"},
    {"another title",
     {R"(m.rpt={"base": "base.rpt", "title": "MEMBER"})"},
     "MEMBER|IDNum,Letterhead|12:RefNum,Debit|footer 1|filter -|sort -"},
    {"a filter",
     {R"(m.rpt={"base": "base.rpt", "filter": {"field": "Department", "notEquals": "PY"}})"},
     "BASE|IDNum,Letterhead|12:RefNum,Debit|footer 1|filter Department|sort -"},
    {"a sort",
     {R"(m.rpt={"base": "base.rpt", "sort": [{"field": "Debit", "order": "descending"}]})"},
     "BASE|IDNum,Letterhead|12:RefNum,Debit|footer 1|filter -|sort -Debit"},
    {"a column changed",
     {R"(m.rpt={"base": "base.rpt", "patch": {"debit": {"field": "Credit"}}})"},
     "BASE|IDNum,Letterhead|12:RefNum,Credit|footer 1|filter -|sort -"},
    {"a column removed",
     {R"(m.rpt={"base": "base.rpt", "patch": {"debit": null}})"},
     "BASE|IDNum,Letterhead|12:RefNum|footer 1|filter -|sort -"},
    {"a column added",
     {R"(m.rpt={"base": "base.rpt", "insertAfter": {"ref": [{"field": "Department", "x": 130, "width": 60}]}})"},
     "BASE|IDNum,Letterhead|12:RefNum,Department,Debit|footer 1|filter -|sort -"},
    {"a band changed",
     {R"(m.rpt={"base": "base.rpt", "patch": {"line": {"height": 20}}})"},
     "BASE|IDNum,Letterhead|20:RefNum,Debit|footer 1|filter -|sort -"},
    {"a band removed",
     {R"(m.rpt={"base": "base.rpt", "patch": {"total": null}})"},
     "BASE|IDNum,Letterhead|12:RefNum,Debit|footer 0|filter -|sort -"},
    {"a parameter removed",
     {R"(m.rpt={"base": "base.rpt", "patch": {"letterhead": null}})"},
     "BASE|IDNum|12:RefNum,Debit|footer 1|filter -|sort -"},
    {"a chain of bases, the nearer one winning",
     {R"(mid.rpt={"base": "base.rpt", "title": "MID", "patch": {"debit": {"field": "Credit"}}})",
      R"(leaf.rpt={"base": "MID.rpt", "patch": {"total": null}, "sort": [{"field": "RefNum"}]})"},
     "MID|IDNum,Letterhead|12:RefNum,Credit|footer 0|filter -|sort RefNum"},
    {"a missing base", {R"(m.rpt={"base": "ghost.rpt"})"}, "error: its base \"ghost.rpt\" does not exist"},
    {"a base that is itself",
     {R"(m.rpt={"base": "m.rpt"})"},
     "error: its chain of bases comes back to \"m.rpt\" (m.rpt -> m.rpt)"},
    {"a cycle of two",
     {R"(b.rpt={"base": "a.rpt"})", R"(a.rpt={"base": "b.rpt"})"},
     "error: its chain of bases comes back to \"a.rpt\" (a.rpt -> b.rpt -> a.rpt)"},
    {"a patch of an id the base lacks",
     {R"(m.rpt={"base": "base.rpt", "patch": {"credit": null}})"},
     "error: the patch names the id \"credit\", which no part of its base has"},
    {"an insertion after an id the base lacks",
     {R"(m.rpt={"base": "base.rpt", "insertAfter": {"x": []}})"},
     "error: \"insertAfter\" names the id \"x\""},
    {"an id given twice",
     {R"(m.rpt={"base": "base.rpt", "insertAfter": {"ref": [{"id": "debit", "field": "A", "width": 5}]}})"},
     "error: the id \"debit\" is used twice"},
    {"a patch without a base",
     {R"(m.rpt={"title": "X", "patch": {"debit": null}})"},
     "error: \"patch\" changes a base, and the layout names none"},
    {"a member whose change breaks the layout",
     {R"(m.rpt={"base": "base.rpt", "patch": {"debit": {"width": -1}}})"},
     "error: \"width\" must be a number of points"},
};

// What a layout holds, in the terms the family cases compare.
QString familyShape(const Layout& l)
{
    // Only what goes into this string is compared. Element positions and widths, and detail bands
    // after the first, can change without a family case noticing.
    QStringList params, details, filter, sort;
    for (const ParameterDef& p : l.parameters)
        params << p.name;
    // value(0) gives a default-constructed band when there are no details, so such a layout still
    // yields a shape and no out-of-range access.
    for (const Element& e : l.details.value(0).elements)
        details << e.source;
    // The name alone is kept: the filter case sees that a condition on Department arrived, but not
    // its operator or its value.
    for (const Condition& c : l.filter)
        filter << c.name;
    for (const SortKey& k : l.sort)
        sort << (k.descending ? QStringLiteral("-") : QString()) + k.field;
    const auto orNone = [](const QStringList& list) { return list.isEmpty() ? QStringLiteral("-") : list.join(','); };
    // The first arg() call fills %1 to %4 in one pass, and each later call takes the lowest
    // numbers still left, so the calls have to stay in this order. A height of 12 and one footer
    // band give "12:RefNum,Debit|footer 1" in the middle.
    return QStringLiteral("%1|%2|%3:%4|footer %5|filter %6|sort %7")
        .arg(l.title, params.join(','), QString::number(l.details.value(0).height), details.join(','))
        .arg(l.reportFooter.size())
        .arg(orNone(filter), orNone(sort));
}

}  // namespace

// Layout files and the tables they read: what a bad file says, and where a table's rows are
// read from once the table is re-pointed.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, and skips the row if it
    // fails.
    void init() { QVERIFY(m_dir.isValid()); }

    void statementLayoutReads()
    {
        // The indices below follow the order of parts in the fixture, so moving a parameter,
        // element or band there means changing them here.
        const Layout l = parseLayout(fixtures::statementLayout(), QStringLiteral("rptStatement.rpt"));
        QCOMPARE(l.parameters.size(), 3);
        QCOMPARE(l.parameters[2].type, ParamType::Date);
        QCOMPARE(l.tables.first().location, QStringLiteral("Patient_Data.dbo.tbLedger"));
        QCOMPARE(l.groups.size(), 1);
        QCOMPARE(l.groups[0].footer[0].elements[1].op, AggregateOp::Sum);
        QCOMPARE(l.groups[0].footer[0].elements[1].scope, QStringLiteral("Department"));
        QVERIFY(l.details[0].elements[5].running);
        QCOMPARE(l.details[0].elements[3].align, Align::Right);
        // An element inherits the layout's font and changes only what it names.
        QCOMPARE(l.reportHeader[0].elements[0].font.size, 12.0);
        QCOMPARE(l.reportHeader[0].elements[1].font.size, 8.0);
        QVERIFY(l.pageFooter[0].elements[2].hasPageParts());
    }

    void badLayout_data()
    {
        // The names and types of these columns have to match the QFETCH lines in badLayout(); a
        // mismatch shows up at run time, not when compiling.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        for (const BadLayout& b : kBadLayouts)
            QTest::newRow(b.name) << QByteArray(b.content) << QString::fromUtf8(b.expected);
    }

    // A bad layout is an error that names the file and what is wrong in it.
    void badLayout()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = fixtures::writeFile(m_dir.path(), QStringLiteral("rptBroken.rpt"), content);
        try {
            // Opening alone has to throw. document() is not called, so an unknown parameter or
            // table in a query has to be found without running it.
            Report::OpenReport(path);
            QFAIL("the layout was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("rptBroken.rpt")), qPrintable(e.Description()));
            // The fragment can also tell the place, as details[0].elements[0] does for the key
            // "heigth".
            QVERIFY2(e.Description().contains(expected), qPrintable(e.Description()));
        }
    }

    void families_data()
    {
        // Rows carry an index into kFamilyCases, since QFETCH needs a type known to the meta-type
        // system and an int is one already.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kFamilyCases)); ++i)
            QTest::newRow(kFamilyCases[i].name) << i;
    }

    // A layout of a family: its base's layout with what it states changed, or a clear refusal.
    void families()
    {
        QFETCH(int, index);
        const FamilyCase& c = kFamilyCases[index];
        // A new folder for each case keeps an m.rpt or mid.rpt of an earlier case from being found
        // as a base.
        QTemporaryDir dir;
        QString opened = fixtures::writeFile(dir.path(), QStringLiteral("base.rpt"), kFamilyBase);
        for (const char* file : c.files) {
            const QString entry = QString::fromUtf8(file);
            // The first equals sign parts the name from the content, so later ones in the JSON do
            // no harm. For an entry that begins with m.rpt= the position is 5: left(5) is the name
            // and mid(6) the JSON.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            opened = fixtures::writeFile(dir.path(), entry.left(eq), entry.mid(eq + 1).toUtf8());
        }
        const QString expected = QString::fromUtf8(c.expected);
        try {
            const Layout l = loadLayout(opened);
            // A case that expects an error but loads fails here, since its shape cannot equal the
            // error text.
            QCOMPARE(familyShape(l), expected);
        } catch (const Error& e) {
            QVERIFY2(expected.startsWith(QLatin1String("error: ")), qPrintable(e.Description()));
            QVERIFY2(e.Description().contains(QStringLiteral("\"%1\"").arg(QFileInfo(opened).fileName())),
                     qPrintable(e.Description()));
            // mid(7) drops the seven characters of "error: " and leaves the fragment the message
            // has to contain.
            QVERIFY2(e.Description().contains(expected.mid(7)), qPrintable(e.Description()));
        }
        // The text of a member, read without its folder, cannot find its base.
        QVERIFY_THROWS_EXCEPTION(Error, parseLayout(R"({"base": "base.rpt"})", QStringLiteral("m.rpt")));
    }

    // A member's filter and sort choose and order the rows its base's query returns.
    void familyFilterAndSort()
    {
        QByteArray base = fixtures::plainListLayout();
        // The band needs an id before the member's patch can name it. replace() does nothing when
        // the searched text is absent, so the fixture has to keep this exact spelling of its
        // details.
        base.replace(R"("details": [{)", R"("details": [{"id": "line", )");
        fixtures::writeFile(m_dir.path(), QStringLiteral("rptList.rpt"), base);
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLab.rpt"),
                                      R"({"base": "rptList.rpt", "filter": [{"field": "Department", "equals": "lab"}],
                "sort": [{"field": "Debit"}], "patch": {"line": {"height": 11}}})",
                                      std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        // Three rows pass the filter, in rising order of Debit. The query returns them as A1, A3,
        // A6, so the reversed list shows that the sort ran and not only the filter.
        QCOMPARE(fixtures::sectionTexts(r->document(), Section::Details), (QStringList{"A6", "A3", "A1"}));
        // The base prints every row in the query's order.
        auto whole = Report::OpenReport(m_dir.filePath(QStringLiteral("rptList.rpt")));
        whole->setDataSource(std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        QCOMPARE(fixtures::sectionTexts(whole->document(), Section::Details),
                 (QStringList{"A1", "A2", "A3", "A4", "A5", "A6"}));
        // Within the runs of a group kept in the query's order: the runs stay whole.
        QByteArray grouped = fixtures::plainListLayout();
        grouped.replace(R"("details": [)", R"("groups": [{"field": "Department", "sort": "original"}], "details": [)");
        fixtures::writeFile(m_dir.path(), QStringLiteral("rptRuns.rpt"), grouped);
        auto runs = fixtures::openReport(
            m_dir.path(), QStringLiteral("rptRunsByDebit.rpt"),
            R"({"base": "rptRuns.rpt", "sort": [{"field": "Debit", "order": "descending"}]})",
            std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        // Only A4 and A5 change places against the query's order. They lie next to each other in
        // one run, and A5 has the larger Debit; no row crosses into another run.
        QCOMPARE(fixtures::sectionTexts(runs->document(), Section::Details),
                 (QStringList{"A1", "A2", "A3", "A5", "A4", "A6"}));
        // Finds the rptLab.rpt opened earlier in this slot, through a backslash and other letter
        // case.
        QVERIFY(layoutExists(m_dir.path() + QStringLiteral("\\RPTLAB.rpt")));
        QVERIFY(!layoutExists(m_dir.filePath(QStringLiteral("rptGhost.rpt"))));
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("rptNowhere.rpt"));
        try {
            Report::OpenReport(path);
            QFAIL("a missing file opened");
        } catch (const db::Error& e) {  // the callers' one handler catches it
            QVERIFY(e.Description().contains(path));
            QVERIFY(e.Description().contains(QStringLiteral("does not exist")));
        }
    }

    // Callers join the report folder and the file with a backslash, in any letter case.
    void windowsStylePath()
    {
        // On a case-sensitive file system the path opened below does not match this name as it
        // stands, so opening has to resolve both the backslash and the letter case.
        fixtures::writeFile(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout());
        auto r = Report::OpenReport(m_dir.path() + QStringLiteral("\\RPTSTATEMENT.rpt"));
        QCOMPARE(r->ParameterFields().size(), std::size_t(3));
    }

    void relocated_data()
    {
        // The first part of the location becomes the bare name Billing and the rest is kept as
        // written: an empty owner stays empty, and brackets stay on the later parts. An empty
        // expected marks a location that has to be refused, as a name without a dot has no
        // database part to replace.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("other database") << "Patient_Data.dbo.tbMaster"
                                        << "Billing.dbo.tbMaster";
        QTest::newRow("already in Billing") << "Billing..tbOrvaMaster"
                                            << "Billing..tbOrvaMaster";
        QTest::newRow("bracketed") << "[Build_File].[dbo].[tbDoctors]"
                                   << "Billing.[dbo].[tbDoctors]";
        QTest::newRow("no dot") << "tbMaster"
                                << "";
    }

    void relocated()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            // The name is qualified because inside this class a plain relocated would find the
            // slot of the same name first, which takes no arguments.
            QVERIFY_THROWS_EXCEPTION(Error, report::relocated(location, QStringLiteral("Billing")));
            return;
        }
        QCOMPARE(report::relocated(location, QStringLiteral("Billing")), expected);
    }

    // Re-pointing a table changes where the query reads, and only through the location.
    void repointedTableIsWhereTheQueryReads()
    {
        auto source = std::make_shared<MemoryDataSource>(fixtures::smallLedger());
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      source);
        // The span looks into the report's own tables: changes made through tables[0] reach the
        // next fill, and r has to outlive it.
        std::span<DatabaseTable> tables = r->Database().Tables();
        QCOMPARE(tables.size(), std::size_t(1));
        QCOMPARE(tables[0].Name(), QStringLiteral("Ledger"));
        QCOMPARE(tables[0].Location(), QStringLiteral("Patient_Data.dbo.tbLedger"));

        // The location moves first, here to Billing.dbo.tbLedger. A log-on for Billing is refused
        // while the table is still in Patient_Data, as refusedLocationsAndLogOns() shows.
        tables[0].setLocation(report::relocated(tables[0].Location(), QStringLiteral("Billing")));
        tables[0].SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("clerk"),
                               QStringLiteral("secret"));
        QVERIFY(tables[0].IsLoggedOn());
        r->document();
        QCOMPARE(source->requests().size(), 1);
        QVERIFY(source->requests()[0].text.contains(QStringLiteral("from Billing.dbo.tbLedger where")));
        QVERIFY(!source->requests()[0].text.contains(QStringLiteral("Patient_Data")));

        // A new location fills the report again from there.
        tables[0].setLocation(QStringLiteral("Billing..tbLedgerArchive"));
        r->document();
        // The same report queries again without refresh(), because the location has changed. The
        // first request stays in the list, so the new one is at index 1.
        QCOMPARE(source->requests().size(), 2);
        QVERIFY(source->requests()[1].text.contains(QStringLiteral("Billing..tbLedgerArchive")));
    }

    void refusedLocationsAndLogOns()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      std::make_shared<MemoryDataSource>());
        DatabaseTable& t = r->Database().Tables()[0];
        // A refused location must leave the old one in place. The log-on below relies on that,
        // since Billing is then the wrong database.
        QVERIFY_THROWS_EXCEPTION(Error, t.setLocation(QStringLiteral("Billing..tbLedger where 1=1; --")));
        QCOMPARE(t.Location(), QStringLiteral("Patient_Data.dbo.tbLedger"));
        // The log-on must be for the database the table is in.
        try {
            t.SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("clerk"),
                           QStringLiteral("pw"));
            QFAIL("a log-on for another database was taken");
        } catch (const Error& e) {
            QVERIFY(e.Description().contains(QStringLiteral("Patient_Data.dbo.tbLedger")));
            // The password must not reach the message. The check works only while the test
            // password is a text that occurs in no other part of it, such as the location.
            QVERIFY(!e.Description().contains(QStringLiteral("pw")));
        }
        QVERIFY(!t.IsLoggedOn());
        QVERIFY_THROWS_EXCEPTION(Error, t.SetLogOnInfo({}, {}, {}, {}));
    }

    void missingSubreport()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      std::make_shared<MemoryDataSource>());
        try {
            // An unknown name throws instead of giving back an empty pointer, so the catch is the
            // expected way through.
            r->OpenSubreport(QStringLiteral("HospitalBill"));
            QFAIL("a missing subreport opened");
        } catch (const Error& e) {
            QVERIFY(e.Description().contains(QStringLiteral("rptStatement.rpt")));
            QVERIFY(e.Description().contains(QStringLiteral("\"HospitalBill\"")));
        }
    }

private:
    QTemporaryDir m_dir;
};

ORVA_TEST_CLASS(LayoutTest)
#include "tst_layout.moc"
