/*
 * Builds the large invented hospital folder that the benches measure on, and opens it for them.
 * generate() empties the folder, prepares it, fills it in one transaction and writes a marker file
 * last; open() accepts a folder only when that marker equals shape(), the text made of the row
 * counts and the number of the way the rows are made. The filling SQL derives its values from row
 * numbers, with no random source and no current time, so the same counts give the same rows. Its
 * later statements read tables filled by earlier ones, so their order matters.
 */
#include "benchfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "hospitaldb/datafolder.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "toolconnection.h"

namespace benchfolder {

namespace {

// Invented surnames: a first syllable (one of 21, each also with an L or an N after it) and an
// ending (one of 30): 1,890 surnames, about 530 patients each ("MARIN" finds about a thousand
// admissions and consultations). Six of the 63 beginnings start with M, so that a one-letter search
// finds about a tenth of the rows, as at the hospital.
const char* const kSurnameSql = R"sql(
CREATE TEMP TABLE bench_head (n INTEGER PRIMARY KEY, s TEXT);
CREATE TEMP TABLE bench_tail (n INTEGER PRIMARY KEY, s TEXT);
CREATE TEMP TABLE bench_given (n INTEGER PRIMARY KEY, s TEXT);
INSERT INTO bench_head (n, s) VALUES (0,'BA'),(1,'CA'),(2,'DA'),(3,'FE'),(4,'GA'),(5,'HE'),(6,'LA'),(7,'MA'),(8,'NA'),
  (9,'PA'),(10,'RA'),(11,'SA'),(12,'TA'),(13,'VA'),(14,'ZA'),(15,'BE'),(16,'CO'),(17,'DE'),(18,'MO'),(19,'QUI'),(20,'TO');
INSERT INTO bench_tail (n, s) VALUES (0,'RIN'),(1,'LANO'),(2,'STRO'),(3,'GUEL'),(4,'NDEZ'),(5,'RRA'),(6,'LVO'),(7,'TERO'),
  (8,'BRIL'),(9,'NOSA'),(10,'QUEZ'),(11,'DAR'),(12,'MIRO'),(13,'LLADO'),(14,'RUEL'),(15,'VENTE'),(16,'SCO'),(17,'NILLA'),
  (18,'TUYA'),(19,'BAYO'),(20,'GDAN'),(21,'LENO'),(22,'RIZ'),(23,'YAGO'),(24,'PINO'),(25,'DOSA'),(26,'LIGA'),(27,'MAYO'),
  (28,'CIO'),(29,'NTES');
INSERT INTO bench_given (n, s) VALUES (0,'ADELA'),(1,'BRUNO'),(2,'CELSO'),(3,'DALIA'),(4,'ELMER'),(5,'FLORA'),(6,'GIL'),
  (7,'HILDA'),(8,'IVAN'),(9,'JOVITA'),(10,'KARLO'),(11,'LIZA'),(12,'MARCO'),(13,'NORMA'),(14,'OSCAR'),(15,'PERLA'),
  (16,'RENE'),(17,'SOLEDAD'),(18,'TEODORO'),(19,'URSULA'),(20,'VIRGILIO'),(21,'WILMA'),(22,'XANDRO'),(23,'YOLANDA');
)sql";

// A fixed mixing of the row number stands in for a random generator with a fixed seed.
const char* const kFillSql = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Sex,
                                   BirthDate, TelNum, AccountNum, PatientStatus, LastUpdate)
SELECT printf('%08d', i),
       (SELECT s FROM bench_head WHERE n = (i * 2654435761 % 4294967291) % 21)
         || substr('LN', (i * 2246822519 % 4294967291) % 3, (i * 2246822519 % 4294967291) % 3 > 0)
         || (SELECT s FROM bench_tail WHERE n = (i * 40503 % 65521) % 30),
       (SELECT s FROM bench_given WHERE n = (i * 7919) % 24),
       (SELECT s FROM bench_tail WHERE n = (i * 104729) % 30),
       printf('%d Calle Uno', i % 900 + 1), printf('Barangay %d', i % 120), 'Ciudad Inventada',
       CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END,
       date('1930-01-01', '+' || ((i * 37) % 32000) || ' days'), printf('555-%04d', i % 10000),
       printf('%08d', i), CASE WHEN i % 997 = 0 THEN 'B' ELSE '' END, '2024-01-01 00:00:00'
  FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2)
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID)
SELECT printf('%07d', i), printf('%08d', (i * 7919 % ?1) + 1),
       datetime('2012-01-01 08:00:00', '+' || (i * 4500 / ?2) || ' days'),
       CASE WHEN i > ?2 - 400 THEN NULL ELSE datetime('2012-01-01 08:00:00', '+' || (i * 4500 / ?2 + i % 9) || ' days') END,
       CASE WHEN i > ?2 - 400 THEN NULL ELSE datetime('2012-01-01 10:00:00', '+' || (i * 4500 / ?2 + i % 9) || ' days') END,
       i % 90, CASE WHEN i % 5 = 0 THEN printf('C%04d', i % 300) ELSE printf('%08d', (i * 7919 % ?1) + 1) END,
       printf('R%03d', i % 450)
  FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?3)
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum)
SELECT printf('%07dB', i), printf('%08d', (i * 104723 % ?1) + 1),
       datetime('2012-01-01 09:00:00', '+' || (i * 4500 / ?3) || ' days'),
       datetime('2012-01-01 11:00:00', '+' || (i * 4500 / ?3) || ' days'),
       datetime('2012-01-01 11:30:00', '+' || (i * 4500 / ?3) || ' days'),
       i % 90, printf('%08d', (i * 104723 % ?1) + 1)
  FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?4)
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                     AccountNum, PostingDate, TransDate)
SELECT printf('%07d', (i % ?2) + 1), printf('%08d', ((i % ?2 + 1) * 7919 % ?1) + 1), printf('CS%08d', i),
       printf('%d', 10 + i % 40), printf('I%05d', i % 5000), 1 + i % 3,
       CASE WHEN i % 11 = 0 THEN 500.0 ELSE 100.0 + (i * 37) % 9000 / 4.0 END, 'BENCH',
       CASE WHEN i % 11 = 0 THEN 'C' ELSE 'D' END, NULL,
       date('2012-01-01', '+' || ((i % ?2) * 4500 / ?2) || ' days'),
       datetime('2012-01-01 12:00:00', '+' || ((i % ?2) * 4500 / ?2) || ' days')
  FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?5)
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                      PostingDate, TransDate)
SELECT printf('%07dB', (i % ?3) + 1), printf('%08d', ((i % ?3 + 1) * 104723 % ?1) + 1), printf('OS%08d', i),
       printf('%d', 10 + i % 40), printf('I%05d', i % 5000), 1, 75.0 + (i * 13) % 4000 / 4.0, 'BENCH',
       CASE WHEN i % 7 = 0 THEN 'C' ELSE 'D' END,
       date('2012-01-01', '+' || ((i % ?3) * 4500 / ?3) || ' days'),
       datetime('2012-01-01 12:00:00', '+' || ((i % ?3) * 4500 / ?3) || ' days')
  FROM n;

-- Every fourth admission became a receivable.
INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, TransDate)
SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, BillingDate
  FROM Patient_Data.tbPatient WHERE rowid % 4 = 0 LIMIT ?6;

-- The doctors' fees the office pays out: one for every second discharged admission (400 doctors),
-- by card ("CC", two in three) or check ("CD"), each posted in the document of its half-month:
-- patient letter, yymmdd of the period's end, code. About 5,000 fees a month.
INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, TransDate, Amount, WithholdingTax,
                                          ChargePercentage, PostingDate, DocNumber)
SELECT 'A', CASE WHEN rowid % 3 = 0 THEN 'CD' ELSE 'CC' END, IDNum, printf('%d', 101 + rowid / 2 % 400), date(DcrDate),
       500 + rowid % 40 * 125, CASE WHEN rowid % 4 = 0 THEN 15 ELSE 10 END, CASE WHEN rowid % 3 = 0 THEN 0 ELSE 3 END,
       date(DcrDate, '+20 days'),
       'A' || substr(strftime('%Y%m', DcrDate), 3)
         || CASE WHEN strftime('%d', DcrDate) <= '15' THEN '15'
                 ELSE strftime('%d', date(DcrDate, 'start of month', '+1 month', '-1 day')) END
         || CASE WHEN rowid % 3 = 0 THEN 'CD' ELSE 'CC' END
  FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND rowid % 2 = 0;

-- Each document posted, and remitted five days after its period.
INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, TransType, PatientType, Amount, UserID,
                                            DatePosted, RemittanceDate)
SELECT DocNumber,
       '20' || substr(DocNumber, 2, 2) || '-' || substr(DocNumber, 4, 2) || '-'
         || CASE WHEN substr(DocNumber, 6, 2) = '15' THEN '01' ELSE '16' END,
       '20' || substr(DocNumber, 2, 2) || '-' || substr(DocNumber, 4, 2) || '-' || substr(DocNumber, 6, 2),
       substr(DocNumber, 8), 'A', sum(Amount), 'BENCH', datetime(max(PostingDate)),
       date('20' || substr(DocNumber, 2, 2) || '-' || substr(DocNumber, 4, 2) || '-' || substr(DocNumber, 6, 2), '+5 days')
  FROM Billing.tbOrvaDoctorsFeePaid GROUP BY DocNumber;

-- A promissory note for one receivable in fifty.
INSERT INTO Billing.tbOrvaPromisory (IDNum, PnNumber, HospNum, DcrDate, DueDate, PromisoryDate, Amount, MakerName)
SELECT IDNum, printf('%08d', rowid), HospNum, strftime('%m/%d/%Y', DischargeDate), date(DischargeDate, '+60 days'),
       date(DischargeDate, '+1 day'), 5000 + rowid % 20 * 500, 'MAKER ' || HospNum
  FROM Billing.tbOrvaMaster WHERE rowid % 50 = 0;

-- The companies' lump-sum payments: 20,000 receipts over the years, about 120 a month.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount)
SELECT printf('LS%07d', i), printf('C%04d', i % 300), printf('%02d', i % 12),
       datetime('2012-01-01 09:00:00', '+' || (i * 4500 / 20000) || ' days'), 10000 + i % 50 * 1000
  FROM n;

-- The revenue codes the doctors' lines below are posted under: a professional fee is a charge of
-- the fee part of a bill, a salary deduction a credit.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode,
                                                  ARAdjustCode, isInventory, isORVA, isBilling)
VALUES ('MD', 'PROFESSIONAL FEE', 'N', 'OPD', 'P', 'F', '1110', '1210', 0, 1, 1),
       ('SD', 'SALARY DEDUCTION', 'Y', 'HR', 'C', 'H', '1119', '1219', 0, 1, 0);

-- The hospital's 400 accredited doctors ("101" to "500"), in four categories.
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 399)
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title, Sex, Specialization, Status,
                                   CategoryID)
SELECT printf('%d', 101 + k),
       (SELECT s FROM bench_head WHERE n = k % 21) || (SELECT s FROM bench_tail WHERE n = (k * 7 + k / 21) % 30),
       (SELECT s FROM bench_given WHERE n = k % 24), (SELECT s FROM bench_tail WHERE n = k % 30), 'DR.',
       CASE k % 2 WHEN 0 THEN 'M' ELSE 'F' END, 'GENERAL PRACTICE', 'A', printf('%d', 1 + k % 4)
  FROM n;

-- The doctors' fees on the ledgers, as 'P' lines: the attending doctor's fee of every second
-- admission (the same doctor and amount the office pays out above, 750,000 lines, about 5,000 a
-- month, a dozen a month for each doctor), charged on the day of discharge.
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                     AccountNum, PostingDate, TransDate)
SELECT IDNum, HospNum, printf('PF%08d', rowid), 'MD', printf('%d', 101 + rowid / 2 % 400), 1, 500 + rowid % 40 * 125,
       'BENCH', 'P', NULL, date(ifnull(DcrDate, AdmDate)), datetime(ifnull(DcrDate, AdmDate), '-1 hours')
  FROM Patient_Data.tbPatient WHERE rowid % 2 = 0;

-- And of every fourth consultation (125,000 lines).
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                      PostingDate, TransDate)
SELECT IDNum, HospNum, printf('PO%08d', rowid), 'MD', printf('%d', 101 + rowid / 4 * 7 % 400), 1, 300 + rowid % 20 * 50,
       'BENCH', 'P', date(AdmDate), datetime(AdmDate, '+1 hours')
  FROM Patient_Data.tbOutPatient WHERE rowid % 4 = 0;

-- Twelve collectors ("00" to "11", those of the lump-sum receipts), each covering ten of the 120
-- barangays, one zone a barangay.
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 11)
INSERT INTO Billing.tbCashCollector (CollectorID, CollectorName, ShortName, Active)
SELECT printf('%02d', k),
       (SELECT s FROM bench_head WHERE n = (k * 5) % 21) || (SELECT s FROM bench_tail WHERE n = (k * 11) % 30) || ', '
         || (SELECT s FROM bench_given WHERE n = (k * 7) % 24),
       printf('COL%02d', k), 'Y'
  FROM n;

WITH RECURSIVE n(b) AS (SELECT 0 UNION ALL SELECT b + 1 FROM n WHERE b < 119)
INSERT INTO Billing.tbOrvaBarangayZone (Zone, Barangay, Town, CollectorID)
SELECT printf('Z%03d', b), printf('Barangay %d', b), 'Ciudad Inventada', printf('%02d', b % 12)
  FROM n;

-- Every discharged receivable of a personal account (four in five, 320,000) zoned to its
-- patient's barangay a month after discharge, for the collectors to follow up.
INSERT INTO Billing.tbOrvaZoning (IDNum, Zone, DischargeDate, HospitalBill, MedicalFee, TransDate)
SELECT IDNum, printf('Z%03d', CAST(HospNum AS INTEGER) % 120), date(DischargeDate),
       2000 + rowid % 50 * 400, CASE WHEN rowid % 2 = 0 THEN 500 + rowid % 40 * 125 ELSE 0 END,
       datetime(DischargeDate, '+30 days')
  FROM Billing.tbOrvaMaster WHERE DischargeDate IS NOT NULL AND AccountNum NOT LIKE 'C%';

-- One admission in ten was referred by a doctor (150,000, about a thousand a month), earning a
-- 5% discount on its hospital bill.
INSERT INTO Billing.tbDoctorReferredAdmission (IDNum, PatientName, DoctorID, AdmissionDate, HospitalBill, Discount)
SELECT p.IDNum, m.LastName || ', ' || m.FirstName || ' ' || substr(m.MiddleName, 1, 1) || '.',
       printf('%d', 101 + p.rowid / 10 * 13 % 400), date(p.AdmDate), 5000 + p.rowid % 200 * 150,
       round((5000 + p.rowid % 200 * 150) * 0.05, 2)
  FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE p.rowid % 10 = 1;

-- The referral discounts posted month by month as documents "1" to "147" (January 2012 to March
-- 2024; the months since are not posted yet): each header's detail rows come with it.
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 146)
INSERT INTO Billing.tbDoctorsReferralHeader (DocNum, UserID, StartDate, EndDate, PostingDate, Status)
SELECT printf('%d', k + 1), 'BENCH', date('2012-01-01', '+' || k || ' months'),
       date('2012-01-01', '+' || (k + 1) || ' months', '-1 day'),
       datetime('2012-01-01 09:00:00', '+' || (k + 1) || ' months', '+2 days'), 'P'
  FROM n;

INSERT INTO Billing.tbDoctorLastNum (DocNum) VALUES (147);

-- The ER charges of every fifth consultation (100,000, about 670 a month) and the OB ultrasounds
-- of every twentieth (25,000, about 170 a month), a third of them on corporate or HMO accounts;
-- the doctor's share is 30%. Each month up to December 2023 went out on one statement of its
-- kind, numbered by month; the charges since are not on a statement yet.
INSERT INTO Billing.tbOrvaShareLine (Kind, IDNum, PatientName, AccountNum, ClassCode, Personal, TransDate,
                                     Description, Amount, Share, ShareNum)
SELECT k.Kind, o.IDNum, m.LastName || ', ' || m.FirstName, CASE WHEN o.rowid % 3 = 0 THEN printf('C%04d', o.rowid % 300) ELSE '' END,
       CASE WHEN o.rowid % 3 <> 0 THEN '' WHEN o.rowid % 2 = 0 THEN 'C' ELSE 'H' END,
       CASE WHEN o.rowid % 3 = 0 THEN 'N' ELSE 'Y' END, date(o.AdmDate),
       CASE k.Kind WHEN 'ER' THEN 'EMERGENCY ROOM FEE' ELSE 'PELVIC ULTRASOUND' END,
       k.Base + o.rowid % 8 * 250, round((k.Base + o.rowid % 8 * 250) * 0.3, 2),
       CASE WHEN date(o.AdmDate) < '2024-01-01'
            THEN (CAST(strftime('%Y', o.AdmDate) AS INTEGER) - 2012) * 12 + CAST(strftime('%m', o.AdmDate) AS INTEGER) END
  FROM Patient_Data.tbOutPatient o
  JOIN (SELECT 'ER' AS Kind, 5 AS Every, 0 AS Rest, 1500 AS Base UNION ALL SELECT 'OB', 20, 1, 1800) k
    ON o.rowid % k.Every = k.Rest
  JOIN Patient_Data.tbMaster m ON m.HospNum = o.HospNum;

INSERT INTO Billing.tbOrvaShareStatement (Kind, ShareNum, ShareDate, AccountNum, ReportStart, ReportEnd, Sender)
SELECT Kind, ShareNum, datetime(date(min(TransDate), 'start of month', '+1 month', '+3 days'), '+10 hours'), '',
       date(min(TransDate), 'start of month'), date(min(TransDate), 'start of month', '+1 month', '-1 day'), 'BENCH'
  FROM Billing.tbOrvaShareLine WHERE ShareNum IS NOT NULL GROUP BY Kind, ShareNum;

-- The doctors' fees six cashiers ("2001" to "2006") took on official receipts: one admission in
-- six (250,000, about 1,700 a month).
INSERT INTO Billing.tbOrvaDoctorsFeeCollected (ORNumber, ORDate, UserID, IDNum, PatientName, DoctorID, AccountNum,
                                               Amount)
SELECT printf('%08d', p.rowid / 6), date(p.DcrDate), printf('%d', 2001 + p.rowid / 6 % 6), p.IDNum,
       m.LastName || ', ' || m.FirstName, printf('%d', 101 + p.rowid / 6 * 3 % 400), p.AccountNum, 500 + p.rowid % 30 * 250
  FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE p.DcrDate IS NOT NULL AND p.rowid % 6 = 3;

-- The fee collection register: each half-month from January 2012 to March 2024 reported for each
-- cashier and for all of them (seven entries, 2,058 in all), in control-number order.
WITH RECURSIVE h(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM h WHERE k < 293),
     u(n, code) AS (SELECT 0, 'ALL' UNION ALL SELECT n + 1, printf('%d', 2001 + n) FROM u WHERE n < 6)
INSERT INTO Billing.tbOrvaMedicalFeeCollection (ControlNo, UserId, StartDate, EndDate, DocCategory, SavedBy, DateSaved)
SELECT printf('%08d', h.k * 7 + u.n + 1), u.code,
       date('2012-01-01', '+' || (h.k / 2) || ' months', CASE h.k % 2 WHEN 0 THEN '+0 days' ELSE '+15 days' END),
       CASE h.k % 2 WHEN 0 THEN date('2012-01-01', '+' || (h.k / 2) || ' months', '+14 days')
                   ELSE date('2012-01-01', '+' || (h.k / 2 + 1) || ' months', '-1 day') END,
       '', 'BENCH', datetime('2012-01-01 09:00:00', '+' || (h.k / 2) || ' months', '+' || (h.k % 2 * 15 + 16) || ' days')
  FROM h, u;

INSERT INTO Billing.tbOrvaMedicalFeeCollectionNumber (ID, LastControlNo) VALUES (1, 2058);

-- The hospital's 1,500 employees, each answering for his own accounts and a dependant's (3,000
-- patients, their admissions and consultations over every payroll period of the folder): nine in
-- ten regular ("E"), the rest contractual ("C").
INSERT OR IGNORE INTO Build_File.tbCoBusinessClass (Code, Description) VALUES ('E', 'EMPLOYEES'), ('C', 'CONTRACTUAL');

WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 2999)
INSERT INTO Billing.tbOrvaPayrollEmployee (HospNum, EmployeeNo, EmployeeName, ClassCode)
SELECT printf('%08d', 7 + k * 331), printf('E-%05d', k / 2 + 1),
       (SELECT s FROM bench_head WHERE n = (k / 2) % 21) || (SELECT s FROM bench_tail WHERE n = (k / 2 * 7) % 30) || ', '
         || (SELECT s FROM bench_given WHERE n = (k / 2) % 24) || printf(' %d', k / 2 + 1),
       CASE WHEN k / 2 % 10 = 9 THEN 'C' ELSE 'E' END
  FROM n;

INSERT OR REPLACE INTO main.tbDataFolderInfo (Name, Value) VALUES ('bench', ?7);
)sql";

const char* const kLargeAdmissionSql = R"sql(
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID)
VALUES (?2, ?1, '2025-09-01 08:00:00', '2025-10-20 10:00:00', '2025-10-20 09:00:00', 64, ?1, 'R001');

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?3)
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                     AccountNum, PostingDate, TransDate)
SELECT ?2, ?1, printf('L%s%06d', ?2, i),
       CASE i % 8 WHEN 0 THEN 'RB' WHEN 1 THEN 'LB' WHEN 2 THEN 'XR' WHEN 3 THEN 'PH' WHEN 4 THEN 'MD'
                  WHEN 5 THEN 'PY' WHEN 6 THEN 'LB' ELSE 'PH' END,
       CASE i % 8 WHEN 0 THEN '' WHEN 1 THEN 'LB001' WHEN 2 THEN 'XR001' WHEN 3 THEN 'PH-ABX-01'
                  WHEN 4 THEN printf('%d', 101 + i % 6) WHEN 5 THEN '' WHEN 6 THEN printf('LB%03d', i % 40)
                  ELSE printf('PH%03d', i % 60) END,
       1 + i % 3, 50.0 + (i * 37) % 4000 / 4.0, 'BENCH',
       CASE i % 8 WHEN 4 THEN 'P' WHEN 5 THEN 'C' ELSE 'D' END, ?1,
       date('2025-09-01', '+' || (i % 49) || ' days'), datetime('2025-09-01 08:00:00', '+' || (i % 49) || ' days')
  FROM n
)sql";

// The demo hospital's settings, staff, build files, discount rates and package, so that the program
// logs in to the folder and its windows find what they look up. A demo row that names a key the
// folder already holds (a patient, a doctor, a revenue code) is left out for the folder's own.
const char* const kLoginScripts[] = {"10-startup.sql",   "20-components.sql", "20-login.sql",
                                     "30-startup-modules.sql", "40-lookups.sql", "80-discounts.sql",
                                     "81-packages.sql",  "87-posting-codes.sql"};

// Reads one demo script and returns its text with plain inserts turned into ones that give way to
// rows already in the folder. An unreadable file throws, which makes generate() roll the whole
// filling back.
QString loginScript(const char* name)
{
    QFile f(QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/demo/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Cannot read %1.").arg(f.fileName()));
    // Matches the two words in either case and with any white space between them, line breaks
    // included. An INSERT that already carries its own OR clause does not match and keeps it. The
    // match is on text alone, so the same words inside a quoted value or an SQL comment would be
    // changed too. Being static, the pattern is compiled once for the run of scripts.
    static const QRegularExpression insert(QStringLiteral(R"(\bINSERT\s+INTO\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // In SQLite, OR IGNORE passes over a row that breaks a uniqueness, NOT NULL or CHECK rule and
    // goes on with the next, so a demo row left out for such a reason gives no error.
    return QString::fromUtf8(f.readAll()).replace(insert, QStringLiteral("INSERT OR IGNORE INTO"));
}

// The identity of a generated folder: generate() stores it in the marker file and in
// tbDataFolderInfo, and isComplete() compares the marker with it. A changed count therefore makes
// an existing folder stale at once. Figures written in the SQL itself, such as the 20,000 receipts
// or the 400 doctors, are not among the counts, nor are the line numbers of the large admissions;
// after changing one of those, raise the leading 6, or an old folder still passes as complete.
QString shape()
{
    return QStringLiteral("6:%1/%2/%3/%4/%5/%6")  // the number before the colon: the way the rows are made
        .arg(kPatients)
        .arg(kAdmissions)
        .arg(kConsultations)
        .arg(kInPatientLines)
        .arg(kOutPatientLines)
        .arg(kReceivables);
}

}  // namespace

// Two statements parted by a semicolon and a blank line: the admission, then its lines. A caller
// splits them there and binds hospital number, admission number and line count to each, in that
// order. Trimming takes off the line breaks that the raw literal has at both ends.
QString largeAdmissionSql()
{
    return QString::fromLatin1(kLargeAdmissionSql).trimmed();
}

// The environment variable wins over the default in the build tree. Unset and empty count the
// same, and the path is returned as it is, without a look at whether the folder exists.
QString folder()
{
    const QString env = qEnvironmentVariable("ORVA_BENCH_DATA");
    if (!env.isEmpty())
        return env;
    return QStringLiteral(ORVA_SOURCE_DIR "/build-bench/bench-data");
}

// Looks only at the marker, not at the databases. A missing or unreadable marker gives false, and
// so does one differing by a single character, a trailing line break included. A folder whose
// generation broke off has no marker and is refused.
bool isComplete(const QString& folder)
{
    QFile marker(folder + QStringLiteral("/.complete"));
    return marker.open(QIODevice::ReadOnly) && QString::fromUtf8(marker.readAll()) == shape();
}

// Throws db::Error when the folder is absent, half made or of another shape, so that a bench stops
// with the command to run instead of measuring the wrong data. The check comes before the opening,
// and the options are those the folder was prepared with.
db::Connection open()
{
    const QString at = folder();
    if (!isComplete(at))
        throw db::Error(QStringLiteral("No generated data folder at %1: run `make bench-data`.").arg(at));
    hospitaldb::Options options;
    options.demo = false;
    return hospitaldb::openDataFolder(at, options);
}

db::Connection tool(db::Connection& program)
{
    return testsupport::toolConnection(program);
}

// Makes the folder from nothing, in an order that the steps depend on: prepare, open, surname
// tables, fill, large admissions, demo scripts, commit, checkpoint, close, marker. A failure on
// the way leaves through an exception and without a marker, so isComplete() goes on refusing the
// folder and the next run starts afresh.
void generate(const QString& folder)
{
    // Deletes everything under the path, whatever it holds, so the folder must be one kept for
    // this data alone. The old marker goes too, and from here until the last line the folder
    // counts as incomplete.
    QDir(folder).removeRecursively();
    hospitaldb::Options options;
    options.demo = false;
    hospitaldb::prepareDataFolder(folder, options);
    auto backend = db::EmbeddedBackend::open(folder, QString());
    backend->setCommandTimeout(0);
    // Keeps the surname tables out of temporary files. It has to come before they are created,
    // because SQLite drops existing temporary tables when this setting changes.
    backend->executeNative(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // The fill looks names up by remainder, 21 heads, 30 tails and 24 given names, so each table
    // must be numbered from 0 without a gap; a missing number would give NULL for the whole name.
    // A table that grows needs its divisor changed wherever it is used. Patient 1 gets head 19
    // (QUI), the letter N, tail 3 (GUEL), given name 23 and middle name 29: QUINGUEL, YOLANDA
    // NTES. Temporary tables belong to one connection, so the fill must run on this same backend.
    backend->executeNative(QString::fromLatin1(kSurnameSql));
    // One transaction spans the fill, the large admissions and the demo scripts: they are
    // committed together or not at all, and SQLite does not have to commit after each statement.
    backend->beginTransaction();
    try {
        // The order is the contract with kFillSql: ?1 patients, ?2 admissions, ?3 consultations,
        // ?4 and ?5 the two kinds of ledger line, ?6 the limit on receivables, ?7 the shape. Each
        // statement is handed the full list and picks by number. The counts also set the dates: i
        // * 4500 / ?2 spreads the admissions over 4,500 days from January 2012, so the one halfway
        // through falls on day 2,250. The last 400 admissions have no discharge date.
        const db::Params params{kPatients,        kAdmissions,  kConsultations, kInPatientLines,
                                kOutPatientLines, kReceivables, shape()};
        // A statement ends where a semicolon is followed by a blank line. When adding one to
        // kFillSql, leave that blank line after it, and never put one after a semicolon inside a
        // comment or a quoted text, or the piece is cut in two. An SQL comment above a statement
        // travels with it.
        for (const QString& statement : QString::fromLatin1(kFillSql).split(QStringLiteral(";\n\n"))) {
            try {
                backend->executeNative(statement, params);
            } catch (const db::Error& e) {
                // Adds the first 160 characters of the failing piece, its leading SQL comment
                // included, since the database's own message need not tell which of the many
                // inserts it was. The outer handler then rolls back.
                throw db::Error(e.Description() + QStringLiteral(" in: ") + statement.left(160));
            }
        }
        // Added after the fill, whose later statements draw receivables, fees, referrals and
        // ledger lines from tbPatient; put in earlier, these admissions could be given some of
        // those rows as well. They share one patient and differ in admission number and number of
        // lines. The values stand in the order of ?1, ?2 and ?3 in kLargeAdmissionSql.
        for (const LargeAdmission& admission : kLargeAdmissions)
            for (const QString& statement : largeAdmissionSql().split(QStringLiteral(";\n\n")))
                backend->executeNative(statement,
                                       {kLargeHospNum, QString::fromLatin1(admission.idNum), admission.lines});
        // Last of the inserts, because OR IGNORE favours the row that is there first. Run before
        // the fill, the demo rows would hold their keys and the fill's plain inserts of the same
        // keys would fail.
        for (const char* name : kLoginScripts)
            backend->executeNative(loginScript(name));
        backend->commitTransaction();
    } catch (...) {
        // SQLite ends a transaction by itself after some errors, a full disk for one. A rollback
        // without an open transaction is an error of its own, which would then leave here in place
        // of the one that tells the cause.
        if (backend->inTransaction())
            backend->rollbackTransaction();
        throw;
    }
    // No ANALYZE: the program never runs it, so the plans measured here are those a hospital's folder gets.
    backend->executeNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    backend->close();
    // Written only once the data is committed and the database closed, since its presence is what
    // tells open() that the work was finished. Each failure above throws before this point.
    QFile marker(folder + QStringLiteral("/.complete"));
    if (!marker.open(QIODevice::WriteOnly))
        throw db::Error(QStringLiteral("Cannot write %1.").arg(marker.fileName()));
    // Exactly the text of shape() with no line break after it, as isComplete() compares the whole
    // content. Opening for writing alone has emptied the file, and the QFile flushes and closes it
    // on return.
    marker.write(shape().toUtf8());
}

}  // namespace benchfolder
