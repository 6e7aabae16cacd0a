-- Billing..spOrva_GenerateDoctorsCommisionPaid
-- Generates a commission-paid run under its control number: the period's charges of the revenue
-- code (of the one item when given), each with its admission's attending doctor and a tenth of
-- the amount as his commission, the run's record, and the series raised to the number. A number
-- already run is refused (the run's record is unique by number).
-- ?1 start date
-- ?2 end date
-- ?3 control number (eight digits)
-- ?4 revenue code
-- ?5 item code (may be empty)
-- Result: none
INSERT INTO Billing.tbOrvaCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, RevenueID, ItemID)
VALUES (trim(?3), date(?1), date(?2), strftime('%Y-%m-%d %H:%M:%S', getdate()), strftime('%H:%M:%S', getdate()), trim(?4), trim(ifnull(?5, '')));
INSERT INTO Billing.tbOrvaDoctorsCommissionPaid (CommissionNum, DoctorID, IDNum, TransDate, RevenueID, ItemID, Amount, Commission)
SELECT trim(?3), p.AttendingDr1, l.IDNum, date(l.TransDate), l.RevenueID, l.ItemID, l.Amount, round(l.Amount * 0.10, 2)
  FROM Billing.tbBillDailyBill AS l
  LEFT JOIN Patient_Data.tbPatient AS p ON p.IDNum = l.IDNum
 WHERE l.DrCr = 'D' AND l.TransDate >= date(?1) AND l.TransDate < date(?2, '+1 day')
   AND l.RevenueID = trim(?4) AND (trim(ifnull(?5, '')) = '' OR l.ItemID = trim(?5));
INSERT INTO Billing.tbOrvaCommissionNumber (LastCommissionNum)
SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbOrvaCommissionNumber);
UPDATE Billing.tbOrvaCommissionNumber
   SET LastCommissionNum = max(ifnull(LastCommissionNum, 0), CAST(trim(?3) AS INTEGER));
