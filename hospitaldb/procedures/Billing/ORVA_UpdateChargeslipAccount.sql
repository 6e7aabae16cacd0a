-- Billing..ORVA_UpdateChargeslipAccount
-- Charges every pharmacy and CSR line of a slip to another payer account.
-- ?1 reference number of the slip (trimmed)
-- ?2 the new account: a company code, or a hospital number for a personal account (trimmed)
-- Result: none
UPDATE Billing.tbBillDailyBill SET AccountNum = ?2 WHERE RefNum = ?1 AND RevenueID IN ('PH', 'CS');
UPDATE Billing.tbBillOPDailyOut SET AccountNum = ?2 WHERE RefNum = ?1 AND RevenueID IN ('PH', 'CS');
