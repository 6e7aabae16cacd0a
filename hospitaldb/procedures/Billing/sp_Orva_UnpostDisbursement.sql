-- Billing..sp_Orva_UnpostDisbursement
-- Undoes the posting of a period for the transaction code's fees: the posting of every fee under its document
-- number (letter, yymmdd of the period's end, code), the header of that number, and the record
-- of each posting of the code and letter that ended that day, whatever start it was posted with.
-- ?1 start date "MM/dd/yyyy" (not used: the document number names the posting)
-- ?2 end date
-- ?3 user id (not used)
-- ?4 transaction code CA, AR, CC or CH
-- ?5 patient letter I, O, C or A
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid SET PostingDate = NULL, DocNumber = NULL
 WHERE DocNumber = ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4;

DELETE FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4;

DELETE FROM Billing.tbOrvaDoctorsReportPosted
 WHERE TransType = ?4 AND PatientType = ?5 AND EndDate = date(?2);
