-- build_file..sp_Bui_Insert_Doctor
-- Adds a doctor to the build file. Every value comes as text; the amounts and percentages are
-- plain numbers. A code already in the file is refused (the key). An empty birthday mask is no
-- birthday.
-- ?1 DoctorID
-- ?2 CommonCode
-- ?3 LastName
-- ?4 FirstName
-- ?5 MiddleName
-- ?6 Sex
-- ?7 DoctorAddress
-- ?8 TelNo
-- ?9 PMCC
-- ?10 TaxNumber
-- ?11 Status
-- ?12 Title
-- ?13 Visiting
-- ?14 isForOpdCheckup
-- ?15 HouseCase
-- ?16 License
-- ?17 BankAccount
-- ?18 SpecializationID
-- ?19 SpecializationID2
-- ?20 SpecializationID3
-- ?21 DrClinic
-- ?22 CategoryID
-- ?23 ClinicInfo
-- ?24 Birthday
-- ?25 EmailAdd
-- ?26 PhilHealthNum
-- ?27 PMANum
-- ?28 TinNum
-- ?29 CellNum
-- ?30 schedday1
-- ?31 schedday2
-- ?32 schedday3
-- ?33 schedday4
-- ?34 schedday5
-- ?35 schedday6
-- ?36 schedday7
-- ?37 WithholdingTax
-- ?38 CardCode
-- ?39 DoctorInfo
-- ?40 GrossRental
-- ?41 LightBill
-- ?42 TelBill
-- ?43 WaterBill
-- ?44 Cable
-- ?45 RoomId
-- ?46 RentalWTax
-- ?47 ElectricRate
-- ?48 RentalVAT
INSERT INTO Build_File.tbCoDoctor (DoctorID, CommonCode, LastName, FirstName, MiddleName, Sex, DoctorAddress, TelNo, PMCC, TaxNumber, Status, Title, Visiting, isForOpdCheckup, HouseCase, License, BankAccount, SpecializationID, SpecializationID2, SpecializationID3, DrClinic, CategoryID, ClinicInfo, Birthday, EmailAdd, PhilHealthNum, PMANum, TinNum, CellNum, schedday1, schedday2, schedday3, schedday4, schedday5, schedday6, schedday7, WithholdingTax, CardCode, DoctorInfo, GrossRental, LightBill, TelBill, WaterBill, Cable, RoomId, RentalWTax, ElectricRate, RentalVAT)
VALUES (?1,
        ?2,
        ?3,
        ?4,
        ?5,
        ?6,
        ?7,
        ?8,
        ?9,
        ?10,
        ?11,
        ?12,
        ?13,
        ?14,
        ?15,
        ?16,
        ?17,
        ?18,
        ?19,
        ?20,
        ?21,
        ?22,
        ?23,
        CASE WHEN trim(replace(ifnull(?24, ''), '/', '')) = '' THEN NULL ELSE ?24 END,
        ?25,
        ?26,
        ?27,
        ?28,
        ?29,
        ?30,
        ?31,
        ?32,
        ?33,
        ?34,
        ?35,
        ?36,
        CAST(?37 AS REAL),
        ?38,
        ?39,
        CAST(?40 AS REAL),
        CAST(?41 AS REAL),
        CAST(?42 AS REAL),
        CAST(?43 AS REAL),
        CAST(?44 AS REAL),
        ?45,
        CAST(?46 AS REAL),
        CAST(?47 AS REAL),
        CAST(?48 AS REAL));
