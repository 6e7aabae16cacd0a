-- Billing..sp_ORVA_PostDisbursement_Cash
-- Posts the period's cash patients' fees paid in cash, of one doctor or of all, for disbursement: each
-- fee not yet posted gets the posting date and the document number CyymmddCA.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- ?3 doctor code; empty for all doctors
-- ?4 copy option 1 local, 2 bank, 3 both (the bank copy takes the doctors with a bank account)
-- Result: none
WITH arg AS (SELECT 'C' AS patientType, 'CA' AS transactionCode)
-- Include: postdisbursement.sqlpart
