#include <QTest>

#include "books.h"
#include "ledger/modledger.h"
#include "patientsfixture.h"
#include "platform/components/admission.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"
#include "salarydeduction/payrolldeduction.h"
#include "salarydeduction/salarydeductionentry.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "testregistry.h"

using namespace ledger::entry;
using patientstest::PatientSession;

using bookstest::Books;
using bookstest::booksOf;

namespace {

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

// The last line number of each ledger: what a posting adds comes after it.
struct LastLines {
    qlonglong inPatient = 0, outPatient = 0;
};

}  // namespace

// The books agree with the salary deductions: after the entry's posting and the payroll list's,
// the admission's ledger card, its statement and its receivable each move by exactly the lines
// posted on it, in- and out-patient alike.
class TstSalaryDeductionBooks : public patientstest::PatientSessionTest {
    Q_OBJECT

    LastLines lastLines()
    {
        return {m_session->value(t("SELECT ifnull(max(TransNum), 0) FROM Billing.tbBillDailyBill")).toLongLong(),
                m_session->value(t("SELECT ifnull(max(TransNum), 0) FROM Billing.tbBillOPDailyOut")).toLongLong()};
    }
    // What the lines posted after last add to the admission's balance, and to its fees.
    std::pair<db::Currency, db::Currency> postedSince(const LastLines& last, const QString& admission)
    {
        const QString since = t("FROM Billing.vwBillLedgerLines WHERE IDNum = ? AND "
                                "((Part = 0 AND TransNum > ?) OR (Part = 1 AND TransNum > ?))");
        const QVariantList values = {admission, last.inPatient, last.outPatient};
        return {
            db::Currency::fromDouble(m_session->value(t("SELECT total(Signed) ") + since, values).toDouble()),
            db::Currency::fromDouble(
                m_session->value(t("SELECT total(Signed) ") + since + t(" AND BillPart = 'F'"), values).toDouble())};
    }

private slots:
    void booksMoveByWhatWasPosted_data()
    {
        QTest::addColumn<QString>("posting");  // "entry", "cancellation", "payroll", "doctors"
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<double>("amount");  // the amount of the line typed, or the deduction
        QTest::addColumn<double>("moved");   // what the balance moves by
        QTest::addColumn<double>("fees");    // what the fees move by
        // A deduction is a credit of the bill; its cancellation takes the credit back. The
        // payroll list's doctors' part is a credit against the doctor's fee.
        QTest::newRow("entry, confinement") << "entry"
                                            << "100381"
                                            << "00008381" << 150.0 << -150.0 << 0.0;
        QTest::newRow("entry, consultation") << "entry"
                                             << "P008382"
                                             << "00008382" << 1500.0 << -1500.0 << 0.0;
        QTest::newRow("cancellation, confinement") << "cancellation"
                                                   << "100381"
                                                   << "00008381" << 100.0 << 100.0 << 0.0;
        QTest::newRow("cancellation, consultation") << "cancellation"
                                                    << "P008382"
                                                    << "00008382" << 250.0 << 250.0 << 0.0;
        QTest::newRow("payroll list, confinement") << "payroll"
                                                   << "770001"
                                                   << "" << 1000.0 << -1000.0 << 0.0;
        QTest::newRow("payroll list, consultation") << "payroll"
                                                    << "P770101"
                                                    << "" << 450.0 << -450.0 << 0.0;
        QTest::newRow("doctors' part, confinement") << "doctors"
                                                    << "770001"
                                                    << "" << 700.0 << -700.0 << -700.0;
        QTest::newRow("doctors' part, consultation") << "doctors"
                                                     << "P770101"
                                                     << "" << 300.0 << -300.0 << -300.0;
    }
    void booksMoveByWhatWasPosted()
    {
        QFETCH(QString, posting);
        QFETCH(QString, admission);
        QFETCH(QString, hospNum);
        QFETCH(double, amount);
        QFETCH(double, moved);
        QFETCH(double, fees);
        db::Connection c = ModORVA::LoginConnection();
        const QString user = ModORVA::CurrentEmployeeCode();
        const QString doctor = admission == QLatin1String("770001") ? t("101") : t("104");
        // What the doctors' dialog lists for the doctor as it opens.
        const auto openFee = [&] {
            for (db::Recordset rs = payroll::DoctorsOf(c, admission, user); !rs.Eof(); rs.MoveNext())
                if (rs.Fields(t("ItemID")).toString() == doctor)
                    return rs.Fields(t("MD")).toCurrency();
            return db::Currency();
        };
        // Posted, then posted again as the windows do once reopened on what the first left.
        for (int round = 0; round < 2; ++round) {
            const Books before = booksOf(c, admission);
            const db::Currency feeBefore = openFee();
            const LastLines last = lastLines();
            if (posting == QLatin1String("entry") || posting == QLatin1String("cancellation")) {
                const bool entry = posting == QLatin1String("entry");
                salarydeduction::entry::PostingHeader header;
                header.admissionNumber = admission;
                header.hospNum = hospNum;
                header.formType =
                    entry ? salarydeduction::entry::kEntryMode : salarydeduction::entry::kCancellationMode;
                header.originalRoom = components::isConfinement(admission) ? t("W102") : t("OPD");
                header.transactionDate = QDate::currentDate();
                Lines lines{};
                Line& line = lines[1];
                line[kDeptCode] = t("SF");
                line[kDocNum] = t("PR-BOOKS");
                line[kQuantity] = t("1");
                line[kAmount] = db::Currency::fromDouble(amount).toDisplay();
                line[kDrCr] = t("C");
                line[kARCode] = t("1120");
                line[kARAdjustCode] = t("1220");
                QCOMPARE(salarydeduction::entry::PostSalaryDeduction(c, header, lines, user), 1);
            } else {
                QList<payroll::DeductionLine> lines;
                if (posting == QLatin1String("doctors"))
                    payroll::RecordDoctorDeductions(c, admission, user, {{1, doctor, QString::number(amount)}});
                else
                    lines = {{1, admission, db::Currency::fromDouble(amount)}};
                payroll::SavePayrollDeductions(c, lines, user);
            }
            const auto [posted, postedFees] = postedSince(last, admission);
            const Books after = booksOf(c, admission);
            QCOMPARE(posted, db::Currency::fromDouble(moved));
            QCOMPARE(postedFees, db::Currency::fromDouble(fees));
            QCOMPARE(after.fees - before.fees, postedFees);
            QCOMPARE(after.card - before.card, posted);
            QCOMPARE(after.statement - before.statement, posted);
            QCOMPARE(after.receivable - before.receivable, posted);
            QCOMPARE(openFee() - feeBefore, postedFees);
        }
    }

    // A line the posting passes over (a doctor's line without an amount) does not end it: the
    // lines after it are posted too, in the same unit.
    void postingGoesOnPastASkippedLine()
    {
        db::Connection c = ModORVA::LoginConnection();
        const LastLines last = lastLines();
        salarydeduction::entry::PostingHeader header;
        header.admissionNumber = t("100381");
        header.hospNum = t("00008381");
        header.formType = salarydeduction::entry::kEntryMode;
        header.originalRoom = t("W102");
        header.transactionDate = QDate::currentDate();
        Lines lines{};
        for (int row : {1, 2, 3}) {
            Line& line = lines[std::size_t(row)];
            line[kDeptCode] = t("SF");
            line[kDocNum] = t("PR-SKIP");
            line[kQuantity] = t("1");
            line[kAmount] = row == 2 ? QString() : t("100.00");
            line[kDrCr] = row == 2 ? t("P") : t("C");
            line[kARCode] = t("1120");
        }
        QCOMPARE(salarydeduction::entry::PostSalaryDeduction(c, header, lines, ModORVA::CurrentEmployeeCode()), 2);
        QCOMPARE(postedSince(last, t("100381")).first, db::Currency::fromDouble(-200.0));
    }
};

ORVA_TEST_CLASS(TstSalaryDeductionBooks)
#include "tst_salarydeductionbooks.moc"
