-- Billing..sp_Orva_Delete_CoMaker
-- Removes a co-maker from the build file, with the list of the admissions he stands for.
-- ?1 co-maker code
DELETE FROM Billing.tbOrvaCoMakerPatient WHERE CoMakerCode = ?1;
DELETE FROM Billing.tbOrvaCoMaker WHERE Code = ?1;
