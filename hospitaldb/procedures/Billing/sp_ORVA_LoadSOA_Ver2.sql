-- BILLING..sp_ORVA_LoadSOA_Ver2
-- Gathers the work rows of the block summary: one row per revenue code of the admission's lines
-- for the clerk (Billing..tbBillSOAWork, statement "VER2") with its charges and credits.
-- The rows the clerk loaded before for the admission are replaced. "N" as complete keeps the
-- lines of the confinement or consultation itself (up to its discharge, every line while the
-- patient is not discharged), "Y" every line up to the receivable.
-- ?1 admission or consultation number
-- ?2 (empty; the callers send it)
-- ?3 complete, "Y" or "N"
-- ?4 user id of the clerk
-- Result: none
DELETE FROM Billing.tbBillSOAWork WHERE IDNum = ?1 AND UserID = ?4 AND Statement = 'VER2';
WITH stay (DcrDate) AS (
    SELECT max(DcrDate) FROM (SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?1
                              UNION ALL SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?1)
),
lines AS (
    SELECT ifnull(d.RevenueID, '') AS RevenueID, d.DrCr, ifnull(d.Amount, 0) AS Amount, d.TransDate,
           0 AS HMO
      FROM Billing.tbBillDailyBill AS d WHERE d.IDNum = ?1
    UNION ALL
    SELECT ifnull(o.RevenueID, ''), o.DrCr, ifnull(o.Amount, 0), o.TransDate,
           0
      FROM Billing.tbBillOPDailyOut AS o WHERE o.IDNum = ?1
)
INSERT INTO Billing.tbBillSOAWork (IDNum, UserID, Statement, RevenueID, Department, Complete, Executive, Charges, Credits,
    HMO, LoadDate)
SELECT ?1, ?4, 'VER2', l.RevenueID, ifnull(v.ItemName, l.RevenueID), ?3, '',
       sum(CASE WHEN l.DrCr = 'C' THEN 0 ELSE l.Amount END), sum(CASE WHEN l.DrCr = 'C' THEN l.Amount ELSE 0 END),
       ifnull(sum(l.HMO), 0), getdate()
  FROM lines AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS v ON v.RevenueID = l.RevenueID
 WHERE ?3 = 'Y' OR (SELECT DcrDate FROM stay) IS NULL OR l.TransDate <= (SELECT DcrDate FROM stay)
 GROUP BY l.RevenueID, v.ItemName;
