-- Billing..sp_Bui_Insert_Company
-- Adds a payer account (company) to the build file.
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
-- ?12 company id
INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Housestreet, Barangay, ZipCode, Status, Class, Phone, TIN,
                                    VAT, Fax, CompanyID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12);
