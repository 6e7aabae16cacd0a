-- Billing..sp_Billing_Post_Outpatient_Charges
-- Posts one charge line on an out-patient consultation, debit, credit or doctor's fee as its
-- revenue code is (the accounting side when the code has none), at the server's time.
-- ?1 consultation number
-- ?2 reference number
-- ?3 revenue code
-- ?4 item code
-- ?5 quantity
-- ?6 amount
-- ?7 accounting side
-- ?8 user id
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
                                      TransDate)
SELECT ?1, (SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1), ?2, ?3, ?4, CAST(?5 AS REAL),
       orva_amount(?6), ?8,
       ifnull((SELECT nullif(DrCr, '') FROM Build_File.tbCoRevenueCode WHERE RevenueID = ?3), upper(trim(?7))), getdate();
