-- Billing..sp_ORVA_LoadMultipleCompanies_Ver2
-- The payers of an admission's stored split (Billing..tbOrvaMultipleCompanyMaster), one row per
-- filled slot: the further accounts 1 to 5 in slot order, then the primary account, flagged
-- IsPrimary. Each row has the payer's total, its hospital-bill and professional-fee shares, the
-- company's name ("PERSONAL" for an account that is no company) and the invoice number under
-- which the share was billed (none yet). No row when the admission has no stored split.
-- ?1 admission or consultation number
-- Result: IsPrimary, AccountNum, Amount, HospBill, ProfFee, Company, Invoice
WITH split AS (
    SELECT * FROM Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = ?1
),
slots (slot, IsPrimary, AccountNum, Amount, HospBill, ProfFee) AS (
    SELECT 1, 0, Account1, Account1Amount, HospBill1, ProfFee1 FROM split
    UNION ALL SELECT 2, 0, Account2, Account2Amount, HospBill2, ProfFee2 FROM split
    UNION ALL SELECT 3, 0, Account3, Account3Amount, HospBill3, ProfFee3 FROM split
    UNION ALL SELECT 4, 0, Account4, Account4Amount, HospBill4, ProfFee4 FROM split
    UNION ALL SELECT 5, 0, Account5, Account5Amount, HospBill5, ProfFee5 FROM split
    UNION ALL SELECT 6, 1, PrimaryAccount, PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary FROM split
)
SELECT s.IsPrimary, trim(s.AccountNum) AS AccountNum, s.Amount, s.HospBill, s.ProfFee,
       CASE WHEN c.AccountNum IS NULL THEN 'PERSONAL' ELSE c.Company END AS Company,
       NULL AS Invoice
  FROM slots AS s
  LEFT JOIN Build_File.tbCoCompany AS c ON c.AccountNum = trim(s.AccountNum)
 WHERE trim(ifnull(s.AccountNum, '')) <> ''
 ORDER BY s.slot;
