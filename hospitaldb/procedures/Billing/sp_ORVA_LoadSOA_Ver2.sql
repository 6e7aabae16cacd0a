-- BILLING..sp_ORVA_LoadSOA_Ver2
-- Work rows of the block summary (Billing..tbBillSOAWork, statement "VER2"), one per revenue
-- code of the admission, replacing what the same clerk loaded.
-- ?1 admission or consultation number
-- ?2 (empty; the callers send it)
-- ?3 "Y" for every line up to the receivable, "N" for the confinement's own
-- ?4 user id of the clerk
-- Result: none
DELETE FROM Billing.tbBillSOAWork WHERE IDNum = ?1 AND UserID = ?4 AND Statement = 'VER2';
INSERT INTO Billing.tbBillSOAWork (IDNum, UserID, Statement, RevenueID, Department, Complete, Executive, Charges, Credits,
    HMO, LoadDate)
SELECT ?1, ?4, 'VER2', RevenueID, max(Department), ?3, '', sum(Charges), sum(Credits), 0, getdate()
  FROM Billing.vwBillSOALines WHERE IDNum = ?1 AND (?3 = 'Y' OR InStay = 1) GROUP BY RevenueID;
