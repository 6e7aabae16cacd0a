-- Billing..sp_Orva_GetAccountName
-- The name, address and status of a payer account. A company's account is its row of
-- Build_File..tbCoCompany, with the contact person as the officer; a patient's personal account
-- is his hospital number, answered from the patient master with his name, his address and the
-- status "A". No row when the code is neither.
-- ?1 account code (a company code, or a hospital number)
-- Result: AccountNum, Company, Address, Status, Officer, Position
SELECT c.AccountNum,
       c.Company,
       nullif(trim(trim(ifnull(c.Housestreet, '') || ' ' || ifnull(c.Barangay, '')) || ' '
                   || trim(ifnull(a.Town, '') || ' ' || ifnull(c.Province, a.Province))), '') AS Address,
       c.Status,
       c.ContactPerson AS Officer,
       c.Position
  FROM Build_File.tbCoCompany AS c
  LEFT JOIN Build_File.tbCoAddress AS a ON a.ZipCode = c.ZipCode
 WHERE c.AccountNum = ?1
UNION ALL
SELECT m.HospNum,
       trim(ifnull(m.LastName, '') || ', ' || trim(ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))),
       nullif(trim(trim(ifnull(m.Housestreet, '') || ' ' || ifnull(m.Barangay, '')) || ' '
                   || trim(ifnull(m.Town, '') || ' ' || ifnull(m.Province, ''))), ''),
       'A',
       NULL,
       NULL
  FROM Patient_Data.tbMaster AS m
 WHERE m.HospNum = ?1
   AND NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = ?1);
