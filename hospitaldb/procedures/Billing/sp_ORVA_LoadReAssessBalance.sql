-- BILLING..sp_ORVA_LoadReAssessBalance
-- The assessments charged before a date that a partial payment touched and that still have open
-- lines: what was assessed and paid, and what remains of the rental (with its withholding tax),
-- of the light bill and of the other charges. A line is open until a receipt pays it or it is
-- revoked or re-assessed.
-- ?1 the date
-- Result: RefNum, PatientName, AssessAmount, ORNumber, ORAmount, GrossRental, TelBill,
--         OtherCharges, RentalBalance, ElectBalance, OtherBalance, IDNum, HospNum
SELECT A.RefNum, max(A.Name) AS PatientName, tsql_sum(A.Amount) AS AssessAmount,
       max(CASE WHEN A.RecordStatus = '1' AND ifnull(A.ORNumber, '') <> '' THEN A.ORNumber END) AS ORNumber,
       tsql_sum(CASE WHEN A.RecordStatus = '1' AND ifnull(A.ORNumber, '') <> '' THEN A.Amount ELSE 0 END) AS ORAmount,
       tsql_sum(CASE WHEN A.RevenueID = '28' THEN A.Amount ELSE 0 END) AS GrossRental,
       tsql_sum(CASE WHEN A.RevenueID = '13' THEN A.Amount ELSE 0 END) AS TelBill,
       tsql_sum(CASE WHEN A.RevenueID NOT IN ('28', 'WT', '13') THEN A.Amount ELSE 0 END) AS OtherCharges,
       tsql_sum(CASE WHEN ifnull(A.ORNumber, '') = '' AND ifnull(A.RecordStatus, '') <> 'R' AND A.RevenueID IN ('28', 'WT') THEN A.Amount ELSE 0 END) AS RentalBalance,
       tsql_sum(CASE WHEN ifnull(A.ORNumber, '') = '' AND ifnull(A.RecordStatus, '') <> 'R' AND A.RevenueID = '13' THEN A.Amount ELSE 0 END) AS ElectBalance,
       tsql_sum(CASE WHEN ifnull(A.ORNumber, '') = '' AND ifnull(A.RecordStatus, '') <> 'R' AND A.RevenueID NOT IN ('28', 'WT', '13') THEN A.Amount ELSE 0 END) AS OtherBalance,
       max(A.IDNum) AS IDNum, max(A.HospNum) AS HospNum
  FROM Billing.tbCashassessment A
 WHERE A.RefNum IN (SELECT RefNum FROM Billing.tbCashassessment WHERE isPartial = 1 AND TransDate < date(?1))
   AND A.TransDate < date(?1)
 GROUP BY A.RefNum
HAVING tsql_sum(ifnull(A.ORNumber, '') = '' AND ifnull(A.RecordStatus, '') <> 'R') > 0
 ORDER BY min(A.LineID);
