-- Billing..sp_Billing_Get_LastChargeSlipNumber
-- The last charge-slip number given; no row when the series has none.
-- Result: LastChargeSlipNumber
SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip LIMIT 1;
