-- Billing..sp_Cash_RentalCharging
-- The batch assessment of the doctors' clinic rentals for the month of the date: a log row for
-- the run, then each active doctor with a gross rental charged it under the run's number. The
-- call is one unit: a failure keeps nothing of it.
-- ?1 report date (its month is assessed)
-- ?2 user id
-- Result: none
INSERT INTO Billing.tbBillRentalAssessLog (UserId, AssessDate, ReportDate) VALUES (?2, getdate(), ?1);
INSERT INTO Billing.tbBillRentalCharges (AssessNum, DoctorID, ReportDate, Amount, UserID)
SELECT (SELECT max(AssessNum) FROM Billing.tbBillRentalAssessLog), D.DoctorID, date(?1), D.GrossRental, ?2
  FROM Build_File.tbCoDoctor D
 WHERE ifnull(D.Status, '') = 'A' AND ifnull(D.GrossRental, 0) > 0;
