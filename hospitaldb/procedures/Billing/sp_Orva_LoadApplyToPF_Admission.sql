-- BILLING..sp_Orva_LoadApplyToPF_Admission
-- The doctors of an admission or consultation, one row each in the order their fees were
-- posted, with the open fee (Billing.vwOwedDoctorFees: the fees less the payments, discounts and
-- withholdings against them).
-- ?1 admission or consultation number
-- Result: ItemID, DoctorName, Amount
SELECT f.DoctorID AS ItemID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS DoctorName,
       tsql_total(f.OpenFee) AS Amount
  FROM Billing.vwOwedDoctorFees f
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.DoctorID
 WHERE f.IDNum = ?1
 GROUP BY f.DoctorID
 ORDER BY min(f.Part), min(f.FirstLine);
