-- BILLING..sp_Orva_SaveReAssessBill
-- Carries the unpaid remainder of an earlier assessment into a new line of the same assessment
-- number: the open lines it replaces (for "28" the rental and its withholding tax, for "13" the
-- light bill, for any other code the other charges) are closed as re-assessed, so that they are
-- neither listed nor paid again.
-- ?1 hospital-number key
-- ?2 admission-number key
-- ?3 occupant
-- ?4 reference number (the assessment number)
-- ?5 revenue code
-- ?6 assessment date
-- ?7 user id
-- ?8 amount
-- Result: none
UPDATE Billing.tbCashassessment SET ORNumber = 'REASSESSED', RecordStatus = 'R'
 WHERE RefNum = ?4 AND TransDate < date(?6) AND ifnull(ORNumber, '') = '' AND ifnull(RecordStatus, '') <> 'R'
   AND CASE ?5 WHEN '28' THEN RevenueID IN ('28', 'WT') WHEN '13' THEN RevenueID = '13'
       ELSE RevenueID NOT IN ('28', 'WT', '13') END;
INSERT INTO Billing.tbCashassessment (HospNum, IDNum, Name, RefNum, RevenueID, TransDate, UserID, Amount, Quantity)
VALUES (?1, ?2, ?3, ?4, ?5, date(?6), ?7, orva_amount(?8), 0);
