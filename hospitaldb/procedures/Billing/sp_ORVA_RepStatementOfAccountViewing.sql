-- Billing..sp_ORVA_RepStatementOfAccountViewing
-- The statement lines of one admission or consultation (its lines of both ledgers) as the
-- statement viewing window lists them and AccountViewing.rpt prints them, in the order asked
-- for; the lines posted together keep the order they were posted in. No row for a number
-- without lines.
-- ?1 admission or consultation number
-- ?2 order: "R" by reference number, "V" by department (revenue code), anything else by date
-- Result: TransDate, RefNum, RevenueID, ItemID, Quantity, Department, DrCr, Debit, Credit,
--         Balance (the line's amount, below zero for a credit by the ledger's one rule), UserID, PatientName (the
--         patient's "LAST, FIRST MIDDLE", on every line)
SELECT L.TransDate,
       L.RefNum,
       L.RevenueID,
       L.ItemID,
       L.Quantity,
       CASE WHEN (L.DrCr = 'P' OR L.RevenueID = 'MD') AND D.DoctorID IS NOT NULL
            THEN 'DR. ' || trim(ifnull(D.FirstName, '') || ' ' || ifnull(D.LastName, ''))
            ELSE ifnull(V.ItemName, L.RevenueID) END AS Department,
       L.DrCr,
       CASE WHEN L.IsCredit THEN 0 ELSE L.Amount END AS Debit,
       CASE WHEN L.IsCredit THEN L.Amount ELSE 0 END AS Credit,
       L.Signed AS Balance,
       L.UserID,
       (SELECT trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')))
          FROM Patient_Data.tbMaster AS M WHERE M.HospNum = L.HospNum) AS PatientName
  FROM Billing.vwBillLedgerLines AS L
  LEFT JOIN Build_File.tbCoRevenueCode AS V ON V.RevenueID = L.RevenueID
  LEFT JOIN Build_File.tbCoDoctor AS D ON D.DoctorID = L.ItemID
 WHERE L.IDNum = ?1
 ORDER BY CASE upper(ifnull(?2, '')) WHEN 'R' THEN L.RefNum WHEN 'V' THEN L.RevenueID ELSE '' END,
          L.TransDate, L.Part, L.TransNum;
