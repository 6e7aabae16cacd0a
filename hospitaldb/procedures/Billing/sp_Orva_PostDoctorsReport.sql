-- Billing..sp_Orva_PostDoctorsReport
-- Records that a period of one transaction code and patient letter is posted, and makes (or
-- renews) the posted disbursement's header: document number = letter, yymmdd of the period's end,
-- transaction code; its amount the fees posted under that number. No fee was posted under it (a
-- check disbursement of the main tab: under the letter's cash number CC), no header.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- ?3 user id
-- ?4 transaction code CA, AR, CC, CH or CD
-- ?5 patient letter I, O, C or A
-- Result: none
INSERT INTO Billing.tbOrvaDoctorsReportPosted (StartDate, EndDate, TransType, PatientType, UserID, DatePosted)
VALUES (date(?1), date(?2), ?4, ?5, ?3, datetime('now', 'localtime'));

INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, TransType, PatientType, Amount, UserID, DatePosted)
SELECT ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4, date(?1), date(?2), ?4, ?5,
       (SELECT ifnull(tsql_sum(Amount), 0) FROM Billing.tbOrvaDoctorsFeePaid WHERE DocNumber = ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4),
       ?3, datetime('now', 'localtime')
 WHERE EXISTS (SELECT 1 FROM Billing.tbOrvaDoctorsFeePaid
                WHERE DocNumber IN (?5 || substr(strftime('%Y%m%d', date(?2)), 3) || ?4,
                                    CASE WHEN ?4 = 'CH' THEN ?5 || substr(strftime('%Y%m%d', date(?2)), 3) || 'CC' END))
ON CONFLICT (DocNumber) DO UPDATE SET StartDate = excluded.StartDate, Amount = excluded.Amount,
       UserID = excluded.UserID, DatePosted = excluded.DatePosted;
