-- Billing..sp_ORVA_UpdateRemarks
-- Stores the credit-investigation remark of an in-patient admission and who approved it.
-- ?1 admission number
-- ?2 remark
-- ?3 approver's code
UPDATE Patient_Data.tbPatient SET Remarks = ?2, ApprovedBy = ?3 WHERE IDNum = ?1;
