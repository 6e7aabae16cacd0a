-- Billing..sp_Billing_Save_Refund_Voucher
-- Records a refund voucher, or saves an issued one again (replacing what was stored under its
-- number), stamped with the server's date and time. The amounts are numbers or amount texts; a
-- text that is not a number is refused, and nothing is saved.
-- ?1 voucher number
-- ?2 admission number
-- ?3 hospital number
-- ?4 refund amount, net of the withholding tax
-- ?5 refund type "A" to "H"
-- ?6 doctor code ("" when none)
-- ?7 payer account
-- ?8 withholding tax
-- ?9 recipient
-- ?10 relationship
-- ?11 user id
-- Result: none
INSERT INTO Billing.tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, DoctorCode, AccountNum,
                                         WithholdingTax, Recipient, Relationship, UserID, TransDate)
VALUES (?1, ?2, ?3, orva_amount(?4), ?5, ?6, ?7, orva_amount(?8), ?9, ?10, ?11, getdate())
ON CONFLICT (VoucherNum) DO UPDATE
   SET IDNum = excluded.IDNum, HospNum = excluded.HospNum, RefundAmount = excluded.RefundAmount,
       RefundType = excluded.RefundType, DoctorCode = excluded.DoctorCode, AccountNum = excluded.AccountNum,
       WithholdingTax = excluded.WithholdingTax, Recipient = excluded.Recipient,
       Relationship = excluded.Relationship, UserID = excluded.UserID, TransDate = excluded.TransDate;
