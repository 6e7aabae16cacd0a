// Several workstations on one data folder. Every number series is drawn by eight processes at
// once and must give distinct numbers; each kind of save runs in a worker that is killed at a
// random moment, after which every file of the folder must pass SQLite's integrity check and no
// document may be left half written. A save that lands later is added to kSaves with the
// invariant of its document.
//
// A last part measures several workstations searching and saving at once: how long each search
// and each save took, the slowest of them being the one that waited longest for another's lock.
//
//   orva_stress [--draws N] [--kills N] [--seconds N] [--seed N]
//
// The measure is taken under the rollback journal and under the write-ahead log, for comparison.
// Prints a table per part and exits non-zero on any duplicate, damaged file or partial document.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "billsplit/moddiscount.h"
#include "billsplit/modpackage.h"
#include "billsplit/modpartition.h"
#include "collection/modinterest.h"
#include "collection/modnotice.h"
#include "collection/modpromisory.h"
#include "companybilling/batchallocation.h"
#include "companybilling/modallocation.h"
#include "companybilling/moddeposit.h"
#include "companybilling/openfigures.h"
#include "demodocuments.h"
#include "demotransmittal.h"
#include "disbursement/disbursement.h"
#include "doctors/moddoctors.h"
#include "doctorshares/doctorshares.h"
#include "hospitaldb/datafolder.h"
#include "ledger/modledger.h"
#include "ledger/modposting.h"
#include "ledger/modrefund.h"
#include "ledger/modregistration.h"
#include "ledger/modtransactionentry.h"
#include "medicalfees/feeregister.h"
#include "medicalfees/medicalfees.h"
#include "medicalfees/rentals.h"
#include "patients/comaker.h"
#include "patients/masterfileinfo.h"
#include "patients/modpatients.h"
#include "patients/partition.h"
#include "platform/components/ostrine.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"
#include "receivables/receivables.h"
#include "salarydeduction/payrolldeduction.h"
#include "salarydeduction/salarydeduction.h"
#include "salarydeduction/salarydeductionentry.h"
#include "sitereports/sitereports.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "transmittals/modtransmittal.h"

namespace {

QTextStream out(stdout);

// ---- the documents the workers write --------------------------------------------------------

const QString kAdmission = QStringLiteral("STRESS-ADM");
const QString kAccountA = QStringLiteral("STRESS-A");
const QString kAccountB = QStringLiteral("STRESS-B");
const QString kUser = QStringLiteral("STRESS");
const char* const kSlipAdmission = "900001";
const char* const kPartitionAdmission = "900002";
const char* const kDiscountAdmission = "900003";
const char* const kPackageAdmission = "900004";
const char* const kRefundAdmission = "900005";
const char* const kSpecialAdmission = "900006";
const char* const kConsolidationAdmission = "900007";
const char* const kDoctorsAdmission = "900009";
const char* const kLoyaltyAdmission = "900010";
const char* const kAllocationAdmission = "900011";

// What the allocation and the deposit application pay against: the admissions of the kill-tested
// saves owe too much to run out; the open figures that several workstations pay at once are
// small (a doctor's fee of 1,000.00; a deposit of 1,000.00 against a fee of 5,000.00).
const char* const kOpenFeeAdmission = "900013";
const char* const kOpenDepositAdmission = "900014";

void addOpenFigureFixtures(db::Connection& c)
{
    struct Owed {
        const char* admission;
        double fee101, fee102, bill, deposit;
    };
    const Owed owed[] = {{kAllocationAdmission, 1e11, 0, 1e11, 0},
                         {"900012", 1e11, 1e11, 0, 1e11},
                         {kOpenFeeAdmission, 1000, 0, 0, 0},
                         {kOpenDepositAdmission, 5000, 0, 0, 1000}};
    c.Execute(QStringLiteral("insert into Billing..tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, Amount) "
                             "values ('STRESS-OF', '1003', 'C004', 100000000000)"));
    for (const Owed& o : owed) {
        const QString id = QString::fromLatin1(o.admission);
        c.Execute(QStringLiteral("insert into Patient_Data..tbPatient (IDNum, HospNum, AccountNum) "
                                 "values (?, 'STRESS-H', '1003')"),
                  {id});
        for (const auto& [doctor, fee] : {std::pair{"101", o.fee101}, std::pair{"102", o.fee102}}) {
            if (fee > 0)
                c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                                         "Amount, DrCr, AccountNum) values (?, 'STRESS-H', 'MD', ?, ?, 'P', '1003')"),
                          {id, QString::fromLatin1(doctor), fee});
        }
        if (o.bill > 0)
            c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, Amount, DrCr, "
                                     "AccountNum) values (?, 'STRESS-H', 'RB', ?, 'D', '1003')"),
                      {id, o.bill});
        if (o.deposit > 0) {
            c.Execute(QStringLiteral("insert into Billing..tbOrvaPatientDeposit (DepositNum, IDNum, HospNum, Amount) "
                                     "values (?, ?, 'STRESS-H', ?)"),
                      {QStringLiteral("SDEP-") + id, id, o.deposit});
            c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, "
                                     "DrCr, AccountNum) values (?, 'STRESS-H', ?, 'PP', ?, 'C', 'STRESS-H')"),
                      {id, QStringLiteral("SDEP-") + id, o.deposit});
        }
    }
}

// Rows the saves work on, over the demo hospital.
void addFixtures(db::Connection& c)
{
    c.Execute(
        QStringLiteral("insert into Patient_Data..tbPatient (IDNum, HospNum, AccountNum) values (?, 'STRESS-H', ?)"),
        {kAdmission, kAccountA});
    for (int i = 0; i < 5; ++i)
        c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, AccountNum) values (?, ?)"),
                  {kAdmission, kAccountA});
    c.Execute(QStringLiteral("insert into Billing..tbOrvaMaster (IDNum) values (?)"), {kAdmission});
    c.Execute(QStringLiteral("insert into Billing..tbOrvaLastNumber (OBShareNum, ERShareNum, ControlNum) "
                             "select 0, 0, 0 where not exists (select 1 from Billing..tbOrvaLastNumber)"));
    c.Execute(QStringLiteral("insert into Billing..tbOrvaBSNum (BSNum, BSIPDNum, BSOPDNum) "
                             "select 0, 0, 0 where not exists (select 1 from Billing..tbOrvaBSNum)"));
    c.Execute(QStringLiteral("insert into Billing..tbBillChargeSlip (LastChargeSlipNumber) "
                             "select 0 where not exists (select 1 from Billing..tbBillChargeSlip)"));
    c.Execute(QStringLiteral("insert into Billing..tbBillRefundVoucherNumber (LastRVNum) "
                             "select 0 where not exists (select 1 from Billing..tbBillRefundVoucherNumber)"));
    // An admission of its own for each later save, each a receivable, so that no save's
    // document is mistaken for another's.
    for (const char* idNum :
         {kSlipAdmission, kPartitionAdmission, kDiscountAdmission, kPackageAdmission, kRefundAdmission,
          kSpecialAdmission, kConsolidationAdmission, kDoctorsAdmission, kLoyaltyAdmission, kAllocationAdmission})
        c.Execute(QStringLiteral("insert into Billing..tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus) "
                                 "values (?, 'STRESS-H', '1003', 0)"),
                  {QString::fromLatin1(idNum)});
    // The partitioned bill: five hospital lines of 100.00 and the doctor's fee the split moves.
    for (int i = 0; i < 5; ++i)
        c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, Amount, DrCr) "
                                 "values (?, 'STRESS-H', 'LB', 100, 'D')"),
                  {QString::fromLatin1(kPartitionAdmission)});
    // A pharmacy slip with lines on both ledgers, whose account the slip-account window changes.
    c.Execute(QStringLiteral("insert into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, "
                             "AccountNum) values ('900008', 'STRESS-CS', 'PH', 10, 'D', '1003'), "
                             "('900008', 'STRESS-CS', 'CS', 20, 'D', '1003')"));
    c.Execute(QStringLiteral("insert into Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr, "
                             "AccountNum) values ('STRESS-OP', 'STRESS-CS', 'PH', 10, 'D', '1003'), "
                             "('STRESS-OP', 'STRESS-CS', 'CS', 20, 'D', '1003')"));
    // The doctor's loyalty card the redemptions draw on.
    c.Execute(QStringLiteral("insert into Billing..tbDoctorsLoyaltyCard (CardNo, DoctorID, Points) "
                             "values ('STRESS-DL', '101', 100000000)"));
    // The receipt the OR correction rewrites, and the open login row that logs each correction.
    c.Execute(QStringLiteral("insert into Billing..tbCashORMaster (RefNum, AccountNum, CollectorID, Amount) "
                             "values ('STRESS-OR', '1003', 'S0', 100)"));
    c.Execute(QStringLiteral("insert into Billing..tbBilling_UserLogin (EmployeeID, Remarks) values (?, '')"), {kUser});
    // Each save a worker reports done, written in the save's own commit: after a kill, every
    // save reported must still be there.
    c.Execute(QStringLiteral("create table if not exists tbStressDone (Kind INTEGER, Run INTEGER, Round INTEGER)"));
    // The co-maker whose record the co-maker save rewrites.
    c.Execute(QStringLiteral("insert into Billing..tbOrvaCoMaker (Code, LastName) values ('STRESS-CM', 'X')"));
    // The patient whose master-file information the master-file save rewrites.
    c.Execute(QStringLiteral("insert into Patient_Data..tbMaster (HospNum, LastName, FirstName) values ('STRESS-H', "
                             "'STRESS', 'PATIENT')"));
    // The remittance the allocations draw on, too large to run out.
    c.Execute(QStringLiteral("insert into Billing..tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, Amount) "
                             "values ('STRESS-RM', '1003', 'C004', 100000000000)"));
    addOpenFigureFixtures(c);
}

// ---- the documents' arguments, from the demo hospital -----------------------------------------

// A charge-slip entry of the stress patient on the admission.
ledger::entry::SlipHeader slipHeader(const char* admission)
{
    ledger::entry::SlipHeader header;
    header.admissionNumber = QString::fromLatin1(admission);
    header.hospNum = QStringLiteral("STRESS-H");
    header.formType = ledger::entry::kEntryMode;
    header.accountBox = QStringLiteral("1003");
    header.hospNumBox = header.hospNum;
    header.originalRoom = QStringLiteral("W102");
    header.postingDate = QDate(2026, 3, 4);
    header.orDate = QDate(2026, 3, 5);
    return header;
}

// A slip of three lines (250.00 laboratory, a 100.00 doctor's fee with its VAT line, a 50.00
// credit): 300.00 net, four rows.
void saveChargeSlip(db::Connection& c)
{
    ledger::entry::Lines lines{};
    lines[1] = demodocuments::slipLine("LB", "LB001", "", "250.00");
    lines[2] = demodocuments::slipLine("MD", "101", "", "100.00", "P", "F");
    lines[3] = demodocuments::slipLine("PY", "", "", "50.00", "C");
    ledger::entry::SaveChargeSlip(c, slipHeader(kSlipAdmission), lines, QStringLiteral("0"), kUser);
}

// Two doctors' fees posted in one slip, then both doctors' transactions deleted, in turn.
void postOrDeleteDoctors(db::Connection& c, int round)
{
    ledger::entry::Lines lines{};
    lines[1] = demodocuments::slipLine("MD", "101", "", "100.00", "P", "F");
    lines[2] = demodocuments::slipLine("SU", "102", "", "200.00", "P", "F");
    if (round % 2 == 0)
        ledger::entry::SaveChargeSlip(c, slipHeader(kDoctorsAdmission), lines, QStringLiteral("0"), kUser);
    else
        ledger::entry::DeleteDoctorTransactions(c, QString::fromLatin1(kDoctorsAdmission), lines);
}

void redeemPoints(db::Connection& c, int round)
{
    ledger::entry::PostLoyaltyRedemption(
        c, {QString::fromLatin1(kLoyaltyAdmission), QStringLiteral("STRESS-H"), QStringLiteral("W102")},
        ledger::entry::kDoctorsLoyalty, QStringLiteral("STRESS-DL"), db::Currency::fromUnits(round % 20 + 1), kUser);
}

// The demo split: doctor 103's 300.00 in the primary account 1003, part of it moved to the
// patient's own account in the 2nd partition.
void savePartition(db::Connection& c, int round)
{
    patients::PartitionEntry entry;
    entry.admissionNumber = QString::fromLatin1(kPartitionAdmission);
    entry.hospitalBill = QStringLiteral("500.00");
    entry.professionalFee = QStringLiteral("300.00");
    entry.payers[patients::kPrimarySlot] = {QStringLiteral("1003"),
                                            QStringLiteral("800.00"),
                                            QStringLiteral("500.00"),
                                            QStringLiteral("300.00"),
                                            {patients::DoctorFee{QStringLiteral("103"), QStringLiteral("DR. DEMO"),
                                                                 db::Currency::fromUnits(300), QStringLiteral("X1")}}};
    entry.payers[1].account = QStringLiteral("00008015");
    patients::MoveFeeToPartition(entry, 1, 0, QString::number(round % 300 + 1));
    patients::SavePartition(c, entry, kUser, QStringLiteral("DEMO"));
}

void postDiscount(db::Connection& c, int round)
{
    billsplit::DiscountPosting p;
    p.idNum = QString::fromLatin1(kDiscountAdmission);
    p.hospNum = QStringLiteral("STRESS-H");
    p.roomNo = QStringLiteral("SP201");
    p.account = QStringLiteral("1003");
    p.code = QStringLiteral("CT");
    p.site = QStringLiteral("DEFAULT");
    billsplit::DiscountRow row;
    row[billsplit::kColRevenue] = QStringLiteral("LB");
    row[billsplit::kColDescription] = QStringLiteral("    LABORATORY");
    row[billsplit::kColGross] = QStringLiteral("250.00");
    row[billsplit::kColPHIC] = QStringLiteral("0.00");
    row[billsplit::kColItemFlag] = QStringLiteral("Y");
    const int discount = round % 200 + 1;
    row[billsplit::kColDiscount] = QStringLiteral("%1.00").arg(discount);
    p.rows = {row};
    p.discountBox = discount;
    p.userId = kUser;
    billsplit::PostDiscount(c, p);
}

// The demo maternity package (tests/support/demodocuments.h) on the stress admission.
void savePackage(db::Connection& c)
{
    billsplit::PackageSave save = demodocuments::maternityPackage(QString::fromLatin1(kPackageAdmission));
    save.userId = kUser;
    billsplit::SavePackage(c, save);
}

// A voucher of type A (one line) or E (two lines and the descriptive text of the second).
void issueRefund(db::Connection& c, int round)
{
    refund::Voucher voucher;
    voucher.idNum = QString::fromLatin1(kRefundAdmission);
    voucher.hospNum = QStringLiteral("STRESS-H");
    voucher.accountNum = QStringLiteral("1003");
    voucher.refundType = round % 2 == 0 ? QStringLiteral("A") : QStringLiteral("E");
    voucher.refundAmount = db::Currency::fromUnits(100 + round % 50);
    voucher.recipient = QStringLiteral("LIGAYA SANTOS");
    voucher.relationship = QStringLiteral("SELF");
    voucher.description = QStringLiteral("PAYMENT TO KERV LITHOTRIPTER, INC.");
    refund::IssueRefundVoucher(c, voucher, kUser);
}

// An old receivable registered by hand, its two numbers drawn first as the window draws them,
// with one doctor's fee beside the hospital bill (a doctor without an amount posts nothing).
void saveRegistration(db::Connection& c)
{
    registration::Registration entry = demodocuments::newRegistration(c, QStringLiteral("STRESSREG"),
                                                                      QStringLiteral("STRESSREG"));
    entry.doctors = {{QStringLiteral("101"), QStringLiteral("2000.00")}, {QStringLiteral("102"), QString()}};
    db::Transaction transaction(c);
    registration::SaveRegistration(c, entry);
    transaction.commit();
}

// A manual posting of a new visit: its number drawn, then the header with its credit limit and
// the limit's three parts.
void saveManualPosting(db::Connection& c, int round)
{
    posting::ManualPosting entry;
    entry.hospNum = QStringLiteral("STRESS-MP");
    entry.admissionNumber = demodocuments::newVisitNumber(c);
    entry.admissionDate = QStringLiteral("01/10/2025");
    entry.dischargeDate = QStringLiteral("01/15/2025");
    entry.billingDate = entry.dischargeDate;
    entry.dueDate = QStringLiteral("02/14/2025");
    entry.accountCode = QStringLiteral("1003");
    entry.guarantorName = QStringLiteral("PEDRO O'BRIEN");
    entry.userId = kUser;
    entry.check = QString::number(round % 50);
    entry.card = QStringLiteral("1,000.00");
    entry.loa = QStringLiteral("250.50");
    entry.creditLimit = QStringLiteral("%1.50").arg(round % 50 + 1250);
    db::Transaction transaction(c);
    posting::SaveManualPosting(c, entry);
    transaction.commit();
}

// The receipt's collector number counts the corrections: S<n> after the n-th.
void correctReceipt(db::Connection& c, int round)
{
    const qint64 made = c.Execute(QStringLiteral("select Cast(Substring(CollectorID, 2, 20) as int) from "
                                                 "Billing..tbCashORMaster where RefNum = 'STRESS-OR'"))
                            .Fields(0)
                            .toLongLong();
    db::Transaction transaction(c);
    posting::UpdateORData(c, QStringLiteral(" STRESS-OR"), round % 2 ? QStringLiteral("1003") : QStringLiteral("2004"),
                          QStringLiteral("S%1").arg(made + 1), QDate(2026, 1, 1 + round % 28), kUser);
    transaction.commit();
}

// An allocation of the stress remittance: one doctor's fee row with its tax and the hospital
// bill with its discount, all or nothing.
void postAllocation(db::Connection& c, int round)
{
    companybilling::AllocationEntry e;
    e.formType = QStringLiteral("P");
    e.user = kUser;
    e.admission = QString::fromLatin1(kAllocationAdmission);
    e.hospNum = QStringLiteral("STRESS-H");
    e.companyID = QStringLiteral("C004");
    e.account = QStringLiteral("1003");
    e.docNum = QStringLiteral("STRESS-RM");
    e.remittance = QStringLiteral("100000000000");
    e.accountBalance = 5000;
    companybilling::FeeRow fee;
    fee.code = QStringLiteral("101");
    fee.loadedFee = QStringLiteral("1000.00");
    fee.tax = QStringLiteral("100.00");
    fee.amount = QString::number(round % 900 + 1) + QStringLiteral(".00");
    e.fees = {fee};
    e.netAmount = QStringLiteral("250.50");
    e.discount = QStringLiteral("10.00");
    companybilling::PostAllocation(c, e);
}

void saveSpecification(db::Connection& c, int round)
{
    posting::SpecialProcedureLine line;
    line.revenueId = QStringLiteral("SP");
    line.refNum = QStringLiteral("STRESS-SP");
    line.amount = QStringLiteral("1,500.00");
    db::Transaction transaction(c);
    posting::SaveSpecification(c, QString::fromLatin1(kSpecialAdmission), line, QStringLiteral("S%1").arg(round % 2),
                               QString::number(round % 2), kUser);
    transaction.commit();
}

// A doctor of code "SD<round>" (or the code given): added when the code is new, else stored over
// with its resident flag turned over; the first name says which flag the save wrote.
void saveDoctor(db::Connection& c, int round, QString code = {})
{
    if (code.isEmpty())
        code = QStringLiteral("SD%1").arg(round);
    db::Transaction transaction(c);
    const db::Recordset found = doctors::DoctorByCode(c, code);
    const bool update = !found.Eof();
    const bool resident = update ? found[QStringLiteral("isResident")].toDouble() == 0 : round % 2 == 0;
    doctors::DoctorRecord record;
    for (int i = 0; i < doctors::kRecordValues; ++i)
        record.values << QString();
    record.values[0] = code;
    record.values[2] = QStringLiteral("STRESS");
    record.values[3] = resident ? QStringLiteral("R1") : QStringLiteral("R0");
    record.values[5] = QStringLiteral("M");
    record.values[10] = QStringLiteral("A");
    // No rental yet: every amount 0 and the room its "R0" (the rental save's invariant).
    for (int i = 36; i < doctors::kRecordValues; ++i)
        record.values[i] = i == 37 || i == 38 ? QString() : i == 44 ? QStringLiteral("R0") : QStringLiteral("0");
    record.resident = resident;
    record.courtesy = !resident;
    doctors::SaveDoctor(c, record, update ? doctors::SaveKind::Update : doctors::SaveKind::Insert);
    transaction.commit();
}

// The departmental partition of the demo confinement 100093 (tests/support/demodocuments.h): the
// primary's shares on the room and on Dr. Abellana's fee change each round.
void saveBillPartition(db::Connection& c, int round)
{
    billsplit::partition::PartitionSave save = demodocuments::directPartition(
        c, QString::number(round % 1000 + 1) + QStringLiteral(".00"), QString::number(round % 500 + 1));
    save.user = kUser;
    billsplit::partition::SavePartition(c, save);
}

// A referral document for a range no one posted yet: a range another workstation took first is
// only named back, so another is tried.
doctorshares::ReferralPosting postReferralRange(db::Connection& c)
{
    for (;;) {
        const QDate start = QDate(1900, 1, 1).addDays(QRandomGenerator::global()->bounded(40000));
        const doctorshares::ReferralPosting posting = doctorshares::PostReferral(
            c, start, start.addDays(QRandomGenerator::global()->bounded(1000)), kUser);
        if (posting.posted)
            return posting;
    }
}

// A batch of three rentals' charges under one random mark, through the procedure: each rental
// a line of every code (the light bill with its watts) and a zero line, which is not sent.
void chargeRentalBatch(db::Connection& c, const char* procedure, const char* user, const QStringList& codes)
{
    const QString batch = QStringLiteral("S%1").arg(QRandomGenerator::global()->bounded(1000000000));
    std::vector<medicalfees::RentalCharges> rentals;
    for (int i = 1; i <= 3; ++i) {
        medicalfees::RentalCharges rental{QStringLiteral("0%1R").arg(i),
                                          QStringLiteral("0%1B").arg(i),
                                          QStringLiteral("STRESS RENTAL"),
                                          batch + QStringLiteral("-%1").arg(i),
                                          {}};
        for (const QString& code : codes)
            rental.lines.push_back(
                {code, db::Currency::fromUnits(100 * i),
                 code == QLatin1String("13") ? std::optional(db::Currency::fromUnits(i)) : std::nullopt});
        rental.lines.push_back({QStringLiteral("MC"), db::Currency(), std::nullopt});
        rentals.push_back(rental);
    }
    medicalfees::ChargeRentals(c, procedure, rentals, QDate(2026, 12, 31), QString::fromLatin1(user));
}

// The batches of the user's lines that are not whole: every rental of a batch with every code.
qint64 rentalBatchesCut(db::Connection& c, const char* user, int codes)
{
    return c
        .Execute(QStringLiteral("select count(*) from (select substr(RefNum, 1, instr(RefNum, '-') - 1) from "
                                "Billing..tbCashassessment where UserID = ? group by 1 having count(*) <> ? or "
                                "count(distinct RefNum) <> 3 or min(Amount) = 0)"),
                 {QString::fromLatin1(user), 3 * codes})
        .Fields(0)
        .toLongLong();
}

// A day's card list of doctor 105 on a new admission, two fees of the day and one of the next:
// the clerk excludes the day's second fee and posts the list; only its first fee may be posted.
void postCardListAsShown(db::Connection& c)
{
    const qint64 made = c.Execute(QStringLiteral("select count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum "
                                                 "like 'SCX%'"))
                            .Fields(0)
                            .toLongLong()
                        / 3;
    const QDate day = QDate(2200, 1, 1).addDays(2 * made);
    const QString idNum = QStringLiteral("SCX%1").arg(made);
    for (const auto& [on, amount] : {std::pair{day, 100}, std::pair{day, 200}, std::pair{day.addDays(1), 300}})
        c.Execute(QStringLiteral("insert into Billing..tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, "
                                 "TransDate, Amount) values ('I', 'CD', ?, '105', ?, ?)"),
                  {idNum, on, amount});
    const QList<disbursement::ListRow> rows =
        disbursement::loadList(c, disbursement::ListKind::Card, day, day, QStringLiteral("I"));
    disbursement::postList(c, disbursement::ListKind::Card, rows.mid(0, 1), day, day, kUser, QStringLiteral("I"),
                           QStringLiteral("I"));
}

struct Save {
    const char* name;
    std::function<void(db::Connection&, int round)> save;
    // Counts the documents left half written; 0 when every document is whole.
    std::function<qint64(db::Connection&)> partial;
    // Run by the worker before it is ready (not killed): keeps a growing document small.
    std::function<void(db::Connection&)> prepare = {};
};

qint64 count(db::Connection& c, const char* sql)
{
    return c.Execute(QString::fromLatin1(sql)).Fields(0).toLongLong();
}

// Charges an admission of the demo's billing statement a hospital bill and doctor 101's fee, in
// the connection's transaction.
void chargeRaceAdmission(db::Connection& c, const QString& admission, int bill, int fee, const QString& user)
{
    const QString insert = QStringLiteral(
        "insert into Billing..tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, "
        "DrCr, AccountNum, TransDate) select IDNum, HospNum, ?, ?, ?, 1, ?, ?, ?, '2001', getdate() "
        "from Patient_Data..tbPatient where IDNum = ?");
    c.Execute(insert, {QStringLiteral("SRB"), QStringLiteral("RB"), QString(), bill, user, QStringLiteral("D"), admission});
    c.Execute(insert,
              {QStringLiteral("SRF"), QStringLiteral("MD"), QStringLiteral("101"), fee, user, QStringLiteral("P"),
               admission});
}

// An admission's hospital bill or a doctor's fee on it paid beyond what was open: below 0 by the
// ledger's rule.
qint64 paidBeyondOpen(db::Connection& c, const char* admission)
{
    const QString sql = QStringLiteral(
        "select count(*) from (select total(Signed) as Open from Billing..vwBillLedgerLines where IDNum = ? and "
        "DrCr <> 'P' union all select total(Signed) from Billing..vwBillLedgerLines where IDNum = ? and DrCr = 'P' "
        "and ItemID <> '' group by ItemID) o where o.Open < -0.005");
    return c.Execute(sql, {QString::fromLatin1(admission), QString::fromLatin1(admission)}).Fields(0).toLongLong();
}

const std::vector<Save>& saves()
{
    static const std::vector<Save> list{
        {"change of account number (Billing and Patient_Data)",
         [](db::Connection& c, int) {
             const QString now = c.Execute(
                                      QStringLiteral("select AccountNum from Patient_Data..tbPatient where IDNum = ?"),
                                      {kAdmission})
                                     .Fields(0)
                                     .toString();
             patients::SaveAccountNumber(c, kAdmission, now == kAccountA ? kAccountB : kAccountA, kUser);
         },
         [](db::Connection& c) {
             // No history without its admission change, no admission change without its lines.
             return count(
                 c, "select (select count(*) from Billing..tbBillDailyBill b join Patient_Data..tbPatient p "
                    "          on p.IDNum = b.IDNum where b.IDNum = 'STRESS-ADM' and b.AccountNum <> p.AccountNum)"
                    "     + (select count(*) from Patient_Data..tbPatient p where p.IDNum = 'STRESS-ADM' and "
                    "p.AccountNum <> "
                    "          ifnull((select NewAccountNum from Billing..tbOrvaAccountNumHistory h where h.IDNum = "
                    "p.IDNum "
                    "                  order by h.ID desc limit 1), 'STRESS-A'))");
         }},
        {"zoning entry",
         [](db::Connection& c, int round) {
             const QString amount = QString::number(round % 1000 + 1);
             patients::SaveZoningEntry(
                 c, {kAdmission, QStringLiteral("Z%1").arg(round % 7), QStringLiteral("/  /"), amount, amount});
         },
         [](db::Connection& c) {
             return count(c, "select count(*) from Billing..tbOrvaZoning where IDNum = 'STRESS-ADM' "
                             "and (HospitalBill <> MedicalFee or Zone not like 'Z_')");
         }},
        {"late charges opened or closed (log and receivable)",
         [](db::Connection& c, int round) { ledger::SaveLateCharges(c, kAdmission, kUser, round % 2 == 0); },
         [](db::Connection& c) {
             // The receivable's flag is the one the last log row set.
             return count(
                 c, "select count(*) from Billing..tbOrvaMaster m where m.IDNum = 'STRESS-ADM' and "
                    "ifnull(m.lateCharges, 0) <> "
                    "ifnull((select case l.Action when 'OPEN' then 1 else 0 end from Billing..tbOrvaLateChargesLog l "
                    "        where l.IDNum = m.IDNum order by l.LogID desc limit 1), ifnull(m.lateCharges, 0))");
         }},
        {"user rights",
         [](db::Connection& c, int round) {
             db::Params args{kUser};
             for (int right = 2; right <= 29; ++right)
                 args << round % 2;
             args << QStringLiteral("3") << 0 << 0 << 0 << round % 2;
             c.Call(QStringLiteral("BILLING..spBilling_SaveUserSettings"), args);
         },
         [](db::Connection& c) {
             // Every right of the row was written by one save: all granted or none.
             return count(c, "select count(*) from Billing..tbFinancialUserSettings where UserID = 'STRESS' and "
                             "Verify + Reports + BuildFile + Discharge + Consolidate + PartitionAccount + "
                             "UpdateAccount + SOA + "
                             "UpdateBill + AdjustBill + ClearanceSlip + ClearanceOverride + HPBS + RevokeHBPS + "
                             "PaymentRequest + "
                             "ComputeDiscount + ORCancellation + Refund + ComputerizedOR + ManualOR + TemporaryOR "
                             "+ MasterFile + "
                             "PatientLedger + Allocation + Blocklist + ManualAR + CIFile + RecomputeBill + "
                             "OpenLateCharge not in "
                             "(0, 29)");
         }},
        {"patient profile (master record and linked number)",
         [](db::Connection& c, int round) {
             auto session = std::make_shared<Ostrine::Session>();
             session->connection = c;
             Ostrine::clsPatient record(session);
             patients::ProfileEntry entry;
             entry.hospNum = QStringLiteral("STRESS-P");
             entry.lastName = QStringLiteral("L%1").arg(round);
             entry.firstName = QStringLiteral("F%1").arg(round);
             entry.zipCode = QStringLiteral("1100");
             entry.birthDate = QStringLiteral("03/04/1970");
             entry.civilStatus = QStringLiteral("Married");
             entry.linkNumber = QString::number(round);
             patients::SavePatientProfile(c, record, entry);
         },
         [](db::Connection& c) {
             // The names and the link come from one save.
             return count(c, "select count(*) from Patient_Data..tbMaster where HospNum = 'STRESS-P' and "
                             "(LastName <> 'L' || SeqNum or FirstName <> 'F' || SeqNum)");
         }},
        {"charge slip (lines, VAT line, receivable)", [](db::Connection& c, int) { saveChargeSlip(c); },
         [](db::Connection& c) {
             // Every slip number has its three lines netting 300.00 and one VAT line, and no slip
             // number is another save's.
             return count(c,
                          "select (select count(*) from (select RefNum from Billing..tbBillDailyBill "
                          "          where IDNum = '900001' and RevenueID <> 'VT' group by RefNum having count(*) <> 3 "
                          "          or sum(case DrCr when 'C' then -Amount else Amount end) <> 300))"
                          "     + abs((select count(*) from Billing..tbBillDailyBill where IDNum = '900001' and "
                          "RevenueID = 'VT') - (select count(distinct RefNum) from Billing..tbBillDailyBill "
                          "where IDNum = '900001' and RevenueID <> 'VT'))"
                          "     + (select count(*) from Billing..tbBillDailyBill b where b.IDNum <> '900001' and "
                          "b.RefNum in (select RefNum from Billing..tbBillDailyBill where IDNum = '900001'))");
         }},
        {"doctors' fees posted or deleted (both doctors)",
         [](db::Connection& c, int round) { postOrDeleteDoctors(c, round); },
         [](db::Connection& c) {
             // The two doctors' fees (and their VAT lines) were posted together and go together.
             return count(c, "select (select count(*) from Billing..tbBillDailyBill where IDNum = '900009' and DrCr = "
                             "'P' and ItemID = '101') <> (select count(*) from Billing..tbBillDailyBill where IDNum = "
                             "'900009' and DrCr = 'P' and ItemID = '102')");
         }},
        {"loyalty points redeemed (credit line and card)", [](db::Connection& c, int round) { redeemPoints(c, round); },
         [](db::Connection& c) {
             // The points gone from the card are those recorded redeemed and those credited.
             return count(c,
                          "select (abs((100000000 - (select Points from Billing..tbDoctorsLoyaltyCard where CardNo = "
                          "'STRESS-DL')) - ifnull((select sum(Points) from Billing..tbDoctorsLoyaltyRedemption where "
                          "CardNo = 'STRESS-DL'), 0)) > 0.005) + (abs(ifnull((select sum(Points) from "
                          "Billing..tbDoctorsLoyaltyRedemption where CardNo = 'STRESS-DL'), 0) - ifnull((select "
                          "sum(Amount) from Billing..tbBillDailyBill where IDNum = '900010' and ItemID = "
                          "'STRESS-DL'), 0)) > 0.005)");
         }},
        {"account partition (split, fee transfer, recompute)",
         [](db::Connection& c, int round) { savePartition(c, round); },
         [](db::Connection& c) {
             // The split's fee of the 2nd partition is the one transferred, and the primary
             // account holds the bill's lines less every partition.
             return count(c, "select count(*) from Billing..tbOrvaMultipleCompanyMaster m where m.IDNum = '900002' and "
                             "(abs(m.ProfFee2 - ifnull((select t.Amount from Billing..tbOrvaProfFeeTransfer t where "
                             "t.IDNum = m.IDNum and t.DoctorID = '103' and t.AccountNum = m.Account2), -1)) > 0.005 "
                             "or abs(m.PrimaryAccountAmount - ((select sum(Amount) from Billing..tbBillDailyBill b "
                             "where b.IDNum = m.IDNum) - m.Account1Amount - m.Account2Amount - m.Account3Amount - "
                             "m.Account4Amount - m.Account5Amount)) > 0.005)");
         }},
        {"discount posting (control number, details, total line)",
         [](db::Connection& c, int round) { postDiscount(c, round); },
         [](db::Connection& c) {
             // Each control number once; the type's one detail row is the last posting's, and its
             // discount is that posting's total line.
             return count(
                 c, "select (select count(*) - count(distinct RefNum) from Billing..tbBillDailyBill "
                    "          where IDNum = '900003' and RevenueID = 'CT')"
                    "     + (select case when count(*) = 0 then (select count(*) from Billing..tbBillDiscountDetails "
                    "          where IDNum = '900003') else 0 end from Billing..tbBillDailyBill "
                    "          where IDNum = '900003' and RevenueID = 'CT')"
                    "     + (select count(*) from (select RefNum, Amount from Billing..tbBillDailyBill where "
                    "          IDNum = '900003' and RevenueID = 'CT' order by TransNum desc limit 1) last "
                    "          where (select count(*) from Billing..tbBillDiscountDetails d where d.IDNum = "
                    "'900003' and d.DiscountCode = 'CT') <> 1 or not exists (select 1 from "
                    "Billing..tbBillDiscountDetails d where d.IDNum = '900003' and d.ControlNum = last.RefNum "
                    "and abs(d.Discount - last.Amount) < 0.005))"
                    "     + (select count(*) from Billing..tbBillDailyBill where IDNum = '900003' and "
                    "RevenueID = 'CT' and cast(substr(RefNum, 2) as integer) > (select ControlNum from "
                    "Billing..tbOrvaLastNumber))");
         }},
        {"package deal (slip, package rows, unused items, billing)", [](db::Connection& c, int) { savePackage(c); },
         [](db::Connection& c) {
             // None of the package yet, or all of the last save: its two lines under one slip,
             // two charges and two summary rows (the first the charges' total), one unused item.
             return count(
                 c, "select case when (pk, slips, pre, unused, billed) = (0, 0, 0, 0, 0) "
                    "  or ((pk, slips, pre, unused, billed) = (2, 1, 4, 1, 1) and abs(summary - charged) < 0.005) "
                    "  then 0 else 1 end from ("
                    "select (select count(*) from Billing..tbBillDailyBill where IDNum = '900004' and PackageMark = "
                    "'PK') pk, (select count(distinct RefNum) from Billing..tbBillDailyBill where IDNum = '900004' "
                    "and "
                    "PackageMark = 'PK') slips, (select count(*) from Billing..tbPrePackage where IDNum = '900004') "
                    "pre, "
                    "(select count(*) from Billing..tbPrePackageUnused where IDNum = '900004') unused, "
                    "(select count(*) from Billing..tbBillPackage where IDNum = '900004') billed, "
                    "(select sum(cast(Amount as real)) from Billing..tbPrePackage where IDNum = '900004' and "
                    "ifnull(RevenueID, '') <> '') charged, (select cast(Amount as real) from Billing..tbPrePackage "
                    "where IDNum = '900004' and ifnull(RevenueID, '') = '' order by rowid limit 1) summary)");
         }},
        {"refund voucher (number, record, lines, line text)",
         [](db::Connection& c, int round) { issueRefund(c, round); },
         [](db::Connection& c) {
             // Each voucher with the lines of its type and no line without its voucher; no voucher
             // past the series.
             return count(
                 c, "select (select count(*) from Billing..tbBillRefundVoucher v where v.IDNum = '900005' and ("
                    "(select count(*) from Billing..tbBillDailyBill b where b.RefNum = v.VoucherNum) <> "
                    "case v.RefundType when 'E' then 2 else 1 end or (select count(*) from "
                    "Billing..tbOrvaSpecialProcedure s where s.RefNum = v.VoucherNum) <> case v.RefundType when 'E' "
                    "then 1 else 0 end or (select sum(Amount) from Billing..tbBillDailyBill b where b.RefNum = "
                    "v.VoucherNum) <> case v.RefundType when 'E' then 0 else v.RefundAmount end))"
                    "     + (select count(*) from Billing..tbBillDailyBill b where b.IDNum = '900005' and not exists "
                    "(select 1 from Billing..tbBillRefundVoucher v where v.VoucherNum = b.RefNum))"
                    "     + (select count(*) from Billing..tbBillRefundVoucher where IDNum = '900005' and "
                    "cast(substr(VoucherNum, 2) as integer) > (select LastRVNum from "
                    "Billing..tbBillRefundVoucherNumber))");
         }},
        {"receivable registration (master, posting, balance lines)",
         [](db::Connection& c, int) { saveRegistration(c); },
         [](db::Connection& c) {
             // Each registered patient with one receivable and its two balance lines; no
             // receivable or line without its patient.
             return count(
                 c, "select (select count(*) from Patient_Data..tbMaster m where m.LastName = 'STRESSREG' and ("
                    "(select count(*) from Billing..tbOrvaMaster o where o.HospNum = m.HospNum) <> 1 or "
                    "(select count(*) from Billing..tbBillOPDailyOut b where b.HospNum = m.HospNum) <> 2))"
                    "     + (select count(*) from Billing..tbOrvaMaster o where o.UserID = 'STRESSREG' and not exists "
                    "(select 1 from Patient_Data..tbMaster m where m.HospNum = o.HospNum))"
                    "     + (select count(*) from Billing..tbBillOPDailyOut b where b.UserID = 'STRESSREG' and not "
                    "exists (select 1 from Billing..tbOrvaMaster o where o.IDNum = b.IDNum))");
         }},
        {"manual posting of a new visit (receivable header)",
         [](db::Connection& c, int round) { saveManualPosting(c, round); },
         [](db::Connection& c) {
             // The credit limit is its three parts; the dates came with it.
             return count(c, "select count(*) from Billing..tbOrvaMaster where HospNum = 'STRESS-MP' and "
                             "(abs(CreditLine - (CardAmount + CheckAmount + LOAAmount) - 0) > 0.005 "
                             "or DueDate is null or DischargeDate is null)");
         }},
        {"OR data correction (receipt and audit log)", [](db::Connection& c, int round) { correctReceipt(c, round); },
         [](db::Connection& c) {
             // As many corrections logged as the receipt's collector number counts.
             return count(c, "select count(*) from Billing..tbCashORMaster r, Billing..tbBilling_UserLogin l where "
                             "r.RefNum = 'STRESS-OR' and l.EmployeeID = 'STRESS' and l.LogOutDate is null and "
                             "cast(substr(r.CollectorID, 2) as integer) <> (length(l.Remarks) - "
                             "length(replace(l.Remarks, 'OR Data Correction', ''))) / 18");
         },
         [](db::Connection& c) {
             c.Execute(QStringLiteral("update Billing..tbBilling_UserLogin set Remarks = '' where EmployeeID = ?"),
                       {kUser});
             c.Execute(
                 QStringLiteral("update Billing..tbCashORMaster set CollectorID = 'S0' where RefNum = 'STRESS-OR'"));
         }},
        {"special-procedure line text (and receivable)",
         [](db::Connection& c, int round) { saveSpecification(c, round); },
         [](db::Connection& c) {
             return count(c,
                          "select count(*) from Billing..tbOrvaSpecialProcedure s join Billing..tbOrvaMaster m on "
                          "m.IDNum = s.IDNum where s.IDNum = '900006' and s.Specification <> 'S' || m.AccountStatus");
         }},
        {"charge-slip account (both ledgers)",
         [](db::Connection& c, int round) {
             db::Transaction transaction(c);
             posting::UpdateChargeslipAccount(c, QStringLiteral("STRESS-CS"),
                                              round % 2 ? QStringLiteral("2004") : QStringLiteral("1003"));
             transaction.commit();
         },
         [](db::Connection& c) {
             // Every line of the slip charged to the same account.
             return count(c, "select count(*) - 1 from (select AccountNum from Billing..tbBillDailyBill where RefNum = "
                             "'STRESS-CS' union select AccountNum from Billing..tbBillOPDailyOut where RefNum = "
                             "'STRESS-CS')");
         }},
        {"consolidation of a consultation",
         [](db::Connection& c, int round) {
             db::Transaction transaction(c);
             posting::Consolidate(c, QString::fromLatin1(kConsolidationAdmission), QStringLiteral("STRESS-OPD"),
                                  QStringLiteral("STRESS-H"), db::Currency::fromDouble(round % 500 + 0.25), kUser);
             transaction.commit();
         },
         [](db::Connection& c) {
             return count(c, "select count(*) from Billing..tbBillConsolidation where IDNum = '900007' and "
                             "(abs(Amount - cast(Amount as integer) - 0.25) > 0.005 or OPDIDNum <> 'STRESS-OPD')");
         }},
        {"statement footer (ten lines)",
         [](db::Connection& c, int round) {
             std::array<statement::FooterLine, statement::kFooterLines> lines;
             for (int i = 0; i < statement::kFooterLines; ++i)
                 lines[size_t(i)].text = QStringLiteral("ROUND %1 LINE %2").arg(round).arg(i + 1);
             statement::SaveFooters(c, kAdmission, lines, kUser);
         },
         [](db::Connection& c) {
             // All ten lines of one save, never lines of two.
             return count(c, "select count(distinct substr(Footer, 1, instr(Footer, ' LINE'))) - 1 "
                             "from Billing..tbBillSOAFooter where IDNum = 'STRESS-ADM'")
                    + (10 - count(c, "select count(*) from Billing..tbBillSOAFooter where IDNum = 'STRESS-ADM'"));
         },
         [](db::Connection& c) {
             std::array<statement::FooterLine, statement::kFooterLines> lines;
             for (int i = 0; i < statement::kFooterLines; ++i)
                 lines[size_t(i)].text = QStringLiteral("ROUND 0 LINE %1").arg(i + 1);
             statement::SaveFooters(c, kAdmission, lines, kUser);
         }},
        {"master file information",
         [](db::Connection& c, int round) {
             QStringList values;
             values << QStringLiteral("STRESS-H");
             for (int i = 1; i < patients::kMasterFileValues; ++i)
                 values << (i == 5 ? QString() : i == 9 ? QString() : QStringLiteral("R%1").arg(round));
             db::Transaction transaction(c);
             patients::SaveMasterFileInfo(c, values);
             transaction.commit();
         },
         [](db::Connection& c) {
             // The street and the employee number come from the same save.
             return count(c, "select count(*) from Patient_Data..tbMaster m left join "
                             "Patient_Data..tbMasterEmployeeNo e on e.HospNum = m.HospNum where m.HospNum = "
                             "'STRESS-H' and ifnull(m.Housestreet, '') <> ifnull(e.EmployeeNo, '')");
         }},
        {"co-maker",
         [](db::Connection& c, int round) {
             patients::CoMaker coMaker;
             coMaker.code = QStringLiteral("STRESS-CM");
             coMaker.lastName = coMaker.firstName = coMaker.street = QStringLiteral("R%1").arg(round);
             db::Transaction transaction(c);
             patients::SaveCoMaker(c, coMaker, kUser);
             transaction.commit();
         },
         [](db::Connection& c) {
             return count(c, "select count(*) from Billing..tbOrvaCoMaker where Code = 'STRESS-CM' and "
                             "(ifnull(LastName, '') <> ifnull(FirstName, '') or ifnull(LastName, '') <> "
                             "ifnull(Barangay, ''))");
         }},
        {"payment allocation (lines and receivable)", [](db::Connection& c, int round) { postAllocation(c, round); },
         [](db::Connection& c) {
             // Whole postings only: each FP with its AI, 66 and one CP with its AI and CD with its AI;
             // the remittance's allocated sum is what its payment lines hold; and the receivable
             // was refreshed after the last line.
             return count(c, "select abs((select count(*) from Billing..tbOrvaAllocatedCharges where ORNum = "
                             "'STRESS-RM' and LineCode = 'FP') - (select count(*) from "
                             "Billing..tbOrvaAllocatedCharges where ORNum = 'STRESS-RM' and LineCode = 'CP'))"
                             " + abs((select count(*) from Billing..tbOrvaAllocatedCharges where ORNum = "
                             "'STRESS-RM') - 7 * (select count(*) from Billing..tbOrvaAllocatedCharges where ORNum "
                             "= 'STRESS-RM' and LineCode = 'CP'))"
                             " + (select count(*) from Billing..tbOrvaMaster m where m.IDNum = '900011' and "
                             "exists (select 1 from Billing..tbOrvaAllocatedCharges a where a.ORNum = 'STRESS-RM' "
                             "and a.IDNum = m.IDNum and (m.LastUpdateUser <> 'STRESS' or a.TransDate > "
                             "m.LastUpdateAR)))");
         }},
        {"doctor's record (insert or update, and its two flags)",
         [](db::Connection& c, int round) { saveDoctor(c, round); },
         [](db::Connection& c) {
             // The flags were written with the record: the first name names the resident flag,
             // and the courtesy flag is its opposite.
             return count(c, "select count(*) from Build_File..tbCoDoctor where DoctorID like 'SD%' and "
                             "(FirstName <> 'R' || ifnull(isResident, -1) or ifnull(isCourtesy, -1) <> 1 - "
                             "ifnull(isResident, -1))");
         }},
        {"doctor's rental terms (nine values)",
         [](db::Connection& c, int round) {
             const QString n = QString::number(round % 1000);
             doctors::RentalTerms terms{QStringLiteral("SDRENT"), n, n, n, n, n, QStringLiteral("R") + n, n, n, n};
             doctors::SaveRental(c, terms);
         },
         [](db::Connection& c) {
             // Every term of the doctor's rental from one save.
             return count(c, "select count(*) from Build_File..tbCoDoctor where DoctorID = 'SDRENT' and "
                             "(LightBill <> GrossRental or TelBill <> GrossRental or WaterBill <> GrossRental or "
                             "Cable <> GrossRental or RentalWTax <> GrossRental or ElectricRate <> GrossRental or "
                             "RentalVAT <> GrossRental or RoomId <> 'R' || cast(GrossRental as integer))");
         },
         [](db::Connection& c) { saveDoctor(c, -1, QStringLiteral("SDRENT")); }},
        {"transmittal generation (number, stamps, header, reprint key)",
         [](db::Connection& c, int) { transmittals::Generate(c, demotransmittal::palayanTransmittal()); },
         [](db::Connection& c) {
             // Every new header with its key and its two stamps' number among the headers.
             return count(c, "select count(*) from Billing..tbOrvaInvoiceMaster m where m.InvoiceNumber > '00000041' "
                             "and not exists (select 1 from Billing..tbEndorsementReprint r where r.InvoiceNumber = "
                             "m.InvoiceNumber)")
                    + count(c, "select count(*) from Billing..tbOrvaInvoiceDetail d where d.IDNum in ('100203', "
                               "'100204') and not exists (select 1 from Billing..tbOrvaInvoiceMaster m where "
                               "m.InvoiceNumber = d.InvoiceNumber)");
         }},
        {"bill partition (HMO lines, split, fee moves)",
         [](db::Connection& c, int round) { saveBillPartition(c, round); },
         [](db::Connection& c) {
             // The lines of one save whole; the split's primary shares are its lines' and each
             // fee's excess is what was moved to the secondary account.
             return count(
                 c, "select (select case when count(*) in (0, 7) then 0 else 1 end from Billing..tbBillHMOCharges "
                    "where IDNum = '100093')"
                    " + (select count(*) from Billing..tbOrvaMultipleCompanyMaster m where m.IDNum = '100093' and "
                    "(abs(m.PrimaryAccountAmount - (select total(HMO) from Billing..tbBillHMOCharges h where h.IDNum "
                    "= m.IDNum)) > 0.005 or abs(m.ProfFeePrimary - (select total(HMO) from Billing..tbBillHMOCharges "
                    "h where h.IDNum = m.IDNum and h.DrCr = 'P')) > 0.005))"
                    " + (select count(*) from Billing..tbBillHMOCharges h where h.IDNum = '100093' and h.DrCr = 'P' "
                    "and abs(h.Excess - ifnull((select t.Amount from Billing..tbOrvaProfFeeTransfer t where t.IDNum "
                    "= h.IDNum and t.DoctorID = h.ItemID and t.AccountNum = '2001'), -1)) > 0.005)");
         }},
        {"PF disbursement posting and unposting (fees, header, posted period)",
         [](db::Connection& c, int) {
             disbursement::FinalPosting posting;
             posting.start = QDate(2020, 3, 1);
             posting.end = QDate(2020, 3, 31);
             const bool posted = disbursement::postedBy(c, posting.start, posting.end, kUser, QStringLiteral("CC"),
                                                        QStringLiteral("I"))
                                     .has_value();
             if (posted)
                 disbursement::UnpostDisbursement(c, posting, kUser);
             else
                 disbursement::PostFinalTransaction(c, posting, kUser);
         },
         [](db::Connection& c) {
             // The three fees, the header and the record of the period are posted together or not at all.
             return count(c, "select abs(f.n - 3 * h.n) + abs(f.n - 3 * p.n) + (f.n not in (0, 3)) from "
                             "(select count(*) as n from Billing..tbOrvaDoctorsFeePaid where IDNum = 'STRESS-PF' "
                             "and DocNumber = 'I200331CC') f, (select count(*) as n from "
                             "Billing..tbbillPostedDisbHeader where DocNumber = 'I200331CC') h, (select count(*) as "
                             "n from Billing..tbOrvaDoctorsReportPosted where TransType = 'CC' and PatientType = 'I' "
                             "and StartDate = '2020-03-01') p");
         },
         [](db::Connection& c) {
             if (count(c, "select count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum = 'STRESS-PF'") == 0)
                 c.Execute(QStringLiteral(
                     "insert into Billing..tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, TransDate, "
                     "Amount, WithholdingTax) values ('I', 'CC', 'STRESS-PF', '101', '2020-03-02', 1000, 10), "
                     "('I', "
                     "'CC', 'STRESS-PF', '102', '2020-03-15', 2000, 15), ('I', 'CC', 'STRESS-PF', '103', "
                     "'2020-03-31', 3000, 10)"));
         }},
        {"card list posted as shown (never beyond what was open)",
         [](db::Connection& c, int) { postCardListAsShown(c); },
         [](db::Connection& c) {
             // Only the listed fee of each day is posted, under its own day, with the day's record:
             // never the excluded fee of its doctor and admission, nor the next day's.
             return count(c, "select (select count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum like 'SCX%' and "
                             "PostingDate is not null and (Amount <> 100 or PostingDate <> TransDate)) + abs((select "
                             "count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum like 'SCX%' and PostingDate is "
                             "not null) - (select count(*) from Billing..tbOrvaDoctorsReportPosted where TransType = "
                             "'CD' and StartDate >= '2200-01-01'))");
         }},
        {"card list posting (fees and the posted period)",
         [](db::Connection& c, int) {
             // Each round a new card fee of a day of its own, listed and posted.
             const qint64 made = count(c, "select count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum like 'SCD%'");
             const QDate day = QDate(1990, 1, 1).addDays(made);
             const QString idNum = QStringLiteral("SCD%1").arg(made);
             c.Execute(QStringLiteral("insert into Billing..tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, "
                                      "TransDate, Amount, WithholdingTax, ChargePercentage) values ('I', 'CD', ?, "
                                      "'104', ?, 2500, 15, 3)"),
                       {idNum, day});
             disbursement::postList(c, disbursement::ListKind::Card,
                                    disbursement::loadList(c, disbursement::ListKind::Card, day, day,
                                                           QStringLiteral("I")),
                                    day, day, kUser, QStringLiteral("I"), QStringLiteral("I"));
         },
         [](db::Connection& c) {
             // Every fee posted, each with the record of its day.
             return count(c, "select (select count(*) from Billing..tbOrvaDoctorsFeePaid where IDNum like 'SCD%' and "
                             "PostingDate is null) + abs((select count(*) from Billing..tbOrvaDoctorsFeePaid where "
                             "IDNum like 'SCD%') - (select count(*) from Billing..tbOrvaDoctorsReportPosted where "
                             "TransType = 'CD' and StartDate < '2000-01-01'))");
         }},
        {"remittance date (header and log)",
         [](db::Connection& c, int round) {
             disbursement::UpdateRemittanceDate(c, QStringLiteral("I200229CH"), QDate(2020, 3, 1).addDays(round % 300),
                                                kUser);
         },
         [](db::Connection& c) {
             // The header holds the date of the last log row.
             return count(c, "select count(*) from Billing..tbbillPostedDisbHeader h where h.DocNumber = 'I200229CH' "
                             "and exists (select 1 from Billing..tbOrvaRemittanceLog) and ifnull(h.RemittanceDate, '') "
                             "<> (select RemittanceDate from Billing..tbOrvaRemittanceLog where DocNum = 'I200229CH' "
                             "order by rowid desc limit 1)");
         },
         [](db::Connection& c) {
             c.Execute(QStringLiteral("insert into Billing..tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, "
                                      "TransType, PatientType) select 'I200229CH', '2020-02-01', '2020-02-29', 'CH', "
                                      "'I' where not exists (select 1 from Billing..tbbillPostedDisbHeader where "
                                      "DocNumber = 'I200229CH')"));
         }},
        {"promissory note (note and its flags)",
         [](db::Connection& c, int round) {
             collection::PromissoryNote note;
             note.admission = QStringLiteral("STRESS-PN");
             note.remarks = QStringLiteral("R%1").arg(round);
             note.amounts.amount = QString::number(round);
             note.makers[0][0] = QStringLiteral("CM001");
             note.flags = {round % 2 == 1, false, false, false, round % 2 == 1};
             collection::SavePromisory(c, note, QStringLiteral("VOND"));
         },
         [](db::Connection& c) {
             // The flags of the same save as the note, its co-maker linked, one number for it.
             return count(c, "select count(*) from Billing..tbOrvaPromisory where IDNum = 'STRESS-PN' and "
                             "(TCT <> cast(substr(Remarks, 2) as integer) % 2 or Others <> TCT or not exists "
                             "(select 1 from Billing..tbOrvaCoMakerPatient l where l.IDNum = 'STRESS-PN' and "
                             "l.CoMakerCode = 'CM001'))");
         }},
        {"collection notice (third, five doctors)",
         [](db::Connection& c, int round) {
             collection::Notice notice;
             notice.level = QStringLiteral("3");
             notice.admission = QStringLiteral("STRESS-CN");
             notice.payee = QStringLiteral("R%1").arg(round);
             notice.amount = QString::number(round);
             notice.interest = notice.total = QString();
             for (int i = 0; i < 5; ++i) {
                 notice.doctorCodes[size_t(i)] = QStringLiteral("D%1").arg(i);
                 notice.doctorAmounts[size_t(i)] = QString::number(round);
             }
             collection::SaveNotice(c, notice, kUser);
         },
         [](db::Connection& c) {
             // One notice of the level, its doctors' amounts from the same save as its amount.
             return count(c, "select count(*) from Billing..tbOrvaNotice where IDNum = 'STRESS-CN' and ("
                             "DoctorFee1 <> Amount or DoctorFee5 <> Amount or PayeeName <> 'R' || "
                             "cast(Amount as integer))");
         }},
        {"interest charging (every marked bill or none)",
         [](db::Connection& c, int round) {
             QList<collection::UnpaidBill> rows;
             for (int i = 0; i < 3; ++i)
                 rows << collection::UnpaidBill{
                     QStringLiteral("STRESS-H"), QStringLiteral("STRESS-IC%1").arg(i),   {},
                     QStringLiteral("1,000.00"), QStringLiteral("%1.00").arg(round + 1), QStringLiteral("Y")};
             collection::ChargeInterest(c, rows, kUser, QStringLiteral("03/01/2024"), 2.5);
         },
         [](db::Connection& c) {
             // The three bills of a run are charged together.
             return count(c, "select count(*) from (select Interest from Billing..tbOrvaInterestCharge where "
                             "IDNum like 'STRESS-IC%' group by Interest having count(*) % 3 <> 0)");
         }},
        {"referral document posting (header, detail rows and counter)",
         [](db::Connection& c, int) { postReferralRange(c); },
         [](db::Connection& c) {
             // The counter ends on the newest document's number, and every document has its rows.
             return count(c, "select abs(ifnull((select max(cast(DocNum as integer)) from "
                             "Billing..tbDoctorsReferralHeader), 0) - ifnull((select max(DocNum) from "
                             "Billing..tbDoctorLastNum), 0)) + (select count(*) from Billing..tbDoctorLastNum) - 1"
                             " + (select count(*) from Billing..tbDoctorsReferralHeader h where h.Status = 'P' and "
                             "not exists (select 1 from Billing..TbDoctorsReferral r where r.DocNum = h.DocNum) and "
                             "exists (select 1 from Billing..tbDoctorReferredAdmission a where a.AdmissionDate "
                             "between tsql_convert('date', h.StartDate) and tsql_convert('date', h.EndDate)))");
         }},
        {"referral revocation (header and detail rows)",
         [](db::Connection& c, int) { doctorshares::RevokeReferral(c, postReferralRange(c).number); },
         [](db::Connection& c) {
             // A revoked document keeps no rows.
             return count(c, "select count(*) from Billing..TbDoctorsReferral r join Billing..tbDoctorsReferralHeader "
                             "h on h.DocNum = r.DocNum where h.Status = 'C'");
         }},
        {"ER share statement (number, lines and statement)",
         [](db::Connection& c, int round) {
             doctorshares::ShareStatement statement;
             statement.begin = QDate(2026, 11, 1);
             statement.end = QDate(2026, 12, 31);
             statement.selection = round % 2 == 0 ? doctorshares::ShareSelection::All
                                                  : doctorshares::ShareSelection::Personal;
             statement.sender = kUser;
             doctorshares::IssueShare(c, doctorshares::erShare(), statement);
         },
         [](db::Connection& c) {
             // Every stamped line has its statement, and no statement is past the series.
             return count(c, "select (select count(*) from Billing..tbOrvaShareLine l where l.ShareNum is not null "
                             "and not exists (select 1 from Billing..tbOrvaShareStatement s where s.Kind = l.Kind "
                             "and s.ShareNum = l.ShareNum)) + (select count(*) from Billing..tbOrvaShareStatement "
                             "where Kind = 'ER' and ShareNum > (select ERShareNum from Billing..tbOrvaLastNumber))");
         }},
        {"batch rental assessment (log and rentals)",
         [](db::Connection& c, int) {
             c.Call(QStringLiteral("Billing..sp_Cash_RentalCharging"),
                    {QStringLiteral("03/01/2026"), QStringLiteral("STRESS")});
         },
         [](db::Connection& c) {
             // Every run keeps its log row and a rental for each doctor it charged, or neither.
             return count(c, "select count(*) from Billing..tbBillRentalAssessLog l where l.UserId = 'STRESS' and "
                             "(select count(*) from Billing..tbBillRentalCharges r where r.AssessNum = l.AssessNum) <> "
                             "(select count(*) from Build_File..tbCoDoctor d where ifnull(d.Status, '') = 'A' and "
                             "ifnull(d.GrossRental, 0) > 0)")
                    + count(c, "select count(*) from Billing..tbBillRentalCharges r where not exists (select 1 from "
                               "Billing..tbBillRentalAssessLog l where l.AssessNum = r.AssessNum)");
         }},
        {"summary-of-accounts remarks of a report date",
         [](db::Connection& c, int round) {
             receivables::storeSummaryRemarks(c, QDate(2026, 1, 15), QStringLiteral("STRESS %1").arg(round));
         },
         [](db::Connection& c) {
             // At most one remark for the date, whole.
             return count(c, "select case when count(*) = 0 then 0 else count(*) - 1 + sum(case when Remarks like "
                             "'STRESS %' then 0 else 1 end) end from Billing..tbOrvaSummaryOfAccounts_Remarks where "
                             "ReportDate = '2026-01-15'");
         }},
        {"deposit applied to doctors' fees (AF and FP lines)",
         [](db::Connection& c, int round) {
             companybilling::DepositApplication a;
             a.admission = QStringLiteral("900012");
             a.hospNum = QStringLiteral("STRESS-H");
             a.account = QStringLiteral("1003");
             a.docNum = QStringLiteral("SDP%1").arg(round);
             a.user = kUser;
             a.deposit = db::Currency::fromUnits(100000000);
             const db::Currency fee = db::Currency::fromUnits(round % 900 + 1);
             a.doctors = {{QStringLiteral("101"), QString(), fee, fee}, {QStringLiteral("102"), QString(), fee, fee}};
             companybilling::ApplyDeposit(c, a);
         },
         [](db::Connection& c) {
             // Each document's lines whole: both doctors' AF and FP lines, the deposit charged
             // what the doctors were paid.
             return count(c, "select count(*) from (select RefNum from Billing..tbBillDailyBill where IDNum = '900012' "
                             "and RefNum like 'SDP%' group by RefNum having count(*) % 4 <> 0 or sum(case RevenueID "
                             "when 'AF' then Amount "
                             "else -Amount end) <> 0 or sum(RevenueID = 'FP' and ItemID = '101') <> sum(RevenueID = "
                             "'FP' and ItemID = '102'))");
         }},
        {"clinic charge (individual assessment)",
         [](db::Connection& c, int round) {
             medicalfees::Assessment a;
             a.doctorCode = QString::number(100 + round % 900);
             a.occupant = QStringLiteral("STRESS CLINIC");
             a.revenueCode = QStringLiteral("13");
             a.period = QDate(2026, 1 + round % 12, 1);
             a.amount = *db::Currency::parse("1,234.50");
             a.watts = db::Currency::fromUnits(round % 500);
             a.user = kUser;
             medicalfees::SaveAssessment(c, a);
         },
         [](db::Connection& c) {
             // Every line whole: its keys agree with one another and it has its amount.
             return count(c, "select count(*) from Billing..tbCashassessment where UserID = 'STRESS' and (IDNum <> "
                             "substr(HospNum, 1, length(HospNum) - 1) || 'B' or Amount <> 1234.5 or "
                             "RefNum not like substr(HospNum, 2, length(HospNum) - 2) || '%R')");
         }},
        {"rental payment allocation (28 with its WT line)",
         [](db::Connection& c, int round) {
             medicalfees::Assessment a;
             a.doctorCode = QStringLiteral("P%1").arg(QRandomGenerator::global()->bounded(1000000000));
             a.occupant = QStringLiteral("STRESS PAYMENT");
             a.period = QDate(2026, 2, 1);
             a.amount = db::Currency::fromUnits(15000);
             a.user = QStringLiteral("STRESSPAY");
             a.revenueCode = QStringLiteral("28");
             medicalfees::SaveAssessment(c, a);
             a.revenueCode = QStringLiteral("WT");
             a.amount = db::Currency::fromUnits(-750);
             medicalfees::SaveAssessment(c, a);
             medicalfees::AllocatePayment(c, medicalfees::rentalKeys(a.doctorCode, a.period).refNum,
                                          QStringLiteral("28"), QStringLiteral("OR-STRESS-%1").arg(round));
         },
         [](db::Connection& c) {
             // Each assessment keeps both lines, both paid by the one receipt.
             return count(c, "select count(*) from (select RefNum from Billing..tbCashassessment where UserID = "
                             "'STRESSPAY' group by RefNum having count(*) <> 2 or count(distinct ifnull(ORNumber, "
                             "'')) <> 1 or min(ifnull(ORNumber, '')) = '' or min(RecordStatus) <> '1')");
         }},
        {"department of an employee's account",
         [](db::Connection& c, int round) {
             salarydeduction::UpdateEmployeesDepartment(c, QStringLiteral("STRESS-EMP"),
                                                        round % 2 == 0 ? QStringLiteral("HRD") : QStringLiteral("OPS"));
         },
         [](db::Connection& c) {
             // One row for the account, with one of the departments the saves write.
             return count(c, "select case when count(*) = 0 then 0 else count(*) - 1 + sum(case when DepartmentID "
                             "in ('HRD', 'OPS') then 0 else 1 end) end from Billing..tbOrvaEmployeeDepartment where "
                             "AccountNum = 'STRESS-EMP'");
         }},
        {"rental charges (light, misc. and balance lines)",
         [](db::Connection& c, int) {
             chargeRentalBatch(c, medicalfees::kSaveBill, "STRESSRENT", {"13", "MC", "BB"});
         },
         [](db::Connection& c) { return rentalBatchesCut(c, "STRESSRENT", 3); }},
        {"rental re-assessment (the remainders' lines)",
         [](db::Connection& c, int) {
             chargeRentalBatch(c, medicalfees::kSaveReAssessBill, "STRESSREASSESS", {"MC", "28"});
         },
         [](db::Connection& c) { return rentalBatchesCut(c, "STRESSREASSESS", 2); }},
        {"site rental charges (light and goodwill lines)",
         [](db::Connection& c, int) {
             chargeRentalBatch(c, medicalfees::kSaveLightBill, "STRESSLIGHT", {"13", "MH"});
         },
         [](db::Connection& c) { return rentalBatchesCut(c, "STRESSLIGHT", 2); }},
        {"medical fee collection register entry",
         [](db::Connection& c, int) {
             medicalfees::RegisterEntry entry{QString::fromLatin1(medicalfees::kNewEntry), QStringLiteral("STRESS"),
                                              QDate(2001, 1, 1).addDays(QRandomGenerator::global()->bounded(2000000)),
                                              QDate(2001, 1, 1), QUuid::createUuid().toString(QUuid::Id128).left(12)};
             entry.end = entry.start;
             medicalfees::SaveRegisterEntry(c, entry);
         },
         [](db::Connection& c) {
             // No entry under a number its series has not reached.
             return count(c, "select count(*) from Billing..tbOrvaMedicalFeeCollection where UserId = 'STRESS' and "
                             "CAST(ControlNo AS INTEGER) > (select LastControlNo from "
                             "Billing..tbOrvaMedicalFeeCollectionNumber)");
         }},
        {"commission-paid run",
         [](db::Connection& c, int) {
             medicalfees::BenefitValues run;
             run.start = QDate(2026, 1, 1);
             run.end = QDate(2026, 1, 31);
             run.revenueId = QStringLiteral("XR");
             run.controlNo = QString::number(10000000 + QRandomGenerator::global()->bounded(89999999));
             medicalfees::GenerateCommission(c, run);
         },
         [](db::Connection& c) {
             // No run above the series' last number.
             return count(c, "select count(*) from Billing..tbOrvaCommission where ItemID is not null and "
                             "CAST(CommissionNum AS INTEGER) > (select ifnull(max(LastCommissionNum), 0) from "
                             "Billing..tbOrvaCommissionNumber)");
         }},
        {"doctors' fees of a batch allocation kept in the work list",
         [](db::Connection& c, int round) {
             QList<companybilling::DoctorFeeRow> doctors =
                 companybilling::LoadBatchDoctors(c, QStringLiteral("STRESSFEE"), QStringLiteral("100261")).rows;
             const QString amount = db::Currency::fromUnits(round % 900 + 1).toDisplay();
             for (companybilling::DoctorFeeRow& d : doctors)
                 d.payment = amount;
             companybilling::SaveBatchDoctors(c, QStringLiteral("STRESSFEE"), QStringLiteral("100261"), doctors, true);
         },
         [](db::Connection& c) {
             // Both doctors of the admission carry the one payment of the same save.
             return count(c, "select count(distinct FP) - 1 from Billing..tbOrvaBatchDoctorWork where UserID = "
                             "'STRESSFEE' and IDNum = '100261'");
         },
         [](db::Connection& c) {
             companybilling::DumpBatchInvoice(c, QStringLiteral("00000035"), QStringLiteral("2001"),
                                              QStringLiteral("STRESSFEE"));
         }},
        {"batch allocation of a receipt (hospital-bill and doctors' lines)",
         [](db::Connection& c, int round) {
             const QString receipt = QStringLiteral("SBA%1").arg(QRandomGenerator::global()->bounded(1000000000));
             c.Execute(QStringLiteral("insert into Billing..tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, "
                                      "Amount) values (?, '2001', 'C007', 100000)"),
                       {receipt});
             // What the posting pays is charged first, in the same save: the bill and the fee
             // stay open however many rounds ran.
             chargeRaceAdmission(c, QStringLiteral("100261"), round % 900 + 2, 100, QStringLiteral("STRESSBATCH"));
             QList<companybilling::DoctorFeeRow> doctors =
                 companybilling::LoadBatchDoctors(c, QStringLiteral("STRESSBATCH"), QStringLiteral("100261")).rows;
             for (companybilling::DoctorFeeRow& d : doctors)
                 d.payment = d.code == QStringLiteral("101") ? QStringLiteral("100.00") : QStringLiteral("0.00");
             companybilling::SaveBatchDoctors(c, QStringLiteral("STRESSBATCH"), QStringLiteral("100261"), doctors,
                                              false);
             companybilling::BatchRow row;
             row.idNum = QStringLiteral("100261");
             row.hospitalBill = QStringLiteral("4,000.00");
             row.profFee = QStringLiteral("3,500.00");
             row.hbPayment = db::Currency::fromUnits(round % 900 + 1).toDisplay();
             row.hbDiscount = QStringLiteral("1.00");
             companybilling::PostBatch(c, {QStringLiteral("STRESSBATCH"),
                                           receipt,
                                           QStringLiteral("2001"),
                                           QStringLiteral("C007"),
                                           QStringLiteral("A"),
                                           {row}});
         },
         [](db::Connection& c) {
             // Every receipt posted whole: the CP, CD and doctor's FP lines each with its AI line,
             // and no line without its receipt.
             return count(c, "select count(*) from Billing..tbOrvaCompanyRemittance r where r.ORNum like 'SBA%' and "
                             "(select count(*) || '/' || total(LineCode = 'AI') || '/' || total(LineCode = 'FP') from "
                             "Billing..tbOrvaAllocatedCharges a where a.ORNum = r.ORNum) <> '6/3.0/1.0'")
                    + count(c, "select count(*) from Billing..tbOrvaAllocatedCharges a where a.ORNum like 'SBA%' and "
                               "not exists (select 1 from Billing..tbOrvaCompanyRemittance r where r.ORNum = a.ORNum)")
                    + paidBeyondOpen(c, "100261");
         },
         [](db::Connection& c) {
             companybilling::DumpBatchInvoice(c, QStringLiteral("00000035"), QStringLiteral("2001"),
                                              QStringLiteral("STRESSBATCH"));
         }},
        {"salary deduction (three lines, one document)",
         [](db::Connection& c, int round) {
             salarydeduction::entry::PostingHeader h;
             h.admissionNumber = QStringLiteral("900013");
             h.hospNum = QStringLiteral("STRESS-H");
             h.formType = salarydeduction::entry::kEntryMode;
             h.originalRoom = QStringLiteral("W102");
             h.transactionDate = QDate(2026, 1, 15);
             ledger::entry::Lines lines{};
             for (int row = 1; row <= 3; ++row) {
                 lines[std::size_t(row)] = demodocuments::slipLine("SD", "SD001", "", "", "C");
                 lines[std::size_t(row)][ledger::entry::kDocNum] = QStringLiteral("SDS%1").arg(round);
                 lines[std::size_t(row)][ledger::entry::kAmount] = QStringLiteral("%1.00").arg(100 * row);
             }
             salarydeduction::entry::PostSalaryDeduction(c, h, lines, kUser);
         },
         [](db::Connection& c) {
             // Each save's three lines whole (workers may repeat a round's document number):
             // 100.00, 200.00 and 300.00 as often as one another.
             return count(c, "select count(*) from (select RefNum from Billing..tbBillDailyBill where IDNum = '900013' "
                             "and RevenueID = 'SD' group by RefNum having sum(Amount = 100) <> sum(Amount = 200) or "
                             "sum(Amount = 100) <> sum(Amount = 300) or count(*) % 3 <> 0)");
         }},
        {"payroll deduction (hospital-bill lines and the doctors' part)",
         [](db::Connection& c, int round) {
             // The charges are posted on the login connection: the worker's own, lent.
             const ModORVA::LentConnection lent(c);
             const QString admission = QStringLiteral("900015");
             const QString fee = QString::number(round % 900 + 1);
             payroll::RecordDoctorDeductions(c, admission, QStringLiteral("STRESSPR"),
                                             {{1, QStringLiteral("101"), fee}});
             const db::Currency amount = *db::Currency::parse(fee);
             payroll::SavePayrollDeductions(c, {{1, admission, amount + amount}, {2, admission, amount}},
                                            QStringLiteral("STRESSPR"));
         },
         [](db::Connection& c) {
             // Each save's two hospital-bill lines and its doctor's line together: twice the
             // doctor's lines, three times his amounts.
             return count(c, "select abs(sum(DrCr = 'C') - 2 * sum(DrCr = 'P')) + abs(total(case DrCr when 'C' then "
                             "Amount else -3 * Amount end)) from Billing..tbBillDailyBill where IDNum = '900015' and "
                             "RevenueID = 'SD'");
         },
         [](db::Connection& c) {
             c.Execute(QStringLiteral("insert into Patient_Data..tbPatient (IDNum, HospNum) select '900015', "
                                      "'STRESS-H' where not exists (select 1 from Patient_Data..tbPatient where IDNum "
                                      "= '900015')"));
         }},
        {"doctors'-fee deductions recorded (every doctor or none)",
         [](db::Connection& c, int round) {
             const QString fee = QString::number(round % 900 + 1);
             payroll::RecordDoctorDeductions(c, QStringLiteral("900014"), QStringLiteral("STRESSMD"),
                                             {{1, QStringLiteral("101"), fee}, {2, QStringLiteral("102"), fee}});
         },
         [](db::Connection& c) {
             // Both doctors recorded with the same round's deduction.
             return count(c, "select case when count(*) = 0 then 0 else abs(count(*) - 2) + count(distinct Deduction) "
                             "- 1 end from Billing..tbOrvaProfSalaryDeduction where UserID = 'STRESSMD'");
         }},
    };
    return list;
}

// ---- number series --------------------------------------------------------------------------

struct Series {
    const char* name;
    std::function<QString(db::Connection&)> draw;
    // A counter that every draw advances by one (its value read by this statement): the numbers
    // drawn are then exactly the ones after the counter's value before, with no gap.
    const char* counter = nullptr;
};

// A series the program draws through its login connection (the worker lends it its own).
std::function<QString(db::Connection&)> throughLogin(std::function<QString()> draw)
{
    return [draw = std::move(draw)](db::Connection&) { return draw(); };
}

const std::vector<Series>& series()
{
    static const std::vector<Series> list{
        {"OB share statement", throughLogin([] { return ModORVA::GetNewOBShareNum(); }),
         "select OBShareNum from Billing..tbOrvaLastNumber"},
        {"ER share statement", throughLogin([] { return ModORVA::GetNewERShareNum(); }),
         "select ERShareNum from Billing..tbOrvaLastNumber"},
        {"billing statement", throughLogin([] { return ModORVA::GetNewBSNum(); })},
        {"in-patient billing statement",
         throughLogin([] { return ModORVA::GetNewBSNumByType(QStringLiteral("IPD")); })},
        {"out-patient billing statement",
         throughLogin([] { return ModORVA::GetNewBSNumByType(QStringLiteral("OPD")); })},
        {"hospital number", throughLogin(ModAR::GetNewHospNum)},
        {"temporary admission number", throughLogin(ModAR::GetTempIDNum)},
        {"out-patient visit number", throughLogin(ModAR::GetNewOPDID)},
        // The charge slip's save and the package's draw from one counter, in turns here: at
        // PELDOR the two kinds of slip differ by their prefix only, so the numbers behind the
        // prefixes must all differ.
        {"charge and package slips (one counter)", throughLogin([] {
             static int turn = 0;
             const qint16 slipType = turn++ % 2 == 0 ? 0 : -1;
             ModORVA::gClientName = QStringLiteral("PELDOR");
             return ModAR::GetNextChargeSlipNumber(slipType).mid(slipType == 0 ? 1 : 2);
         })},
        {"refund voucher",
         [](db::Connection& c) {
             QString number;
             db::Transaction transaction(c);
             number = QString::number(refund::drawCounter(c).value_or(0));
             transaction.commit();
             return number;
         }},
        {"discount control number", billsplit::DrawControlNumber},
        {"transmittal (whole generation)",
         [](db::Connection& c) { return transmittals::Generate(c, demotransmittal::palayanTransmittal()).number; }},
        // The note's number is drawn inside the note's own save.
        {"promissory note number",
         [](db::Connection& c) {
             collection::PromissoryNote note;
             note.admission = QStringLiteral("STRESS-PN-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
             return collection::SavePromisory(c, note, QStringLiteral("DEFAULT"));
         }},
        {"referral document", [](db::Connection& c) { return postReferralRange(c).number; }},
        // The register's number is drawn inside the entry's own save.
        {"medical fee collection control number",
         [](db::Connection& c) {
             const QDate day = QDate(2001, 1, 1).addDays(QRandomGenerator::global()->bounded(2000000));
             return medicalfees::SaveRegisterEntry(c,
                                                   {QString::fromLatin1(medicalfees::kNewEntry),
                                                    QStringLiteral("STRESS-DRAW"), day, day,
                                                    QUuid::createUuid().toString(QUuid::Id128).left(12)})
                 .controlNo;
         }},
    };
    return list;
}

// ---- workers --------------------------------------------------------------------------------

// A workstation's connection: T-SQL only, as the hospital's server takes it.
db::Connection openFolder(const QString& folder)
{
    hospitaldb::Options options;
    options.demo = true;
    return hospitaldb::openDataFolder(folder, options);
}

// The runner's own connection for its fixtures and checks, never handed to the program's code:
// its texts may be SQLite's as well as T-SQL.
db::Connection openTool(const QString& folder)
{
    hospitaldb::Options options;
    options.demo = true;
    options.sqliteFormsAccepted = true;
    return hospitaldb::openDataFolder(folder, options);
}

int drawWorker(const QString& folder, int index, int draws)
{
    db::Connection c = openFolder(folder);
    c.setCommandTimeout(120);
    // What the program's draws read of a session: the connection, nobody logged in.
    const ModORVA::LentConnection lent(c);
    for (int i = 0; i < draws; ++i)
        out << series()[size_t(index)].draw(c) << '\n';
    out.flush();
    return 0;
}

// Saves without end until it is killed. Each save's own transaction joins one that also records
// the save (kind, run, round), so that the record is there exactly when the save is.
int saveWorker(const QString& folder, int index, int run)
{
    db::Connection c = openFolder(folder);
    if (saves()[size_t(index)].prepare)
        saves()[size_t(index)].prepare(c);
    out << "ready" << Qt::endl;
    // A line per save committed, so that the parent knows the kills fell among saves.
    for (int round = 0;; ++round) {
        db::Transaction transaction(c);
        saves()[size_t(index)].save(c, round);
        c.Execute(QStringLiteral("insert into tbStressDone (Kind, Run, Round) values (?, ?, ?)"), {index, run, round});
        transaction.commit();
        out << "saved " << round << Qt::endl;
    }
}

// The search of the look-ups (a name prefix over the patients) and a save of two databases, on a
// bare SQLite connection to the folder's file in the given journal mode: the same work under
// either mode, to compare them.
const char* const kSearchSql =
    "SELECT p.IDNum, m.LastName FROM tbPatient p LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
    "WHERE m.LastName LIKE ?1 ORDER BY p.IDNum";
const char* const kSaveSql =
    "BEGIN IMMEDIATE;"
    "INSERT INTO tbOrvaAccountNumHistory (IDNum, OldAccountNum, NewAccountNum, UserID, TransDate) "
    "  SELECT IDNum, AccountNum, CASE AccountNum WHEN 'STRESS-A' THEN 'STRESS-B' ELSE 'STRESS-A' END, 'STRESS', "
    "datetime('now') "
    "  FROM tbPatient WHERE IDNum = 'STRESS-ADM';"
    "UPDATE tbBillDailyBill SET AccountNum = (SELECT NewAccountNum FROM tbOrvaAccountNumHistory ORDER BY ID DESC "
    "LIMIT "
    "1) "
    "  WHERE IDNum = 'STRESS-ADM';"
    "UPDATE tbPatient SET AccountNum = (SELECT NewAccountNum FROM tbOrvaAccountNumHistory ORDER BY ID DESC LIMIT "
    "1) "
    "  WHERE IDNum = 'STRESS-ADM';"
    "COMMIT;";

// Searches or saves for `seconds`, then prints the count, mean and slowest time in microseconds.
int loadWorker(const QString& folder, const QString& role, int seconds)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("Default.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return 1;
    db::registerUnicodeCase(db);
    sqlite3_busy_timeout(db, 120000);
    sqlite3_stmt* search = nullptr;
    sqlite3_prepare_v2(db, kSearchSql, -1, &search, nullptr);
    QElapsedTimer total;
    QElapsedTimer one;
    total.start();
    qint64 count = 0;
    qint64 sum = 0;
    qint64 slowest = 0;
    int rc = SQLITE_OK;
    while (total.elapsed() < seconds * 1000 && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
        one.start();
        if (role == QLatin1String("search")) {
            sqlite3_bind_text(search, 1, "A%", -1, SQLITE_STATIC);
            while ((rc = sqlite3_step(search)) == SQLITE_ROW) { }
            sqlite3_reset(search);
        } else {
            rc = sqlite3_exec(db, kSaveSql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        const qint64 us = one.nsecsElapsed() / 1000;
        ++count;
        sum += us;
        slowest = qMax(slowest, us);
    }
    sqlite3_finalize(search);
    sqlite3_close(db);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        QTextStream(stderr) << "load worker: " << sqlite3_errstr(rc) << '\n';
        return 1;
    }
    out << count << ' ' << (count ? sum / count : 0) << ' ' << slowest << '\n';
    out.flush();
    return 0;
}

// ---- the commission run ------------------------------------------------------------------------

const QString kCommissionAdmission = QStringLiteral("STRESS-COM");

// Commission runs without end until it is killed: each round a paid X-ray line, then the run's
// work table, its number, its tags and its record.
int commissionWorker(const QString& folder)
{
    db::Connection c = openFolder(folder);
    c.setCommandTimeout(120);
    sitereports::CommissionRun run(c);
    out << "ready" << Qt::endl;
    for (int round = 0;; ++round) {
        c.Execute(
            QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, "
                           "TransDate) VALUES (?, ?, 'XR', 'CHEST', 100, 'D', '2026-01-10 08:00:00'), "
                           "(?, ?, 'PY', '', 100, 'C', '2026-01-10 09:00:00')"),
            {kCommissionAdmission, QStringLiteral("XR%1").arg(round), kCommissionAdmission,
             QStringLiteral("OR%1").arg(round)});
        run.loadFullyPaid({kCommissionAdmission});
        run.tagAndStore(QDate(2026, 1, 1), QDate(2026, 1, 31), 0);
        out << "saved" << Qt::endl;
    }
}

// One workstation of the race on one open figure: each round charges the admission, loads the
// statement, settles the whole open bill and doctor 101's whole open fee as loaded, and posts.
// Prints "posted" or "refused" for each round.
int raceWorker(const QString& folder, const QString& user, int rounds)
{
    db::Connection c = openFolder(folder);
    out << "ready" << Qt::endl;
    const QString admission = QStringLiteral("100263");
    for (int round = 0; round < rounds; ++round) {
        {
            db::Transaction transaction(c);
            chargeRaceAdmission(c, admission, 100, 50, user);
            transaction.commit();
        }
        companybilling::DumpBatchInvoice(c, QStringLiteral("00000035"), QStringLiteral("2001"), user);
        QList<companybilling::DoctorFeeRow> doctors = companybilling::LoadBatchDoctors(c, user, admission).rows;
        for (companybilling::DoctorFeeRow& d : doctors)
            d.payment = d.code == QStringLiteral("101") ? d.balance : QStringLiteral("0.00");
        companybilling::SaveBatchDoctors(c, user, admission, doctors, false);
        QList<companybilling::BatchRow> rows;
        for (const companybilling::BatchRow& row : companybilling::LoadBatchPatients(c, user, QStringLiteral("A")))
            if (row.idNum == admission)
                rows << row;
        // A clerk's moment between the loading and Allocate, in which the other one may post.
        QThread::msleep(QRandomGenerator::global()->bounded(40));
        try {
            companybilling::PostBatch(c, {user, QStringLiteral("SRACE"), QStringLiteral("2001"), QStringLiteral("C007"),
                                          QStringLiteral("A"), rows});
            out << "posted" << Qt::endl;
        } catch (const db::Error& e) {
            if (!e.Description().contains(QStringLiteral("since the statement was loaded")))
                throw;
            out << "refused" << Qt::endl;
        }
    }
    return 0;
}

// ---- open figures paid by several workstations at once ----------------------------------------

// One open figure that several workstations pay at once, each as its window would: load what is
// open, pay up to 300.00 of it a moment later. paid gives what was paid against the figure and
// what was open before the first payment; the posting refuses what is no longer open.
struct OpenFigure {
    const char* name;
    // What the window loads: the open amount (0 when nothing is left).
    std::function<db::Currency(db::Connection&)> open;
    // Posts `amount` as loaded; raises companybilling::PostingRefused when it is no longer open.
    std::function<void(db::Connection&, db::Currency amount, int round)> pay;
    // The sums that must stay within what was open: {paid, open before}, one pair per figure.
    std::function<std::vector<std::pair<db::Currency, db::Currency>>(db::Connection&)> paid;
};

db::Currency sumOf(db::Connection& c, const QString& sql)
{
    return db::Currency::fromDouble(c.Execute(sql).Fields(0).toDouble());
}

const std::vector<OpenFigure>& openFigures()
{
    static const std::vector<OpenFigure> list{
        {"allocation of a doctor's fee (1,000.00)",
         [](db::Connection& c) {
             for (const companybilling::FeeRow& row :
                  companybilling::LoadProfFees(c, QString::fromLatin1(kOpenFeeAdmission)))
                 if (row.code == QLatin1String("101"))
                     return *db::Currency::parse(row.amount);
             return db::Currency();
         },
         [](db::Connection& c, db::Currency amount, int) {
             companybilling::AllocationEntry e;
             e.formType = QStringLiteral("P");
             e.user = kUser;
             e.admission = QString::fromLatin1(kOpenFeeAdmission);
             e.hospNum = QStringLiteral("STRESS-H");
             e.companyID = QStringLiteral("C004");
             e.account = QStringLiteral("1003");
             e.docNum = QStringLiteral("STRESS-OF");
             e.remittance = QStringLiteral("100000000000");
             companybilling::FeeRow fee;
             fee.code = QStringLiteral("101");
             fee.loadedFee = fee.amount = amount.toPlain(2);
             e.fees = {fee};
             companybilling::PostAllocation(c, e);
         },
         [](db::Connection& c) {
             return std::vector<std::pair<db::Currency, db::Currency>>{
                 {sumOf(c, QStringLiteral("select total(Amount) from Billing..tbBillDailyBill where IDNum = '900013' "
                                          "and RevenueID = 'FP' and ItemID = '101'")),
                  db::Currency::fromUnits(1000)}};
         }},
        {"deposit applied to a doctor's fee (1,000.00 of 5,000.00)",
         [](db::Connection& c) {
             const QString id = QString::fromLatin1(kOpenDepositAdmission);
             const db::Currency left = companybilling::LoadDepositLeft(c, id);
             for (const companybilling::DoctorPayment& d : companybilling::LoadDepositDoctors(c, id))
                 if (d.code == QLatin1String("101"))
                     return d.balance < left ? d.balance : left;
             return db::Currency();
         },
         [](db::Connection& c, db::Currency amount, int round) {
             companybilling::DepositApplication a;
             a.admission = QString::fromLatin1(kOpenDepositAdmission);
             a.hospNum = QStringLiteral("STRESS-H");
             a.account = QStringLiteral("STRESS-H");
             a.docNum = QStringLiteral("SOD%1-%2").arg(QCoreApplication::applicationPid()).arg(round);
             a.user = kUser;
             a.deposit = amount;
             a.doctors = {{QStringLiteral("101"), QString(), amount, amount}};
             companybilling::ApplyDeposit(c, a);
         },
         [](db::Connection& c) {
             return std::vector<std::pair<db::Currency, db::Currency>>{
                 {sumOf(c, QStringLiteral("select total(Amount) from Billing..tbBillDailyBill where IDNum = '900014' "
                                          "and RevenueID = 'AF' and DrCr = 'D'")),
                  db::Currency::fromUnits(1000)},
                 {sumOf(c, QStringLiteral("select total(Amount) from Billing..tbBillDailyBill where IDNum = '900014' "
                                          "and RevenueID = 'FP' and ItemID = '101'")),
                  db::Currency::fromUnits(5000)}};
         }},
    };
    return list;
}

// Pays the figure until nothing of it is open: "posted" or "refused" per attempt.
int payWorker(const QString& folder, int index)
{
    db::Connection c = openFolder(folder);
    c.setCommandTimeout(120);
    const OpenFigure& figure = openFigures()[size_t(index)];
    out << "ready" << Qt::endl;
    const db::Currency most = db::Currency::fromUnits(300);
    for (int round = 0; round < 200; ++round) {
        const db::Currency open = figure.open(c);
        if (open <= db::Currency())
            break;
        QThread::usleep(QRandomGenerator::global()->bounded(0, 3000));
        try {
            figure.pay(c, open < most ? open : most, round);
            out << "posted" << Qt::endl;
        } catch (const companybilling::PostingRefused&) {
            out << "refused" << Qt::endl;
        }
    }
    return 0;
}

int runWorker(const QStringList& args)
{
    try {
        if (args.value(0) == QLatin1String("pay"))
            return payWorker(args.value(1), args.value(2).toInt());
        if (args.value(0) == QLatin1String("load"))
            return loadWorker(args.value(1), args.value(2), args.value(3).toInt());
        if (args.value(0) == QLatin1String("draw"))
            return drawWorker(args.value(1), args.value(2).toInt(), args.value(3).toInt());
        if (args.value(0) == QLatin1String("save"))
            return saveWorker(args.value(1), args.value(2).toInt(), args.value(3).toInt());
        if (args.value(0) == QLatin1String("race"))
            return raceWorker(args.value(1), args.value(2), args.value(3).toInt());
        if (args.value(0) == QLatin1String("commission"))
            return commissionWorker(args.value(1));
        if (args.value(0) == QLatin1String("open")) {
            out << "ready" << Qt::endl;
            openFolder(args.value(1));
            return 0;
        }
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.Description() << '\n';
        return 1;
    }
    return 2;
}

// ---- the checks -----------------------------------------------------------------------------

// The plain sqlite3 tool, without anything of the program's, finds the file whole (the tool a
// hospital's administrator reaches for). Without the tool on the machine there is nothing to ask.
// The tool lacks the program's collation and so refuses to check its indexes: it checks a copy
// whose schema names SQLite's NOCASE, which orders the stress data (plain letters) alike.
bool plainToolFindsWhole(const QString& file)
{
    static const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        return true;
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath(QStringLiteral("check.db"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal")})
        if (QFileInfo::exists(file + suffix) && !QFile::copy(file + suffix, copy + suffix))
            return false;
    QProcess p;
    p.start(tool, {copy, QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
                                        "'COLLATE ORVA_NOCASE', 'COLLATE NOCASE'); PRAGMA writable_schema = RESET; "
                                        "PRAGMA integrity_check;")});
    if (!p.waitForFinished(120000))
        return false;
    const QByteArray said = p.readAllStandardOutput().trimmed();
    if (said != "ok")
        out << "  " << QString::fromUtf8(said.left(300)) << '\n';
    return p.exitCode() == 0 && said == "ok";
}

// Every SQLite file of the folder passes the integrity check, the program's and the plain tool's.
bool filesWhole(const QString& folder)
{
    bool whole = true;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QDir(folder).filePath(name).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK) {
            whole = false;
        } else {
            db::registerUnicodeCase(db);  // the order of the NOCASE indexes
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
            const bool ok = stmt && sqlite3_step(stmt) == SQLITE_ROW
                            && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
            sqlite3_finalize(stmt);
            if (!ok) {
                out << "  integrity check failed: " << name << '\n';
                whole = false;
            }
            if (!plainToolFindsWhole(QDir(folder).filePath(name))) {
                out << "  the sqlite3 tool's integrity check failed: " << name << '\n';
                whole = false;
            }
            // The name-search table kept by triggers says what its view says (a folder killed
            // before its tables were made has neither).
            stmt = nullptr;
            if (sqlite3_prepare_v2(db,
                                   "SELECT (SELECT count(*) FROM (SELECT * FROM tbPatientNameSearch EXCEPT "
                                   "SELECT * FROM vwPatientNameSearchSource)) + (SELECT count(*) FROM (SELECT * "
                                   "FROM vwPatientNameSearchSource EXCEPT SELECT * FROM tbPatientNameSearch))",
                                   -1, &stmt, nullptr)
                    == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0) {
                out << "  name-search table differs from its view: " << name << '\n';
                whole = false;
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
    return whole;
}

// The schema version the folder's file records; 0 while it was never finished.
int userVersion(const QString& folder)
{
    sqlite3* db = nullptr;
    int version = 0;
    if (sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("Default.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return version;
}

QProcess* startWorker(const QStringList& args)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--worker")} + args);
    return p;
}

void killWorker(QProcess* p)
{
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);
    delete p;
}

// Reads the worker's output until it holds `token`; what was read is kept in `seen`.
bool waitFor(QProcess* p, const char* token, QByteArray& seen)
{
    while (!seen.contains(token)) {
        if (!p->waitForReadyRead(60000))
            return false;
        seen += p->readAllStandardOutput();
    }
    return true;
}

bool waitReady(QProcess* p)
{
    QByteArray seen;
    return waitFor(p, "ready", seen);
}

// What eight workers drew of one series at once, each number a line; failed when one of them
// stopped short or reported an error.
struct Drawn {
    QStringList numbers;
    bool failed = false;
};

Drawn drawAtOnce(const QString& folder, size_t s, int draws)
{
    std::vector<QProcess*> workers;
    for (int w = 0; w < 8; ++w)
        workers.push_back(startWorker({QStringLiteral("draw"), folder, QString::number(s), QString::number(draws)}));
    Drawn drawn;
    for (QProcess* p : workers) {
        p->waitForFinished(600000);
        drawn.failed = drawn.failed || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0;
        drawn.numbers += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        delete p;
    }
    return drawn;
}

// A counted series: every number after the counter's value before up to its value after, each
// once. A number outside that run, or one of it not drawn, is a gap.
qint64 gapsOf(const QStringList& numbers, qint64 before, qint64 after)
{
    QSet<qint64> drawn;
    for (const QString& number : numbers)
        drawn.insert(number.toLongLong());
    qint64 gaps = 0;
    for (qint64 n = before + 1; n <= after; ++n)
        gaps += drawn.contains(n) ? 0 : 1;
    for (const qint64 n : std::as_const(drawn))
        gaps += n > before && n <= after ? 0 : 1;
    return gaps + std::abs((after - before) - qint64(numbers.size()));
}

// One row of the series table; true when the row is good.
bool seriesRow(const QString& name, const Drawn& drawn, int draws, std::optional<qint64> gaps)
{
    const QStringList& numbers = drawn.numbers;
    const qsizetype distinct = QSet<QString>(numbers.begin(), numbers.end()).size();
    const bool good = !drawn.failed && numbers.size() == 8 * draws && distinct == numbers.size()
                      && !numbers.contains(QString()) && gaps.value_or(0) == 0;
    out << QStringLiteral("%1 %2 %3 %4 %5%6\n")
               .arg(name, -40)
               .arg(numbers.size(), 8)
               .arg(distinct, 10)
               .arg(numbers.size() - distinct, 11)
               .arg(gaps ? QString::number(*gaps) : QStringLiteral("-"), 5)
               .arg(good ? QString() : QStringLiteral("  FAILED"));
    out.flush();
    return good;
}

bool drawSeries(const QString& folder, int draws)
{
    out << "number series (8 processes at once)        drawn   distinct  duplicates  gaps\n";
    bool ok = true;
    db::Connection tool = openTool(folder);
    auto counterValue = [&tool](const char* sql) {
        return tool.Execute(QString::fromLatin1(sql)).Fields(0).toLongLong();
    };
    for (size_t s = 0; s < series().size(); ++s) {
        const char* counter = series()[s].counter;
        const qint64 before = counter ? counterValue(counter) : 0;
        const Drawn drawn = drawAtOnce(folder, s, draws);
        std::optional<qint64> gaps;
        if (counter)
            gaps = gapsOf(drawn.numbers, before, counterValue(counter));
        ok = seriesRow(QString::fromLatin1(series()[s].name), drawn, draws, gaps) && ok;
    }
    return ok;
}

// Eight workstations start at once on a folder nobody has opened yet: one of them makes it while
// the others wait for it, and each then draws at once. The numbers of a counted series are then
// one run up to the counter's value: none drawn from a counter that the making of the folder set
// again under a workstation that had drawn already.
bool drawOnNewFolders(const QString& root, int draws)
{
    bool ok = true;
    for (size_t s = 0; s < series().size(); ++s) {
        const char* counter = series()[s].counter;
        if (!counter)
            continue;
        const QString folder = root + QStringLiteral("/new-series-%1").arg(s);
        const Drawn drawn = drawAtOnce(folder, s, draws);
        qint64 after = 0;
        try {
            after = openFolder(folder).Execute(QString::fromLatin1(counter)).Fields(0).toLongLong();
        } catch (const db::Error& e) {
            out << "  cannot read the new folder's counter: " << e.Description() << '\n';
            ok = false;
        }
        ok = seriesRow(QString::fromLatin1(series()[s].name) + QStringLiteral(" (new folder)"), drawn, draws,
                       gapsOf(drawn.numbers, after - qint64(drawn.numbers.size()), after))
             && ok;
    }
    return ok;
}

// Two workstations post the batch allocation of one statement against the same open bill and
// fee, round after round: each posting is whole or refused, and nothing is ever paid beyond what
// was open.
bool raceOnOpenFigures(const QString& folder, int rounds)
{
    out << "two workstations on one open figure            posted  refused  paid beyond\n";
    db::Connection c = openTool(folder);
    c.Execute(QStringLiteral("insert into Billing..tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, Amount) "
                             "values ('SRACE', '2001', 'C007', 900000000)"));
    std::vector<QProcess*> workers;
    for (const char* user : {"STRESSRACE1", "STRESSRACE2"})
        workers.push_back(startWorker({QStringLiteral("race"), folder, QString::fromLatin1(user),
                                       QString::number(rounds)}));
    bool failed = false;
    QStringList told;
    for (QProcess* p : workers) {
        p->waitForFinished(600000);
        failed = failed || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0;
        told += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        delete p;
    }
    const qsizetype posted = told.count(QStringLiteral("posted")), refused = told.count(QStringLiteral("refused"));
    const qint64 beyond = paidBeyondOpen(c, "100263");
    const bool good = !failed && posted > 0 && posted + refused == 2 * rounds && beyond == 0;
    out << QStringLiteral("%1 %2 %3 %4%5\n")
               .arg(QStringLiteral("batch allocation of a bill and a fee"), -44)
               .arg(posted, 9)
               .arg(refused, 8)
               .arg(beyond, 12)
               .arg(good ? QString() : QStringLiteral("  FAILED"));
    out.flush();
    return good;
}

bool payOpenFigures(const QString& folder)
{
    out << "open figure (6 workstations at once)                       posted  refused  paid beyond open\n";
    bool ok = true;
    for (size_t f = 0; f < openFigures().size(); ++f) {
        std::vector<QProcess*> workers;
        for (int w = 0; w < 6; ++w)
            workers.push_back(startWorker({QStringLiteral("pay"), folder, QString::number(f)}));
        QString seen;
        bool failed = false;
        for (QProcess* p : workers) {
            p->waitForFinished(600000);
            failed = failed || p->exitCode() != 0;
            seen += QString::fromUtf8(p->readAllStandardOutput());
            delete p;
        }
        db::Connection c = openTool(folder);
        db::Currency beyond;
        for (const auto& [paid, open] : openFigures()[f].paid(c))
            if (paid > open)
                beyond += paid - open;
        const bool good = !failed && beyond.isZero();
        ok = ok && good;
        out << QStringLiteral("%1 %2 %3 %4%5\n")
                   .arg(QString::fromLatin1(openFigures()[f].name), -58)
                   .arg(seen.count(QStringLiteral("posted")), 7)
                   .arg(seen.count(QStringLiteral("refused")), 8)
                   .arg(beyond.toDisplay(), 17)
                   .arg(good ? QString() : QStringLiteral("  FAILED"));
        out.flush();
    }
    return ok;
}

bool killSaves(const QString& folder, int kills, QRandomGenerator& random)
{
    out << "kind of save (worker killed at random)                       kills  partial  damaged files   saves "
           "done   lost\n";
    bool ok = true;
    int run = 0;
    for (size_t s = 0; s < saves().size(); ++s) {
        int partial = 0;
        int damaged = 0;
        int lost = 0;
        int duringFirst = 0;
        qsizetype done = 0;
        // How long a worker takes from ready to its first save, so that a kill can fall inside it.
        qint64 firstSaveUs = 2000;
        for (int k = 0; k < kills; ++k, ++run) {
            QProcess* p = startWorker({QStringLiteral("save"), folder, QString::number(s), QString::number(run)});
            QByteArray seen;
            if (!waitFor(p, "ready", seen)) {
                out << "  worker did not start: " << saves()[s].name << '\n';
                ok = false;
                killWorker(p);
                break;
            }
            QElapsedTimer sinceReady;
            sinceReady.start();
            if (k % 2 == 1) {
                // Killed during its first save (or just before it), at a random moment of the time
                // a first save took.
                QThread::usleep(random.bounded(0, int(qMin<qint64>(firstSaveUs, 2000000))));
                ++duringFirst;
            } else {
                // Killed after its first save, at a random moment of the saves that follow: however
                // slow the build, the kill falls among saves.
                if (!waitFor(p, "saved", seen)) {
                    out << "  worker did not save: " << saves()[s].name << '\n';
                    ok = false;
                    killWorker(p);
                    break;
                }
                firstSaveUs = qMax<qint64>(sinceReady.nsecsElapsed() / 1000, 1);
                QThread::usleep(random.bounded(200, 40000));
                if (p->state() != QProcess::Running) {
                    // A save that fails every time would pass the checks without being tried.
                    out << "  worker stopped before it was killed: " << saves()[s].name << '\n';
                    ok = false;
                }
            }
            ::kill(pid_t(p->processId()), SIGKILL);
            p->waitForFinished(10000);
            seen += p->readAllStandardOutput();
            delete p;
            const qsizetype reported = seen.count("saved ");
            done += reported;
            if (!filesWhole(folder))
                ++damaged;
            db::Connection c = openTool(folder);
            partial += saves()[s].partial(c) > 0 ? 1 : 0;
            // Every save reported done is there: the rounds 0 to reported - 1 of this run.
            const qint64 there =
                c.Execute(QStringLiteral("select count(distinct Round) from tbStressDone where Kind = ? and Run = ? "
                                         "and Round < ?"),
                          {int(s), run, int(reported)})
                    .Fields(0)
                    .toLongLong();
            lost += there == reported ? 0 : 1;
        }
        ok = ok && partial == 0 && damaged == 0 && lost == 0;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6   (%7 killed before or during the first save)\n")
                   .arg(QString::fromLatin1(saves()[s].name), -58)
                   .arg(kills, 7)
                   .arg(partial, 8)
                   .arg(damaged, 14)
                   .arg(done, 13)
                   .arg(lost, 6)
                   .arg(duringFirst);
        out.flush();
    }
    return ok;
}

// The commission run killed part way, kills times: no line is tagged under a number that has no
// record, and the series stands at the highest number stored.
bool killCommissionRuns(const QString& folder, int kills, QRandomGenerator& random)
{
    out << "commission run (worker killed at random)                     kills  partial  runs done\n";
    int partial = 0;
    qsizetype done = 0;
    bool ok = true;
    for (int k = 0; k < kills; ++k) {
        QProcess* p = startWorker({QStringLiteral("commission"), folder});
        QByteArray seen;
        if (!waitFor(p, "saved", seen)) {
            out << "  commission worker did not start or run\n";
            killWorker(p);
            return false;
        }
        QThread::usleep(random.bounded(200, 40000));
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished(10000);
        done += (seen + p->readAllStandardOutput()).count("saved");
        delete p;
        ok = ok && filesWhole(folder);
        db::Connection c = openTool(folder);
        const qint64 orphans = count(c, "SELECT count(*) FROM Billing..tbOrvaCommissionTag t WHERE NOT EXISTS (SELECT "
                                        "1 FROM Billing..tbOrvaCommission r WHERE r.CommissionNum = t.CommissionNum)");
        // The commission-paid runs, which keep their item, have a series of their own.
        const qint64 behind = count(c, "SELECT count(*) FROM Billing..tbOrvaCommission WHERE ItemID IS NULL AND "
                                       "CAST(CommissionNum AS INTEGER) > (SELECT CAST(LastCommissionNum AS INTEGER) "
                                       "FROM Billing..tbOrvaLastCommissionNum)");
        partial += orphans + behind > 0 ? 1 : 0;
    }
    ok = ok && partial == 0;
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("tags, record and series in one"), -58)
               .arg(kills, 7)
               .arg(partial, 8)
               .arg(done, 10);
    out.flush();
    return ok;
}

// A data folder's first opening killed part way, kills times: prepare leaves what a folder holds
// before it is opened (nothing for a new one), the worker opening it is killed at a random moment
// within the time a whole opening took, interrupted tells a kill that came before the opening was
// done, and whole whether the next opening found everything. Prints one row of the table.
bool killOpenings(const QString& label, const QString& stage, const QString& root, const QString& prefix, int kills,
                  QRandomGenerator& random, const std::function<void(const QString& folder)>& prepare,
                  const std::function<bool(const QString& folder)>& interrupted,
                  const std::function<bool(db::Connection& c)>& whole)
{
    QElapsedTimer timer;
    const QString timed = root + QStringLiteral("/%1-timed").arg(prefix);
    prepare(timed);
    timer.start();
    openFolder(timed);
    const int openingMs = int(qMax<qint64>(timer.elapsed(), 5));
    int partial = 0;
    int damaged = 0;
    int killedEarly = 0;
    for (int k = 0; k < kills; ++k) {
        const QString folder = root + QStringLiteral("/%1-%2").arg(prefix).arg(k);
        prepare(folder);
        QProcess* p = startWorker({QStringLiteral("open"), folder});
        waitReady(p);
        QThread::usleep(random.bounded(0, openingMs * 1000));
        killWorker(p);
        killedEarly += interrupted(folder) ? 1 : 0;
        if (!filesWhole(folder))
            ++damaged;
        try {
            db::Connection c = openTool(folder);
            if (!whole(c))
                ++partial;
        } catch (const db::Error& e) {
            out << "  reopening failed: " << e.Description() << '\n';
            ++partial;
        }
    }
    out << QStringLiteral("%1 %2 %3 %4   (%5 killed before the %6 was done)\n")
               .arg(label, -58)
               .arg(kills, 7)
               .arg(partial, 8)
               .arg(damaged, 14)
               .arg(killedEarly)
               .arg(stage);
    out.flush();
    return partial == 0 && damaged == 0;
}

// A new folder's first opening killed part way: the folder must be whole or not yet made, and the
// next opening makes it whole.
bool killFirstOpenings(const QString& root, int kills, QRandomGenerator& random)
{
    return killOpenings(
        QStringLiteral("first opening of a data folder"), QStringLiteral("opening"), root, QStringLiteral("opening"),
        kills, random, [](const QString&) {}, [](const QString& folder) { return userVersion(folder) == 0; },
        [](db::Connection& c) {
            return count(c, "select count(*) from Patient_Data..tbHospitalInfo") == 1
                   && count(c, "select count(*) from Password..tbPasswordMain") != 0;
        });
}

bool setJournal(const QString& folder, const QString& journal)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("Default.db")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    const bool ok = sqlite3_exec(db, ("PRAGMA journal_mode=" + journal.toUtf8()).constData(), nullptr, nullptr, nullptr)
                    == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Four workstations searching and two saving, all at once, under each journal mode.
bool measureConcurrency(const QString& folder, int seconds)
{
    bool ok = true;
    for (const QString& journal : {QStringLiteral("delete"), QStringLiteral("wal")}) {
        ok = setJournal(folder, journal) && ok;
        out << QStringLiteral("%1 count   mean ms   slowest ms\n")
                   .arg(QStringLiteral("4 searching, 2 saving at once (%1, %2 s)").arg(journal).arg(seconds), -45);
        std::vector<std::pair<QString, QProcess*>> workers;
        for (int w = 0; w < 6; ++w) {
            const QString role = w < 4 ? QStringLiteral("search") : QStringLiteral("save");
            workers.emplace_back(role, startWorker({QStringLiteral("load"), folder, role, QString::number(seconds)}));
        }
        for (auto& [role, p] : workers) {
            p->waitForFinished(600000);
            const QStringList f =
                QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ok = ok && p->exitCode() == 0 && f.size() == 3;
            out << QStringLiteral("  %1 %2 %3 %4\n")
                       .arg(role, -41)
                       .arg(f.value(0).trimmed(), 6)
                       .arg(f.value(1).toDouble() / 1000.0, 9, 'f', 2)
                       .arg(f.value(2).toDouble() / 1000.0, 12, 'f', 2);
            delete p;
        }
        out.flush();
    }
    return ok;
}

// A folder of the older layout, a file per database, with `rows` rows in two of them.
void writeOlderFolder(const QString& folder, int rows)
{
    QDir().mkpath(folder);
    const auto run = [&](const char* file, const QByteArray& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(QDir(folder).filePath(QString::fromLatin1(file)).toUtf8().constData(), &db);
        sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + sql).constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const QByteArray fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                            + QByteArray::number(rows) + ")";
    run("Default.db", "PRAGMA user_version = 1; CREATE TABLE tbDataFolderInfo (Name TEXT PRIMARY KEY, Value TEXT);"
                      "INSERT INTO tbDataFolderInfo VALUES ('demo', '0');");
    run("Billing.db", "CREATE TABLE tbStressNote (Code TEXT PRIMARY KEY, Note TEXT); CREATE INDEX ix_tbStressNote ON "
                      "tbStressNote(Note);"
                          + fill + " INSERT INTO tbStressNote SELECT 'N' || i, 'note ' || i FROM n;");
    run("Patient_Data.db",
        "CREATE TABLE tbStressWard (Ward TEXT);" + fill + " INSERT INTO tbStressWard SELECT 'W' || i FROM n;");
}

// The first opening of an older folder killed part way: the next opening finds every row once.
bool killCarryOvers(const QString& root, int kills, QRandomGenerator& random)
{
    const int rows = 20000;
    return killOpenings(
        QStringLiteral("first opening of an older folder (carried over)"), QStringLiteral("carrying over"), root,
        QStringLiteral("older"), kills, random, [](const QString& folder) { writeOlderFolder(folder, rows); },
        [](const QString& folder) { return QFile::exists(folder + QStringLiteral("/Patient_Data.db")); },
        [](db::Connection& c) {
            return count(c, "select count(*) from Billing..tbStressNote") == rows
                   && count(c, "select count(*) from Patient_Data..tbStressWard") == rows;
        });
}

// Upgrade day: a folder of the version before the name search (no name-search table), opened by
// two workstations at once. The second waits for the first to bring it up; neither fails, and
// the folder ends with one name-search row per admission.
bool openOlderFolderTogether(const QString& root, int rounds)
{
    const int admissions = 50000;
    int failed = 0;
    for (int r = 0; r < rounds; ++r) {
        const QString folder = root + QStringLiteral("/together-%1").arg(r);
        qint64 before = 0;
        try {
            db::Connection c = openTool(folder);
            before = count(c, "select count(*) from Patient_Data..tbPatient")
                     + count(c, "select count(*) from Patient_Data..tbOutPatient");
        } catch (const db::Error& e) {
            out << "  cannot make the folder: " << e.Description() << '\n';
            return false;
        }
        sqlite3* db = nullptr;
        sqlite3_open(QDir(folder).filePath(QStringLiteral("Default.db")).toUtf8().constData(), &db);
        db::registerUnicodeCase(db);  // the admissions' indexes are in the program's collation
        const QByteArray older = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                 + QByteArray::number(admissions)
                                 + ") INSERT INTO tbPatient (IDNum, HospNum) SELECT printf('S%07d', i), "
                                   "printf('S%07d', i % 9000) FROM n; DROP TABLE tbPatientNameSearch; "
                                   "UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts';";
        const bool made = sqlite3_exec(db, older.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!made) {
            out << "  cannot make the folder older\n";
            return false;
        }
        QProcess* first = startWorker({QStringLiteral("open"), folder});
        waitReady(first);
        QThread::msleep(50);
        QProcess* second = startWorker({QStringLiteral("open"), folder});
        bool ok = true;
        for (QProcess* p : {first, second}) {
            const bool opened = p->waitForFinished(300000) && p->exitStatus() == QProcess::NormalExit
                                && p->exitCode() == 0;
            if (!opened)
                out << "  a workstation did not open it: "
                    << QString::fromLocal8Bit(p->readAllStandardError()).trimmed() << '\n';
            ok = opened && ok;
            delete p;
        }
        try {
            db::Connection c = openTool(folder);
            ok = ok && count(c, "select count(*) from Patient_Data..tbPatientNameSearch") == before + admissions;
        } catch (const db::Error& e) {
            out << "  reopening failed: " << e.Description() << '\n';
            ok = false;
        }
        failed += ok ? 0 : 1;
    }
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("older folder opened by two workstations at once (failed)"), -58)
               .arg(rounds, 7)
               .arg(failed, 8);
    out.flush();
    return failed == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--worker"))
        return runWorker(args.mid(1));

    int draws = 200;
    int kills = 60;
    int seconds = 5;
    quint32 seed = QRandomGenerator::global()->generate();
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--draws"))
            draws = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--kills"))
            kills = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
    }
    QRandomGenerator random(seed);
    out << "seed " << seed << ", " << draws << " draws per process, " << kills << " kills per kind of save\n";

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    try {
        db::Connection c = openTool(folder);
        addFixtures(c);
    } catch (const db::Error& e) {
        out << "cannot make the data folder: " << e.Description() << '\n';
        return 1;
    }
    bool ok = drawSeries(folder, draws);
    ok = drawOnNewFolders(dir.path(), draws) && ok;
    ok = payOpenFigures(folder) && ok;
    ok = killSaves(folder, kills, random) && ok;
    ok = raceOnOpenFigures(folder, std::max(4, draws / 2)) && ok;
    ok = killCommissionRuns(folder, kills, random) && ok;
    ok = killFirstOpenings(dir.path(), kills, random) && ok;
    ok = killCarryOvers(dir.path(), kills, random) && ok;
    ok = openOlderFolderTogether(dir.path(), 3) && ok;
    ok = measureConcurrency(folder, seconds) && ok;
    out << (ok ? "stress: all whole\n" : "stress: FAILED\n");
    return ok ? 0 : 1;
}
