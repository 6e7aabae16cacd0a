-- Billing..sp_Billing_GetNewRVNum
-- Advances the refund-voucher series (LastRVNum of Billing..tbBillRefundVoucherNumber) by one and
-- returns the number it gave, in the same statement, so that two workstations issuing vouchers at
-- once never take the same number. A Null counter counts as 0. With no row in the table nothing
-- happens and no row comes back.
-- Result: RVNum (the number given)
UPDATE Billing.tbBillRefundVoucherNumber
   SET LastRVNum = ifnull(LastRVNum, 0) + 1
 WHERE rowid = (SELECT min(rowid) FROM Billing.tbBillRefundVoucherNumber)
RETURNING LastRVNum AS RVNum;
