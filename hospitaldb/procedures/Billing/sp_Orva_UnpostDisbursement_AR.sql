-- Billing..sp_Orva_UnpostDisbursement_AR
-- Undoes the posting of a period for the AR patients' fees: the record of the posting, the header of its
-- document number, and the posting of every fee under that number.
-- ?1 start date "MM/dd/yyyy"
-- ?2 end date
-- ?3 user id (not used)
-- ?4 transaction code CA, AR, CC or CH
-- ?5 patient letter I, O, C or A
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid SET PostingDate = NULL, DocNumber = NULL
 WHERE DocNumber = ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4;

DELETE FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4;

DELETE FROM Billing.tbOrvaDoctorsReportPosted
 WHERE TransType = ?4 AND PatientType = ?5 AND StartDate = date(?1) AND EndDate = date(?2);
