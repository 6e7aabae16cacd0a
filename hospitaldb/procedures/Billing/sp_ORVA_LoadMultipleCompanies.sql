-- Billing..sp_ORVA_LoadMultipleCompanies
-- The shares of each payer of an admission's stored split (Billing..tbOrvaMultipleCompanyMaster):
-- the professional-fee and hospital-bill share of the primary account and of the further
-- accounts 1 to 5, 0 for an empty slot. No row when the admission has no stored split.
-- ?1 admission or consultation number
-- Result: ProfFeePrimary, HospBillPrimary, ProfFee1 to ProfFee5, HospBill1 to HospBill5
SELECT ifnull(ProfFeePrimary, 0) AS ProfFeePrimary, ifnull(HospBillPrimary, 0) AS HospBillPrimary,
       ifnull(ProfFee1, 0) AS ProfFee1, ifnull(ProfFee2, 0) AS ProfFee2, ifnull(ProfFee3, 0) AS ProfFee3,
       ifnull(ProfFee4, 0) AS ProfFee4, ifnull(ProfFee5, 0) AS ProfFee5,
       ifnull(HospBill1, 0) AS HospBill1, ifnull(HospBill2, 0) AS HospBill2, ifnull(HospBill3, 0) AS HospBill3,
       ifnull(HospBill4, 0) AS HospBill4, ifnull(HospBill5, 0) AS HospBill5
  FROM Billing.tbOrvaMultipleCompanyMaster
 WHERE IDNum = ?1;
