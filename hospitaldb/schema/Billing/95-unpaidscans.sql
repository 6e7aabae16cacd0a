-- The examinations the doctors' commission is run on (an X-ray, ultrasound or CT-scan charge), in
-- the order their report lists those not given commission yet: the report has no period, and
-- without these it reads both ledgers whole. Each holds only the examination charges: a line of
-- any other kind costs nothing more to post.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_Exams ON tbBillDailyBill(TransDate, IDNum)
 WHERE RevenueID IN ('XR', 'US', 'CT') AND DrCr = 'D';
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_Exams ON tbBillOPDailyOut(TransDate, IDNum)
 WHERE RevenueID IN ('XR', 'US', 'CT') AND DrCr = 'D';
