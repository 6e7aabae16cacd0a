-- Build_File..sp_Bui_SearchDoctorBill
-- The professional-fee bill items of one doctor (Build_File..tbCoDoctorBill) to choose from: those
-- whose description begins with the search text, or whose id is the search text; an empty text
-- lists all of the doctor's items. Case and the blanks around the text are ignored. By
-- description, then id.
-- ?1 the doctor's code (DoctorID), in decimal digits
-- ?2 search text, as typed
-- Result: Description, Amount, DoctorBillID (the third field is the item's id)
SELECT b.Description, b.Amount, b.DoctorBillID
  FROM Build_File.tbCoDoctorBill AS b, (SELECT trim(ifnull(?2, '')) AS t) AS s
 WHERE b.DoctorID = trim(ifnull(?1, ''))
   AND (substr(ifnull(b.Description, ''), 1, length(s.t)) = s.t COLLATE NOCASE
        OR CAST(b.DoctorBillID AS TEXT) = s.t)
 ORDER BY b.Description, b.DoctorBillID;
