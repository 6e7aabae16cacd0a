-- Billing..sp_billing_searchhospnum
-- A patient of the master by hospital number (search type 99), with his name as one text and
-- his address.
-- ?1 hospital number
-- ?2 second criterion (not used with 99)
-- ?3 third criterion (not used with 99)
-- ?4 search type (99)
-- Result: HospNum, PatientName ("LAST, FIRST MIDDLE"), Housestreet, Barangay, ZipCode
SELECT HospNum,
       trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '')) AS PatientName,
       Housestreet, Barangay, ZipCode
  FROM Patient_Data.tbMaster
 WHERE HospNum = ?1 AND CAST(?4 AS INTEGER) = 99;
