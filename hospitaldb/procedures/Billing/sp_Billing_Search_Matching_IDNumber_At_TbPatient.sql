-- Billing..sp_Billing_Search_Matching_IDNumber_At_TbPatient
-- The in-patient admission an out-patient consultation is linked to; no row when none.
-- ?1 consultation number
-- Result: IDNum
SELECT IDNum FROM Billing.tbBillConsolidation WHERE OPDIDNum = ?1 ORDER BY TransDate LIMIT 1;
