#include <QHash>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "platform/components/admission.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"

namespace {

// A window written to take the reference whole.
class TakesReference : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER admission)
    Q_PROPERTY(QString HospNum MEMBER hospNum)

public:
    components::AdmissionRef admission;
    QString hospNum = QStringLiteral("untouched");
};

// A window written to the names windows took before the reference.
class TakesNames : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString HospNum MEMBER hospNum)
    Q_PROPERTY(QString AdmissionNumber MEMBER admissionNumber)
    Q_PROPERTY(QString AccountNum MEMBER accountNum)

public:
    QString hospNum, admissionNumber, accountNum;
};

class TakesNumber : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber MEMBER admissionNumber)

public:
    QString admissionNumber;
};

// A window that shows an admission and takes none: its property is read-only.
class ShowsReference : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ admission)

public:
    components::AdmissionRef admission() const { return {}; }
};

class TakesNoAdmission : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER reportType)

public:
    QString reportType;
};

template <class T> T* loadWith(const QString& name, const components::AdmissionRef& admission)
{
    static QPointer<T> instance;
    orva::registerWindow(
        name,
        [] {
            instance = new T;
            return static_cast<QWidget*>(instance.data());
        },
        [] { return static_cast<QWidget*>(instance.data()); }, orva::Placement::Window, &T::staticMetaObject);
    QWidget* window = orva::loadWindow(
        name, {{QString::fromLatin1(orva::kAdmissionProperty), QVariant::fromValue(admission)}});
    return qobject_cast<T*>(window);
}

}  // namespace

// The selected admission travels as one reference, which only a window that takes it is given.
class TstAdmissionHandOff : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (const char* name : {"frmTakesReference", "frmTakesNames"}) {
            orva::unloadWindow(QString::fromLatin1(name));
            orva::unregisterWindow(QString::fromLatin1(name));
        }
    }

    void theKindFollowsTheNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("kind");
        QTest::newRow("a numeric number is a confinement") << "100002" << int(components::AdmissionKind::Confinement);
        QTest::newRow("any other a consultation") << "4502B" << int(components::AdmissionKind::Consultation);
        QTest::newRow("no number no admission") << "" << int(components::AdmissionKind::None);
    }

    void theKindFollowsTheNumber()
    {
        QFETCH(QString, number);
        QFETCH(int, kind);
        QCOMPARE(int(components::AdmissionRef::of(number, QStringLiteral("00008001"), {}).kind), kind);
    }

    void aWindowDeclaringTheReferenceTakesItWhole()
    {
        const auto picked = components::AdmissionRef::of(QStringLiteral("100002"), QStringLiteral("00008008"),
                                                         QStringLiteral("2003"));
        TakesReference* window = loadWith<TakesReference>(QStringLiteral("frmTakesReference"), picked);
        QVERIFY(window);
        QCOMPARE(window->admission.number, QStringLiteral("100002"));
        QCOMPARE(window->admission.hospNum, QStringLiteral("00008008"));
        QCOMPARE(window->admission.account, QStringLiteral("2003"));
        QVERIFY(window->admission.isConfinement());
        QCOMPARE(window->hospNum, QStringLiteral("untouched"));  // nothing splits the reference
    }

    void aWindowOfTheSeparateNamesIsNotGivenTheParts()
    {
        // No adapter splits the reference: a window that still takes the names before it keeps
        // them as they were, and registration refuses it the reference (below).
        const auto picked = components::AdmissionRef::of(QStringLiteral("4502B"), QStringLiteral("00008010"),
                                                         QStringLiteral("1001"));
        TakesNames* names = loadWith<TakesNames>(QStringLiteral("frmTakesNames"), picked);
        QVERIFY(names);
        QCOMPARE(names->hospNum, QString());
        QCOMPARE(names->admissionNumber, QString());
        QCOMPARE(names->accountNum, QString());
    }

    void aWindowNotTakingTheReferenceIsRefusedIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("refused");
        QTest::newRow("takes the reference") << "TakesReference" << false;
        QTest::newRow("the three names") << "TakesNames" << true;
        QTest::newRow("the number alone") << "TakesNumber" << true;
        QTest::newRow("no admission") << "TakesNoAdmission" << true;
        QTest::newRow("shows the reference, takes none") << "ShowsReference" << true;
    }
    void aWindowNotTakingTheReferenceIsRefusedIt()
    {
        QFETCH(QString, window);
        QFETCH(bool, refused);
        const QHash<QString, const QMetaObject*> types{{"TakesReference", &TakesReference::staticMetaObject},
                                                       {"TakesNames", &TakesNames::staticMetaObject},
                                                       {"TakesNumber", &TakesNumber::staticMetaObject},
                                                       {"TakesNoAdmission", &TakesNoAdmission::staticMetaObject},
                                                       {"ShowsReference", &ShowsReference::staticMetaObject}};
        const QStringList handed = {QString::fromLatin1(orva::kAdmissionProperty)};
        QCOMPARE(orva::undeclaredProperties(*types.value(window), handed), refused ? handed : QStringList());
    }
};

ORVA_TEST_CLASS(TstAdmissionHandOff)
#include "tst_admissionhandoff.moc"
