-- Billing..ORVA_Update_Doctor
-- Stores a doctor's clinic-rental terms. The amounts and rates come as plain numbers.
-- ?1 doctor code
-- ?2 gross rental
-- ?3 light bill
-- ?4 telephone bill
-- ?5 water bill
-- ?6 cable
-- ?7 room
-- ?8 withholding tax %
-- ?9 electric rate
-- ?10 VAT %
UPDATE Build_File.tbCoDoctor
   SET GrossRental = CAST(?2 AS REAL), LightBill = CAST(?3 AS REAL), TelBill = CAST(?4 AS REAL),
       WaterBill = CAST(?5 AS REAL), Cable = CAST(?6 AS REAL), RoomId = ?7, RentalWTax = CAST(?8 AS REAL),
       ElectricRate = CAST(?9 AS REAL), RentalVAT = CAST(?10 AS REAL)
 WHERE DoctorID = ?1;
