-- Billing..sp_billing_search_refund_voucher_all
-- Every refund voucher issued on one admission, by voucher number.
-- ?1 admission number
-- Result: VoucherNum, IDNum, HospNum, AccountNum, RefundAmount, RefundType, DoctorCode, WithholdingTax
SELECT VoucherNum, IDNum, HospNum, AccountNum, RefundAmount, RefundType, ifnull(DoctorCode, '') AS DoctorCode,
       WithholdingTax
  FROM Billing.tbBillRefundVoucher WHERE IDNum = ?1 ORDER BY VoucherNum;
