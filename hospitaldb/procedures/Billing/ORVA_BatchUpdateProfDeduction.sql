-- Billing..ORVA_BatchUpdateProfDeduction
-- Keeps what the clerk settled on one doctor's fee in the user's batch work list.
-- ?1 user id
-- ?2 admission or consultation number
-- ?3 doctor code
-- ?4 payment
-- ?5 discount
-- ?6 withheld tax
-- ?7 discount percentage
-- ?8 withholding-tax percentage
-- ?9 1 when the tax is net of the discount, else 0
-- Result: none
UPDATE Billing.tbOrvaBatchDoctorWork
   SET FP = orva_amount(?4), FD = orva_amount(?5), ProfTax = orva_amount(?6), DiscPer = ?7, WTPer = ?8,
       NetAmount = ?9
 WHERE UserID = ?1 AND IDNum = trim(?2) AND ItemID = ?3;
