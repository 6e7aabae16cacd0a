-- Billing..sp_ORVA_PostDisbursement
-- Posts the period's in-patients' cash fees paid in cash, of one doctor or of all, for disbursement: each
-- fee not yet posted gets the posting date and the document number IyymmddCC.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- ?3 doctor code; empty for all doctors
-- ?4 copy option 1 local, 2 bank, 3 both (the bank copy takes the doctors with a bank account)
-- Result: none
WITH arg AS (SELECT 'I' AS patientType, 'CC' AS transactionCode)
-- Include: postdisbursement.sqlpart
