#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <memory>

#include "billsplit/frmPassword.h"
#include "patientsfixture.h"
#include "platform/components/settingpassword.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using testsupport::ScriptedDialogs;

namespace {

constexpr int kTestIterations = 1000;

}  // namespace

// The package edit password: kept as a hash, upper-cased and untrimmed, and a grant that belongs
// to the one package window that asked.
class TstPackagePassword : public QObject {
    Q_OBJECT

    std::unique_ptr<patientstest::PatientSession> m_session;

    // Asks through a grant, typing entry and pressing OK, then cancelling if still open.
    bool ask(PackageEditGrant& grant, const QString& entry, bool expectRefusal)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPassword"), [&](QWidget* window) {
            auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtPassword"));
            box->setText(entry);
            if (expectRefusal) {
                ScriptedDialogs inner;
                inner.expectMessage(QStringLiteral("Unauthorized access!"), ui::OK)
                    .title(QStringLiteral("MESSAGE"))
                    .icon(ui::Exclamation);
                static_cast<frmPassword*>(window)->cmdOK_Click();
                QVERIFY(inner.verifyDone());
                QCOMPARE(box->text(), QString());
                QVERIFY(window->isVisible());
                window->close();
            } else {
                static_cast<frmPassword*>(window)->cmdOK_Click();
            }
        });
        const bool result = grant.ask(nullptr);
        [&] { QVERIFY(dialogs.verifyDone()); }();
        return result;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<patientstest::PatientSession>();
        QVERIFY(m_session->started());
        QVERIFY(PackageEditGate::kPassword.set(QStringLiteral("PKG-Edit 9"), kTestIterations));
    }
    void cleanup() { m_session.reset(); }

    void comparison_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as set") << "PKG-Edit 9" << true;
        QTest::newRow("small letters") << "pkg-edit 9" << true;
        QTest::newRow("leading blank") << " PKG-EDIT 9" << false;
        QTest::newRow("trailing blank") << "PKG-EDIT 9 " << false;
        QTest::newRow("empty") << "" << false;
    }
    void comparison()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QCOMPARE(PackageEditGate::kPassword.matches(entry), accepted);
    }

    // Only a hash is kept.
    void storedAsHash()
    {
        std::optional<QSettings> opened = components::systemsettings::open();
        QVERIFY(opened);
        QSettings& s = *opened;
        const QString stored = s.value(QString::fromLatin1(PackageEditGate::kSettingsKey)).toString();
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!stored.contains(QStringLiteral("PKG-EDIT"), Qt::CaseInsensitive));
    }

    // Enter in the entry is OK, once: a wrong password is refused with one message, the entry
    // emptied and the focus on Cancel; the right one then grants.
    void enterIsOk()
    {
        PackageEditGrant grant;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPassword"), [&](QWidget* window) {
            auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtPassword"));
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            QVERIFY(testsupport::type(box, QStringLiteral("wrong")));
            {
                ScriptedDialogs inner;
                inner.expectMessage(QStringLiteral("Unauthorized access!"), ui::OK).title(QStringLiteral("MESSAGE"));
                QVERIFY(testsupport::press(box, Qt::Key_Return));
                QVERIFY(inner.verifyDone());
            }
            QCOMPARE(box->text(), QString());
            QCOMPARE(testsupport::focusedName(), QStringLiteral("cmdCancel"));
            QVERIFY(window->isVisible());
            QVERIFY(testsupport::type(box, QStringLiteral("pkg-edit 9")));
            QVERIFY(testsupport::press(box, Qt::Key_Return));
        });
        QVERIFY(grant.ask(nullptr));
        QVERIFY(dialogs.verifyDone());
    }

    // The grant belongs to the window that asked: another window's grant stays shut, and asking
    // again and cancelling takes it away.
    void grantPerWindow()
    {
        PackageEditGrant first, second;
        QVERIFY(ask(first, QStringLiteral("pkg-edit 9"), false));
        QVERIFY(first.allowed());
        QVERIFY(!second.allowed());
        QVERIFY(!ask(first, QStringLiteral("wrong"), true));
        QVERIFY(!first.allowed());
    }
};

ORVA_TEST_CLASS(TstPackagePassword)
#include "tst_packagepassword.moc"
