-- Billing..sp_ORVA_LoadProfFees
-- The doctors' fees of an admission, one row per doctor in the order their fees were posted:
-- the doctor's code, "DR. " and name, and what is still owed of the fee (Billing.vwOwedDoctorFees:
-- the fee lines less the doctor's payments, discounts and withholdings).
-- ?1 admission or consultation number
-- Result: ItemID, Reference, Amount
SELECT f.DoctorID AS ItemID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS Reference,
       tsql_total(f.OpenFee) AS Amount
  FROM Billing.vwOwedDoctorFees f
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.DoctorID
 WHERE f.IDNum = ?1
 GROUP BY f.DoctorID
 ORDER BY min(f.Part), min(f.FirstLine);
