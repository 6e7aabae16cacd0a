/*
 * Checks the billing object against a small test database: its searches, its bill and fee totals,
 * and its revenue codes. Every test and data row gets a new database and a new billing object from
 * init, which matters because the searches and validators return a bool and leave their findings
 * in the object for the getters to read. A table of cases lets one test body run all the listed
 * searches through the same rows. Pick lists are answered by a script set up before the call that
 * opens them, and the codes they showed are compared afterwards.
 */
#include <QTest>

#include <functional>
#include <memory>

#include "picklistscript.h"
#include "platform/components/factory.h"
#include "platform/components/picklist.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "testdatabase.h"
#include "testregistry.h"

using prjTamsel::clsBilling;
using prjTamsel::Searches;
using testsupport::PickListSeen;
using testsupport::ScriptedDialogs;

namespace {

// Three entries of every list: two whose names hold "ALPHA", one other; inactive entries that
// the searches must not offer.
void loadLists(testsupport::TestDatabase& db)
{
    // Company 2001 has Status 'I' but is expected in the company list all the same, unlike the
    // inactive entries of the other tables.
    db.exec("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class, Status) VALUES "
            "('1001', 'ALPHA HEALTH PLAN', 'H', 'A'), ('1002', 'ALPHA MEDIPLAN', 'H', 'A'), ('2001', 'BETA FOODS', "
            "'C', 'I')");
    // The descriptions run in the opposite order to some of the codes: the expected list is H, I,
    // C, which is the order of the names.
    db.exec("INSERT INTO Build_File.tbCoBusinessClass (Code, Description) VALUES "
            "('H', 'ALPHA HEALTH PLANS'), ('I', 'ALPHA INSURERS'), ('C', 'CORPORATE')");
    db.exec(
        "INSERT INTO Build_File.tbCoSectionHead (Code, Name, Title, Active) VALUES "
        "('SH01', 'ALPHA ONE', 'CHIEF', 'Y'), ('SH02', 'ALPHA TWO', 'MANAGER', 'Y'), ('SH03', 'BETA', 'CLERK', 'Y'), "
        "('SH09', 'ALPHA OLD', 'FORMER', 'N')");
    db.exec("INSERT INTO Billing.tbCashCollector (CollectorID, CollectorName, ShortName, Active) VALUES "
            "('C01', 'ALPHA COLLECTOR', 'AL', 'Y'), ('C02', 'ALPHA SECOND', 'AS', 'Y'), ('C03', 'BETA COLLECTOR', "
            "'BC', 'Y'), "
            "('C09', 'ALPHA RETIRED', 'AR', 'N')");
    // The collector IDs match the collectors inserted just above, so finding Z02 can also be
    // checked to give collector C02.
    db.exec(
        "INSERT INTO Billing.tbOrvaBarangayZone (Zone, Barangay, Town, CollectorID) VALUES "
        "('Z01', 'ALPHA NORTE', 'TOWN', 'C01'), ('Z02', 'ALPHA SUR', 'TOWN', 'C02'), ('Z03', 'BETA', 'TOWN', 'C03')");
    // CM002 has no middle name on purpose: the composed name must then be "ALPHABE, JOSE", with
    // nothing after the first name.
    db.exec(
        "INSERT INTO Billing.tbOrvaCoMaker (Code, LastName, FirstName, MiddleName) VALUES "
        "('CM001', 'ALPHAAN', 'ROSA', 'D'), ('CM002', 'ALPHABE', 'JOSE', NULL), ('CM003', 'BETANCOURT', 'ANA', 'C')");
    db.exec("INSERT INTO Patient_Data.tbPatientGuarantor (GuarantorID, GuarantorName) VALUES "
            "('G001', 'ALPHA GUARANTOR A'), ('G002', 'ALPHA GUARANTOR B'), ('G003', 'BETA GUARANTOR')");
    db.exec("INSERT INTO Billing.tbOrvaApprover (Code, Name, Position, Active) VALUES "
            "('AP01', 'ALPHA APPROVER', 'HEAD', 'Y'), ('AP02', 'ALPHA DEPUTY', 'DEPUTY', 'Y'), "
            "('AP03', 'BETA APPROVER', 'ADMIN', 'Y'), ('AP09', 'ALPHA FORMER', 'FORMER', 'N')");
    // The last three flags cover the combinations the validators tell apart: SD and SF are isORVA
    // only, PH and RB isBilling only, MS is both and XX neither. PH is the one inventory code, and
    // MS leaves WithItems NULL.
    db.exec("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, "
            "ARAdjustCode, isInventory, isORVA, isBilling) VALUES "
            "('SD', 'SALARY DEDUCTION', 'Y', 'HR', 'C', 'H', '1119', '1219', 0, 1, 0), "
            "('SF', 'SALARY DEDUCTION - DEPENDENTS', 'N', 'HR', 'C', 'H', '1120', '1220', 0, 1, 0), "
            "('MS', 'MISCELLANEOUS', NULL, 'BILL', 'D', 'H', '1111', '1211', 0, 1, 1), "
            "('PH', 'PHARMACY', 'Y', 'PHA', 'D', 'H', '1115', '1215', 1, 0, 1), "
            "('RB', 'ROOM AND BOARD', 'N', 'NS', 'D', 'H', '1118', '1218', 0, 0, 1), "
            "('XX', 'DISCONTINUED', 'N', 'BILL', 'D', 'H', '1199', '1299', 0, 0, 0)");
    // The two PHA items have codes that run against their names, so the expected order shows that
    // the list goes by name. The CSR item must not turn up for a code whose location is PHA.
    db.exec("INSERT INTO Build_File.tbCoInventoryItem (LocationID, ItemID, ItemName, UnitPrice) VALUES "
            "('PHA', 'PH0002', 'AMOXICILLIN 500MG CAPSULE', 8.75), ('PHA', 'PH0001', 'PARACETAMOL 500MG TABLET', 3.5), "
            "('CSR', 'CS0001', 'SURGICAL GLOVES, PAIR', 18)");
}

// One search of clsSearch by name, and the code and name it leaves.
struct SearchCase {
    // Holds a pointer to a member function, called with the Searches object as its first argument.
    std::function<bool(Searches&, const QString&)> run;
    // Reads the findings back through the getters that belong to this search, as they differ from
    // one search to the next.
    std::function<QPair<QString, QString>(const Searches&)> result;
    QList<QPair<QString, QString>> listed;  // the active entries in list order
};

// The keys serve twice: searches_data builds its rows from them and searches finds its case by
// them. A search added here gets the common rows without further code, provided that it lists
// three entries, the first two with "alpha" in the name and the third without.
const QHash<QString, SearchCase>& searchCases()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and iterators taken from it stay valid.
    static const QHash<QString, SearchCase> cases{
        {"SearchCompany",
         {&Searches::SearchCompany,
          [](const Searches& s) { return qMakePair(s.CompanyCode(), s.CompanyName()); },
          {{"1001", "ALPHA HEALTH PLAN"}, {"1002", "ALPHA MEDIPLAN"}, {"2001", "BETA FOODS"}}}},
        {"SearchBusinessClass",
         {&Searches::SearchBusinessClass,
          [](const Searches& s) { return qMakePair(s.BusinessClassCode(), s.BusinessClass()); },
          {{"H", "ALPHA HEALTH PLANS"}, {"I", "ALPHA INSURERS"}, {"C", "CORPORATE"}}}},
        {"SearchSectionHead",
         {&Searches::SearchSectionHead,
          [](const Searches& s) { return qMakePair(s.ResultCode(), s.SectionHead()); },
          {{"SH01", "ALPHA ONE"}, {"SH02", "ALPHA TWO"}, {"SH03", "BETA"}}}},
        {"SearchBarangay",
         {&Searches::SearchBarangay,
          [](const Searches& s) { return qMakePair(s.Zone(), s.Barangay()); },
          {{"Z01", "ALPHA NORTE"}, {"Z02", "ALPHA SUR"}, {"Z03", "BETA"}}}},
        {"SearchCollector",
         {&Searches::SearchCollector,
          [](const Searches& s) { return qMakePair(s.CollectorID(), s.CollectorName()); },
          {{"C01", "ALPHA COLLECTOR"}, {"C02", "ALPHA SECOND"}, {"C03", "BETA COLLECTOR"}}}},
        {"SearchCoMaker",
         {&Searches::SearchCoMaker,
          [](const Searches& s) { return qMakePair(s.CoMakerCode(), s.CoMakerDesc()); },
          {{"CM001", "ALPHAAN, ROSA D"}, {"CM002", "ALPHABE, JOSE"}, {"CM003", "BETANCOURT, ANA C"}}}},
        {"SearchGuarantor",
         {&Searches::SearchGuarantor,
          [](const Searches& s) { return qMakePair(s.ResultCode(), QString()); },
          {{"G001", ""}, {"G002", ""}, {"G003", ""}}}},
        {"SearchApprovedBy",
         {&Searches::SearchApprovedBy,
          [](const Searches& s) { return qMakePair(s.ApprovedBy(), s.ApproveByName()); },
          {{"AP01", "ALPHA APPROVER"}, {"AP02", "ALPHA DEPUTY"}, {"AP03", "BETA APPROVER"}}}},
    };
    return cases;
}

// Gives the codes of the first "count" entries, or of all if there are fewer. For the companies a
// count of 2 gives 1001 and 1002, and 0 gives an empty list.
QStringList codes(const QList<QPair<QString, QString>>& entries, int count)
{
    QStringList out;
    for (int i = 0; i < count && i < entries.size(); ++i)
        out << entries[i].first;
    return out;
}

}  // namespace

class TstBilling : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::shared_ptr<clsBilling> m_billing;

    // One line through the procedure that the system posts with, in its 12-value form.
    void post(const QString& type, const QString& idNum, const QString& revenue, const QString& amount,
              const QString& flag)
    {
        // Only the type, number, revenue code, amount and flag vary. The hospital number is the
        // same for every line, so the totals can tell patients apart by idNum alone. The amount
        // goes over as text, grouping commas included.
        m_db->connection().Call("BILLING..sp_ORVA_SaveCharges",
                                {type, idNum, "00000001", "", revenue, "", "1", amount, "3001", "W101", flag, ""});
    }

private slots:
    // Runs before each data row as well, so no row sees the findings or posted lines of another.
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        loadLists(*m_db);
        m_billing = components::CreateObjectAs<clsBilling>("prjTamsel.clsBilling");
        // The connection has to be set before InitConnection, which returns false on an object
        // that has none, as the last test shows.
        m_billing->setConnection(m_db->connection());
        QVERIFY(m_billing->InitConnection(m_db->connection().ConnectionString()));
    }
    void cleanup()
    {
        // The billing object works on the connection of the test database, so it is released
        // first.
        m_billing.reset();
        m_db.reset();
    }

    // Every search finds, lists and refuses alike.
    void searches_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("action");    // -2 no list expected, -1 cancel, n pick row n
        QTest::addColumn<int>("listed");    // how many of the case's entries the list shows
        QTest::addColumn<int>("expected");  // the entry found, -1 none
        // QHash keeps no fixed order, so the rows may come in a different order from run to run;
        // each stands on its own.
        for (auto it = searchCases().cbegin(); it != searchCases().cend(); ++it) {
            const QByteArray name = it.key().toLatin1();
            // The second entry is used because a search that simply took the first one would then
            // fail.
            const QString second = it.value().listed[1].first;
            // An exact code is found at once, without a list.
            QTest::newRow(name + ": code") << it.key() << second << -2 << 0 << 1;
            // Blanks around the text and its case must not matter: "  sh02" finds SH02.
            QTest::newRow(name + ": code in lower case with blanks")
                << it.key() << "  " + second.toLower() << -2 << 0 << 1;
            // Text that fits neither a code nor a name is refused without showing an empty list.
            QTest::newRow(name + ": nothing like it") << it.key() << "ZZZ" << -2 << 0 << -1;
            // Two active names hold "alpha", so the list shows 2 entries and picking row 1 gives
            // entry 1. Where a third, inactive ALPHA name is stored, this count also proves that
            // it is left out.
            QTest::newRow(name + ": name part, picked") << it.key() << "alpha" << 1 << 2 << 1;
            QTest::newRow(name + ": name part, cancelled") << it.key() << "Alpha" << -1 << 2 << -1;
            // With no text the list shows all 3 entries, and row 2 is the one that does not hold
            // "alpha".
            QTest::newRow(name + ": empty text lists all") << it.key() << "" << 2 << 3 << 2;
        }
        QTest::newRow("SearchGuarantor: a single blank lists all") << "SearchGuarantor"
                                                                   << " " << 0 << 3 << 0;
        // Typing the full code must not get round the active flag: SH09 exists in the table but is
        // not found.
        QTest::newRow("SearchSectionHead: an inactive code") << "SearchSectionHead"
                                                             << "SH09" << -2 << 0 << -1;
        QTest::newRow("SearchCollector: an inactive code") << "SearchCollector"
                                                           << "C09" << -2 << 0 << -1;
        QTest::newRow("SearchApprovedBy: an inactive code") << "SearchApprovedBy"
                                                            << "AP09" << -2 << 0 << -1;
        // The counterpart of the rows above: the inactive company is found by its code and gives
        // entry 2.
        QTest::newRow("SearchCompany: an inactive company is a company") << "SearchCompany"
                                                                         << "2001" << -2 << 0 << 2;
    }
    void searches()
    {
        QFETCH(QString, search);
        QFETCH(QString, text);
        QFETCH(int, action);
        QFETCH(int, listed);
        QFETCH(int, expected);
        // On a const QHash this operator returns a copy, which the const reference keeps alive to
        // the end of the function. An unknown name would give an empty case, so the names in the
        // data rows must match the keys.
        const SearchCase& c = searchCases()[search];
        ScriptedDialogs dialogs;
        PickListSeen seen;
        // Has to come before the search, which does not return until its list is answered. With
        // action -2 no list is scripted.
        testsupport::answerPickList(dialogs, action, &seen);

        Searches& searches = m_billing->clsSearch();
        QCOMPARE(c.run(searches, text), expected >= 0);
        QVERIFY(dialogs.verifyDone());
        // With -2 no list may have opened, so nothing must have been seen; otherwise the first
        // "listed" entries are expected, in order.
        QCOMPARE(seen.codes, codes(c.listed, action == -2 ? 0 : listed));
        const QPair<QString, QString> none;
        // A failed search leaves empty results here only because init made a new object and
        // nothing was found on it before.
        QCOMPARE(c.result(searches), expected >= 0 ? c.listed[expected] : none);
    }

    void searchesLeaveTheirFurtherResults()
    {
        Searches& s = m_billing->clsSearch();
        // The title comes with the head found, without a second search.
        QVERIFY(s.SearchSectionHead("SH02"));
        QCOMPARE(s.SectionHeadTitle(), QString("MANAGER"));
        // The barangay search sets the collector as well, through the same getter that
        // SearchCollector fills.
        QVERIFY(s.SearchBarangay("Z02"));
        QCOMPARE(s.CollectorID(), QString("C02"));
        // A failed search leaves the results of the last one.
        QVERIFY(!s.SearchBarangay("Z99"));
        QCOMPARE(s.Zone(), QString("Z02"));
        QCOMPARE(s.Barangay(), QString("ALPHA SUR"));
    }

    void searchOPDForConsolidation()
    {
        // Patient 00000001 has two consultations, stored with the older one first, so the list
        // must sort them itself to show the newest on top.
        m_db->exec("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) VALUES "
                   "('P004001', '00000001', '2025-01-10 09:00:00', '1001'), "
                   "('P004002', '00000001', '2025-06-10 09:00:00', '00000001'), "
                   "('4501B', '00000002', '2025-07-01 21:00:00', '00000002')");
        // An in-patient admission of the same patient, dated later than both consultations; it
        // must not be listed.
        m_db->exec(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('100001', '00000001', '2025-06-11')");
        Searches& s = m_billing->clsSearch();

        ScriptedDialogs dialogs;
        PickListSeen seen;
        // Row 1 is the older consultation, so P004001 must be the result and not simply the
        // newest.
        dialogs.onModal<components::PickList>(testsupport::pickRow(1, &seen));
        QVERIFY(s.SearchOPDForConsolidation("00000001"));
        QCOMPARE(seen.codes, (QStringList{"P004002", "P004001"}));  // the newest first
        QCOMPARE(s.IDNum(), QString("P004001"));

        // One consultation is still the clerk's pick.
        dialogs.onModal<components::PickList>(testsupport::cancelList(&seen));
        // Cancelling returns false and keeps the number of the earlier pick, which is why P004001
        // is still there although the list belonged to another patient.
        QVERIFY(!s.SearchOPDForConsolidation("00000002"));
        QCOMPARE(seen.codes, QStringList{"4501B"});
        QCOMPARE(s.IDNum(), QString("P004001"));

        QVERIFY(!s.SearchOPDForConsolidation("00000003"));  // none: no list
        QVERIFY(dialogs.verifyDone());
    }

    // The amounts come from the lines the posting procedure writes, in either table.
    void hospitalBillAndMedicalFee_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospitalBill");
        QTest::addColumn<QString>("medicalFee");
        // Charges 2,400.00 + 250.25 + 350 = 3,000.25, less credits 1,000 + 100.10, leave 1,900.15.
        // The fee is 5,000 less the 500 credited to MD; that credit lowers the fee and not the
        // bill.
        QTest::newRow("in-patient: charges less credits, fees less fee credits") << "100001"
                                                                                 << "1900.15"
                                                                                 << "4500";
        QTest::newRow("in-patient, typed with blanks") << " 100001 "
                                                       << "1900.15"
                                                       << "4500";
        // 120 + 1,500 make the bill and 500 + 300 the fee. The 300 is posted under HS, so the P
        // flag decides and not the revenue code.
        QTest::newRow("out-patient: a P line of another code is a fee") << "P004001"
                                                                        << "1620"
                                                                        << "800";
        QTest::newRow("posted under the other patient type") << "4501B"
                                                             << "99.99"
                                                             << "0";
        // An admission without lines gives zero for both and does not raise an error.
        QTest::newRow("nothing posted") << "100002"
                                        << "0"
                                        << "0";
    }
    void hospitalBillAndMedicalFee()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospitalBill);
        QFETCH(QString, medicalFee);
        // All lines are posted for every row, so each total also shows that other admissions are
        // kept out of it.
        post("I", "100001", "RB", "2,400.00", "D");
        post("I", "100001", "LB", "250.25", "D");
        // The small "d" must count as a charge; without this line the bill would be 1,550.15.
        post("I", "100001", "XR", "350", "d");
        post("I", "100001", "PY", "1000", "C");
        post("I", "100001", "DS", "100.10", "C");
        post("I", "100001", "MD", "5000", "P");
        // The same flag as the payments above, but on MD: the code of a credit decides which of
        // the two totals it lowers.
        post("I", "100001", "MD", "500", "C");
        post("O", "P004001", "LB", "120", "D");
        post("O", "P004001", "BF", "1500", "D");
        post("O", "P004001", "MD", "500", "P");
        post("O", "P004001", "HS", "300", "P");
        post("I", "4501B", "LB", "99.99", "D");

        QCOMPARE(m_billing->HospitalBill(idNum), *db::Currency::parse(hospitalBill));
        QCOMPARE(m_billing->MedicalFee(idNum), *db::Currency::parse(medicalFee));
        // The accounts receivable part must give the same totals as the billing object itself.
        QCOMPARE(m_billing->clsAR().HospitalBill(idNum), *db::Currency::parse(hospitalBill));
        QCOMPARE(m_billing->clsAR().MedicalFee(idNum), *db::Currency::parse(medicalFee));
    }

    void validateRevenue_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("revenue");
        QTest::newRow("this client's code") << "ORVA"
                                            << "SD" << true << "SALARY DEDUCTION";
        QTest::newRow("a billing code is not this client's") << "ORVA"
                                                             << "PH" << false << "";
        QTest::newRow("a billing code") << "billing"
                                        << "ph" << true << "PHARMACY";
        QTest::newRow("this client's code is no billing code") << "billing"
                                                               << "SD" << false << "";
        QTest::newRow("any code is a department") << "any"
                                                  << "XX" << true << "DISCONTINUED";
        QTest::newRow("no such department") << "any"
                                            << "QQ" << false << "";
        QTest::newRow("a code used by neither") << "ORVA"
                                                << "XX" << false << "";
    }
    void validateRevenue()
    {
        QFETCH(QString, validator);
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QFETCH(QString, revenue);
        prjTamsel::RevenueCodes& r = m_billing->clsRevenueCode();
        // Any validator name other than "ORVA" and "billing" falls through to the check that looks
        // at no flag, which is how XX can be valid.
        const bool got = validator == "ORVA"      ? r.ValidateORVARevenue(code)
                         : validator == "billing" ? r.ValidateBillingRevenue(code)
                                                  : r.ValidateRevenue(code);
        QCOMPARE(got, valid);
        // After a refusal both getters are empty, since the object is new and no code was accepted
        // before.
        QCOMPARE(r.Revenue(), revenue);
        // The code is kept as stored, so a typed "ph" reads back as "PH".
        QCOMPARE(r.RevenueID(), valid ? code.toUpper() : QString());
    }

    void validatedCodeKeepsItsProperties()
    {
        prjTamsel::RevenueCodes& r = m_billing->clsRevenueCode();
        QVERIFY(r.ValidateORVARevenue("SD"));
        QCOMPARE(r.WithItems(), std::optional<QString>("Y"));
        QCOMPARE(r.LocationID(), QString("HR"));
        QCOMPARE(r.DrCr(), QString("C"));
        QCOMPARE(r.LGRP(), QString("H"));
        QCOMPARE(r.ARCode(), QString("1119"));
        QCOMPARE(r.ARAdjustCode(), QString("1219"));
        QVERIFY(!r.SearchInventory());
        QVERIFY(r.ValidateORVARevenue("MS"));
        // MS has NULL in WithItems, which must come back as no value and not as "N" or an empty
        // text.
        QVERIFY(!r.WithItems());  // the build file does not say

        ScriptedDialogs dialogs;
        PickListSeen seen;
        dialogs.onModal<components::PickList>(testsupport::pickRow(2, &seen));
        // An empty code opens the list of codes with isORVA set, so PH, RB and XX are missing from
        // it. Row 2 is SF, and its properties replace those of MS.
        QVERIFY(r.ValidateORVARevenue(""));
        QCOMPARE(seen.codes, (QStringList{"MS", "SD", "SF"}));
        QCOMPARE(r.RevenueID(), QString("SF"));
        QCOMPARE(r.WithItems(), std::optional<QString>("N"));
    }

    // An inventory code lists the stock items of its location; the pick gives the item, one
    // unit and its price. A code that takes nothing out of stock asks nothing.
    void searchInventoryGivesTheItem()
    {
        prjTamsel::RevenueCodes& r = m_billing->clsRevenueCode();
        QVERIFY(r.ValidateORVARevenue("SD"));
        // SD has isInventory 0, so the answer is false before any list opens.
        QVERIFY(!r.SearchInventory());  // an unscripted list would fail the test
        QVERIFY(r.ValidateBillingRevenue("PH"));
        {
            // The inner block ends this script before the next one is made, so each
            // ScriptedDialogs covers one call.
            ScriptedDialogs dialogs;
            PickListSeen seen;
            dialogs.onModal<components::PickList>(testsupport::pickRow(1, &seen));
            QVERIFY(r.SearchInventory());
            // Amoxicillin stands before paracetamol although its code is the higher one; row 1 is
            // therefore PH0001 at 3.50.
            QCOMPARE(seen.codes, (QStringList{"PH0002", "PH0001"}));
        }
        QCOMPARE(r.ItemID(), QString("PH0001"));
        QCOMPARE(r.Quantity(), 1.0);
        QCOMPARE(r.Amount(), *db::Currency::parse("3.50"));
        {
            // Left without a pick: False, and the item stays.
            ScriptedDialogs dialogs;
            dialogs.onModal<components::PickList>(testsupport::cancelList());
            QVERIFY(!r.SearchInventory());
        }
        QCOMPARE(r.ItemID(), QString("PH0001"));
        QCOMPARE(r.Amount(), *db::Currency::parse("3.50"));
    }

    void validatePostedTransactions_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("action");  // -2 no list expected, -1 cancel, n pick row n
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refNum");
        // A single matching line is taken without asking, and its item, quantity, amount and
        // reference fill the getters.
        QTest::newRow("the only line of the code") << "SD"
                                                   << "100001" << -2 << QStringList() << true << "SD001" << 2.0 << "300"
                                                   << "D-1";
        // Both entries show the code SF, so the codes alone do not tell them apart; the pick of
        // row 1 is proved by item SF002 and reference D-3.
        QTest::newRow("two lines to pick from, the cancellation left out")
            << "SF"
            << "100001" << 1 << QStringList{"SF", "SF"} << true << "SF002" << 3.0 << "450"
            << "D-3";
        QTest::newRow("an out-patient's line, whatever the type says")
            << "SD"
            << "P004001" << -2 << QStringList() << true << "SD009" << 1.0 << "75.50"
            << "D-9";
        QTest::newRow("no line of the code") << "RB"
                                             << "100001" << -2 << QStringList() << false << "" << 0.0 << "0"
                                             << "";
        // An empty revenue code matches every line of the admission. Cancelling leaves the getters
        // of the new object empty and at zero.
        QTest::newRow("every line, cancelled")
            << ""
            << "100001" << -1 << QStringList{"SD", "SF", "SF"} << false << "" << 0.0 << "0"
            << "";
    }
    void validatePostedTransactions()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, idNum);
        QFETCH(int, action);
        QFETCH(QStringList, listed);
        QFETCH(bool, found);
        QFETCH(QString, item);
        QFETCH(double, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refNum);
        // The last line takes D-2 back with quantity -1 and amount -100. SF thus has three stored
        // lines, but the list must offer two, the original D-2 among them.
        m_db->exec("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "AccountNum, "
                   "TransDate) VALUES "
                   "('100001', 'D-1', 'SD', 'SD001', 2, 300, 'C', '0101', '2025-03-01 10:00:00'), "
                   "('100001', 'D-2', 'SF', 'SF001', 1, 100, 'C', '0101', '2025-03-01 11:00:00'), "
                   "('100001', 'D-3', 'SF', 'SF002', 3, 450, 'C', '0101', '2025-03-02 09:00:00'), "
                   "('100001', 'D-2', 'SF', 'SF001', -1, -100, 'C', '0101', '2025-03-03 09:00:00')");
        // The out-patient's line lies in a table of its own, where the search has to look as well.
        m_db->exec("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "AccountNum, TransDate) VALUES ('P004001', 'D-9', 'SD', 'SD009', 1, 75.5, 'C', '0101', '2025-06-01 "
                   "10:00:00')");
        ScriptedDialogs dialogs;
        PickListSeen seen;
        testsupport::answerPickList(dialogs, action, &seen);
        prjTamsel::RevenueCodes& r = m_billing->clsRevenueCode();
        // The type is "I" in every row, including that of P004001, so the line must be found by
        // its number.
        QCOMPARE(r.ValidatePostedTransactions("I", revenue, idNum), found);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(seen.codes, listed);
        QCOMPARE(r.ItemID(), item);
        QCOMPARE(r.Quantity(), quantity);
        QCOMPARE(r.Amount(), *db::Currency::parse(amount));
        QCOMPARE(r.RefNum(), refNum);
        // All stored lines carry account 0101, so this shows whether the account was filled at all
        // and not which line was taken.
        QCOMPARE(r.AccountNum(), found ? QString("0101") : QString());
    }

    void withoutAConnectionEverythingRaises()
    {
        // The name in capitals must give the same class as the mixed-case one in init, so the
        // factory has to ignore case.
        auto billing = components::CreateObjectAs<clsBilling>("PRJTAMSEL.CLSBILLING");
        QVERIFY(!billing->InitConnection("whatever"));
        // An error is required here because a quiet zero would look the same as an admission with
        // nothing posted. The searches and validators below must raise too, since false already
        // means "not found".
        QVERIFY_THROWS_EXCEPTION(db::Error, billing->HospitalBill("100001"));
        QVERIFY_THROWS_EXCEPTION(db::Error, billing->clsSearch().SearchCompany("1001"));
        QVERIFY_THROWS_EXCEPTION(db::Error, billing->clsRevenueCode().ValidateRevenue("SD"));
    }
};

ORVA_TEST_CLASS(TstBilling)
#include "tst_billing.moc"
