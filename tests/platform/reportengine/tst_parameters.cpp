/*
 * Checks the parameter fields of an opened report, from the value a caller hands over to the query
 * the data source receives. The slots add values by position or one at a time, where each is
 * converted to its field's type or refused, then call document() to fill the report and look at
 * the last recorded request. One slot also swaps the parameter dialog for a function that records
 * which fields are asked for.
 */
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "platform/db/currency.h"
#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/engine.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/parameters.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"

using namespace report;
using db::Currency;

namespace {

// Four fields of four types, filled by position.
const QByteArray kFourFields = R"json({
  "parameters": [
    {"name": "IDNum", "type": "text"},
    {"name": "Begin", "type": "date"},
    {"name": "Limit", "type": "currency"},
    {"name": "Detailed", "type": "boolean", "default": true}
  ],
  "tables": [{"name": "Ledger", "location": "Billing..tbLedger"}],
  "query": {"sql": "select * from {table:Ledger} where IDNum = {?IDNum} and TransDate >= {?Begin} and Amount < {?Limit} and Note = '{?IDNum}' -- {?Limit}"}
})json";

// Wraps the amount as a Currency, so that accepts() can compare its type too. The parsed result is
// dereferenced without a check, so text has to be a valid amount.
QVariant money(const char* text)
{
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text)));
}

}  // namespace

// Parameter fields: filling by position, what each type takes and refuses, and how values reach
// the query.
class ParameterTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_source = std::make_shared<MemoryDataSource>();
        // Each row starts with a new report and a new source, so neither values nor recorded
        // requests carry over from another row. The test shares the source with the report and can
        // read its requests afterwards.
        m_report = fixtures::openReport(m_dir.path(), QStringLiteral("rptFour.rpt"), kFourFields, m_source);
    }

    // Runs after each row, also after a failed one. prompting() installs a function that holds a
    // reference to a local list, so it must not stay in place once that slot has ended.
    void cleanup() { resetDialogs(); }

    void fillsByPosition_data()
    {
        // filled is the smaller of the list's length and the four fields: six values fill 4, and
        // the two left over are ignored.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("filled");
        QTest::newRow("empty list") << QVariantList{} << 0;
        QTest::newRow("fewer values") << QVariantList{"0001234", "01/15/2024"} << 2;
        QTest::newRow("as many") << QVariantList{"0001234", "01/15/2024", "1,500.00", "N"} << 4;
        QTest::newRow("more values") << QVariantList{"0001234", "01/15/2024", "1,500.00", "N", "extra", 42} << 4;
    }

    // Value i goes to field i while both last; the later fields keep what they had.
    void fillsByPosition()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, filled);
        std::span<ParameterField> fields = m_report->ParameterFields();
        QCOMPARE(fields.size(), std::size_t(4));
        fields[3].AddCurrentValue(true);  // a value the list may leave alone

        fillParameterFields(fields, values);

        for (int i = 0; i < 3; ++i)
            QCOMPARE(fields[i].HasCurrentValue(), i < filled);
        if (filled >= 1)
            QCOMPARE(fields[0].CurrentValue(), QVariant(QStringLiteral("0001234")));
        if (filled >= 2)
            QCOMPARE(fields[1].CurrentValue().toDate(), QDate(2024, 1, 15));
        if (filled >= 3)
            QCOMPARE(fields[2].CurrentValue().value<Currency>(), Currency::fromUnits(1500));
        // Detailed was set to true beforehand. Only the rows with four or more values reach it,
        // where "N" turns it to false; otherwise the true is still there.
        QCOMPARE(fields[3].CurrentValue().toBool(), filled < 4);

        // The report fills: a field without a value takes its default or its empty value.
        m_report->document();
        const Query q = m_source->requests().last();
        // Three tokens are bound: IDNum, Begin and Limit. The second {?IDNum} is inside quotes,
        // the second {?Limit} is in a comment, and Detailed does not appear in the query.
        QCOMPARE(q.params.size(), 3);
        QCOMPARE(q.params[0], filled >= 1 ? QVariant(QStringLiteral("0001234")) : QVariant(QString()));
        // A date is bound as mm/dd/yyyy text. An unfilled date goes as Null, unlike an unfilled
        // text, which goes as an empty string.
        QCOMPARE(q.params[1], filled >= 2 ? QVariant(QStringLiteral("01/15/2024")) : QVariant());
    }

    void accepts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("text from text") << "text" << QVariant("Dela Cruz, Juan") << QVariant("Dela Cruz, Juan");
        QTest::newRow("text from a number") << "text" << QVariant(12) << QVariant("12");
        QTest::newRow("text from Null") << "text" << QVariant() << QVariant(QString());
        QTest::newRow("number from grouped text") << "number" << QVariant("1,500") << QVariant(qint64(1500));
        QTest::newRow("number with a fraction") << "number" << QVariant("12.5") << QVariant(12.5);
        // Parentheses around an amount mean that it is negative.
        QTest::newRow("currency from text") << "currency" << QVariant("(25.50)") << money("-25.50");
        QTest::newRow("currency from a whole number") << "currency" << QVariant(3) << money("3");
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so this row shows that a
        // double is rounded to an exact amount.
        QTest::newRow("currency from a double") << "currency" << QVariant(0.1 + 0.2) << money("0.3");
        QTest::newRow("date from mm/dd/yyyy") << "date" << QVariant("02/29/2024") << QVariant(QDate(2024, 2, 29));
        // A time of day makes the value a QDateTime instead of a QDate; .99 is a fraction of a
        // second, thus 990 milliseconds.
        QTest::newRow("date with the end of the day")
            << "date" << QVariant("01/31/2024 23:59:59.99")
            << QVariant(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 990)));
        QTest::newRow("date from a QDate") << "date" << QVariant(QDate(2024, 5, 1)) << QVariant(QDate(2024, 5, 1));
        QTest::newRow("boolean from Y") << "boolean" << QVariant("Y") << QVariant(true);
        QTest::newRow("boolean from 0") << "boolean" << QVariant(0) << QVariant(false);
    }

    void accepts()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const QByteArray layout =
            QStringLiteral(R"json({"parameters": [{"name": "P", "type": "%1"}]})json").arg(type).toUtf8();
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptOne.rpt"), layout, m_source);
        r->ParameterFields()[0].AddCurrentValue(value);
        const QVariant got = r->ParameterFields()[0].CurrentValue();
        // The types are compared first because QVariant treats equal numbers of different types as
        // equal: a double 1500 would pass for the qint64.
        QCOMPARE(got.metaType(), expected.metaType());
        QCOMPARE(got, expected);
    }

    void refuses_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("date from words") << 1 << QVariant("next Monday");
        QTest::newRow("impossible date") << 1 << QVariant("02/30/2024");
        QTest::newRow("date from Null") << 1 << QVariant();
        QTest::newRow("date from a number") << 1 << QVariant(20240101);
        QTest::newRow("amount from words") << 2 << QVariant("one thousand");
        QTest::newRow("amount from a Boolean") << 2 << QVariant(true);
        QTest::newRow("Boolean from words") << 3 << QVariant("perhaps");
    }

    // A refused value is an error naming the field, its type, the layout and the value, and
    // the field keeps what it had.
    void refuses()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        ParameterField& f = m_report->ParameterFields()[field];
        const QVariant before = f.CurrentValue();
        try {
            f.AddCurrentValue(value);
            QFAIL("the value was taken");
        } catch (const Error& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("{?%1}").arg(f.Name())), qPrintable(e.Description()));
            QVERIFY(e.Description().contains(paramTypeName(f.Type())));
            QVERIFY(e.Description().contains(QStringLiteral("rptFour.rpt")));
            // toString() of a Null value is empty, and every text contains the empty string, so
            // Null has to be looked for by its name.
            QVERIFY(e.Description().contains(value.isNull() ? QStringLiteral("Null") : value.toString()));
        }
        QCOMPARE(f.CurrentValue(), before);
        QVERIFY(!f.HasCurrentValue());
    }

    // A list that a field refuses part-way leaves the fields before it filled.
    void refusalStopsTheFilling()
    {
        // Filling is not all or nothing: field 0 is filled, field 1 throws, and field 2 is not
        // reached. A caller that catches the error holds a partly filled report.
        QVERIFY_THROWS_EXCEPTION(Error,
                                 fillParameterFields(m_report->ParameterFields(), {"0001234", "not a date", "1.00"}));
        QVERIFY(m_report->ParameterFields()[0].HasCurrentValue());
        QVERIFY(!m_report->ParameterFields()[2].HasCurrentValue());
    }

    // Values reach the query as bound parameters; a token in a quoted literal or a comment is
    // text, not a parameter.
    void valuesAreBoundNeverSpliced()
    {
        const QString hostile = QStringLiteral("x'; delete from tbLedger; --");
        fillParameterFields(m_report->ParameterFields(), {hostile, QDate(2024, 1, 15), "10.00"});
        m_report->document();
        const Query q = m_source->requests().last();
        QCOMPARE(q.kind, Query::Kind::Sql);
        // The table token is replaced by the location as text, while each live parameter token
        // becomes one question mark, and params follows the order of the marks.
        QCOMPARE(q.text,
                 QStringLiteral("select * from Billing..tbLedger where IDNum = ? and TransDate >= ? and Amount < ? "
                                "and Note = '{?IDNum}' -- {?Limit}"));
        QCOMPARE(q.params.size(), 3);
        QCOMPARE(q.params[0].toString(), hostile);
        QCOMPARE(q.params[1].toString(), QStringLiteral("01/15/2024"));
        QCOMPARE(q.params[2].value<Currency>(), Currency::fromUnits(10));
    }

    void procedureArguments()
    {
        const QByteArray layout = R"json({
          "parameters": [{"name": "IDNum"}, {"name": "Kind", "type": "number"}],
          "query": {"procedure": "Billing..sp_ORVA_LoadLedger", "args": ["{?IDNum}", "0", 5, "{?Kind}", null]}
        })json";
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptProc.rpt"), layout, m_source);
        fillParameterFields(r->ParameterFields(), {"0001234", 2});
        r->document();
        const Query q = m_source->requests().last();
        QCOMPARE(q.kind, Query::Kind::Procedure);
        QCOMPARE(q.text, QStringLiteral("Billing..sp_ORVA_LoadLedger"));
        // Arguments keep their place and kind: "0" stays text, 5 and the int 2 given for Kind
        // arrive as qint64, and null as an invalid QVariant. IDNum names no type and keeps its
        // leading zeros as text.
        QCOMPARE(q.params, (QVariantList{"0001234", "0", qint64(5), qint64(2), QVariant()}));
    }

    // While prompting is on, a field with neither value nor default is asked for once; with it
    // off (as before a direct print) nobody is asked.
    void prompting()
    {
        QStringList asked;
        dialogs().parameter = [&asked](QWidget*, const QString&, const QString& name) -> std::optional<QString> {
            asked << name;
            return name == QLatin1String("Begin") ? QStringLiteral("03/01/2024") : QStringLiteral("7");
        };
        m_report->ParameterFields()[0].AddCurrentValue("0001234");
        m_report->setEnableParameterPrompting(false);
        m_report->document();
        QVERIFY(asked.isEmpty());

        // The report has already been filled once, with Begin and Limit left without values.
        // refresh() makes the next document() a new fill, now with prompting on.
        m_report->refresh();
        m_report->setEnableParameterPrompting(true);
        m_report->document();
        QCOMPARE(asked, (QStringList{"Begin", "Limit"}));  // Detailed has a default
        QCOMPARE(m_report->ParameterFields()[1].CurrentValue().toDate(), QDate(2024, 3, 1));
        m_report->refresh();
        m_report->document();
        // The answers were kept as current values, so a new fill asks for nothing more.
        QCOMPARE(asked.size(), 2);

        // A cancelled prompt fills nothing.
        dialogs().parameter = [](QWidget*, const QString&, const QString&) -> std::optional<QString> {
            return std::nullopt;
        };
        // Begin loses its answer and has to be asked for again; the cancelled prompt then makes
        // document() throw, not fill with an empty date.
        m_report->ParameterFields()[1].ClearCurrentValue();
        QVERIFY_THROWS_EXCEPTION(Error, m_report->document());
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryDataSource> m_source;
    std::shared_ptr<Report> m_report;
};

ORVA_TEST_CLASS(ParameterTest)
#include "tst_parameters.moc"
