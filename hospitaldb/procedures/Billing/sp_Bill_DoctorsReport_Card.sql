-- Billing..sp_Bill_DoctorsReport_Card
-- The period's doctors' fees paid by card and not yet posted for disbursement, one row per fee.
-- ?1 start date
-- ?2 end date
-- ?3 patient type I or O
-- Result: TransDate, BankAccount, ItemID, DoctorName, IDNum, PxName, Amount, WithholdingTax, WTax,
--   CardPercentage, NetAmount, CardDate, CardDay, CardRemarks; by date, doctor and patient
WITH arg AS (SELECT date(?1) AS startDate, date(?2) AS endDate, 'CD' AS pay, upper(trim(ifnull(?3, 'I'))) AS letter),
-- Include: disbursementlist.sqlpart
SELECT TransDate, BankAccount, ItemID, DoctorName, IDNum, PxName, Amount, WithholdingTax, WTax,
       ChargePercentage AS CardPercentage, NetAmount, PayDate AS CardDate, ClearingDays AS CardDay, Remarks AS CardRemarks
  FROM fees ORDER BY TransDate, ItemID, IDNum, FeeID;
