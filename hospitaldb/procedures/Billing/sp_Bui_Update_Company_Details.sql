-- Billing..sp_Bui_Update_Company_Details
-- Rewrites a payer account's name, address, status, class and numbers; nothing when the account
-- is not in the build file.
-- ?1 account number
-- ?2 company name
-- ?3 street
-- ?4 barangay
-- ?5 zip code
-- ?6 status
-- ?7 business class
-- ?8 phone
-- ?9 TIN
-- ?10 VAT
-- ?11 fax
UPDATE Build_File.tbCoCompany
   SET Company = ?2, Housestreet = ?3, Barangay = ?4, ZipCode = ?5, Status = ?6, Class = ?7, Phone = ?8, TIN = ?9,
       VAT = ?10, Fax = ?11
 WHERE AccountNum = ?1;
