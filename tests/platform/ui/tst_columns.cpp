#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include "platform/ui/columns.h"
#include "testregistry.h"

namespace {

// A list of `rows` rows: a date, a name and an amount; one row far down has a name longer than
// every other.
class Rows : public QAbstractTableModel {
public:
    explicit Rows(int rows, int longRow)
        : m_rows(rows)
        , m_long(longRow)
    { }
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return QStringLiteral("11/09/2026");
        case 1:
            return index.row() == m_long ? QStringLiteral("DELA CRUZ-MAGSAYSAY, MARIA TERESITA LOURDES")
                                         : QStringLiteral("REYES, ANA");
        default:
            return index.row() % 7 == 0 ? QStringLiteral("10,250,000.00") : QStringLiteral("9.50");
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QStringList{QStringLiteral("DischargeDate"), QStringLiteral("Name"), QStringLiteral("A")}.value(section);
    }
    void reload(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows;
    int m_long;
};

int widestShown(QAbstractItemView* view, int column, int first, int last)
{
    int widest = 0;
    for (int r = first; r <= last; ++r)
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(view->model()->index(r, column).data().toString()));
    return widest;
}

}  // namespace

// A list's columns fit their heading and the values in sight, never under the least the window
// gives, on a table and on a flat tree alike, and only the rows in sight are measured.
class TestColumns : public QObject {
    Q_OBJECT

private slots:
    void columnsFitHeadingAndValues_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::newRow("table") << false;
        QTest::newRow("tree") << true;
    }
    void columnsFitHeadingAndValues()
    {
        QFETCH(bool, tree);
        Rows rows(12000, 11000);
        std::unique_ptr<QAbstractItemView> view;
        if (tree) {
            auto* t = new QTreeView;
            t->setRootIsDecorated(false);
            view.reset(t);
        } else {
            view.reset(new QTableView);
        }
        QHeaderView* header = tree ? static_cast<QTreeView*>(view.get())->header()
                                   : static_cast<QTableView*>(view.get())->horizontalHeader();
        view->setModel(&rows);
        view->resize(500, 300);
        ui::fitColumns(view.get(), [](int c) { return c == 2 ? 20 : c == 1 ? 150 : 0; });
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QFontMetrics heading(header->font());
        for (int c = 0; c < 3; ++c) {
            const QString text = rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QVERIFY2(header->sectionSize(c) > heading.horizontalAdvance(text), qPrintable(text));
            QVERIFY2(header->sectionSize(c) > widestShown(view.get(), c, 0, 20), qPrintable(text));
        }
        QCOMPARE(header->sectionSize(1), 150);  // the least, wider than "REYES, ANA"
        // The long name far down is not measured until it comes into sight; then its column widens.
        const int longName = view->fontMetrics().horizontalAdvance(rows.index(11000, 1).data().toString());
        QVERIFY(header->sectionSize(1) < longName);
        view->scrollTo(rows.index(11000, 1));
        QVERIFY(header->sectionSize(1) > longName);
        // A new load starts again from the least.
        rows.reload(30);
        QCOMPARE(header->sectionSize(1), 150);
    }
};

ORVA_TEST_CLASS(TestColumns)
#include "tst_columns.moc"
