-- BILLING..spBilling_DeleteDoctorTransaction
-- Deletes a doctor's posted professional-fee lines of an admission or consultation: every line
-- of the doctor (ItemID) with the flag "P", the VAT lines of his fees included.
-- ?1 admission or consultation number
-- ?2 the doctor's code
-- ?3 patient type: "I" in-patient admission, "O" out-patient consultation
-- Result: none
DELETE FROM Billing.tbBillDailyBill
 WHERE upper(trim(ifnull(?3, ''))) = 'I' AND IDNum = ?1 AND ItemID = ?2 AND DrCr = 'P';

DELETE FROM Billing.tbBillOPDailyOut
 WHERE upper(trim(ifnull(?3, ''))) <> 'I' AND IDNum = ?1 AND ItemID = ?2 AND DrCr = 'P';
