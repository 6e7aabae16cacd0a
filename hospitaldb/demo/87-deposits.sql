-- The patients' deposits as the cashier posts them: each deposit is also a credit of the patient's
-- own ledger ("C", revenue "PP") under the deposit's number, on the patient's own account, so the
-- balance counts it once; applying it to a doctor's fee ("AF" against the deposit, "FP" to the
-- doctor) then moves it from the hospital bill to the fee.
INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode,
    isInventory, isORVA, isBilling)
SELECT v.RevenueID, v.ItemName, 'N', 'CASH', v.DrCr, 'H', v.ARCode, v.ARAdjustCode, 0, 1, 1
  FROM (SELECT 'PP' AS RevenueID, 'DEPOSIT' AS ItemName, 'C' AS DrCr, '1123' AS ARCode, '1223' AS ARAdjustCode
        UNION ALL SELECT 'AF', 'DEPOSIT APPLIED TO PROFESSIONAL FEES', 'D', '1124', '1224') v
 WHERE NOT EXISTS (SELECT 1 FROM Build_File.tbCoRevenueCode r WHERE r.RevenueID = v.RevenueID);

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate)
SELECT d.IDNum, d.HospNum, d.DepositNum, 'PP', '', 1, d.Amount, '3001', 'CASH', 'C', d.HospNum, d.TransDate
  FROM Billing.tbOrvaPatientDeposit d
 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = d.IDNum)
   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDailyBill l WHERE l.RefNum = d.DepositNum AND l.IDNum = d.IDNum);

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate)
SELECT d.IDNum, d.HospNum, d.DepositNum, 'PP', '', 1, d.Amount, '3001', 'CASH', 'C', d.HospNum, d.TransDate
  FROM Billing.tbOrvaPatientDeposit d
 WHERE NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = d.IDNum)
   AND EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o WHERE o.IDNum = d.IDNum)
   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut l WHERE l.RefNum = d.DepositNum AND l.IDNum = d.IDNum);
