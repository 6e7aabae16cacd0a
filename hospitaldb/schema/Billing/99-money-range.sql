-- A money column holds only what the program's Currency can hold (+/-922,337,203,685,477.5807):
-- a larger number, from whatever program or tool it comes, is refused with "Overflow", as the
-- program refuses it when it reads the row back. Made for every folder at every opening, so a
-- folder made before these checks gets them too. A table that gains a money column adds it here.

CREATE TRIGGER IF NOT EXISTS tbOrvaMaster_money_insert AFTER INSERT ON Billing.tbOrvaMaster
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
     OR (typeof(NEW.CardAmount) IN ('integer', 'real') AND abs(NEW.CardAmount) > 922337203685477.5807)
     OR (typeof(NEW.CheckAmount) IN ('integer', 'real') AND abs(NEW.CheckAmount) > 922337203685477.5807)
     OR (typeof(NEW.LOAAmount) IN ('integer', 'real') AND abs(NEW.LOAAmount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaMaster_money_update AFTER UPDATE OF CreditLine, CardAmount, CheckAmount, LOAAmount ON Billing.tbOrvaMaster
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
     OR (typeof(NEW.CardAmount) IN ('integer', 'real') AND abs(NEW.CardAmount) > 922337203685477.5807)
     OR (typeof(NEW.CheckAmount) IN ('integer', 'real') AND abs(NEW.CheckAmount) > 922337203685477.5807)
     OR (typeof(NEW.LOAAmount) IN ('integer', 'real') AND abs(NEW.LOAAmount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillDailyBill_money_insert AFTER INSERT ON Billing.tbBillDailyBill
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillDailyBill_money_update AFTER UPDATE OF Amount ON Billing.tbBillDailyBill
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillOPDailyOut_money_insert AFTER INSERT ON Billing.tbBillOPDailyOut
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillOPDailyOut_money_update AFTER UPDATE OF Amount ON Billing.tbBillOPDailyOut
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaMultipleCompanyMaster_money_insert AFTER INSERT ON Billing.tbOrvaMultipleCompanyMaster
WHEN (typeof(NEW.PrimaryAccountAmount) IN ('integer', 'real') AND abs(NEW.PrimaryAccountAmount) > 922337203685477.5807)
     OR (typeof(NEW.Account1Amount) IN ('integer', 'real') AND abs(NEW.Account1Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account2Amount) IN ('integer', 'real') AND abs(NEW.Account2Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account3Amount) IN ('integer', 'real') AND abs(NEW.Account3Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account4Amount) IN ('integer', 'real') AND abs(NEW.Account4Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account5Amount) IN ('integer', 'real') AND abs(NEW.Account5Amount) > 922337203685477.5807)
     OR (typeof(NEW.HospBillPrimary) IN ('integer', 'real') AND abs(NEW.HospBillPrimary) > 922337203685477.5807)
     OR (typeof(NEW.HospBill1) IN ('integer', 'real') AND abs(NEW.HospBill1) > 922337203685477.5807)
     OR (typeof(NEW.HospBill2) IN ('integer', 'real') AND abs(NEW.HospBill2) > 922337203685477.5807)
     OR (typeof(NEW.HospBill3) IN ('integer', 'real') AND abs(NEW.HospBill3) > 922337203685477.5807)
     OR (typeof(NEW.HospBill4) IN ('integer', 'real') AND abs(NEW.HospBill4) > 922337203685477.5807)
     OR (typeof(NEW.HospBill5) IN ('integer', 'real') AND abs(NEW.HospBill5) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeePrimary) IN ('integer', 'real') AND abs(NEW.ProfFeePrimary) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee1) IN ('integer', 'real') AND abs(NEW.ProfFee1) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee2) IN ('integer', 'real') AND abs(NEW.ProfFee2) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee3) IN ('integer', 'real') AND abs(NEW.ProfFee3) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee4) IN ('integer', 'real') AND abs(NEW.ProfFee4) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee5) IN ('integer', 'real') AND abs(NEW.ProfFee5) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaMultipleCompanyMaster_money_update AFTER UPDATE OF PrimaryAccountAmount, Account1Amount, Account2Amount, Account3Amount, Account4Amount, Account5Amount, HospBillPrimary, HospBill1, HospBill2, HospBill3, HospBill4, HospBill5, ProfFeePrimary, ProfFee1, ProfFee2, ProfFee3, ProfFee4, ProfFee5 ON Billing.tbOrvaMultipleCompanyMaster
WHEN (typeof(NEW.PrimaryAccountAmount) IN ('integer', 'real') AND abs(NEW.PrimaryAccountAmount) > 922337203685477.5807)
     OR (typeof(NEW.Account1Amount) IN ('integer', 'real') AND abs(NEW.Account1Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account2Amount) IN ('integer', 'real') AND abs(NEW.Account2Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account3Amount) IN ('integer', 'real') AND abs(NEW.Account3Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account4Amount) IN ('integer', 'real') AND abs(NEW.Account4Amount) > 922337203685477.5807)
     OR (typeof(NEW.Account5Amount) IN ('integer', 'real') AND abs(NEW.Account5Amount) > 922337203685477.5807)
     OR (typeof(NEW.HospBillPrimary) IN ('integer', 'real') AND abs(NEW.HospBillPrimary) > 922337203685477.5807)
     OR (typeof(NEW.HospBill1) IN ('integer', 'real') AND abs(NEW.HospBill1) > 922337203685477.5807)
     OR (typeof(NEW.HospBill2) IN ('integer', 'real') AND abs(NEW.HospBill2) > 922337203685477.5807)
     OR (typeof(NEW.HospBill3) IN ('integer', 'real') AND abs(NEW.HospBill3) > 922337203685477.5807)
     OR (typeof(NEW.HospBill4) IN ('integer', 'real') AND abs(NEW.HospBill4) > 922337203685477.5807)
     OR (typeof(NEW.HospBill5) IN ('integer', 'real') AND abs(NEW.HospBill5) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeePrimary) IN ('integer', 'real') AND abs(NEW.ProfFeePrimary) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee1) IN ('integer', 'real') AND abs(NEW.ProfFee1) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee2) IN ('integer', 'real') AND abs(NEW.ProfFee2) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee3) IN ('integer', 'real') AND abs(NEW.ProfFee3) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee4) IN ('integer', 'real') AND abs(NEW.ProfFee4) > 922337203685477.5807)
     OR (typeof(NEW.ProfFee5) IN ('integer', 'real') AND abs(NEW.ProfFee5) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaZoning_money_insert AFTER INSERT ON Billing.tbOrvaZoning
WHEN (typeof(NEW.HospitalBill) IN ('integer', 'real') AND abs(NEW.HospitalBill) > 922337203685477.5807)
     OR (typeof(NEW.MedicalFee) IN ('integer', 'real') AND abs(NEW.MedicalFee) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaZoning_money_update AFTER UPDATE OF HospitalBill, MedicalFee ON Billing.tbOrvaZoning
WHEN (typeof(NEW.HospitalBill) IN ('integer', 'real') AND abs(NEW.HospitalBill) > 922337203685477.5807)
     OR (typeof(NEW.MedicalFee) IN ('integer', 'real') AND abs(NEW.MedicalFee) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillConsolidation_money_insert AFTER INSERT ON Billing.tbBillConsolidation
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillConsolidation_money_update AFTER UPDATE OF Amount ON Billing.tbBillConsolidation
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaProfFeeTransfer_money_insert AFTER INSERT ON Billing.tbOrvaProfFeeTransfer
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaProfFeeTransfer_money_update AFTER UPDATE OF Amount ON Billing.tbOrvaProfFeeTransfer
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillDiscountDetails_money_insert AFTER INSERT ON Billing.tbBillDiscountDetails
WHEN (typeof(NEW.Discount) IN ('integer', 'real') AND abs(NEW.Discount) > 922337203685477.5807)
     OR (typeof(NEW.Gross) IN ('integer', 'real') AND abs(NEW.Gross) > 922337203685477.5807)
     OR (typeof(NEW.PHIC) IN ('integer', 'real') AND abs(NEW.PHIC) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillDiscountDetails_money_update AFTER UPDATE OF Discount, Gross, PHIC ON Billing.tbBillDiscountDetails
WHEN (typeof(NEW.Discount) IN ('integer', 'real') AND abs(NEW.Discount) > 922337203685477.5807)
     OR (typeof(NEW.Gross) IN ('integer', 'real') AND abs(NEW.Gross) > 922337203685477.5807)
     OR (typeof(NEW.PHIC) IN ('integer', 'real') AND abs(NEW.PHIC) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCashORMaster_money_insert AFTER INSERT ON Billing.tbCashORMaster
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCashORMaster_money_update AFTER UPDATE OF Amount ON Billing.tbCashORMaster
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaSpecialProcedure_money_insert AFTER INSERT ON Billing.tbOrvaSpecialProcedure
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaSpecialProcedure_money_update AFTER UPDATE OF Amount ON Billing.tbOrvaSpecialProcedure
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillRUVProcedure_money_insert AFTER INSERT ON Billing.tbBillRUVProcedure
WHEN (typeof(NEW.Multiplier) IN ('integer', 'real') AND abs(NEW.Multiplier) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillRUVProcedure_money_update AFTER UPDATE OF Multiplier ON Billing.tbBillRUVProcedure
WHEN (typeof(NEW.Multiplier) IN ('integer', 'real') AND abs(NEW.Multiplier) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillHMOCharges_money_insert AFTER INSERT ON Billing.tbBillHMOCharges
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillHMOCharges_money_update AFTER UPDATE OF Amount ON Billing.tbBillHMOCharges
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS BillingOthersSOA_money_insert AFTER INSERT ON Billing.BillingOthersSOA
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS BillingOthersSOA_money_update AFTER UPDATE OF Amount ON Billing.BillingOthersSOA
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS OPBillingOthersSOA_money_insert AFTER INSERT ON Billing.OPBillingOthersSOA
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS OPBillingOthersSOA_money_update AFTER UPDATE OF Amount ON Billing.OPBillingOthersSOA
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbDoctorsLoyaltyCard_money_insert AFTER INSERT ON Billing.tbDoctorsLoyaltyCard
WHEN (typeof(NEW.Points) IN ('integer', 'real') AND abs(NEW.Points) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbDoctorsLoyaltyCard_money_update AFTER UPDATE OF Points ON Billing.tbDoctorsLoyaltyCard
WHEN (typeof(NEW.Points) IN ('integer', 'real') AND abs(NEW.Points) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbDoctorsLoyaltyRedemption_money_insert AFTER INSERT ON Billing.tbDoctorsLoyaltyRedemption
WHEN (typeof(NEW.Points) IN ('integer', 'real') AND abs(NEW.Points) > 922337203685477.5807)
     OR (typeof(NEW.Bonus) IN ('integer', 'real') AND abs(NEW.Bonus) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbDoctorsLoyaltyRedemption_money_update AFTER UPDATE OF Points, Bonus ON Billing.tbDoctorsLoyaltyRedemption
WHEN (typeof(NEW.Points) IN ('integer', 'real') AND abs(NEW.Points) > 922337203685477.5807)
     OR (typeof(NEW.Bonus) IN ('integer', 'real') AND abs(NEW.Bonus) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillRefundVoucher_money_insert AFTER INSERT ON Billing.tbBillRefundVoucher
WHEN (typeof(NEW.RefundAmount) IN ('integer', 'real') AND abs(NEW.RefundAmount) > 922337203685477.5807)
     OR (typeof(NEW.WithholdingTax) IN ('integer', 'real') AND abs(NEW.WithholdingTax) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillRefundVoucher_money_update AFTER UPDATE OF RefundAmount, WithholdingTax ON Billing.tbBillRefundVoucher
WHEN (typeof(NEW.RefundAmount) IN ('integer', 'real') AND abs(NEW.RefundAmount) > 922337203685477.5807)
     OR (typeof(NEW.WithholdingTax) IN ('integer', 'real') AND abs(NEW.WithholdingTax) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbBillInpatientTotalBill_money_insert AFTER INSERT ON Billing.tbBillInpatientTotalBill
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
     OR (typeof(NEW.Balance) IN ('integer', 'real') AND abs(NEW.Balance) > 922337203685477.5807)
     OR (typeof(NEW.TotalDeposit) IN ('integer', 'real') AND abs(NEW.TotalDeposit) > 922337203685477.5807)
     OR (typeof(NEW.TotalPayment) IN ('integer', 'real') AND abs(NEW.TotalPayment) > 922337203685477.5807)
     OR (typeof(NEW.CreditMemoAndDeposit) IN ('integer', 'real') AND abs(NEW.CreditMemoAndDeposit) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbBillInpatientTotalBill_money_update AFTER UPDATE OF CreditLine, Balance, TotalDeposit, TotalPayment, CreditMemoAndDeposit ON Billing.tbBillInpatientTotalBill
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
     OR (typeof(NEW.Balance) IN ('integer', 'real') AND abs(NEW.Balance) > 922337203685477.5807)
     OR (typeof(NEW.TotalDeposit) IN ('integer', 'real') AND abs(NEW.TotalDeposit) > 922337203685477.5807)
     OR (typeof(NEW.TotalPayment) IN ('integer', 'real') AND abs(NEW.TotalPayment) > 922337203685477.5807)
     OR (typeof(NEW.CreditMemoAndDeposit) IN ('integer', 'real') AND abs(NEW.CreditMemoAndDeposit) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaCompanyRemittance_money_insert AFTER INSERT ON Billing.tbOrvaCompanyRemittance
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaCompanyRemittance_money_update AFTER UPDATE OF Amount ON Billing.tbOrvaCompanyRemittance
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbOrvaAllocatedCharges_money_insert AFTER INSERT ON Billing.tbOrvaAllocatedCharges
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
     OR (typeof(NEW.Balance) IN ('integer', 'real') AND abs(NEW.Balance) > 922337203685477.5807)
     OR (typeof(NEW.WithholdingTax) IN ('integer', 'real') AND abs(NEW.WithholdingTax) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbOrvaAllocatedCharges_money_update AFTER UPDATE OF Amount, Balance, WithholdingTax ON Billing.tbOrvaAllocatedCharges
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
     OR (typeof(NEW.Balance) IN ('integer', 'real') AND abs(NEW.Balance) > 922337203685477.5807)
     OR (typeof(NEW.WithholdingTax) IN ('integer', 'real') AND abs(NEW.WithholdingTax) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
