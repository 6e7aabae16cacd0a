-- Billing..sp_Billing_CheckIfConsolidated
-- Whether a confinement's bill has been consolidated with out-patient charges: one row per
-- consultation consolidated into it, none when it is not consolidated.
-- ?1 admission number
-- Result: IDNum, OPDIDNum, Amount, TransDate
SELECT IDNum, OPDIDNum, Amount, TransDate
  FROM Billing.tbBillConsolidation
 WHERE IDNum = ?1;
