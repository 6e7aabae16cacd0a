#include <QTest>

#include <functional>

#include "billsplit/moddiscount.h"
#include "billsplit/modpackage.h"
#include "books.h"
#include "demodocuments.h"
#include "ledger/modledger.h"
#include "ledger/modposting.h"
#include "ledger/modrefund.h"
#include "ledger/modtransactionentry.h"
#include "patientsfixture.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using db::Currency;

namespace {

const QString kAdmission = QStringLiteral("100037");
const QString kHospNum = QStringLiteral("00008041");
const QString kConsultation = QStringLiteral("P009901");
const QString kUser = QStringLiteral("1001");

Currency money(double value)
{
    return Currency::fromDouble(value);
}

// What the ledger card shows of the bill, and what a posting moves: the hospital bill, the
// professional fees, Medicare and payments together (the credits), and the total.
struct Figures {
    Currency hospital, fees, credits;
    Currency total() const { return hospital + fees - credits; }
};

Figures card(db::Connection& c)
{
    const ledger::BillTotals t = ledger::LoadBillTotals(c, kAdmission);
    return {t.hospitalBill, t.profFee, t.medicare + t.payment};
}

// "1,234.50" or "(1,234.50)" as a statement prints it.
Currency printed(const QString& text)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('('));
    t.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const Currency value = Currency::parse(t).value_or(Currency());
    return negative ? -value : value;
}

// The detailed statement of the whole account as printed: its total and its two subtotals.
struct Statement {
    Currency total, hospital, fees;
};

// Printed through the report runner's data source, the session's connection.
Statement statementOf()
{
    statement::StatementContext context;
    context.admissionNumber = kAdmission;
    context.hospNum = kHospNum;
    context.header.AccountNumber = QStringLiteral("1003");
    const statement::LayoutChoice choice = statement::statementLayout(6, context);
    ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                        choice.params);
    for (const auto& [sub, values] : choice.subreports)
        ModORVA::LoadSubreport(sub, values);
    const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
    ModORVA::gReport.reset();
    Statement s;
    const qsizetype total = texts.indexOf(QStringLiteral("TOTAL AMOUNT DUE"));
    const qsizetype hospital = texts.indexOf(QStringLiteral("Hospital bill"));
    const qsizetype fees = texts.indexOf(QStringLiteral("Professional fees"));
    if (total < 0 || hospital < 0 || fees < 0 || total + 3 >= texts.size() || fees + 1 >= texts.size())
        throw db::Error(QStringLiteral("the statement printed no totals: ") + texts.join(QLatin1Char('|')));
    s.total = printed(texts.at(total + 3));
    s.hospital = printed(texts.at(hospital + 1));
    s.fees = printed(texts.at(fees + 1));
    return s;
}

ledger::entry::SlipHeader slipHeader(const QString& formType)
{
    ledger::entry::SlipHeader h;
    h.admissionNumber = kAdmission;
    h.hospNum = kHospNum;
    h.formType = formType;
    h.accountBox = QStringLiteral("1003");
    h.hospNumBox = kHospNum;
    h.originalRoom = QStringLiteral("SP201");
    return h;
}

billsplit::DiscountRow discountRow(const char* revenue, const char* gross, const char* discount, const char* item = "")
{
    billsplit::DiscountRow r;
    r[billsplit::kColRevenue] = QString::fromLatin1(revenue);
    r[billsplit::kColDescription] = QString::fromLatin1(revenue);
    r[billsplit::kColGross] = QString::fromLatin1(gross);
    r[billsplit::kColPHIC] = QStringLiteral("0.00");
    r[billsplit::kColItemFlag] = QStringLiteral("Y");
    r[billsplit::kColDiscount] = QString::fromLatin1(discount);
    r[billsplit::kColItemID] = QString::fromLatin1(item);
    return r;
}

struct Posting {
    const char* name;
    std::function<void(db::Connection&)> post;
    Figures moves;  // what it posts, signed as the balance takes it
    Figures again;  // what posting it once more moves, its window loaded again on what the first left
};

}  // namespace

// The books balance: every kind of posting on one confinement moves the ledger card's hospital
// bill, fees and credits by exactly what it posts, and the statement prints the card's figures.
// Each is posted twice, the second time from what the first left: a slip, a refund or a discount
// posts again, a package saved again replaces itself, and a consultation consolidated once has
// nothing more to carry.
class TstBooks : public QObject {
    Q_OBJECT

private slots:
    // The payer slots show what each payer still owes: a company's payment under its account
    // lowers its own slot, the insurer's share no payer's, and the primary payer owes the rest,
    // so that the slots always add up to the card's total and the printed statement's.
    void payerSlotsShowWhatEachStillOwes_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("account");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QStringList>("owed");  // "account=amount" of the filled slots, 0 to 5
        // 100008's whole bill, less the patient's own deposit of 8,000.00, falls to SAGIP (1003);
        // 100037's is shared by four payers.
        QTest::newRow("the primary company pays most of it") << "100008"
                                                             << "CP"
                                                             << "1003" << 7650.0 << QStringList{"1003=450.00"};
        QTest::newRow("a further company pays its share")
            << "100037"
            << "CP"
            << "0101" << 6860.0 << QStringList{"1003=10,000.00", "0101=0.00", "1002=1,000.00", "00008041=2,040.00"};
        QTest::newRow("a further company pays part, the patient pays")
            << "100037"
            << "PY"
            << "00008041" << 2000.0
            << QStringList{"1003=10,000.00", "0101=6,860.00", "1002=1,000.00", "00008041=40.00"};
        QTest::newRow("the insurer's share is no payer's payment")
            << "100037"
            << "MC"
            << "1003" << 500.0 << QStringList{"1003=10,000.00", "0101=6,860.00", "1002=1,000.00", "00008041=1,540.00"};
    }
    void payerSlotsShowWhatEachStillOwes()
    {
        QFETCH(QString, admission);
        QFETCH(QString, revenue);
        QFETCH(QString, account);
        QFETCH(double, paid);
        QFETCH(QStringList, owed);
        reportfixtures::ReportSession session;
        db::Connection& c = session.connection();
        c.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
               {QStringLiteral("I"), admission, QString(), QStringLiteral("OR-SLOTS"), revenue, QString(),
                QStringLiteral("1"), money(paid).toPlain(), kUser, QString(), QStringLiteral("C"), account});
        const Currency total = ledger::LoadBillTotals(c, admission).total();
        ledger::PayerSlot primary;
        QList<ledger::PayerRow> rows;
        const ledger::PayerSlots payers = ledger::LoadPayerSlots(c, admission, primary, total, rows);
        QStringList shown;
        Currency sum;
        for (const ledger::PayerSlot& slot : payers)
            if (slot.amount) {
                shown << slot.account + QLatin1Char('=') + slot.amount->toDisplay();
                sum += *slot.amount;
            }
        QCOMPARE(shown, owed);
        QCOMPARE(sum.toPlain(), total.toPlain());
        Currency viewed;
        for (db::Recordset rs = statement::LoadStatementViewing(c, admission, QString()); !rs.Eof(); rs.MoveNext())
            viewed += rs.Fields(QStringLiteral("Balance")).toCurrency();
        QCOMPARE(viewed.toPlain(), total.toPlain());
    }

    // Every admission and consultation of the demo folder: the card's total is the statement's and
    // the receivable's, neither its hospital bill nor its fees below nothing, every company payment
    // the allocation recorded is on the ledger, and a stored split shares out no more than the bill
    // (charges less the insurer's share) and no less than what is still owed, each payer's two
    // shares making its total.
    void everyDemoAdmissionsBooksAgree()
    {
        patientstest::PatientSession session;
        QVERIFY(session.started());
        db::Connection c = ModORVA::LoginConnection();
        QStringList admissions;
        for (db::Recordset rs = c.Execute(QStringLiteral("select IDNum from Patient_Data..tbPatient union select IDNum "
                                                         "from Patient_Data..tbOutPatient order by IDNum"));
             !rs.Eof(); rs.MoveNext())
            admissions << rs.Fields(0).toString();
        QVERIFY(admissions.size() > 50);
        QStringList disagreeing;
        for (const QString& admission : std::as_const(admissions)) {
            const ledger::BillTotals bill = ledger::LoadBillTotals(c, admission);
            const bookstest::Books books = bookstest::booksOf(c, admission);
            QStringList faults;
            if (books.statement != books.card)
                faults << QStringLiteral("statement ") + books.statement.toDisplay();
            if (books.receivable != books.card)
                faults << QStringLiteral("receivable ") + books.receivable.toDisplay();
            if (bill.profFee < Currency() || bill.hospitalBill < Currency())
                faults << QStringLiteral("bill ") + bill.hospitalBill.toDisplay() + QStringLiteral(" fees ")
                              + bill.profFee.toDisplay();
            const QList<ledger::PayerRow> split = payers::LoadPayerShares(c, admission);
            Currency shared;
            for (const ledger::PayerRow& payer : split) {
                shared += payer.amount.value_or(Currency());
                if (payer.amount.value_or(Currency())
                    != payer.hospitalBill.value_or(Currency()) + payer.professionalFee.value_or(Currency()))
                    faults << QStringLiteral("payer ") + payer.accountNum + QStringLiteral(" shares");
            }
            if (!split.isEmpty() && (shared > bill.hospitalBill + bill.profFee - bill.medicare || shared < books.card))
                faults << QStringLiteral("split ") + shared.toDisplay();
            if (!faults.isEmpty())
                disagreeing << admission + QStringLiteral(" card ") + books.card.toDisplay() + QStringLiteral(": ")
                                   + faults.join(QStringLiteral(", "));
        }
        for (db::Recordset rs = c.Execute(QStringLiteral(
                 "select A.IDNum, A.ORNum from Billing..tbOrvaAllocatedCharges A where A.LineCode = 'CP' "
                 "and IsNull(A.IDNum, '') <> '' and not exists (select 1 from "
                 "Billing..vwBillLedgerLines L where L.IDNum = A.IDNum and L.RefNum = A.ORNum and "
                 "L.BillPart = 'Y')"));
             !rs.Eof(); rs.MoveNext())
            disagreeing << rs.Fields(0).toString() + QStringLiteral(": allocated by ") + rs.Fields(1).toString()
                               + QStringLiteral(" but not on the ledger");
        QVERIFY2(disagreeing.isEmpty(), qPrintable(disagreeing.join(QLatin1Char('\n'))));
    }

    void everyPostingMovesTheBooksByWhatItPosts()
    {
        reportfixtures::ReportSession session;
        db::Connection& c = session.connection();
        // A consultation of the same patient, with a charge and a doctor's fee of its own.
        session.database().exec(QStringLiteral(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum) "
            "VALUES ('P009901', '00008041', '2025-11-02 08:00:00', '2025-11-02 10:00:00', '2025-11-02 10:00:00', "
            "'00008041')"));
        for (const auto& [revenue, item, amount, drCr] :
             {std::tuple{"LB", "LB001", "300", "D"}, std::tuple{"MD", "101", "700", "P"}})
            c.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
                   {QStringLiteral("O"), kConsultation, kHospNum, QStringLiteral("C9001AR"),
                    QString::fromLatin1(revenue), QString::fromLatin1(item), QStringLiteral("1"),
                    QString::fromLatin1(amount), kUser, QString(), QString::fromLatin1(drCr), QString()});

        using namespace ledger::entry;
        const QList<Posting> postings{
            {"charge slip",
             [](db::Connection& c) {
                 Lines lines{};
                 lines[1] = demodocuments::slipLine("LB", "LB001", "", "500.00");
                 lines[2] = demodocuments::slipLine("MD", "104", "", "1120.00", "P", "F");
                 lines[3] = demodocuments::slipLine("PY", "", "", "200.00", "C");
                 SaveChargeSlip(c, slipHeader(kEntryMode), lines, QStringLiteral("0"), kUser);
             },
             // The doctor's fee brings its VAT line: 1,120.00 / 1.12 x 0.12.
             {money(500), money(1120 + 120), money(200)},
             {money(500), money(1120 + 120), money(200)}},
            {"correction",
             [](db::Connection& c) {
                 Lines lines{};
                 lines[1] = demodocuments::slipLine("LB", "LB001", "C0001AR", "500.00");
                 SaveChargeSlip(c, slipHeader(kCorrectionMode), lines, QStringLiteral("0"), kUser);
             },
             {money(-500), {}, {}},
             {money(-500), {}, {}}},
            {"manual posting",
             [](db::Connection& c) {
                 posting::ManualPosting entry;
                 entry.hospNum = kHospNum;
                 entry.admissionNumber = kAdmission;
                 entry.dueDate = QStringLiteral("12/31/2030");
                 entry.userId = kUser;
                 posting::SaveManualPosting(c, entry);
             },
             {}},
            {"refund with tax",
             [](db::Connection& c) {
                 refund::Voucher boxes;
                 boxes.idNum = kAdmission;
                 boxes.hospNum = kHospNum;
                 boxes.refundAmount = money(5000);
                 boxes.refundType = QStringLiteral("C");
                 boxes.doctorCode = QStringLiteral("101");
                 boxes.accountNum = QStringLiteral("1003");
                 boxes.withholdingTax = money(500);
                 boxes.payment = money(4500);
                 refund::Voucher voucher = refund::voucherOfBoxes(boxes);
                 if (!refund::IssueRefundVoucher(c, voucher, kUser))
                     throw db::Error(QStringLiteral("no voucher number"));
             },
             // RV 4,500.00 on the bill; the fee paid out (FP 4,500.00) and the tax withheld
             // (WD 500.00) are credits against the fees.
             {money(4500), money(-5000), {}},
             {money(4500), money(-5000), {}}},
            {"discount",
             [](db::Connection& c) {
                 billsplit::DiscountPosting d;
                 d.idNum = kAdmission;
                 d.hospNum = kHospNum;
                 d.roomNo = QStringLiteral("SP201");
                 d.account = QStringLiteral("1003");
                 d.code = QStringLiteral("CO");
                 d.site = QStringLiteral("DEFAULT");
                 d.rows = {discountRow("LB", "250.00", "25.00"), discountRow("MD", "1120.00", "112.00", "104")};
                 d.discountBox = 25;
                 d.userId = kUser;
                 billsplit::PostDiscount(c, d);
             },
             // The fee's discount ("FD") lowers the fees; the hospital's total is a credit.
             {{}, money(-112), money(25)},
             {{}, money(-112), money(25)}},
            {"package",
             [](db::Connection& c) { billsplit::SavePackage(c, demodocuments::maternityPackage(kAdmission)); },
             // The charges in the package (370.00) come to its price (1,000.00).
             {money(1000 - 370), {}, {}},
             {}},
            {"consolidation",
             [](db::Connection& c) {
                 const std::optional<posting::ConsultationBill> bill = posting::loadConsultationBill(c, kConsultation);
                 if (!bill)
                     throw db::Error(QStringLiteral("no consultation bill"));
                 posting::Consolidate(c, kAdmission, kConsultation, kHospNum, posting::consolidationAmount(*bill),
                                      kUser);
             },
             {money(300), money(700), {}},
             {}},
            {"special procedure",
             [](db::Connection& c) {
                 posting::SpecialProcedureLine line;
                 line.revenueId = QStringLiteral("SP");
                 line.refNum = QStringLiteral("C0001AR");
                 line.amount = QStringLiteral("0.00");
                 posting::SaveSpecification(c, kAdmission, line, QStringLiteral("ESWL DONE OUTSIDE"),
                                            QStringLiteral("0"), kUser);
             },
             {}},
        };

        Figures before = card(c);
        for (const Posting& posting : postings)
            for (int round = 0; round < 2; ++round) {
                Posting p = posting;
                if (round == 1)
                    p.moves = p.again;
                const QByteArray label = QByteArray(posting.name) + (round == 1 ? " again" : "");
                p.name = label.constData();
                {
                    db::Transaction transaction(c);
                    p.post(c);
                    transaction.commit();
                }
                const Figures after = card(c);
                QCOMPARE(QString::fromLatin1(p.name) + QStringLiteral(" hospital bill ")
                             + (after.hospital - before.hospital).toPlain(),
                         QString::fromLatin1(p.name) + QStringLiteral(" hospital bill ") + p.moves.hospital.toPlain());
                QCOMPARE(QString::fromLatin1(p.name) + QStringLiteral(" fees ") + (after.fees - before.fees).toPlain(),
                         QString::fromLatin1(p.name) + QStringLiteral(" fees ") + p.moves.fees.toPlain());
                QCOMPARE(QString::fromLatin1(p.name) + QStringLiteral(" credits ")
                             + (after.credits - before.credits).toPlain(),
                         QString::fromLatin1(p.name) + QStringLiteral(" credits ") + p.moves.credits.toPlain());
                QCOMPARE((after.total() - before.total()).toPlain(), p.moves.total().toPlain());

                const Statement printedStatement = statementOf();
                QCOMPARE(QString::fromLatin1(p.name) + QStringLiteral(" statement total ")
                             + printedStatement.total.toPlain(),
                         QString::fromLatin1(p.name) + QStringLiteral(" statement total ") + after.total().toPlain());
                QCOMPARE(printedStatement.hospital.toPlain(), (after.hospital - after.credits).toPlain());
                QCOMPARE(printedStatement.fees.toPlain(), after.fees.toPlain());
                before = after;
            }
        // The consultation's lines now belong to the confinement; the consultation owes nothing.
        const ledger::BillTotals consultation = ledger::LoadBillTotals(c, kConsultation);
        QCOMPARE(consultation.total().toPlain(), Currency().toPlain());
    }
};

ORVA_TEST_CLASS(TstBooks)
#include "tst_books.moc"
