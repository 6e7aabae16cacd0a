-- Billing..sp_Billing_Search_OPDIdNum
-- The other side of a consolidation: for a confinement (kind 1) the consultation consolidated
-- into it, for a consultation (kind 2) the confinement that took it over. No row when none.
-- ?1 admission or consultation number
-- ?2 1 for a confinement, 2 for a consultation
-- Result: OPDIdnum
SELECT OPDIDNum AS OPDIdnum FROM Billing.tbBillConsolidation WHERE IDNum = ?1 AND CAST(?2 AS INTEGER) = 1
UNION ALL
SELECT IDNum FROM Billing.tbBillConsolidation WHERE OPDIDNum = ?1 AND CAST(?2 AS INTEGER) = 2;
