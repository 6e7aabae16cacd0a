#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/ui/menus.h"
#include "testregistry.h"

// A form's menu bar filled from its table: the form's own top-level menus are found by name and
// keep their captions, the rows under them are made in order, and a row whose parent is not there
// is left out rather than put somewhere else.
class TstFillMenus : public QObject {
    Q_OBJECT

private slots:
    void rowsGoUnderTheirParents()
    {
        QWidget form;
        auto* bar = new QMenuBar(&form);
        auto* own = new QMenu(QStringLiteral("Reports"), bar);
        own->setObjectName(QStringLiteral("mnuMenu"));
        bar->addAction(own->menuAction());
        const QList<ui::MenuRow> rows{
            {QStringLiteral("mnu"), QStringLiteral("Ignored"), QString(), true},
            {QStringLiteral("mnuIncome"), QStringLiteral("[In & Out] Income"), QStringLiteral("mnu"), true},
            {QStringLiteral("mnuDetailed"), QStringLiteral("Detailed"), QStringLiteral("mnuIncome"), false},
            {QStringLiteral("mnuSummary"), QStringLiteral("Summary"), QStringLiteral("mnu"), false},
            {QStringLiteral("mnuOrphan"), QStringLiteral("Orphan"), QStringLiteral("mnuMissing"), false},
            {QStringLiteral("mnuNotOnForm"), QStringLiteral("Reports"), QString(), true},
        };
        const QList<QAction*> actions = ui::fillMenus(bar, rows);
        QCOMPARE(actions.size(), rows.size());

        // The top-level menu is the form's: its caption stays, its action takes the row's name.
        QCOMPARE(actions.at(0), own->menuAction());
        QCOMPARE(actions.at(0)->objectName(), QStringLiteral("mnu"));
        QCOMPARE(own->title(), QStringLiteral("Reports"));

        // A submenu under it, named as the table names it, its "&" a letter.
        QMenu* income = actions.at(1)->menu();
        QVERIFY(income);
        QCOMPARE(income->objectName(), QStringLiteral("mnuIncomeMenu"));
        QCOMPARE(actions.at(1)->objectName(), QStringLiteral("mnuIncome"));
        QCOMPARE(income->title(), QStringLiteral("[In && Out] Income"));
        QCOMPARE(own->actions(), (QList<QAction*>{actions.at(1), actions.at(3)}));
        QCOMPARE(income->actions(), QList<QAction*>{actions.at(2)});
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("mnuDetailed")), actions.at(2));

        // Rows the form has no place for: nothing is made for them.
        QCOMPARE(actions.at(4), nullptr);
        QCOMPARE(actions.at(5), nullptr);
        QVERIFY(!form.findChild<QAction*>(QStringLiteral("mnuOrphan")));
        QCOMPARE(bar->actions().size(), 1);
    }
};

ORVA_TEST_CLASS(TstFillMenus)
#include "tst_menus.moc"
