#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;

namespace {

// A caption's text as it shows, without the mnemonic's ampersand.
QString shown(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The captions of window that their control cuts, and the controls that lie over one another,
// as the clerk sees the window at its own size.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            const QString text = shown(label->text());
            if (!text.isEmpty() && metrics.horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(label->objectName(), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            if (metrics.horizontalAdvance(shown(button->text())) + 4 > button->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(button->objectName(), shown(button->text()));
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
            if (metrics.horizontalAdvance(shown(box->title())) + 16 > box->width())
                faults << QStringLiteral("%1: \"%2\" is cut").arg(box->objectName(), shown(box->title()));
        }
    }
    // Controls side by side in one container must not overlap.
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        for (QWidget* other : all) {
            if (other == w || other->parentWidget() != w->parentWidget() || !other->isVisibleTo(window)
                || other->objectName().isEmpty() || other->objectName().startsWith(QLatin1String("qt_"))
                || other->objectName() < w->objectName())
                continue;
            // A title's shadow (lblSTitle under lblTitle) lies under it on purpose.
            if (QStringList{w->objectName(), other->objectName()}
                == QStringList{QStringLiteral("lblSTitle"), QStringLiteral("lblTitle")})
                continue;
            const QRect both = w->geometry().intersected(other->geometry());
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap").arg(w->objectName(), other->objectName());
        }
    }
    return faults;
}

}  // namespace

// The patient windows at the size they open with: every caption shows whole and no control lies
// over another.
class TstWindowLayouts : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testsupport::unloadAll(); }

    void nothingIsCutOrCovered_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::newRow("change of account, admission") << "frmUpDateAccountNum"
                                                      << "00008015"
                                                      << "100003";
        QTest::newRow("change of account, consultation") << "frmUpDateAccountNum"
                                                         << "00008015"
                                                         << "";
        QTest::newRow("patient profile") << "frmPatientProfile"
                                         << "00008015"
                                         << "";
        QTest::newRow("zoning") << "frmZoningEntry"
                                << "00008015"
                                << "100003";
        QTest::newRow("search") << "frmSearcher"
                                << ""
                                << "";
    }
    void nothingIsCutOrCovered()
    {
        QFETCH(QString, window);
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        PatientSession session;
        QVERIFY(session.started());
        QList<std::pair<QString, QVariant>> inputs;
        if (!hospNum.isEmpty())
            inputs << std::pair<QString, QVariant>{QStringLiteral("HospNum"), hospNum};
        if (!admission.isEmpty())
            inputs << std::pair<QString, QVariant>{QStringLiteral("AdmissionNumber"), admission};
        QWidget* opened = session.open(window, inputs);
        QVERIFY(opened);
        const QStringList faults = layoutFaults(opened);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

ORVA_TEST_CLASS(TstWindowLayouts)
#include "tst_windowlayouts.moc"
