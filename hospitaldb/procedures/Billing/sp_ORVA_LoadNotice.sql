-- Billing..sp_ORVA_LoadNotice
-- The stored collection notice of an admission at one level, at most one row; dates "mm/dd/yyyy".
-- Each level's letter reads its own names of the same values.
-- ?1 admission number
-- ?2 level, "1" to "5"
-- Result: PayeeName, Addressee, Address1, Address2, AmountDue, OutstandingAccount, HospitalBill, DueDate,
--         NoticeDate, Settlement, Interest, StartDate, EndDate, InterestStartDate, InterestEndDate,
--         OutstandingAccountAsOf, TotalOutstandingAccount, TotalOutstandingAccountAsOf, TotalAccountDue,
--         TotalAccountDueAsOf, DoctorName1-5, Doctor1-5, DoctorFee1-5, IDNum
SELECT n.PayeeName, n.PayeeName AS Addressee, n.Address1, n.Address2, n.Amount AS AmountDue,
       n.Amount AS OutstandingAccount, n.Amount AS HospitalBill,
       tsql_convert('varchar(10)', n.DueDate, 101) AS DueDate,
       tsql_convert('varchar(10)', n.NoticeDate, 101) AS NoticeDate, n.Settlement, n.Interest,
       tsql_convert('varchar(10)', n.InterestFrom, 101) AS StartDate,
       tsql_convert('varchar(10)', n.InterestTo, 101) AS EndDate,
       tsql_convert('varchar(10)', n.InterestFrom, 101) AS InterestStartDate,
       tsql_convert('varchar(10)', n.InterestTo, 101) AS InterestEndDate,
       tsql_convert('varchar(10)', n.AccountAsOf, 101) AS OutstandingAccountAsOf,
       n.TotalAmount AS TotalOutstandingAccount,
       tsql_convert('varchar(10)', n.TotalAsOf, 101) AS TotalOutstandingAccountAsOf,
       n.TotalAmount AS TotalAccountDue, tsql_convert('varchar(10)', n.TotalAsOf, 101) AS TotalAccountDueAsOf,
       (SELECT 'DR. ' || d.LastName || ', ' || d.FirstName FROM Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor1)
           AS DoctorName1,
       (SELECT 'DR. ' || d.LastName || ', ' || d.FirstName FROM Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor2)
           AS DoctorName2,
       (SELECT 'DR. ' || d.LastName || ', ' || d.FirstName FROM Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor3)
           AS DoctorName3,
       (SELECT 'DR. ' || d.LastName || ', ' || d.FirstName FROM Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor4)
           AS DoctorName4,
       (SELECT 'DR. ' || d.LastName || ', ' || d.FirstName FROM Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor5)
           AS DoctorName5,
       n.Doctor1, n.Doctor2, n.Doctor3, n.Doctor4, n.Doctor5, n.DoctorFee1, n.DoctorFee2, n.DoctorFee3, n.DoctorFee4,
       n.DoctorFee5, n.IDNum
  FROM Billing.tbOrvaNotice n
 WHERE n.IDNum = ?1 AND n.NoticeLevel = ?2;
