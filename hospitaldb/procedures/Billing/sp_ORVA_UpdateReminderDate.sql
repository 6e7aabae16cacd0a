-- Billing..sp_ORVA_UpdateReminderDate
-- Records today as the date the first ("A") or the second ("B") collection notice was printed.
-- ?1 admission number
-- ?2 mark, "A" or "B"
INSERT OR IGNORE INTO Billing.tbOrvaReminderDate (IDNum) SELECT ?1 WHERE ?2 IN ('A', 'B');
UPDATE Billing.tbOrvaReminderDate
   SET FirstReminderDate = CASE WHEN ?2 = 'A' THEN getdate() ELSE FirstReminderDate END,
       SecondReminderDate = CASE WHEN ?2 = 'B' THEN getdate() ELSE SecondReminderDate END
 WHERE IDNum = ?1;
