-- Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient
-- The out-patient consultation linked to (consolidated into) an in-patient admission; no row
-- when it has none.
-- ?1 admission number
-- Result: OPDIdnum
SELECT OPDIDNum AS OPDIdnum FROM Billing.tbBillConsolidation WHERE IDNum = ?1 ORDER BY TransDate LIMIT 1;
