-- Billing..sp_ORVA_SaveAllocatedCharges
-- Books one allocation line of a remittance (the table refuses a line that would take more than
-- is left of it), and a line on the admission's own ledger (its credit, or a credit against its
-- fees for a doctor's line) under the receipt number; the account's "AI" lines stay the
-- account's.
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
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT trim(?2), coalesce(nullif(?3, ''), (SELECT p.HospNum FROM Patient_Data.tbPatient p WHERE p.IDNum = trim(?2))),
       ?13, ?4, CASE WHEN ?7 = 'P' THEN ?12 ELSE '' END, 1, orva_amount(?5), ?6,
       CASE WHEN ?7 = 'P' THEN 'P' ELSE 'C' END, ?15, getdate()
 WHERE ?1 = 'I' AND ?4 <> 'AI' AND trim(ifnull(?2, '')) <> '';
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT trim(?2), coalesce(nullif(?3, ''), (SELECT p.HospNum FROM Patient_Data.tbOutPatient p WHERE p.IDNum = trim(?2))),
       ?13, ?4, CASE WHEN ?7 = 'P' THEN ?12 ELSE '' END, 1, orva_amount(?5), ?6,
       CASE WHEN ?7 = 'P' THEN 'P' ELSE 'C' END, ?15, getdate()
 WHERE ?1 <> 'I' AND ?4 <> 'AI' AND trim(ifnull(?2, '')) <> '';
