-- Billing..sp_Billing_GetPHICMemAddress
-- The address of the national health insurer's member of an admission
-- (Billing..tbBillPHICMember). No row when the admission has no member recorded.
-- ?1 admission or consultation number
-- Result: MemAddress
SELECT MemAddress FROM Billing.tbBillPHICMember WHERE IDNum = ?1;
