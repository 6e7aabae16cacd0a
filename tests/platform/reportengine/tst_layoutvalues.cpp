#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "platform/reportengine/error.h"
#include "platform/reportengine/layout.h"
#include "testregistry.h"

using namespace report;

namespace {

// Whether a text of the layout prints the token of the given kind.
bool prints(const Layout& layout, TextPart::Kind kind)
{
    for (const Band* band : allBands(layout))
        for (const Element& e : band->elements)
            for (const TextPart& part : e.parts)
                if (part.kind == kind)
                    return true;
    return false;
}

// The hospital's name and address reach a layout twice: as values its callers fill and as the
// title and subtitle the runner sets from the same settings. A letterhead that prints the title
// (the subtitle) prints the name (the address) its caller sent.
const QSet<QString> kHospitalNames{QStringLiteral("hospital"), QStringLiteral("hospitalname"),
                                   QStringLiteral("company")};
const QSet<QString> kHospitalAddresses{QStringLiteral("address"), QStringLiteral("address1"),
                                       QStringLiteral("hospitaladdress")};

// The values of one layout (or one of its subreports, printed inside `outer`) that nothing in
// it reads.
QStringList unreadValues(const Layout& layout, const Layout& outer)
{
    QSet<QString> read;
    if (prints(outer, TextPart::Kind::Title) || prints(layout, TextPart::Kind::Title))
        read += kHospitalNames;
    if (prints(outer, TextPart::Kind::SubTitle) || prints(layout, TextPart::Kind::SubTitle))
        read += kHospitalAddresses;
    auto readText = [&read](const QString& text) {
        static const QRegularExpression token(QStringLiteral(R"(\{\?([A-Za-z0-9_ ]+)(?::[^}]*)?\})"));
        for (auto it = token.globalMatch(text); it.hasNext();)
            read.insert(it.next().captured(1).toLower());
    };
    auto readCondition = [&read](const Condition& c) {
        if (c.source == Condition::Source::Parameter)
            read.insert(c.name.toLower());
    };
    readText(layout.query.text);
    for (const QVariant& arg : layout.query.args)
        readText(arg.toString());
    for (const Condition& c : layout.filter)
        readCondition(c);
    QVector<const Band*> bands = allBands(layout);
    for (const Layout& sub : layout.subreports)
        for (const Link& link : sub.links)
            readText(link.field);
    for (const Band* band : bands) {
        readCondition(band->visibleWhen);
        for (const Element& e : band->elements) {
            readCondition(e.visibleWhen);
            if (e.kind == ElementKind::Parameter)
                read.insert(e.source.toLower());
            for (const TextPart& part : e.parts)
                if (part.kind == TextPart::Kind::Parameter)
                    read.insert(part.text.toLower());
        }
    }
    // A place its callers fill with a constant ("", "0"), kept so that the values after it reach
    // their own fields: it holds nothing to narrow by or to print.
    static const QRegularExpression placeholder(QStringLiteral("^(Blank|Empty|Zero)[0-9]*$"));
    QStringList unread;
    for (const ParameterDef& p : layout.parameters)
        if (!read.contains(p.name.toLower()) && !placeholder.match(p.name).hasMatch())
            unread << p.name;
    return unread;
}

// "Layout.rpt: A, B" and "Layout.rpt/Subreport: C" for every value of a layout file unread.
QStringList unreadOf(const QString& path)
{
    const Layout layout = loadLayout(path);
    const QString file = QFileInfo(path).fileName();
    QStringList out;
    if (const QStringList unread = unreadValues(layout, layout); !unread.isEmpty())
        out << file + QStringLiteral(": ") + unread.join(QStringLiteral(", "));
    for (const Layout& sub : layout.subreports)
        if (const QStringList unread = unreadValues(sub, layout); !unread.isEmpty())
            out << file + QLatin1Char('/') + sub.name + QStringLiteral(": ") + unread.join(QStringLiteral(", "));
    return out;
}

// The layouts that still declare a value they do not read, each with the values it leaves
// unread ("Layout.rpt: A, B"): a value newly left unread, here or anywhere else, fails the test,
// and so does an entry that is read by now (take it off).
const QStringList kNotYetMended{};

}  // namespace

// A layout declares no value it does not read: each parameter its callers fill narrows the rows
// (the query, a filter, a subreport link) or prints (a parameter element, a text, a condition).
class TstLayoutValues : public QObject {
    Q_OBJECT

private slots:
    void everyValueIsRead()
    {
        const QDir layouts(QStringLiteral(ORVA_LAYOUTS_DIR));
        QSet<QString> expected;
        for (const QString& entry : kNotYetMended)
            expected.insert(entry);
        QStringList found;
        QDirIterator it(layouts.absolutePath(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++count;
            try {
                found << unreadOf(path);
            } catch (const report::Error& e) {
                QFAIL(qPrintable(e.what()));
            }
        }
        QVERIFY2(count > 300, qPrintable(layouts.absolutePath()));
        found.sort(Qt::CaseInsensitive);
        QStringList unexpected, mended;
        for (const QString& f : found)
            if (!expected.contains(f))
                unexpected << f;
        const QSet<QString> foundSet(found.begin(), found.end());
        for (const QString& e : expected)
            if (!foundSet.contains(e))
                mended << e;
        mended.sort(Qt::CaseInsensitive);
        if (qEnvironmentVariableIsSet("ORVA_LIST_UNREAD"))
            for (const QString& f : found)
                qInfo("%s", qPrintable(f));
        QVERIFY2(unexpected.isEmpty(),
                 qPrintable(QStringLiteral("values declared and never read:\n") + unexpected.join(QLatin1Char('\n'))));
        QVERIFY2(mended.isEmpty(),
                 qPrintable(QStringLiteral("no longer unread, take them off the list:\n") + mended.join(QLatin1Char('\n'))));
    }
};

ORVA_TEST_CLASS(TstLayoutValues)
#include "tst_layoutvalues.moc"
