-- Billing..sp_ORVA_SaveAllocatedCharges
-- Books one allocation line of a remittance (the table refuses a line that would take more than
-- is left of it).
-- ?1 patient type "I" or "O"
-- ?2 admission number (empty on the account's "AI" lines)
-- ?3 hospital number
-- ?4 line code: "CP", "CD", "CO", "WT", "AI", "FP", "66", "FD"
-- ?5 amount
-- ?6 user id
-- ?7 line flag "C" hospital, "P" fee
-- ?8 item code
-- ?9 bill kind "H" or "P"
-- ?10 remarks
-- ?11 group "AR", "WT" or "DS"
-- ?12 payee: company ID or doctor code
-- ?13 OR number
-- ?14 the account's balance
-- ?15 account number
-- ?16 disbursement type
-- ?17 withholding tax
-- ?18 withholding-tax percent
-- ?19 VAT divisor
-- ?20 posting date
-- Result: none
INSERT INTO Billing.tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate)
VALUES (?1, ?2, ?3, ?4, orva_amount(?5), ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, orva_amount(?14), ?15, ?16, ?17, ?18,
        ?19, nullif(?20, ''), getdate());
