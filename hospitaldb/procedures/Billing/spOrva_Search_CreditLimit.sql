-- Billing..spOrva_Search_CreditLimit
-- The credit limit of an admission's receivable and its three parts (check, card, letter of
-- authority), as the receivable row holds them. No row when the admission has no receivable row
-- (a new visit, "NEW", has none).
-- ?1 admission or out-patient visit number
-- Result: Creditline, Check, Card, loa
SELECT CreditLine AS Creditline, CheckAmount AS "Check", CardAmount AS Card, LOAAmount AS loa
  FROM Billing.tbOrvaMaster
 WHERE IDNum = ?1;
