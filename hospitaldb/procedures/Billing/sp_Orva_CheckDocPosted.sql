-- Billing..sp_Orva_CheckDocPosted
-- Whether a period of one transaction code and patient letter was already posted: the postings
-- whose period overlaps the one given.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- ?3 user id (not used)
-- ?4 transaction code CA, AR, CC, CH or CD
-- ?5 patient letter I, O, C or A
-- Result: UserId, DatePosted, the latest posting first; no row when the period is free
SELECT UserID AS UserId, DatePosted
  FROM Billing.tbOrvaDoctorsReportPosted
 WHERE TransType = ?4 AND PatientType = ?5 AND StartDate <= date(?2) AND EndDate >= date(?1)
 ORDER BY DatePosted DESC;
