#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <memory>

#include "common/ctlGrid.h"
#include "companybilling/frmAllocationPayment.h"
#include "companybilling/frmApplyPF.h"
#include "companybilling/modallocation.h"
#include "companybilling/moddeposit.h"
#include "companybilling/openfigures.h"
#include "companybilling/windows.h"
#include "gridentry.h"
#include "ledger/modledger.h"
#include "patientsfixture.h"
#include "platform/components/admission.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "statement/modstatement.h"
#include "testregistry.h"
#include "uidriver.h"

using companybilling::AllocationEntry;
using companybilling::DepositApplication;

namespace {

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

db::Currency money(double amount)
{
    return db::Currency::fromDouble(amount);
}

// What the books of an admission say: its ledger card's balance and fees, its statement's
// balance and its receivable.
struct Books {
    db::Currency card, fees, statement, receivable;
};

Books booksOf(db::Connection& c, const QString& admission)
{
    Books b;
    const ledger::BillTotals bill = ledger::LoadBillTotals(c, admission);
    b.card = bill.total();
    b.fees = bill.profFee;
    for (db::Recordset rs = statement::LoadStatementViewing(c, admission, QString()); !rs.Eof(); rs.MoveNext())
        b.statement += rs.Fields(t("Balance")).toCurrency();
    b.receivable = ModORVA::gBilling->HospitalBill(admission) + ModORVA::gBilling->MedicalFee(admission);
    return b;
}

// One case of the table: a posting of the allocation or of the deposit application as its
// window makes it from what it loaded on one workstation.
struct Case {
    bool deposit = false;
    QString admission, hospNum, account, doctor;
    double fee = 0;       // the doctor's part (the allocation's amount, the deposit's payment)
    double hospital = 0;  // the allocation's net amount on the hospital bill
    QString otherDoctor;  // the doctor the second workstation pays, when another
    double otherFee = 0;  // and what it pays him
};

// The allocation's entry as the window holds it after it loaded the admission on `c`, with the
// case's amounts typed over what was loaded (the doctor's row takes the fee; the others none).
AllocationEntry allocationOf(db::Connection& c, const Case& k, const QString& docNum)
{
    AllocationEntry e;
    e.formType = t("P");
    e.site = t("DEFAULT");
    e.user = t("1001");
    e.admission = k.admission;
    e.hospNum = k.hospNum;
    e.companyID = t("C004");
    e.account = k.account;
    e.docNum = docNum;
    e.remittance = t("50000.00");
    e.postingDate = t("03/20/2024");
    const companybilling::AccountBills bills = companybilling::LoadAccountBills(c, e.admission, e.account);
    e.accountBalance = bills.hospitalBill + bills.professionalFee;
    e.fees = companybilling::LoadProfFees(c, e.admission);
    for (companybilling::FeeRow& row : e.fees)
        row.amount = row.code == k.doctor && k.fee != 0 ? companybilling::fixed2(money(k.fee)) : t("0.00");
    if (k.hospital != 0)
        e.netAmount = companybilling::fixed2(money(k.hospital));
    return e;
}

// The application as its window holds it after the list and the grid loaded it on `c`: the
// case's doctor pays the case's amount (capped by nothing: the window's own checks are not the
// point here), the other doctors nothing.
DepositApplication applicationOf(db::Connection& c, const Case& k, const QString& docNum)
{
    DepositApplication a;
    a.admission = k.admission;
    a.hospNum = k.hospNum;
    a.account = k.account;
    a.docNum = docNum;
    a.user = t("1001");
    a.deposit = companybilling::LoadDepositLeft(c, k.admission);
    a.doctors = companybilling::LoadDepositDoctors(c, k.admission);
    for (companybilling::DoctorPayment& doctor : a.doctors)
        doctor.payment = doctor.code == k.doctor ? money(k.fee) : db::Currency();
    return a;
}

// Posts the case on `c` as loaded there; "" when it posted, else the refusal's text.
QString post(db::Connection& c, const Case& k, const QString& docNum, const std::function<void()>& between = {})
{
    try {
        if (k.deposit) {
            const DepositApplication a = applicationOf(c, k, docNum);
            if (between)
                between();
            companybilling::ApplyDeposit(c, a);
        } else {
            const AllocationEntry e = allocationOf(c, k, docNum);
            if (between)
                between();
            companybilling::PostAllocation(c, e);
        }
    } catch (const companybilling::PostingRefused& refusal) {
        return refusal.Description();
    }
    return QString();
}

}  // namespace

Q_DECLARE_METATYPE(Case)

// What is owed is one figure, read again by every posting: each kind of posting is posted, loaded
// again as its window does on reopening and posted again, and posted from two workstations that
// loaded the same open figure. The first posting moves the ledger card, the statement and the
// receivable by exactly what it posted; the second pays nothing.
class tst_openfigures : public QObject {
    Q_OBJECT

    std::unique_ptr<patientstest::PatientSession> m_session;

    db::Currency postedUnder(const QString& admission, const QString& docNum, const char* part = nullptr)
    {
        QString sql = t("SELECT total(Signed) FROM Billing.vwBillLedgerLines WHERE IDNum = ? AND RefNum = ?");
        if (part)
            sql += t(" AND BillPart = '%1'").arg(QString::fromLatin1(part));
        return money(m_session->value(sql, {admission, docNum}).toDouble());
    }

private slots:
    void init()
    {
        m_session = std::make_unique<patientstest::PatientSession>(t("1001"));
        QVERIFY(m_session->started());
        companybilling::registerWindows();
    }
    void cleanup()
    {
        testsupport::unloadAll();
        for (const char* w : {"frmAllocationPayment", "frmApplyPF"})
            orva::unregisterWindow(QString::fromLatin1(w));
        m_session.reset();
    }

    void postedOnceOnly_data()
    {
        QTest::addColumn<Case>("posting");
        QTest::addColumn<bool>("twoWorkstations");  // else: the same workstation loads again and posts again
        QTest::addColumn<QString>("second");        // what the second posting is told
        const auto fee = [](const char* admission, const char* hosp, const char* account, const char* doctor,
                            double amount) {
            return Case{false, t(admission), t(hosp), t(account), t(doctor), amount, 0, QString(), 0};
        };
        const auto deposit = [](const char* admission, const char* hosp, const char* doctor, double amount) {
            return Case{true, t(admission), t(hosp), t(hosp), t(doctor), amount, 0, QString(), 0};
        };
        Case bill = fee("100008", "00008010", "1003", "", 0);
        bill.hospital = 4600;
        QTest::newRow("allocation: a fee reopened")
            << fee("100003", "00008015", "1003", "103", 6000) << false << "There is nothing to post.";
        QTest::newRow("allocation: a fee on two workstations")
            << fee("100037", "00008041", "1003", "104", 12000) << true
            << "The amount entered for DR. DAGOHOY, MARIFE is greater than the open fee of 0.00.";
        QTest::newRow("allocation: part of a fee on two workstations")
            << fee("100008", "00008010", "1003", "108", 5000) << true
            << "The amount entered for DR. ";  // 3,500.00 left of 8,500.00
        QTest::newRow("allocation: the hospital bill reopened") << bill << false << "There is nothing to post.";
        QTest::newRow("allocation: the hospital bill on two workstations")
            << bill << true << "greater than the open hospital bill of 0.00.";
        QTest::newRow("deposit: reopened")
            << deposit("100008", "00008010", "108", 8000) << false << "There is nothing to post.";
        QTest::newRow("deposit: two workstations")
            << deposit("100008", "00008010", "108", 6000) << true
            << "is greater than the open fee of 2,500.00.";  // 8,500.00 less 6,000.00; 2,000.00 of the deposit left
        QTest::newRow("deposit: a consultation on two workstations")
            << deposit("P004002", "00008008", "105", 500) << true << "is greater than the open fee of 0.00.";
        Case rest = deposit("100008", "00008010", "108", 6000);
        rest.otherDoctor = t("105");  // 3,000.00 open, but 2,000.00 of the deposit left
        rest.otherFee = 3000;
        QTest::newRow("deposit: the rest of it on two workstations")
            << rest << true << "The payments are greater than the deposit left of 2,000.00.";
    }
    // The first posting on the login connection; the second either on the same connection after
    // loading again (the reopened window, whose loads show what is left: nothing, so it posts
    // nothing) or on another workstation's connection that loaded before the first posted.
    void postedOnceOnly()
    {
        QFETCH(Case, posting);
        QFETCH(bool, twoWorkstations);
        QFETCH(QString, second);
        db::Connection first = ModORVA::LoginConnection();
        db::Connection& other = m_session->connection();
        const QString docNum = posting.deposit ? t("RV-OWED") : t("OR700101");
        const Books before = booksOf(first, posting.admission);
        const db::Currency openBefore = posting.deposit ? companybilling::LoadDepositLeft(first, posting.admission)
                                                        : db::Currency();

        QString secondRefusal;
        if (twoWorkstations) {
            // Both load; the first posts while the second's window is open; then the second posts.
            Case second = posting;
            if (!posting.otherDoctor.isEmpty()) {
                second.doctor = posting.otherDoctor;
                second.fee = posting.otherFee;
            }
            secondRefusal = post(other, second, docNum, [&] { QCOMPARE(post(first, posting, docNum), QString()); });
        } else {
            QCOMPARE(post(first, posting, docNum), QString());
            Case again = posting;  // the reopened window: the amounts as loaded
            if (posting.deposit) {
                const DepositApplication a = applicationOf(first, posting, docNum);
                for (const companybilling::DoctorPayment& d : a.doctors) {
                    if (d.code == posting.doctor)
                        again.fee = d.balance.toDouble() < a.deposit.toDouble() ? d.balance.toDouble()
                                                                                : a.deposit.toDouble();
                }
            } else {
                const AllocationEntry e = allocationOf(first, posting, docNum);
                again.fee = 0;
                for (const companybilling::FeeRow& row : e.fees)
                    if (row.code == posting.doctor)
                        again.fee = row.loadedFee.toDouble();
                if (posting.hospital != 0)
                    again.hospital =
                        companybilling::LoadAccountBills(first, posting.admission, posting.account).hospitalBill;
            }
            secondRefusal = post(first, again, docNum);
        }
        QVERIFY2(secondRefusal.contains(second), qPrintable(secondRefusal));

        // Exactly one posting's lines stand, and the books moved by them.
        const db::Currency posted = postedUnder(posting.admission, docNum);
        const db::Currency postedFees = postedUnder(posting.admission, docNum, "F");
        QCOMPARE(postedFees, -money(posting.fee));
        if (!posting.deposit)
            QCOMPARE(posted, -money(posting.fee + posting.hospital));
        else
            QCOMPARE(posted, db::Currency());  // moved from the hospital bill to the fee
        const Books after = booksOf(first, posting.admission);
        QCOMPARE(after.card - before.card, posted);
        QCOMPARE(after.fees - before.fees, postedFees);
        QCOMPARE(after.statement - before.statement, posted);
        QCOMPARE(after.receivable - before.receivable, posted);
        if (posting.deposit)
            QCOMPARE(companybilling::LoadDepositLeft(first, posting.admission), openBefore - money(posting.fee));
    }

    // The allocation lists the company's own admissions (its account the admission's) beside the
    // stored splits that name it, each with what the company still owes: of its own admission the
    // whole open bill, counted here from the ledger's lines; of a split, its shares less what it
    // paid (after a payment of 1,000.00 on the hospital bill of 100008, 1003's share of 4,600.00).
    void listsTheCompanysOwnAdmissions()
    {
        db::Connection c = ModORVA::LoginConnection();
        AllocationEntry paid = allocationOf(
            c, Case{false, t("100008"), t("00008010"), t("1003"), QString(), 0, 1000, QString(), 0}, t("OR700101"));
        companybilling::PostAllocation(c, paid);
        const auto listed = [&](const char* account) {
            QMap<QString, std::pair<db::Currency, db::Currency>> rows;
            companybilling::AllocatedPatientSearch search;
            search.account = t(account);
            search.formType = t("P");
            search.orNum = t("OR700101");
            for (db::Recordset rs = companybilling::ListPatientsForAllocatedAccount(c, search); !rs.Eof();
                 rs.MoveNext())
                rows.insert(rs.Fields(t("IDNum")).toString(),
                            {money(rs.Fields(t("HospBill")).toDouble()), money(rs.Fields(t("ProfFee")).toDouble())});
            return rows;
        };
        const auto company = listed("2001");
        QStringList own;
        for (db::Recordset rs = m_session->connection().Execute(
                 t("SELECT IDNum FROM Patient_Data.tbPatient WHERE AccountNum = '2001' ORDER BY IDNum"));
             !rs.Eof(); rs.MoveNext())
            own << rs.Fields(0).toString();
        QVERIFY(own.size() >= 6);
        for (const QString& id : own) {
            QVERIFY2(company.contains(id), qPrintable(id));
            // Charges less credits, a "P" line a fee when its revenue's ledger group is "F".
            const auto sumOf = [&](const char* part) {
                return money(m_session
                                 ->value(t("SELECT total(CASE WHEN l.DrCr = 'C' OR (l.DrCr = 'P' AND "
                                           "ifnull(r.LGRP, '') <> 'F') THEN -l.Amount ELSE l.Amount END) "
                                           "FROM Billing.tbBillDailyBill l LEFT JOIN Build_File.tbCoRevenueCode r "
                                           "ON r.RevenueID = l.RevenueID WHERE l.IDNum = ? AND %1")
                                             .arg(QString::fromLatin1(part)),
                                         {id})
                                 .toDouble());
            };
            QCOMPARE(company.value(id).first, sumOf("l.DrCr <> 'P'"));
            QCOMPARE(company.value(id).second, sumOf("l.DrCr = 'P'"));
        }
        const auto split = listed("1003");
        QCOMPARE(split.value(t("100008")).first, money(3600));
        QCOMPARE(split.value(t("100008")).second, money(11500));
        QCOMPARE(companybilling::LoadAccountBills(c, t("100008"), t("1003")).hospitalBill, 3600.0);
    }

    // The windows as the clerk meets a refusal: each loaded 100008 while another workstation paid
    // DR. HIZON's fee (doctor 108) whole; Save is refused with the open amount, nothing of the
    // window's is written, and the window stays with its entries for the clerk to correct.
    void windowsKeepTheirEntries_data()
    {
        QTest::addColumn<bool>("deposit");
        QTest::newRow("allocation") << false;
        QTest::newRow("deposit application") << true;
    }
    void windowsKeepTheirEntries()
    {
        QFETCH(bool, deposit);
        const QString window = deposit ? t("frmApplyPF") : t("frmAllocationPayment");
        QList<std::pair<QString, QVariant>> properties{orva::admissionInput(
            components::AdmissionRef::of(t("100008"), t("00008010"), deposit ? t("00008010") : t("1003")))};
        if (deposit)
            properties << std::pair{t("HospitalBill"), QVariant(t("-3400.00"))}
                       << std::pair{t("Deposit"), QVariant(t("8000.00"))}
                       << std::pair{t("ProfFee"), QVariant(t("11500.00"))};
        else
            properties << std::pair{t("CompanyID"), QVariant(t("C004"))}
                       << std::pair{t("Remittance"), QVariant(t("50000"))}
                       << std::pair{t("DocNum"), QVariant(t("OR700101"))} << std::pair{t("FormType"), QVariant(t("P"))};
        QWidget* w = m_session->open(window, properties);
        QVERIFY(w);
        auto* grid = testsupport::findControl<ctlGrid>(w, deposit ? t("grdDoctor") : t("grdRevenueEntry"));
        QVERIFY(grid);
        QCOMPARE(grid->GetText(1, 1), t("108"));
        const int amountColumn = deposit ? 4 : 5;
        if (deposit) {
            QVERIFY(companybillingtest::typeIntoCell(grid, 1, amountColumn, t("2000")));
            testsupport::findControl<QLineEdit>(w, t("txtRvNum"))->setText(t("RV-WINDOW"));
        }
        const QString shown = grid->GetText(1, amountColumn);
        // The other workstation pays the doctor's fee of 8,500.00 whole.
        QCOMPARE(post(m_session->connection(),
                      Case{false, t("100008"), t("00008010"), t("1003"), t("108"), 8500, 0, QString(), 0},
                      t("OR700101")),
                 QString());
        testsupport::ScriptedDialogs dialogs;
        if (!deposit)
            dialogs.expectMessage(t("Are you sure you want to save"), ui::Yes);
        dialogs.expectMessage(t("is greater than the open fee of 0.00."), ui::OK);
        if (deposit)
            dynamic_cast<frmApplyPF*>(w)->cmdIssue_Click();
        else
            dynamic_cast<frmAllocationPayment*>(w)->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(patientstest::PatientSession::isLoaded(window));
        QCOMPARE(grid->GetText(1, amountColumn), shown);
        // The other workstation's payment alone.
        QCOMPARE(m_session
                     ->value(t("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100008' AND RefNum "
                               "IN ('OR700101', 'RV-WINDOW')"))
                     .toInt(),
                 1);
    }
};

ORVA_TEST_CLASS(tst_openfigures)
#include "tst_openfigures.moc"
