#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

#include "patients/patientlistmodel.h"
#include "testregistry.h"

namespace {

using patients::PatientListModel;

PatientListModel::Column col(const char* name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name)};
}

// Rows as a load procedure gives them: by admission number, with a Null date and any type.
db::Recordset result(int count)
{
    QVector<db::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i % 3 == 0   ? QVariant(QStringLiteral("IN"))
                     : i % 3 == 1 ? QVariant(QStringLiteral("in"))
                                  : QVariant(),
                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("NAME%1").arg(i % 4),
                     i % 2 ? QVariant() : QVariant(QStringLiteral("01/31/2024"))});
    return db::Recordset(
        {QStringLiteral("PatientType"), QStringLiteral("IDNum"), QStringLiteral("LastName"), QStringLiteral("AdmDate")},
        rows);
}

}  // namespace

// The search list's rows held as text: what a view shows, how it sorts, where the selection goes.
class TstPatientListModel : public QObject {
    Q_OBJECT

private slots:
    void rowsReadAsTextAndFirstScreenComesFirst()
    {
        PatientListModel model({col("IDNum"), col("LastName"), col("AdmDate"), col("NoSuchField")});
        int shownFirst = -1;
        model.load(result(250), QIcon(), QIcon(), {}, [&] { shownFirst = model.rowCount(); });
        QCOMPARE(shownFirst, 100);
        QCOMPARE(model.rowCount(), 250);
        QCOMPARE(model.text(0, 0), QStringLiteral("000000"));
        QCOMPARE(model.text(1, 2), QString());  // a Null date reads empty
        QCOMPARE(model.text(0, 2), QStringLiteral("01/31/2024"));
        QCOMPARE(model.text(0, 3), QString());  // a field the result lacks
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("LastName"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // Filled as rows are stepped: a search that fails before its result keeps the old rows, one
    // that fails midway keeps what came, one without a result empties the list; a changed cell
    // shows its new text until the next load.
    void fillingEndsWhereverTheSearchStops()
    {
        PatientListModel model({col("IDNum"), col("LastName")});
        model.load(result(3), QIcon(), QIcon());
        const db::Recordset more = result(150);
        {
            PatientListModel::Filler filler(model, QIcon(), QIcon());
        }
        QCOMPARE(model.rowCount(), 3);
        {
            PatientListModel::Filler filler(model, QIcon(), QIcon());
            filler.columns(more.FieldNames());
            for (int r = 0; r < 120; ++r)
                filler.row(more.row(r));
            filler.stop();
            filler.row(more.row(120));  // nothing more after the stop
        }
        QCOMPARE(model.rowCount(), 120);
        QCOMPARE(model.text(119, 0), QStringLiteral("000119"));
        model.setText(119, 1, QStringLiteral("CHANGED"));
        QCOMPARE(model.text(119, 1), QStringLiteral("CHANGED"));
        model.load(more, QIcon(), QIcon());
        QCOMPARE(model.text(119, 1), QStringLiteral("NAME3"));
        {
            PatientListModel::Filler filler(model, QIcon(), QIcon());
            filler.finish();
        }
        QCOMPARE(model.rowCount(), 0);
    }

    // Equal keys keep their order (the admission number's) in both directions, and the selected
    // row stays selected wherever the sort moves it.
    void sortIsStableAndTheSelectionFollows()
    {
        PatientListModel model({col("IDNum"), col("LastName")});
        model.load(result(8), QIcon(), QIcon());
        QItemSelectionModel selection(&model);
        selection.select(model.index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        model.sortBy(1, Qt::DescendingOrder);
        QStringList order;
        for (int r = 0; r < model.rowCount(); ++r)
            order << model.text(r, 0);
        QCOMPARE(order, (QStringList{"000003", "000007", "000002", "000006", "000001", "000005", "000000", "000004"}));
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(model.text(selection.selectedRows().first().row(), 0), QStringLiteral("000005"));

        model.sortBy(1, Qt::AscendingOrder);
        QCOMPARE(model.text(0, 0), QStringLiteral("000000"));
        QCOMPARE(model.text(1, 0), QStringLiteral("000004"));
        QCOMPARE(model.text(selection.selectedRows().first().row(), 0), QStringLiteral("000005"));
    }

    // Texts that share their first letters, end early or begin with another letter sort as the
    // texts themselves, in both directions.
    void sortByTextsOfEveryLength()
    {
        PatientListModel model({col("IDNum"), col("LastName")});
        QVector<db::Row> rows;
        const QStringList names{"MARINO", "MARIN", "MARI", "MARINA", "MAR", "ÑANDU", "", "MARIN"};
        for (int i = 0; i < names.size(); ++i)
            rows.append({QStringLiteral("IN"), QString::number(i + 1), names[i]});
        model.load(
            db::Recordset({QStringLiteral("PatientType"), QStringLiteral("IDNum"), QStringLiteral("LastName")}, rows),
            QIcon(), QIcon());
        const auto ids = [&] {
            QStringList out;
            for (int r = 0; r < model.rowCount(); ++r)
                out << model.text(r, 0);
            return out.join(QLatin1Char(' '));
        };
        model.sortBy(1, Qt::AscendingOrder);
        QCOMPARE(ids(), QStringLiteral("7 5 3 2 8 4 1 6"));
        model.sortBy(1, Qt::DescendingOrder);
        QCOMPARE(ids(), QStringLiteral("6 1 4 2 8 3 5 7"));
        model.sortBy(0, Qt::AscendingOrder);
        QCOMPARE(ids(), QStringLiteral("1 2 3 4 5 6 7 8"));
    }

    // A long list sorts as a stable sort of its shown texts, in both directions, whether its
    // column holds few texts (names: each placed by its text's place) or mostly distinct ones
    // (numbers: by their bytes where they are short, else row by row); from an order another
    // sort left, with a cell changed after the load.
    void longListSortsAsItsTexts_data()
    {
        QTest::addColumn<QStringList>("texts");  // the sorted column's text of each stored row
        QRandomGenerator random(51);
        const QStringList names{"MARTINEZ",
                                "MARTINEZ-CRUZ",
                                "MARTINEZA",
                                "MARTIN",
                                "",
                                "ÑANDU",
                                "Z",
                                "MARTINE",
                                "DE LA CRUZ",
                                QString::fromUtf8("\U0001D49C"),
                                QString::fromUtf8("\uFF21"),
                                "martinez"};
        const auto list = [&](int count, const std::function<QString(int)>& text) {
            QStringList out;
            for (int i = 0; i < count; ++i)
                out << text(i);
            return out;
        };
        const auto name = [&](int) { return names[int(random.bounded(names.size()))]; };
        QTest::newRow("few names, in runs as a name search stores them") << [&] {
            QStringList runs = list(6000, name);
            std::sort(runs.begin(), runs.end());
            return runs;
        }();
        QTest::newRow("few names, scattered") << list(6000, name);
        // Half of them eight digits that often differ only in the last.
        QTest::newRow("numbers of up to eight digits") << list(6000, [&](int) {
            return random.bounded(2u) ? QStringLiteral("%1%2")
                                            .arg(random.bounded(1000u), 7, 10, QLatin1Char('0'))
                                            .arg(random.bounded(10u))
                                      : QString::number(random.bounded(1u << 30)).left(1 + int(random.bounded(7u)));
        });
        QTest::newRow("numbers of every length") << list(
            6000, [&](int) { return QString::number(random.bounded(1u << 30)).left(1 + int(random.bounded(10u))); });
        QTest::newRow("distinct texts sharing eight letters and more")
            << list(6000, [&](int) { return QStringLiteral("MARTINEZ%1").arg(random.bounded(100000u)); });
        QTest::newRow("few texts first, distinct ones after")
            << list(6000, [&](int i) { return i < 4500 ? name(i) : QStringLiteral("N%1").arg(i); });
        QTest::newRow("a short list") << list(7, name);
    }
    void longListSortsAsItsTexts()
    {
        QFETCH(QStringList, texts);
        PatientListModel model({col("IDNum"), col("LastName"), col("FirstName")});
        QVector<db::Row> rows;
        for (int i = 0; i < texts.size(); ++i)
            rows.append({QStringLiteral("IN"), QString::number(i), texts[i], QString::number((i * 7919) % 6007)});
        model.load(db::Recordset({QStringLiteral("PatientType"), QStringLiteral("IDNum"), QStringLiteral("LastName"),
                                  QStringLiteral("FirstName")},
                                 rows),
                   QIcon(), QIcon());
        model.sortBy(2, Qt::AscendingOrder);
        model.setText(texts.size() / 2, 1, QStringLiteral("MARTINEZ"));
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QStringList shownTexts, shownIds;
            for (int r = 0; r < model.rowCount(); ++r) {
                shownTexts << model.text(r, 1);
                shownIds << model.text(r, 0);
            }
            std::vector<int> expected(size_t(model.rowCount()));
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                return order == Qt::AscendingOrder ? shownTexts[a] < shownTexts[b] : shownTexts[b] < shownTexts[a];
            });
            model.sortBy(1, order);
            QStringList got, want;
            for (int r = 0; r < model.rowCount(); ++r) {
                got << model.text(r, 0);
                want << shownIds[expected[size_t(r)]];
            }
            QCOMPARE(got, want);
        }
    }

    // Only "IN" exactly is an in-patient row; the longest texts are what a column is fitted to.
    void iconsAndLongestTexts()
    {
        PatientListModel model({col("IDNum"), col("LastName")});
        QPixmap blue(16, 16), green(16, 16);
        blue.fill(Qt::blue);
        green.fill(Qt::green);
        const QIcon in(blue), out(green);
        QVector<db::Row> rows{{QStringLiteral("IN"), QStringLiteral("1"), QStringLiteral("AB")},
                              {QStringLiteral("in"), QStringLiteral("2"), QStringLiteral("ABCDE")},
                              {QVariant(), QStringLiteral("3"), QStringLiteral("ABC")}};
        model.load(
            db::Recordset({QStringLiteral("PatientType"), QStringLiteral("IDNum"), QStringLiteral("LastName")}, rows),
            in, out);
        QCOMPARE(qvariant_cast<QIcon>(model.data(model.index(0, 0), Qt::DecorationRole)).cacheKey(), in.cacheKey());
        QCOMPARE(qvariant_cast<QIcon>(model.data(model.index(1, 0), Qt::DecorationRole)).cacheKey(), out.cacheKey());
        QCOMPARE(qvariant_cast<QIcon>(model.data(model.index(2, 0), Qt::DecorationRole)).cacheKey(), out.cacheKey());
        int widest = 0;
        const auto length = [](QStringView text) { return int(text.size()); };
        QCOMPARE(model.widestTexts(1, 2, length, widest), (QStringList{"ABCDE", "ABC"}));
        QCOMPARE(widest, 5);
        // Ranked by the width given, not the length: a short text of wide letters comes first.
        const auto wideLetters = [](QStringView text) { return text == u"AB" ? 100 : int(text.size()); };
        QCOMPARE(model.widestTexts(1, 1, wideLetters, widest), (QStringList{"AB"}));
        QCOMPARE(widest, 100);
    }
};

ORVA_TEST_CLASS(TstPatientListModel)
#include "tst_patientlistmodel.moc"
