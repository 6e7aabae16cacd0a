-- Billing..sp_ORVA_LoadPromisory
-- The promissory note of an admission, at most one row; dates "mm/dd/yyyy".
-- ?1 admission number
-- Result: PnNumber, Amount, DueDate, PromisoryDate, Remarks, InterestRate, deduction, HospBill, ProfFee,
--         loa, MBF, CreditCard, ApprovedBy, AdmittingStaff, BillingStaff, ReceivableStaff, Collateral,
--         Terms, Additional1-6, AdditionalValue1-6, TCT, RCM, CHM, PostDated, Others, MakerCode,
--         CoMakerCode, CoMaker3, CoMaker4, CoMaker5
SELECT PnNumber, Amount, tsql_convert('varchar(10)', DueDate, 101) AS DueDate,
       tsql_convert('varchar(10)', PromisoryDate, 101) AS PromisoryDate, Remarks, InterestRate,
       Deduction AS deduction, HospBill, ProfFee, LOA AS loa, MBF, CreditCard, ApprovedBy, AdmittingStaff,
       BillingStaff, ReceivableStaff, Collateral, Terms, Additional1, Additional2, Additional3, Additional4,
       Additional5, Additional6, AdditionalValue1, AdditionalValue2, AdditionalValue3, AdditionalValue4,
       AdditionalValue5, AdditionalValue6, TCT, RCM, CHM, PostDated, Others, MakerCode, CoMakerCode, CoMaker3,
       CoMaker4, CoMaker5
  FROM Billing.tbOrvaPromisory
 WHERE IDNum = ?1;
