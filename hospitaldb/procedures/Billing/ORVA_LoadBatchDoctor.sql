-- Billing..ORVA_LoadBatchDoctor
-- The doctors of one admission of the user's batch work list, in the order their fees were
-- posted, with what was settled on each.
-- ?1 user id
-- ?2 admission or consultation number
-- Result: ItemID, DoctorName, MedFee, FP, FD, DiscPer, WTPer, ProfTax, NetAmount
SELECT ItemID, DoctorName, MedFee, FP, FD, DiscPer, WTPer, ProfTax, NetAmount
  FROM Billing.tbOrvaBatchDoctorWork
 WHERE UserID = ?1 AND IDNum = ?2
 ORDER BY Posted, ItemID;
