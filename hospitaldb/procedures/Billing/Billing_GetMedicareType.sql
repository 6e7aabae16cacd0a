-- Billing..Billing_GetMedicareType
-- The national health insurer's membership type of an admission's member
-- (Billing..tbBillPHICMember). No row when the admission has no member recorded.
-- ?1 admission or consultation number
-- Result: MedicareType
SELECT MedicareType FROM Billing.tbBillPHICMember WHERE IDNum = ?1;
