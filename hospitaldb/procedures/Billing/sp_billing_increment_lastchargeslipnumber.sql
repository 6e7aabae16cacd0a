-- Billing..sp_billing_increment_lastchargeslipnumber
-- Advances the charge-slip series by one in one statement (a series without a number starts at 1).
UPDATE Billing.tbBillChargeSlip SET LastChargeSlipNumber = ifnull(LastChargeSlipNumber, 0) + 1;
