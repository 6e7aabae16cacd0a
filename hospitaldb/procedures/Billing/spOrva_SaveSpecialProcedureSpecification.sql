-- Billing..spOrva_SaveSpecialProcedureSpecification
-- Writes the description of what a charge line's procedure or material was (replacing the one written before), with the
-- line's amount. Texts are stored as sent.
-- ?1 admission or consultation number
-- ?2 reference (charge-slip or voucher) number
-- ?3 the description text
-- ?4 revenue code
-- ?5 amount (a number)
-- ?6 request number ("" when none)
-- Result: none
INSERT INTO Billing.tbOrvaSpecialProcedure (IDNum, RefNum, RevenueID, RequestNo, Specification, Amount)
VALUES (?1, ?2, ?4, ifnull(?6, ''), ?3, ?5)
ON CONFLICT (IDNum, RefNum, RevenueID, RequestNo) DO UPDATE
   SET Specification = excluded.Specification, Amount = excluded.Amount;
