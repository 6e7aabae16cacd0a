-- BILLING..sp_ORVA_LoadSOA_PHIC
-- For the national health insurer's summary: the admission's charges and credits by revenue
-- code, as work rows of the workstation (Billing..tbBillSOAWork, statement "PHIC") that take
-- the place of those it loaded before.
-- ?1 admission or consultation number
-- ?2 (empty; the callers send it)
-- ?3 "Y" for every line up to the receivable, "N" for the confinement's own
-- ?4 user id of the clerk
-- Result: none
-- What this workstation loaded before, of any admission, gives way to this load.
DELETE FROM temp.tbBillSOAWork WHERE Statement = 'PHIC';
INSERT INTO temp.tbBillSOAWork (IDNum, UserID, Statement, RevenueID, Department, Complete, Executive, Charges, Credits,
    HMO, LoadDate)
SELECT ?1, ?4, 'PHIC', RevenueID, max(Department), ?3, '', tsql_sum(Charges), tsql_sum(Credits), 0, getdate()
  FROM Billing.vwBillSOALines WHERE IDNum = ?1 AND (?3 = 'Y' OR InStay = 1) GROUP BY RevenueID;
