-- Billing..sp_Orva_Delete_tbOrvaReceivableFerrix
-- Empties this workstation's work table of fully paid admissions.
-- Result: none
DELETE FROM tbOrvaReceivableFerrix;
