#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/controls.h"
#include "testregistry.h"

// A name box that elides: while read-only or disabled and too narrow for its text, it shows the
// beginning with an ellipsis and the whole text as its tooltip, and its text stays whole.
class TstElidedNameBox : public QObject {
    Q_OBJECT

private slots:
    void aCutNameIsElidedAndWholeInTheTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("elided");
        const QString longName = QStringLiteral("BUKANG LIWAYWAY ELECTRIC COOPERATIVE");
        QTest::newRow("read-only, too long") << longName << true << true << true;
        QTest::newRow("disabled, too long") << longName << false << false << true;
        QTest::newRow("read-only, short") << QStringLiteral("SAGIP") << true << true << false;
        QTest::newRow("editable, too long: the clerk scrolls it") << longName << false << true << false;
    }
    void aCutNameIsElidedAndWholeInTheTooltip()
    {
        QFETCH(QString, text);
        QFETCH(bool, readOnly);
        QFETCH(bool, enabled);
        QFETCH(bool, elided);
        QLineEdit box;
        QLineEdit plain;
        for (QLineEdit* b : {&box, &plain}) {
            b->resize(120, 22);
            b->setReadOnly(readOnly);
            b->setEnabled(enabled);
            b->show();
        }
        ui::elideWhenCut(&box);
        box.setText(text);
        plain.setText(text);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.toolTip(), elided ? text : QString());
        QCOMPARE(box.grab().toImage() != plain.grab().toImage(), elided);
        // Given room, it shows the text as any box does and drops the tooltip.
        box.resize(400, 22);
        plain.resize(400, 22);
        QCOMPARE(box.toolTip(), QString());
        QCOMPARE(box.grab().toImage(), plain.grab().toImage());
    }
};

ORVA_TEST_CLASS(TstElidedNameBox)
#include "tst_controls.moc"
