-- build_file..sp_bui_search_company
-- The company build file. Mode "1": every company, by name (the text is not used). Mode "2":
-- the record of the company whose account code is the text, with its business class.
-- ?1 account code (mode "2"), or empty
-- ?2 mode "1" or "2"
-- Result, mode "1": AccountNum, Company, Code, BusinessClass, Status
-- Result, mode "2": AccountNum, Company, Housestreet, Barangay, ZipCode, Province, Class,
--         Description, Phone, Fax, TIN, VAT, ContactPerson, Position, CardCode, EmployeeID,
--         Officer, CreditLimit, CompanyDiscount, Status
SELECT c.AccountNum, c.Company, c.AccountNum AS Code, b.Description AS BusinessClass, c.Status,
       NULL AS Housestreet, NULL AS Barangay, NULL AS ZipCode, NULL AS Province, NULL AS Class, NULL AS Description,
       NULL AS Phone, NULL AS Fax, NULL AS TIN, NULL AS VAT, NULL AS ContactPerson, NULL AS Position, NULL AS CardCode,
       NULL AS EmployeeID, NULL AS Officer, NULL AS CreditLimit, NULL AS CompanyDiscount
  FROM Build_File.tbCoCompany c
  LEFT JOIN Build_File.tbCoBusinessClass b ON b.Code = c.Class
 WHERE ?2 = '1'
UNION ALL
SELECT c.AccountNum, c.Company, c.AccountNum, b.Description, c.Status,
       c.Housestreet, c.Barangay, c.ZipCode, c.Province, c.Class, b.Description, c.Phone, c.Fax, c.TIN, c.VAT,
       c.ContactPerson, c.Position, NULL, NULL, NULL, c.CreditLimit, c.CompanyDiscount
  FROM Build_File.tbCoCompany c
  LEFT JOIN Build_File.tbCoBusinessClass b ON b.Code = c.Class
 WHERE ?2 = '2' AND c.AccountNum = ?1
 ORDER BY 2, 1;
