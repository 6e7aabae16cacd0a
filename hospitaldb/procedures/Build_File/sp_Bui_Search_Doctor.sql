-- build_file..sp_Bui_Search_Doctor
-- The doctors' build file. Mode "1": the record of the doctor whose code is the first text, with
-- the names of its specialisations and category. Mode "2": the doctors whose last, first and
-- middle names are the three texts. Mode "3": every doctor, by name, for the build file's list.
-- ?1 code (mode "1") or last name (mode "2")
-- ?2 first name (mode "2")
-- ?3 middle name (mode "2")
-- ?4 mode "1", "2" or "3"
-- Each mode reads its doctors through an index of its own (the code's key, the names' index), so
-- that a look-up by code or by name reads the few rows it returns, not the build file.
-- Result: Doctor (the name, "LAST, FIRST MIDDLE"), DoctorID, License, TaxNumber, then the record's
--         columns (mode "1")
WITH rec AS NOT MATERIALIZED (
    SELECT trim(ifnull(d.LastName, '')) || ', ' || trim(ifnull(d.FirstName, '')) || ' ' || trim(ifnull(d.MiddleName, ''))
               AS Doctor,
           d.DoctorID, d.License, d.TaxNumber,
           d.CommonCode, d.LastName, d.FirstName, d.MiddleName, d.DoctorAddress, d.Sex, d.TelNo, d.Title, d.PMCC,
           d.BankAccount, d.SpecializationID, ifnull(s1.Specialization, CASE WHEN d.SpecializationID IS NULL
                                                                  THEN d.Specialization END) AS Specialization,
           d.SpecializationID2, s2.Specialization AS Specialization2, d.SpecializationID3,
           s3.Specialization AS Specialization3, d.DrClinic, d.CategoryID, c.Category, d.ClinicInfo, d.DoctorInfo,
           d.CardCode, d.WithholdingTax, d.Birthday, d.EmailAdd, d.PhilHealthNum, d.PMANum, d.TinNum, d.CellNum,
           d.Status, d.schedday1, d.schedday2, d.schedday3, d.schedday4, d.schedday5, d.schedday6, d.schedday7,
           d.Visiting, d.isForOpdCheckup, d.HouseCase, d.isResident, d.isCourtesy, d.GrossRental, d.LightBill,
           d.TelBill, d.WaterBill, d.Cable, d.RoomId, d.RentalWTax, d.ElectricRate, d.RentalVAT
      FROM Build_File.tbCoDoctor AS d
      LEFT JOIN Build_File.tbCoSpecialization AS s1 ON s1.SpecializationID = d.SpecializationID
      LEFT JOIN Build_File.tbCoSpecialization AS s2 ON s2.SpecializationID = d.SpecializationID2
      LEFT JOIN Build_File.tbCoSpecialization AS s3 ON s3.SpecializationID = d.SpecializationID3
      LEFT JOIN Build_File.tbCoDocCategory AS c ON c.CategoryID = d.CategoryID
)
SELECT * FROM rec WHERE trim(ifnull(?4, '')) = '1' AND DoctorID = trim(ifnull(?1, ''))
UNION ALL
SELECT * FROM rec
 WHERE trim(ifnull(?4, '')) = '2' AND LastName = trim(ifnull(?1, '')) AND ifnull(FirstName, '') = trim(ifnull(?2, ''))
   AND ifnull(MiddleName, '') = trim(ifnull(?3, ''))
UNION ALL
SELECT * FROM rec WHERE trim(ifnull(?4, '')) = '3'
 ORDER BY LastName, FirstName, MiddleName, DoctorID;
