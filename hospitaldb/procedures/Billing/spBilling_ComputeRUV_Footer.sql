-- Billing..spBilling_ComputeRUV_Footer
-- The RUV lines of an admission's statement: for each procedure done, in the order done, the
-- computation of its fee (relative value times multiplier) and the procedure's name.
-- ?1 admission or consultation number
-- Result: Footer, RUVDescription
SELECT 'RUV ' || ifnull(RUV, 0) || ' x ' || printf('%.2f', ifnull(Multiplier, 0)) || ' = '
       || printf('%.2f', ifnull(RUV, 0) * ifnull(Multiplier, 0)) AS Footer,
       RUVDescription
  FROM Billing.tbBillRUVProcedure
 WHERE IDNum = ?1
 ORDER BY ID;
