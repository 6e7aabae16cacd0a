-- Billing..sp_ORVA_SearchReminderDate
-- The dates the first and the second collection notice of a receivable admission were printed
-- (each Null until it was); no row for an admission that is no receivable.
-- ?1 admission number
-- Result: FirstReminderDate, SecondReminderdate
SELECT r.FirstReminderDate, r.SecondReminderDate AS SecondReminderdate
  FROM Billing.tbOrvaMaster m
  LEFT JOIN Billing.tbOrvaReminderDate r ON r.IDNum = m.IDNum
 WHERE m.IDNum = ?1;
