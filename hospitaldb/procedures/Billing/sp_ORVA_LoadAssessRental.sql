-- BILLING..sp_ORVA_LoadAssessRental
-- The clinic rentals of the months a period touches, with their charges, each under the keys and
-- the reference number its assessment lines are filed under.
-- ?1 start of the period
-- ?2 end of the period
-- Result: RefNum, PatientName, GrossRental, EVat, WTax, MonthlyDues, CCTV, TelBill, WaterBill,
--         CableBill, PerWatt, Watts, LightBill, Miscellaneous, balance, GoodWill, IDNum, HospNum
SELECT D.DoctorID || CAST(CAST(strftime('%m', R.RentalMonth) AS INTEGER) AS TEXT)
           || substr(strftime('%Y', R.RentalMonth), 3, 2) || 'R' AS RefNum,
       D.LastName || ', ' || D.FirstName || ' ' || ifnull(D.MiddleName, '') AS PatientName,
       D.GrossRental,
       round(ifnull(D.GrossRental, 0) * ifnull(D.RentalVAT, 0) / 100, 2) AS EVat,
       round(ifnull(D.GrossRental, 0) * ifnull(D.RentalWTax, 0) / 100, 2) AS WTax,
       R.MonthlyDues, R.CCTV, D.TelBill, D.WaterBill, D.Cable AS CableBill, R.PerWatt, R.Watts, R.LightBill,
       R.Miscellaneous, R.Balance AS balance, R.GoodWill,
       '0' || D.DoctorID || 'B' AS IDNum, '0' || D.DoctorID || 'R' AS HospNum
  FROM Billing.tbOrvaRentalReading R
  JOIN Build_File.tbCoDoctor D ON D.DoctorID = R.DoctorID
 WHERE R.RentalMonth BETWEEN date(?1, 'start of month') AND date(?2)
 ORDER BY R.RentalMonth, D.DoctorID;
