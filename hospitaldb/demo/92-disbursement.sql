-- The doctors' fees settled over the previous calendar month, for the disbursement: in-patients
-- paying in cash, by card and by check, a cash patient, an AR patient and an out-patient. The
-- doctors paid through the bank get their (invented) payroll accounts.
UPDATE Build_File.tbCoDoctor SET BankAccount = '0071-' || DoctorID || '-88' || substr(DoctorID, 3, 1),
       WithholdingTax = CASE WHEN CAST(DoctorID AS INTEGER) % 2 = 0 THEN 15 ELSE 10 END
 WHERE DoctorID BETWEEN '101' AND '108';

INSERT INTO Billing.tbOrvaDoctorsFeePaid
    (PatientType, PayType, IDNum, ItemID, TransDate, Amount, WithholdingTax, ChargePercentage, PayDate,
     ClearingDays, Remarks)
-- A card or check clears its days after the settlement, and never after the day the folder is made
-- (a settlement late in a short month would clear after it): the clearing days are those it took.
SELECT s.pt, s.pay, s.idnum, s.doctor, s.transdate, s.amount, s.wtax, s.pct, s.paydate,
       CAST(julianday(s.paydate) - julianday(s.transdate) AS INTEGER), s.remarks
  FROM (SELECT f.pt, f.pay, f.idnum, f.doctor, f.amount, f.wtax, f.pct, f.remarks,
               date('now', 'localtime', 'start of month', '-1 month', '+' || f.d || ' days') AS transdate,
               CASE WHEN f.pay <> 'CC'
                    THEN min(date('now', 'localtime', 'start of month', '-1 month', '+' || (f.d + f.days) || ' days'),
                             date('now', 'localtime')) END AS paydate
  FROM (SELECT 'I' AS pt, 'CD' AS pay, '100001' AS idnum, '101' AS doctor, 2 AS d, 5000.0 AS amount, 10.0 AS wtax,
               3.0 AS pct, 3 AS days, 'VISA' AS remarks
        UNION ALL SELECT 'I', 'CD', '100002', '102', 6, 12500, 15, 3, 3, 'MASTERCARD'
        UNION ALL SELECT 'I', 'CD', '100003', '103', 11, 8000, 10, 2.5, 5, 'DEBIT CARD'
        UNION ALL SELECT 'I', 'CD', '100004', '101', 19, 3500, 10, 3, 3, 'VISA'
        UNION ALL SELECT 'I', 'CH', '100002', '104', 4, 15000, 15, 0, 3, 'LOCAL CHECK'
        UNION ALL SELECT 'I', 'CH', '100003', '105', 9, 7200, 10, 0.5, 5, 'REGIONAL CHECK'
        UNION ALL SELECT 'I', 'CH', '100005', '106', 15, 22000, 15, 0, 3, 'LOCAL CHECK'
        UNION ALL SELECT 'I', 'CH', '100004', '104', 24, 4800, 15, 0.5, 5, 'REGIONAL CHECK'
        UNION ALL SELECT 'I', 'CC', '100001', '102', 3, 6000, 15, 0, 0, NULL
        UNION ALL SELECT 'I', 'CC', '100005', '107', 17, 9500, 10, 0, 0, NULL
        UNION ALL SELECT 'C', 'CC', '100003', '108', 12, 2500, 15, 0, 0, NULL
        UNION ALL SELECT 'A', 'CC', '100002', '103', 21, 18000, 10, 0, 0, NULL
        UNION ALL SELECT 'O', 'CC', '100004', '105', 7, 1500, 10, 0, 0, NULL) f) s;
