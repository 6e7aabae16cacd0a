-- Billing..sp_Billing_Search_Refund_Voucher
-- One issued refund voucher, by its number (trimmed), as stored: RefundAmount net of the
-- withholding tax, the doctor's name as the voucher prints it.
-- ?1 voucher number
-- Result: VoucherNum, IDNum, HospNum, AccountNum, RefundAmount, RefundType, DoctorCode, DoctorName,
--         WithholdingTax, Recipient, Relationship
SELECT V.VoucherNum, V.IDNum, V.HospNum, V.AccountNum, V.RefundAmount, V.RefundType,
       ifnull(V.DoctorCode, '') AS DoctorCode,
       CASE WHEN D.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || ifnull(D.LastName, '') || ', ' || ifnull(D.FirstName, '') END AS DoctorName,
       V.WithholdingTax, ifnull(V.Recipient, '') AS Recipient, ifnull(V.Relationship, '') AS Relationship
  FROM Billing.tbBillRefundVoucher V
  LEFT JOIN Build_File.tbCoDoctor D ON D.DoctorID = V.DoctorCode
 WHERE V.VoucherNum = trim(?1);
