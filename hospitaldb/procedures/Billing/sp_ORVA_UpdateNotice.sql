-- Billing..sp_ORVA_UpdateNotice
-- Stores the collection notice of an admission at one level, replacing the one stored before.
-- ?1 level, "1" to "5"
-- ?2 admission number
-- ?3 address line 1
-- ?4 address line 2
-- ?5 payee's name
-- ?6 due date
-- ?7 notice date
-- ?8 amount due
-- ?9 date of the outstanding amount
-- ?10 settlement
-- ?11 interest
-- ?12 total amount
-- ?13 date of the total
-- ?14 additional interest from
-- ?15 additional interest to
-- ?16 doctor 1
-- ?17 doctor 2
-- ?18 doctor 3
-- ?19 doctor 4
-- ?20 doctor 5
-- ?21 doctor 1's amount
-- ?22 doctor 2's amount
-- ?23 doctor 3's amount
-- ?24 doctor 4's amount
-- ?25 doctor 5's amount
-- ?26 user id
INSERT OR REPLACE INTO Billing.tbOrvaNotice (IDNum, NoticeLevel, Address1, Address2, PayeeName, DueDate, NoticeDate,
    Amount, AccountAsOf, Settlement, Interest, TotalAmount, TotalAsOf, InterestFrom, InterestTo, Doctor1, Doctor2,
    Doctor3, Doctor4, Doctor5, DoctorFee1, DoctorFee2, DoctorFee3, DoctorFee4, DoctorFee5, UserID, LastUpdate)
VALUES (?2, ?1, ?3, ?4, ?5, ?6, ?7, orva_amount(?8), ?9, ?10, orva_amount(?11), orva_amount(?12), ?13, ?14, ?15,
        ?16, ?17, ?18, ?19, ?20, orva_amount(?21), orva_amount(?22), orva_amount(?23), orva_amount(?24),
        orva_amount(?25), ?26, getdate());
