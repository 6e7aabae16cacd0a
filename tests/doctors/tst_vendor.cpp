/*
 * Tests the vendor look-up on a session started anew for each test. clsVendor::Validate takes a
 * code or the start of a name, and a vendor class; one match fills the vendor's fields at once,
 * several open the frmSearchVend list, and none brings up a message. The list is modal, so a test
 * scripts its answers in a ScriptedDialogs before making the call and asks verifyDone afterwards.
 * The last two tests go through the doctor window, where the result shows in its boxes.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "common/clsHELP.h"
#include "common/frmHelpSearch.h"
#include "common/recordsetmodel.h"
#include "doctors/clsVendor.h"
#include "doctors/frmDoctorBF.h"
#include "doctors/frmSearchVend.h"
#include "doctorsfixture.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using doctorstest::DoctorSession;

namespace {

// Reads one column of the list from top to bottom. The cast is unchecked, so the view's model must
// be a RecordsetModel itself, not a proxy around one.
QStringList column(QTableView* list, int c)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << static_cast<RecordsetModel*>(list->model())->text(row, c);
    return texts;
}

}  // namespace

// The vendor look-up and its pick list, and the doctor window's coded look-ups.
class TstVendor : public QObject {
    Q_OBJECT

    std::unique_ptr<DoctorSession> m_session;

private slots:
    // A failed check here makes Qt Test skip the test function, so the tests can use m_session
    // without asking.
    void init()
    {
        m_session = std::make_unique<DoctorSession>();
        QVERIFY(m_session->started());
    }
    void cleanup() { m_session.reset(); }

    void aCodeThatNamesOneVendorIsTakenAtOnce()
    {
        testsupport::ScriptedDialogs dialogs;
        clsVendor vendor;
        QVERIFY(vendor.Validate(QStringLiteral("V0102"), QString()));
        QCOMPARE(vendor.VendorID, QStringLiteral("V0102"));
        QCOMPARE(vendor.Company, QStringLiteral("BAUTISTA-LIM MEDICAL CLINIC"));
        QCOMPARE(vendor.LastName, QStringLiteral("BAUTISTA-LIM"));
        QCOMPARE(vendor.Address2, QString());  // a Null reads as empty text
        QVERIFY(vendor.Active);
        QVERIFY(dialogs.verifyDone());
    }

    void aNameOfSeveralVendorsIsPickedFromTheList()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList codes;
        // Runs while Validate waits in the modal window. A failing check inside returns from the
        // lambda only, not from the test function.
        dialogs.onModal<frmSearchVend>([&](frmSearchVend* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Vendors"));
            QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblSTitle"))->text(),
                     QStringLiteral("Vendors"));
            auto* list = testsupport::findControl<QTableView>(w, QStringLiteral("grdDispWindow"));
            // Copied out here because the list belongs to the window; the comparison waits until
            // Validate has returned.
            codes = column(list, 2);
            QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblTotal"))->text(), QStringLiteral("2"));
            auto* search = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtSearchStr"));
            QVERIFY(search->hasFocus());
            // The first Down moves the focus from the search box to the list, the second moves on
            // to the second row, V0104, which Enter then takes.
            QVERIFY(testsupport::pressKey(Qt::Key_Down));
            QVERIFY(list->hasFocus());
            QVERIFY(testsupport::pressKey(Qt::Key_Down));
            // Moving through the list shows the row's name without listing again.
            QCOMPARE(search->text(), QStringLiteral("CALIMLIM, ERNESTO V. MD"));
            QCOMPARE(list->model()->rowCount(), 2);
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        clsVendor vendor;
        QVERIFY(vendor.Validate(QStringLiteral("CALIM"), QString()));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(codes, (QStringList{"V0103", "V0104"}));
        QCOMPARE(vendor.VendorID, QStringLiteral("V0104"));
        QCOMPARE(vendor.Company, QStringLiteral("CALIMLIM, ERNESTO V. MD"));
    }

    void typingListsAgainAndCancelPicksNothing()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmSearchVend>([&](frmSearchVend* w) {
            auto* list = testsupport::findControl<QTableView>(w, QStringLiteral("grdDispWindow"));
            auto* search = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtSearchStr"));
            // Typed in lower case, the text appears in capitals, and the list is already narrowed
            // to one row when type() returns.
            QVERIFY(testsupport::type(search, QStringLiteral("lakeside")));
            QCOMPARE(search->text(), QStringLiteral("LAKESIDE"));
            QCOMPARE(column(list, 2), QStringList{"V0900"});
            // The apostrophe must reach the query as plain text: the outcome is an empty list, not
            // an error.
            QVERIFY(testsupport::type(search, QStringLiteral("' x")));
            QCOMPARE(list->model()->rowCount(), 0);
            QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblTotal"))->text(), QStringLiteral("0"));
            QVERIFY(!testsupport::findControl<QPushButton>(w, QStringLiteral("cmdSelect"))->isEnabled());
            // With no row to take, Enter must leave the window open; it is Escape that ends it.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
            QVERIFY(w->isVisible());
            QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        });
        clsVendor vendor;
        // A value set beforehand shows that a cancelled look-up leaves the vendor's code alone.
        vendor.VendorID = QStringLiteral("KEPT");
        QVERIFY(!vendor.Validate(QStringLiteral("CALIM"), QString()));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!frmSearchVend::Valid());
        QCOMPARE(vendor.VendorID, QStringLiteral("KEPT"));
    }

    void nothingMatchingSaysSo()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Item does not exists."), ui::OK).icon(ui::Exclamation);
        clsVendor vendor;
        QVERIFY(!vendor.Validate(QStringLiteral("NO SUCH O'VENDOR"), QString()));
        QVERIFY(dialogs.verifyDone());
    }

    void disbursingOfficersAreTheirOwnClass()
    {
        testsupport::ScriptedDialogs dialogs;
        clsVendor vendor;
        // The second argument picks the vendor class. C0001 is found under class C but, although
        // its code is given exactly, not under the empty class.
        QVERIFY(vendor.Validate(QStringLiteral("TABORA"), QStringLiteral("C")));
        QCOMPARE(vendor.VendorID, QStringLiteral("C0001"));
        dialogs.expectMessage(QStringLiteral("Item does not exists."), ui::OK);
        QVERIFY(!vendor.Validate(QStringLiteral("C0001"), QString()));
        QVERIFY(dialogs.verifyDone());
    }

    void theDoctorWindowLinksAVendor()
    {
        auto* window = dynamic_cast<frmDoctorBF*>(m_session->openBuildFile());
        QVERIFY(window);
        auto* vendorId = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtVendorID"));
        QVERIFY(!vendorId->isEnabled());
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtLastName"))->setText(QStringLiteral("ABELLANA"));
        // With the vendor box empty the look-up goes by the last name, so ABELLANA leads to V0101.
        // Below, ZZZ in the box takes precedence over the same last name, and finding nothing
        // clears both vendor boxes.
        vendorId->clear();
        window->vendorLookUp();
        QCOMPARE(vendorId->text(), QStringLiteral("V0101"));
        QCOMPARE(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtVendor"))->text(),
                 QStringLiteral("ABELLANA, RODRIGO S. MD"));
        vendorId->setText(QStringLiteral("ZZZ"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Item does not exists."), ui::OK);
        window->vendorLookUp();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(vendorId->text(), QString());
        QCOMPARE(testsupport::findControl<QLineEdit>(window, QStringLiteral("txtVendor"))->text(), QString());
    }

    void theCodedFieldsAreLookedUp()
    {
        auto* window = dynamic_cast<frmDoctorBF*>(m_session->openBuildFile());
        QVERIFY(window);
        const auto box = [window](const char* name) {
            return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
        };
        // A code the exact query finds fills at once.
        box("txtSpCode_1")->setText(QStringLiteral("card"));
        {
            // Nothing is scripted, because the exact match must be taken without a window; the
            // lower-case card still finds its row, and the box then shows CARD.
            testsupport::ScriptedDialogs dialogs;
            window->specialisationLookUp(1);
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(box("txtSpCode_1")->text(), QStringLiteral("CARD"));
        QCOMPARE(box("txtspecialization_1")->text(), QStringLiteral("CARDIOLOGY"));
        // Otherwise the list, over the text typed; cancelled, nothing changes.
        box("txtCategoryID")->setText(QStringLiteral("VIS"));
        box("txtCategory")->setText(QStringLiteral("BEFORE"));
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmHelpSearch>(
                [](frmHelpSearch* w) { QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel"))); });
            window->categoryLookUp();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(box("txtCategoryID")->text(), QStringLiteral("VIS"));
        QCOMPARE(box("txtCategory")->text(), QStringLiteral("BEFORE"));
        // gHelp() still holds the query of the last search after the cancel, which shows that the
        // list ran the category search with two parameters.
        QCOMPARE(ModORVA::gHelp().SQLQuerySearch(), QStringLiteral("Build_file.dbo.Help_SearchDoctorsCategory ?, ?"));
    }
};

ORVA_TEST_CLASS(TstVendor)
#include "tst_vendor.moc"
