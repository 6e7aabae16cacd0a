-- Billing..sp_BILLING_ClearPxHMO_PerItem
-- Removes the itemized partition's summary of an admission (its lines go with
-- Billing..sp_BILLING_ClearPxHMO).
-- ?1 admission number
-- Result: none
DELETE FROM Billing.tbBillHMOSummary WHERE IDNum = ?1;
