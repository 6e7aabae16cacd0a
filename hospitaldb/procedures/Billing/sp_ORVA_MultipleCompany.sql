-- Billing..sp_ORVA_MultipleCompany
-- Stores the payer split of an admission whole (Billing..tbOrvaMultipleCompanyMaster), in place
-- of the split stored before.
-- ?1 admission or consultation number
-- ?2 primary account
-- ?3 account of the 1st partition
-- ?4 account of the 2nd partition
-- ?5 account of the 3rd partition
-- ?6 account of the 4th partition
-- ?7 account of the 5th partition
-- ?8 total of the primary
-- ?9 total of the 1st partition
-- ?10 total of the 2nd partition
-- ?11 total of the 3rd partition
-- ?12 total of the 4th partition
-- ?13 total of the 5th partition
-- ?14 user id
-- ?15 hospital-bill share of the primary
-- ?16 hospital-bill share of the 1st partition
-- ?17 hospital-bill share of the 2nd partition
-- ?18 hospital-bill share of the 3rd partition
-- ?19 hospital-bill share of the 4th partition
-- ?20 hospital-bill share of the 5th partition
-- ?21 professional-fee share of the primary
-- ?22 professional-fee share of the 1st partition
-- ?23 professional-fee share of the 2nd partition
-- ?24 professional-fee share of the 3rd partition
-- ?25 professional-fee share of the 4th partition
-- ?26 professional-fee share of the 5th partition
INSERT INTO Billing.tbOrvaMultipleCompanyMaster
    (IDNum, PrimaryAccount, Account1, Account2, Account3, Account4, Account5,
     PrimaryAccountAmount, Account1Amount, Account2Amount, Account3Amount, Account4Amount, Account5Amount, UserID,
     HospBillPrimary, HospBill1, HospBill2, HospBill3, HospBill4, HospBill5,
     ProfFeePrimary, ProfFee1, ProfFee2, ProfFee3, ProfFee4, ProfFee5, LastUpdate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24,
        ?25, ?26, datetime('now', 'localtime'))
ON CONFLICT (IDNum) DO UPDATE SET
    PrimaryAccount = excluded.PrimaryAccount, Account1 = excluded.Account1, Account2 = excluded.Account2,
    Account3 = excluded.Account3, Account4 = excluded.Account4, Account5 = excluded.Account5,
    PrimaryAccountAmount = excluded.PrimaryAccountAmount, Account1Amount = excluded.Account1Amount,
    Account2Amount = excluded.Account2Amount, Account3Amount = excluded.Account3Amount,
    Account4Amount = excluded.Account4Amount, Account5Amount = excluded.Account5Amount, UserID = excluded.UserID,
    HospBillPrimary = excluded.HospBillPrimary, HospBill1 = excluded.HospBill1, HospBill2 = excluded.HospBill2,
    HospBill3 = excluded.HospBill3, HospBill4 = excluded.HospBill4, HospBill5 = excluded.HospBill5,
    ProfFeePrimary = excluded.ProfFeePrimary, ProfFee1 = excluded.ProfFee1, ProfFee2 = excluded.ProfFee2,
    ProfFee3 = excluded.ProfFee3, ProfFee4 = excluded.ProfFee4, ProfFee5 = excluded.ProfFee5,
    LastUpdate = excluded.LastUpdate;
