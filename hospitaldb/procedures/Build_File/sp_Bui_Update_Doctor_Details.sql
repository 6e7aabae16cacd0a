-- build_file..sp_Bui_Update_Doctor_Details
-- Stores a doctor's record over the one of the same code. The licence and PMCC numbers come in
-- each other's places of the insert's.
-- ?1 DoctorID
-- ?2 CommonCode
-- ?3 LastName
-- ?4 FirstName
-- ?5 MiddleName
-- ?6 Sex
-- ?7 DoctorAddress
-- ?8 TelNo
-- ?9 License
-- ?10 TaxNumber
-- ?11 Status
-- ?12 Title
-- ?13 Visiting
-- ?14 isForOpdCheckup
-- ?15 HouseCase
-- ?16 PMCC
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
UPDATE Build_File.tbCoDoctor
   SET CommonCode = ?2,
       LastName = ?3,
       FirstName = ?4,
       MiddleName = ?5,
       Sex = ?6,
       DoctorAddress = ?7,
       TelNo = ?8,
       License = ?9,
       TaxNumber = ?10,
       Status = ?11,
       Title = ?12,
       Visiting = ?13,
       isForOpdCheckup = ?14,
       HouseCase = ?15,
       PMCC = ?16,
       BankAccount = ?17,
       SpecializationID = ?18,
       SpecializationID2 = ?19,
       SpecializationID3 = ?20,
       DrClinic = ?21,
       CategoryID = ?22,
       ClinicInfo = ?23,
       Birthday = CASE WHEN trim(replace(ifnull(?24, ''), '/', '')) = '' THEN NULL ELSE ?24 END,
       EmailAdd = ?25,
       PhilHealthNum = ?26,
       PMANum = ?27,
       TinNum = ?28,
       CellNum = ?29,
       schedday1 = ?30,
       schedday2 = ?31,
       schedday3 = ?32,
       schedday4 = ?33,
       schedday5 = ?34,
       schedday6 = ?35,
       schedday7 = ?36,
       WithholdingTax = CAST(?37 AS REAL),
       CardCode = ?38,
       DoctorInfo = ?39,
       GrossRental = CAST(?40 AS REAL),
       LightBill = CAST(?41 AS REAL),
       TelBill = CAST(?42 AS REAL),
       WaterBill = CAST(?43 AS REAL),
       Cable = CAST(?44 AS REAL),
       RoomId = ?45,
       RentalWTax = CAST(?46 AS REAL),
       ElectricRate = CAST(?47 AS REAL),
       RentalVAT = CAST(?48 AS REAL)
 WHERE DoctorID = ?1;
