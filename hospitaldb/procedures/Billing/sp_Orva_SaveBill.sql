-- Billing..sp_Orva_SaveBill
-- Writes one assessment line of a doctor's clinic account under the rental's reference number.
-- ?1 hospital-number key ("0", doctor code, "R")
-- ?2 admission-number key ("0", doctor code, "B")
-- ?3 occupant
-- ?4 reference number (the assessment number)
-- ?5 revenue code
-- ?6 assessment date
-- ?7 user id
-- ?8 amount
-- ?9 quantity in watts
-- Also called with 8 values: the ones after them are then not sent
-- Result: none
INSERT INTO Billing.tbCashassessment (HospNum, IDNum, Name, RefNum, RevenueID, TransDate, UserID, Amount, Quantity)
VALUES (?1, ?2, ?3, ?4, ?5, date(?6), ?7, orva_amount(?8), ifnull(orva_amount(?9), 0));
