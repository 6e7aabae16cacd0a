-- Billing..sp_Orva_Save_CoMaker
-- Saves a co-maker of the build file: the code "NEW" adds one under the next free code "CMnnn";
-- any other code changes that co-maker. Every text is stored as given.
-- ?1 code, or "NEW"
-- ?2 last name
-- ?3 first name
-- ?4 middle name
-- ?5 street and barangay
-- ?6 zip code
-- ?7 telephone
-- ?8 user id
-- ?9 relationship
-- ?10 employer's name
-- ?11 employer's address
-- ?12 employer's telephone
INSERT INTO Billing.tbOrvaCoMaker (Code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, UserID, Relationship,
                                   EmployerName, EmployerAddress, EmployerTelNo, LastUpdate)
-- The highest number so far comes from the last entry of the co-makers' number index.
SELECT 'CM' || printf('%03d', ifnull((SELECT max(CAST(substr(Code, 3) AS INTEGER)) FROM Billing.tbOrvaCoMaker
                                      WHERE Code GLOB 'CM[0-9]*'), 0) + 1),
       ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, datetime('now', 'localtime')
 WHERE ?1 = 'NEW';
UPDATE Billing.tbOrvaCoMaker
   SET LastName = ?2, FirstName = ?3, MiddleName = ?4, Barangay = ?5, ZipCode = ?6, TelNo = ?7, UserID = ?8,
       Relationship = ?9, EmployerName = ?10, EmployerAddress = ?11, EmployerTelNo = ?12,
       LastUpdate = datetime('now', 'localtime')
 WHERE ?1 <> 'NEW' AND Code = ?1;
