/*
 * Checks that the billing procedures leave the same rows as the earlier SQL texts kept here, and
 * that two reports list the same rows whichever query or index serves them. For a procedure, the
 * earlier text runs first and its result rows are turned into strings; then the procedure runs
 * with the same parameters and the two lists are compared. For a report, a data source that
 * records fetched rows stands between the report and the connection. One database, filled with
 * built cases in initTestCase, serves the whole class, and changes made by one test stay for the
 * next. The examination test therefore has to run last: it adds ledger lines that would alter the
 * counts expected earlier, and it drops indexes.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/report.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The texts as they were when each receivable's lines were summed by a look-up correlated with
// it, which read both ledgers whole: the texts that read only the chosen receivables' lines must
// leave the same rows, amounts to the last bit included.
const char* const kOldBatch = R"sql(
DELETE FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = ?3;
DELETE FROM Billing.tbOrvaBatchPatientWork WHERE UserID = ?3;
INSERT INTO Billing.tbOrvaBatchPatientWork (UserID, IDNum, HospNum, PxName, PatientType, InvoiceNumber, AccountNum,
    HospFee, MedFee)
SELECT ?3, d.IDNum, s.HospNum,
       trim(ifnull(s.LastName, '') || ', ' || trim(ifnull(s.FirstName, '') || ' ' || ifnull(s.MiddleName, ''))),
       CASE WHEN s.PatientType = 'OUT' THEN 'O' ELSE 'I' END, ?1, d.AccountNum,
       orva_amount((SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = d.IDNum AND l.DrCr <> 'P')),
       orva_amount((SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = d.IDNum AND l.DrCr = 'P'))
  FROM Billing.tbOrvaInvoiceDetail d
  LEFT JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = d.IDNum
 WHERE d.InvoiceNumber = ?1 AND d.AccountNum = ?2;
INSERT INTO Billing.tbOrvaBatchDoctorWork (UserID, IDNum, ItemID, DoctorName, MedFee, Posted)
SELECT ?3, l.IDNum, l.ItemID, 'DR. ' || ifnull(doc.LastName, '') || ', ' || ifnull(doc.FirstName, ''),
       orva_amount(total(l.Signed)), min(l.Part * 1000000000 + l.TransNum)
  FROM Billing.tbOrvaBatchPatientWork w
  JOIN Billing.vwBillLedgerLines l ON l.IDNum = w.IDNum AND l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
  LEFT JOIN Build_File.tbCoDoctor doc ON doc.DoctorID = l.ItemID
 WHERE w.UserID = ?3
 GROUP BY l.IDNum, l.ItemID;
)sql";

const char* const kOldUnpaidWork = R"sql(
DELETE FROM Billing.tbOrvaUnpaidBillsWork WHERE UserID = ?2;
INSERT INTO Billing.tbOrvaUnpaidBillsWork (UserID, IDNum, HospNum, PxName, Amount)
SELECT ?2, B.IDNum, B.HospNum, B.PxName, B.Balance
  FROM (SELECT R.IDNum, R.HospNum,
               trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')))
                   AS PxName,
               ifnull((SELECT sum(L.Signed) FROM Billing.vwBillLedgerLines L WHERE L.IDNum = R.IDNum), 0) AS Balance
          FROM Billing.tbOrvaMaster R
          LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = R.HospNum
         WHERE R.DischargeDate BETWEEN ?3 AND ?4
           AND ((?1 = 'PERSONAL' AND NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany C
                                                  WHERE C.AccountNum = ltrim(rtrim(ifnull(R.AccountNum, '')))))
                OR (?1 <> 'PERSONAL' AND ltrim(rtrim(ifnull(R.AccountNum, ''))) = ?1))) AS B
 WHERE B.Balance > 0;
)sql";

// Here ?1 is an account, a company class or, when null or empty, every receivable that has an
// account; ?2 is the patient type. UNION removes duplicates, so a receivable found both by account
// and by class is listed once. An IDNum made only of digits counts as an in-patient (990001), any
// other as an out-patient (ZX9001B), and a ?2 other than 'I' or 'O' keeps both. The last condition
// is "not zero", so an overpaid receivable stays in with a negative balance, unlike in the unpaid
// bills work table.
const char* const kOldUnpaidReport = R"sql(
DELETE FROM temp.tbOrvaRepUnpaidBills;
INSERT INTO temp.tbOrvaRepUnpaidBills (AccountNum, AccountName, IDNum, HospNum, PatientName, PatientType,
                                       AdmissionDate, DischargeDate, HospitalBill, MedicalFee, Credits, Balance)
SELECT B.AccountNum, B.AccountName, B.IDNum, B.HospNum, B.PatientName, B.PatientType, B.AdmissionDate,
       B.DischargeDate, B.HospitalBill, B.MedicalFee, B.Credits, B.HospitalBill + B.MedicalFee - B.Credits
  FROM (SELECT ltrim(rtrim(R.AccountNum)) AS AccountNum,
               CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE C.Company END AS AccountName,
               R.IDNum, R.HospNum,
               trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')))
                   AS PatientName,
               CASE WHEN R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*' THEN 'IN' ELSE 'OUT' END AS PatientType,
               coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate) AS AdmissionDate,
               coalesce(R.DischargeDate, P.DcrDate, O.DcrDate) AS DischargeDate,
               ifnull((SELECT sum(L.Amount) FROM Billing.vwBillLedgerLines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart = 'H'), 0) AS HospitalBill,
               ifnull((SELECT sum(L.Signed) FROM Billing.vwBillLedgerLines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart = 'F'), 0) AS MedicalFee,
               ifnull((SELECT sum(L.Amount) FROM Billing.vwBillLedgerLines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart IN ('M', 'Y')), 0) AS Credits
          -- The receivables of the account through the index on the trimmed account, of each
          -- company of the class through the class's index and then that index (the code taken
          -- as a plain text, without its column's collation, which the index does not have), or
          -- for every account the whole of that index but the receivables without an account.
          FROM (SELECT IDNum FROM Billing.tbOrvaMaster
                 WHERE ifnull(?1, '') <> '' AND ltrim(rtrim(ifnull(AccountNum, ''))) = ?1
                UNION
                SELECT m.IDNum FROM Build_File.tbCoCompany AS k
                 CROSS JOIN Billing.tbOrvaMaster AS m ON ltrim(rtrim(ifnull(m.AccountNum, ''))) = (k.AccountNum || '')
                 WHERE ifnull(?1, '') <> '' AND k.Class = ?1
                UNION
                SELECT IDNum FROM Billing.tbOrvaMaster
                 WHERE ifnull(?1, '') = '' AND ltrim(rtrim(ifnull(AccountNum, ''))) > '') AS S
          JOIN Billing.tbOrvaMaster AS R ON R.IDNum = S.IDNum
          LEFT JOIN Patient_Data.tbMaster AS M ON M.HospNum = R.HospNum
          LEFT JOIN Patient_Data.tbPatient AS P ON P.IDNum = R.IDNum
          LEFT JOIN Patient_Data.tbOutPatient AS O ON O.IDNum = R.IDNum
          LEFT JOIN Build_File.tbCoCompany AS C ON C.AccountNum = ltrim(rtrim(R.AccountNum))
         WHERE ifnull(?2, '') NOT IN ('I', 'O')
            OR (?2 = 'I' AND R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*')
            OR (?2 = 'O' AND NOT (R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*'))) AS B
 WHERE B.HospitalBill + B.MedicalFee - B.Credits <> 0
 ORDER BY B.AccountName, B.AccountNum, B.DischargeDate, B.IDNum;
)sql";

// The only parameter is the patient's HospNum. The ledger lines are left-joined, so a receivable
// without lines still gives one row; its TransNum is null, and the CASE expressions turn that into
// zero debit, credit and amount. Otherwise a line's amount goes to the credit column when IsCredit
// is set and to the debit column when it is not. The company is matched on the account as stored,
// without the trimming the unpaid bills texts do. The ORDER BY fixes the order of insertion, which
// the comparison reads back through rowid.
const char* const kOldConsolidated = R"sql(
DELETE FROM temp.tbOrvaRepConsolidatedAR;
INSERT INTO temp.tbOrvaRepConsolidatedAR (HospNum, PatientName, Address, IDNum, PatientType, AdmissionDate,
                                          DischargeDate, AccountNum, AccountName, TransDate, RefNum, RevenueID,
                                          Description, Debit, Credit, Amount)
SELECT R.HospNum,
       ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, ''),
       ltrim(ifnull(M.Housestreet, '') || ifnull(', ' || nullif(M.Barangay, ''), '') || ifnull(', ' || nullif(M.Town, ''), ''), ', '),
       R.IDNum,
       CASE WHEN R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*' THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END,
       coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate),
       coalesce(R.DischargeDate, P.DcrDate, O.DcrDate),
       R.AccountNum,
       CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE C.Company END,
       L.TransDate, L.RefNum, L.RevenueID,
       CASE WHEN L.DrCr = 'P' AND D.DoctorID IS NOT NULL
            THEN 'DR. ' || ifnull(D.FirstName, '') || ' ' || ifnull(D.LastName, '')
            ELSE ifnull(V.ItemName, L.RevenueID) END,
       CASE WHEN L.TransNum IS NULL OR L.IsCredit THEN 0 ELSE L.Amount END,
       CASE WHEN L.IsCredit THEN L.Amount ELSE 0 END,
       CASE WHEN L.TransNum IS NULL THEN 0 ELSE L.Signed END
  FROM Billing.tbOrvaMaster R
  LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = R.HospNum
  LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = R.IDNum
  LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = R.IDNum
  LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = R.AccountNum
  -- Only this patient's lines are read, through the ledgers' index on the admission.
  LEFT JOIN (SELECT Part, TransNum, IDNum, TransDate, RefNum, RevenueID, ItemID, DrCr, Amount, IsCredit, Signed
               FROM Billing.vwBillLedgerLines
              WHERE IDNum IN (SELECT IDNum FROM Billing.tbOrvaMaster WHERE HospNum = ?1)) L
         ON L.IDNum = R.IDNum
  LEFT JOIN Build_File.tbCoRevenueCode V ON V.RevenueID = L.RevenueID
  LEFT JOIN Build_File.tbCoDoctor D ON D.DoctorID = L.ItemID
 WHERE R.HospNum = ?1
 ORDER BY coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate), R.IDNum, L.TransDate, L.Part, L.TransNum;
)sql";

// The work tables keep rows per user, so this name separates the test's rows from those of other
// users. The result queries in kProcedures spell the same name out as a literal: change both
// together, or those queries find nothing.
const char* const kUser = "SCANTEST";

// What a procedure leaves behind, one text per row in the order it was written.
struct Procedure {
    const char* name;
    // Run directly on the backend with the same parameters, in the same order, as the procedure
    // receives, so its ?1, ?2 and so on must follow the procedure's own parameter order.
    const char* oldText;
    const char* result;  // the rows it writes, in order
};

// The test data refer to these entries by position, 0 to 3, so a new entry belongs at the end
// unless the numbers in both _data functions are changed too. The work tables are read back sorted
// by their keys, so the order of insertion does not count for them. The two report tables are read
// by rowid, so for them it does. In the first entry the shorter half is filled up with NULLs
// because UNION ALL needs the same number of columns on both sides.
const Procedure kProcedures[] = {
    {"Billing..ORVA_DumpBatchInvoicePayment", kOldBatch,
     "SELECT 'P', IDNum, HospNum, PxName, PatientType, InvoiceNumber, AccountNum, HospFee, MedFee, NULL, NULL "
     "FROM Billing.tbOrvaBatchPatientWork WHERE UserID = 'SCANTEST' "
     "UNION ALL SELECT 'D', IDNum, ItemID, DoctorName, MedFee, Posted, NULL, NULL, NULL, NULL, NULL "
     "FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = 'SCANTEST' ORDER BY 1, 2, 3"},
    {"Billing..ORVA_InsertUnpaidBills", kOldUnpaidWork,
     "SELECT IDNum, HospNum, PxName, Amount FROM Billing.tbOrvaUnpaidBillsWork WHERE UserID = 'SCANTEST' "
     "ORDER BY IDNum"},
    {"Billing..sp_Orva_RepUnpaidBills", kOldUnpaidReport, "SELECT * FROM temp.tbOrvaRepUnpaidBills ORDER BY rowid"},
    {"Billing..sp_Orva_RepConsolidatedPatientsAR", kOldConsolidated,
     "SELECT * FROM temp.tbOrvaRepConsolidatedAR ORDER BY rowid"},
};

// Turns a recordset into one string per row so that two results can be compared with QCOMPARE, row
// order included. It reads from the recordset's current position to its end and gives an empty
// list when there are no rows.
QStringList rowsOf(db::Recordset rs)
{
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int f = 0; f < rs.FieldCount(); ++f) {
            const QVariant v = rs.Fields(f).Value();
            // A null is written as a marker so that it differs from an empty string. Doubles get
            // 17 significant digits, enough to tell any two different values apart: 0.1 + 0.2
            // prints as 0.30000000000000004 and 0.3 as 0.29999999999999999. With fewer digits a
            // change in the last bit would pass unseen.
            fields << (v.isNull()                        ? QStringLiteral("<null>")
                       : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                         : v.toString());
        }
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Cases the demo folder lacks: a consultation whose lines carry its number in other letters, lines
// of tenths that leave a balance of a rounding error, a fee line of a code outside the fees'
// ledger group (a credit against the fees), a line without a kind and one without an amount, a
// receivable without lines, an overpaid one, and a doctor's fee without a doctor; each on a
// statement, in the period of the unpaid bills and under one patient.
void addBuiltCases(testsupport::TestDatabase& db, const QString& company)
{
    // OR IGNORE leaves a code alone if the demo data already define it. TF and TD are both of kind
    // 'P' but in different ledger groups, which is what makes the discount line a case of its own.
    db.exec("INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP) VALUES "
            "('TF', 'TEST FEES', 'P', 'F'), ('TD', 'TEST FEE DISCOUNT', 'P', 'D'), ('TH', 'TEST ROOM', 'D', 'H')");
    // The one bound value serves every ?1. The account of 990003 is stored with a space on each
    // side, so it is found only where the account is trimmed before comparing. 990004 belongs to a
    // second patient and carries that patient's number as its account, which is no company's in
    // these cases. The discharge dates run from 2 to 8 March, so that a period can cut between
    // them.
    db.exec("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate) VALUES "
            "('990001', 'T9000001', ?1, '2024-03-01', '2024-03-05 10:00:00'), "
            "('ZX9001B', 'T9000001', ?1, '2024-03-02', '2024-03-02 12:00:00'), "
            "('990002', 'T9000001', ?1, '2024-03-03', '2024-03-06'), "
            "('990003', 'T9000001', ' ' || ?1 || ' ', '2024-03-04', '2024-03-07'), "
            "('990004', 'T9000002', 'T9000002', '2024-03-04', '2024-03-08')",
            {company});
    struct Line {
        const char *ledger, *idNum, *revenue, *item, *drCr;
        // A QVariant rather than a double, so that a line can have a null amount.
        QVariant amount;
        const char* date;
    };
    // The row counts in theBuiltCasesHaveRows depend on this table: 10 lines for 990001, 4 for
    // ZX9001B, 2 for 990003 and none for 990002. The tenths make the result depend on the order of
    // adding: in plain double arithmetic 0.1 + 0.2 - 0.3 leaves about 5.55e-17, while 0.1 - 0.3 +
    // 0.2 leaves about 2.78e-17. A query that reads the lines in another order can thus show up as
    // a difference.
    const Line lines[] = {
        {"tbBillDailyBill", "990001", "TH", "", "D", 1000.1, "2024-03-01"},
        {"tbBillDailyBill", "990001", "TF", "D1", "P", 2500.25, "2024-03-02"},
        {"tbBillDailyBill", "990001", "TF", "D2", "P", 0.1, "2024-03-02"},
        {"tbBillDailyBill", "990001", "TF", "D1", "P", 0.2, "2024-03-03"},
        {"tbBillDailyBill", "990001", "TD", "D1", "P", 250.0, "2024-03-03"},
        {"tbBillDailyBill", "990001", "TF", "", "P", 300.0, "2024-03-03"},
        {"tbBillDailyBill", "990001", "MC", "", "C", 100.05, "2024-03-04"},
        {"tbBillDailyBill", "990001", "PY", "", "C", 0.3, "2024-03-04"},
        {"tbBillDailyBill", "990001", "TH", "", nullptr, 75.0, "2024-03-04"},
        {"tbBillDailyBill", "990001", "TH", "", "D", QVariant(), "2024-03-04"},
        {"tbBillOPDailyOut", "zx9001b", "TH", "", "D", 0.1, "2024-03-02"},
        {"tbBillOPDailyOut", "ZX9001B", "TH", "", "d", 0.2, "2024-03-02"},
        {"tbBillOPDailyOut", "zx9001B", "PY", "", "C", 0.3, "2024-03-02"},
        {"tbBillOPDailyOut", "ZX9001B", "TF", "D2", "p", 0.7, "2024-03-02"},
        {"tbBillDailyBill", "990003", "TH", "", "D", 500.0, "2024-03-04"},
        {"tbBillDailyBill", "990003", "PY", "", "C", 650.5, "2024-03-07"},
        {"tbBillDailyBill", "990004", "TH", "", "D", 42.42, "2024-03-05"},
    };
    // A table name cannot be bound as a parameter, so the ledger goes into the text through arg(),
    // while the values that vary from line to line are bound. A null drCr pointer becomes a null
    // value and not an empty string, which keeps the line without a kind distinct.
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                               "DrCr, TransDate) VALUES (?, 'T9000001', 'T', ?, ?, 1, ?, ?, ?)")
                    .arg(QLatin1String(l.ledger)),
                {QString::fromLatin1(l.idNum), QString::fromLatin1(l.revenue), QString::fromLatin1(l.item), l.amount,
                 l.drCr ? QVariant(QString::fromLatin1(l.drCr)) : QVariant(), QString::fromLatin1(l.date)});
    // The statement cases are built from the distinct pairs of invoice and account in this table,
    // so both invoices become test rows by themselves. TINV0001 groups three receivables, among
    // them 990002, which has no lines; TINV0002 holds the overpaid 990003 alone.
    db.exec("INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType) VALUES "
            "('990001', ?1, 'TINV0001', 'I'), ('ZX9001B', ?1, 'TINV0001', 'O'), ('990002', ?1, 'TINV0001', 'I'), "
            "('990003', ?1, 'TINV0002', 'I')",
            {company});
}

// The examinations the commission report lists: several on one day of one admission (the report's
// order leaves them tied), codes and kinds in other letters, one given commission, one of each
// ledger, and charges of other codes and credits of the examination codes that it leaves out.
void addExams(testsupport::TestDatabase& db)
{
    struct Line {
        const char *ledger, *idNum, *revenue, *drCr;
        double amount;
        const char* date;
    };
    // Seven of these nine lines are charges of the codes XR, US and CT in either letter case; the
    // XR credit and the LB charge are the two to be left out. Four charges fall on the same minute
    // in two admissions and two ledgers, which leaves ties for the order to settle.
    const Line lines[] = {
        {"tbBillDailyBill", "990001", "XR", "D", 300, "2024-03-02 09:00:00"},
        {"tbBillDailyBill", "990001", "US", "D", 900, "2024-03-02 09:00:00"},
        {"tbBillDailyBill", "990001", "ct", "D", 2500, "2024-03-02 09:00:00"},
        {"tbBillDailyBill", "990001", "XR", "d", 350, "2024-03-01 08:00:00"},
        {"tbBillDailyBill", "990001", "XR", "C", 300, "2024-03-03"},
        {"tbBillDailyBill", "990001", "LB", "D", 120, "2024-03-02 09:00:00"},
        {"tbBillDailyBill", "990002", "CT", "D", 2600, "2024-03-02 09:00:00"},
        {"tbBillOPDailyOut", "ZX9001B", "XR", "D", 310, "2024-03-02 09:00:00"},
        {"tbBillOPDailyOut", "ZX9001B", "US", "D", 910, "2024-03-01"},
    };
    // The reference 'X' and the item 'EXAM' mark these lines, and the test later picks its own
    // rows out of the report by that pair.
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                               "DrCr, TransDate) VALUES (?, 'T9000001', 'X', ?, 'EXAM', 1, ?, ?, ?)")
                    .arg(QLatin1String(l.ledger)),
                {QString::fromLatin1(l.idNum), QString::fromLatin1(l.revenue), l.amount, QString::fromLatin1(l.drCr),
                 QString::fromLatin1(l.date)});
    // This has to follow the inserts, because it takes the TransNum from the line just written.
    // Only the US charge of 990001 is tagged; the US charge of ZX9001B is in the other ledger and
    // stays without commission, so six of the seven charges remain.
    db.exec(
        "INSERT INTO Billing.tbOrvaCommissionTag (Source, TransNum, CommissionNum) "
        "SELECT 'I', TransNum, '0000000001' FROM Billing.tbBillDailyBill WHERE RevenueID = 'US' AND IDNum = '990001'");
}

// The list of promissory notes as it was, the notes of the period and every note in one condition,
// which read every note for the period as well.
const char* const kOldNotesQuery =
    "select N.PnNumber, N.IDNum, IsNull(M.LastName, '') + ', ' + IsNull(M.FirstName, '') as PatientName, "
    "R.DischargeDate, N.DueDate, N.MakerName, N.Amount from {table:Notes} N left join {table:Receivables} R on "
    "R.IDNum = N.IDNum left join {table:Patients} M on M.HospNum = N.HospNum where {?All} = 'Y' or "
    "(N.PromisoryDate >= {?FirstDate} and N.PromisoryDate < DateAdd(day, 1, {?LastDate})) order by case when "
    "{?Sort} = 'D' then Convert(varchar(10), R.DischargeDate, 120) else IsNull(M.LastName, '') + ', ' + "
    "IsNull(M.FirstName, '') end, N.PnNumber";

// The source that keeps the rows of every query a report asks.
class KeepingSource : public report::DataSource {
public:
    explicit KeepingSource(db::Connection connection)
        : m_inner(std::move(connection))
    { }
    // Passes the query on unchanged and returns the rows untouched, so the report behaves as it
    // would with the inner source alone. The copy is taken on the way, in the order the rows
    // arrive.
    report::RowSet fetch(const report::Query& query) override
    {
        report::RowSet rows = m_inner.fetch(query);
        for (const auto& row : rows.rows) {
            QStringList fields;
            // Unlike in rowsOf, a null and an empty string both become empty text here.
            for (const QVariant& v : row)
                fields << v.toString();
            kept << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Grows with each fetch and is not cleared, so a separate source is needed for each report run
    // that is to be compared.
    QStringList kept;

private:
    report::ConnectionDataSource m_inner;
};

}  // namespace

// The data functions read the database to build their rows. This works because Qt Test calls
// initTestCase before them, and then runs the tests in the order of their declaration.
class UnpaidScansTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
    // giving a null pointer. The backend is taken from the same connection that runs the
    // procedures, which matters for the report tables in temp: they are visible only to the
    // connection that holds them.
    db::EmbeddedBackend& backend() { return dynamic_cast<db::EmbeddedBackend&>(m_db->connection().backend()); }

    // Returns whole rows, not just one column: a query with several fields gives them joined by
    // '|', which is how the result queries are read. A query of one field gives the plain values.
    QStringList column(const char* sql) { return rowsOf(backend().executeNative(QString::fromLatin1(sql))); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(true);
        // theBuiltCasesHaveRows_data repeats this query to find the company the cases were built
        // for. The two must keep choosing the same one, or the expected counts no longer fit.
        const QStringList companies = column(
            "SELECT AccountNum FROM Build_File.tbCoCompany ORDER BY AccountNum LIMIT 1");
        // Without a company first() below would have nothing to return. A failure here also keeps
        // Qt Test from running the tests that depend on the built cases.
        QVERIFY(!companies.isEmpty());
        addBuiltCases(*m_db, companies.first());
    }

    // Every statement of the demo folder and of the built cases, every account, business class,
    // patient type and patient of the receivables, a period and the whole of time.
    void sameRowsAsTheCorrelatedSums_data()
    {
        QTest::addColumn<int>("procedure");
        QTest::addColumn<QVariantList>("params");
        const QString user = QString::fromLatin1(kUser);
        // Invoice and account travel as one string and are split again at the first '|'. The
        // second section takes all that follows, so an account containing that character would
        // stay whole.
        for (const QString& row : column("SELECT DISTINCT InvoiceNumber || '|' || AccountNum FROM "
                                         "Billing.tbOrvaInvoiceDetail ORDER BY 1"))
            QTest::addRow("statement %s", qPrintable(row))
                << 0 << QVariantList{row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1), user};
        QStringList accounts = column("SELECT DISTINCT ltrim(rtrim(ifnull(AccountNum, ''))) FROM Billing.tbOrvaMaster "
                                      "ORDER BY 1");
        // Added by hand because it is a special value of the parameter and need not occur as a
        // stored account.
        accounts << QStringLiteral("PERSONAL");
        // The first period takes in all the built receivables. The second ends on 6 March, so it
        // leaves out 990003 and 990004, discharged on the 7th and 8th. Naming the row by the start
        // of the period is enough, since the two starts differ.
        for (const QString& account : accounts)
            for (const auto& [first, last] :
                 {std::pair{"01/01/1990", "12/31/2030 23:59:59.99"}, std::pair{"03/02/2024", "03/06/2024 23:59:59.99"}})
                QTest::addRow("unpaid work %s %s", qPrintable(account), first)
                    << 1 << QVariantList{account, user, QString::fromLatin1(first), QString::fromLatin1(last)};
        QStringList codes = accounts;
        codes << column("SELECT DISTINCT Class FROM Build_File.tbCoCompany WHERE ifnull(Class, '') <> '' ORDER BY 1");
        // A null code asks for every account at once.
        codes << QString();
        for (const QString& code : codes)
            for (const char* type : {"I", "O", "A"})
                QTest::addRow("unpaid report '%s' %s", qPrintable(code), type)
                    << 2 << QVariantList{code, QString::fromLatin1(type)};
        QStringList patients = column("SELECT DISTINCT HospNum FROM Billing.tbOrvaMaster ORDER BY 1");
        // A patient without receivables: both ways must clear the table and leave it empty.
        patients << QStringLiteral("NO SUCH PATIENT");
        for (const QString& patient : patients)
            QTest::addRow("consolidated %s", qPrintable(patient)) << 3 << QVariantList{patient};
    }
    void sameRowsAsTheCorrelatedSums()
    {
        QFETCH(int, procedure);
        QFETCH(QVariantList, params);
        const Procedure& p = kProcedures[procedure];
        // A text run directly counts the slots a statement leaves unused (below its highest "?n")
        // on from one statement to the next: nothing reads what they are given.
        QVariantList padded = params;
        for (int i = 0; i < 16; ++i)
            padded << QVariant();
        backend().executeNative(QString::fromLatin1(p.oldText), padded);
        // Both ways write to the same table, so the first result has to be read into strings
        // before the procedure replaces it.
        const QStringList before = column(p.result);
        m_db->connection().Call(QString::fromLatin1(p.name), params);
        const QStringList after = column(p.result);
        QCOMPARE(after, before);
    }

    // The cases above find rows to compare: each procedure writes rows for the built cases.
    void theBuiltCasesHaveRows_data()
    {
        QTest::addColumn<int>("procedure");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("rows");
        const QString user = QString::fromLatin1(kUser);
        // value(0) gives an empty string, where first() would fail, if there is no company.
        const QString company =
            column("SELECT AccountNum FROM Build_File.tbCoCompany ORDER BY AccountNum LIMIT 1").value(0);
        // Three patients and the doctors with a code of two of them (a fee in other letters).
        QTest::newRow("statement") << 0 << QVariantList{QStringLiteral("TINV0001"), company, user} << 6;
        // 990002 and the overpaid 990003 were discharged after the period; the consultation's fee stays.
        QTest::newRow("unpaid work") << 1
                                     << QVariantList{company, user, QStringLiteral("03/02/2024"),
                                                     QStringLiteral("03/05/2024 23:59:59.99")}
                                     << 2;
        // Every line of the patient's four receivables, and one row for the receivable without lines.
        QTest::newRow("consolidated") << 3 << QVariantList{QStringLiteral("T9000001")} << 17;
    }
    // Calls the procedures alone, without the earlier texts, and checks exact counts. Any line
    // added to the built cases changes these numbers.
    void theBuiltCasesHaveRows()
    {
        QFETCH(int, procedure);
        QFETCH(QVariantList, params);
        QFETCH(int, rows);
        m_db->connection().Call(QString::fromLatin1(kProcedures[procedure].name), params);
        QCOMPARE(column(kProcedures[procedure].result).size(), rows);
    }

    // The notes of a period read the notes' date index, every note the whole table: the same notes
    // as the one condition gave, for each way of asking.
    void promissoryNotesSameAsTheOneCondition_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QVariant>("all");
        QTest::addColumn<QString>("sort");
        // A QVariant column keeps the null apart from the empty string. Only the capital 'Y' is
        // expected to list every note; 'y', 'N', empty and null all leave the choice to the
        // period.
        for (const QVariant& all : {QVariant(QStringLiteral("Y")), QVariant(QStringLiteral("y")),
                                    QVariant(QStringLiteral("N")), QVariant(QString()), QVariant()})
            for (const char* sort : {"D", "N"}) {
                QTest::addRow("all '%s' sort %s, one day", qPrintable(all.toString()), sort)
                    << "03/10/2024"
                    << "03/10/2024" << all << sort;
                QTest::addRow("all '%s' sort %s, every year", qPrintable(all.toString()), sort)
                    << "01/01/1990"
                    << "12/31/2030" << all << sort;
            }
    }
    void promissoryNotesSameAsTheOneCondition()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QVariant, all);
        QFETCH(QString, sort);
        // The function runs once for each data row, and OR IGNORE lets the later runs pass over
        // notes already there. The dates surround 10 March: the last second of the 9th, the start
        // and the last second of the 10th, and the start of the 11th. The fifth note has no date,
        // so no period can match it.
        m_db->exec(
            "INSERT OR IGNORE INTO Billing.tbOrvaPromisory (IDNum, PnNumber, HospNum, DueDate, PromisoryDate, "
            "Amount, MakerName) VALUES ('990001', 'T0000001', 'T9000001', '2024-04-10', '2024-03-10', 100, 'A'), "
            "('990002', 'T0000002', 'T9000001', '2024-04-10', '2024-03-10 23:59:59', 200, 'B'), "
            "('990003', 'T0000003', 'T9000001', '2024-04-11', '2024-03-11', 300, 'C'), "
            "('990004', 'T0000004', 'T9000002', '2024-04-09', '2024-03-09 23:59:59', 400, 'D'), "
            "('ZX9001B', 'T0000005', 'T9000001', NULL, NULL, 500, 'E')");
        QFile file(QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/ListOfPromisory.rpt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The comparison layout is the current one with only its SQL replaced, so parameters and
        // everything else stay equal and a difference can come only from the query.
        QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject query = json.value(QStringLiteral("query")).toObject();
        query.insert(QStringLiteral("sql"), QString::fromLatin1(kOldNotesQuery));
        // toObject() gave a copy, so the changed object has to be put back for the new text to
        // take effect.
        json.insert(QStringLiteral("query"), query);
        const report::Layout oneCondition = report::parseLayout(QJsonDocument(json).toJson(),
                                                                QStringLiteral("ListOfPromisory.rpt"));
        const auto listed = [&](std::shared_ptr<report::Report> r) {
            auto source = std::make_shared<KeepingSource>(m_db->connection());
            r->setDataSource(source);
            r->setEnableParameterPrompting(false);
            // These values are handed out by position, so they must follow the order of the
            // layout's parameters: first date, last date, sort, address, all. If the layout had
            // more parameters than this, value() would give the rest an invalid QVariant.
            const QVariantList values{first, last, sort, QStringLiteral("Demo Address"), all};
            int i = 0;
            for (auto& field : r->ParameterFields())
                field.AddCurrentValue(values.value(i++));
            r->refresh();
            r->PageCount();
            // Read only after refresh() and PageCount() have run, so that the rows fetched by
            // either are included.
            return source->kept;
        };
        const QStringList now = listed(report::Report::OpenReport(file.fileName()));
        QCOMPARE(now, listed(std::make_shared<report::Report>(oneCondition)));
        // Of the five built notes: every one, or the two of the day (its last second included), or
        // the four with a date.
        const int built = all.toString() == QLatin1String("Y") ? 5 : first == last ? 2 : 4;
        // The pattern keeps only the built notes, since the demo data may hold others; it relies
        // on PnNumber being the first field of the query.
        QCOMPARE(now.filter(QRegularExpression(QStringLiteral("^T000000\\d\\|"))).size(), built);
    }

    // The examinations' index changes what the report reads, never which rows it lists or their order.
    void examsWithoutCommissionSameWithoutTheIndex()
    {
        // Added here and not in initTestCase because these nine lines belong to receivables of
        // T9000001, and would raise the 17 rows expected of the consolidated report.
        addExams(*m_db);
        const auto listed = [&] {
            auto source = std::make_shared<KeepingSource>(m_db->connection());
            auto r = report::Report::OpenReport(
                QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/examswithoutcommission.rpt"));
            r->setDataSource(source);
            r->setEnableParameterPrompting(false);
            r->refresh();
            r->PageCount();
            return source->kept;
        };
        const QStringList indexed = listed();
        // Nothing but the indexes may change between the two runs, or the comparison would no
        // longer be about them. They are not created again afterwards.
        m_db->exec("DROP INDEX Billing.ix_tbBillDailyBill_Exams");
        m_db->exec("DROP INDEX Billing.ix_tbBillOPDailyOut_Exams");
        const QStringList unindexed = listed();
        // Compares the rows in sequence, so charges tied on the same time must also come out in
        // the same order with and without the indexes.
        QCOMPARE(indexed, unindexed);
        // Seven examination charges, one of them given commission.
        QCOMPARE(indexed.filter(QStringLiteral("|X|EXAM|")).size(), 6);
    }
};

ORVA_TEST_CLASS(UnpaidScansTest)
#include "tst_unpaidscans.moc"
