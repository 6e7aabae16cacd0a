-- What is still owed to each doctor of an admission, from the ledger's one rule: the doctor's fee
-- lines less that doctor's payments, discounts and withholdings (every "P" line of the admission
-- that carries the doctor's code, with what the rule says it adds to the balance). Every load and
-- every check of a doctor's open fee reads it here.
--
-- One row per ledger, admission and doctor (column Part: 0 the in-patients' ledger, 1 the out-patients';
-- a consolidated consultation's lines stand in the out-patients' ledger under the confinement's
-- number), so a doctor's open fee is the total of OpenFee over the admission's rows of the
-- doctor; FirstLine orders the doctors as their fees were posted. Each arm groups its own ledger
-- view by the admission number's characters as they stand (COLLATE BINARY; one admission's lines
-- all carry the same): a search by a bound IDNum then reaches each arm before its grouping, and
-- so the ledger's IDNum index, which a grouping over the rule's union would not.
DROP VIEW IF EXISTS Billing.vwOwedDoctorFees;
CREATE VIEW Billing.vwOwedDoctorFees AS
SELECT l.Part, l.IDNum, l.ItemID AS DoctorID, tsql_total(l.Signed) AS OpenFee, min(l.TransNum) AS FirstLine
  FROM Billing.vwBillDailyBillLines l
 WHERE l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
 GROUP BY l.IDNum COLLATE BINARY, l.ItemID
UNION ALL
SELECT l.Part, l.IDNum, l.ItemID, tsql_total(l.Signed), min(l.TransNum)
  FROM Billing.vwBillOPDailyOutLines l
 WHERE l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
 GROUP BY l.IDNum COLLATE BINARY, l.ItemID;
