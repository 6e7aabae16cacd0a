-- Billing..sp_Bill_DoctorsReport_Check
-- The period's doctors' fees paid by check and not yet posted for disbursement, one row per fee.
-- ?1 start date
-- ?2 end date
-- ?3 patient type I or O
-- Result: TransDate, BankAccount, ItemID, DoctorName, IDNum, PxName, Amount, WithholdingTax, WTax,
--   CheckPercentage, NetAmount, CheckDate, CheckDay, CheckRemarks; by date, doctor and patient
WITH arg AS (SELECT date(?1) AS startDate, date(?2) AS endDate, 'CH' AS pay, upper(trim(ifnull(?3, 'I'))) AS letter),
-- Include: disbursementlist.sqlpart
SELECT TransDate, BankAccount, ItemID, DoctorName, IDNum, PxName, Amount, WithholdingTax, WTax,
       ChargePercentage AS CheckPercentage, NetAmount, PayDate AS CheckDate, ClearingDays AS CheckDay, Remarks AS CheckRemarks
  FROM fees ORDER BY TransDate, ItemID, IDNum, FeeID;
