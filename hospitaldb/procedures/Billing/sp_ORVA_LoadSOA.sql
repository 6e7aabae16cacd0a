-- BILLING..sp_ORVA_LoadSOA
-- Gathers the work rows (Billing..tbBillSOAWork, statement "SOA") of the tabular statements: the
-- columnar and executive summaries, the second HMO's statement and the tabular statement of
-- several payers; each revenue code of the admission's lines for the clerk, with the share of it
-- an HMO took over, in place of the rows this workstation loaded before.
-- ?1 admission or consultation number
-- ?2 (empty; the callers send it)
-- ?3 "Y" for every line up to the receivable, "N" for the confinement's own
-- ?4 user id of the clerk
-- ?5 "Y" for the executive statement; empty or not sent otherwise
-- Also called with 4 values: the ones after them are then not sent
-- Result: none
-- What this workstation loaded before, of any admission, gives way to this load.
DELETE FROM temp.tbBillSOAWork WHERE Statement = 'SOA';
INSERT INTO temp.tbBillSOAWork (IDNum, UserID, Statement, RevenueID, Department, Complete, Executive, Charges, Credits,
    HMO, LoadDate)
SELECT ?1, ?4, 'SOA', RevenueID, max(Department), ?3, ifnull(?5, ''), tsql_sum(Charges), tsql_sum(Credits), tsql_sum(HMO), getdate()
  FROM Billing.vwBillSOALines WHERE IDNum = ?1 AND (?3 = 'Y' OR InStay = 1) GROUP BY RevenueID;
