-- Billing..sp_ORVA_Load_ReceivableSchedule_Cutoff_Current
-- Prepares ReceivableSchedule_Patient.rpt: the receivables admitted in the period, each with its
-- lines posted up to the cut-off day, in temp.tbOrvaRepHubReceivables for the user.
-- ?1 start date
-- ?2 end date
-- ?3 cut-off date
-- ?4 user id
-- Result: none
DELETE FROM temp.tbOrvaRepHubRequest;
INSERT INTO temp.tbOrvaRepHubRequest (Mode, Start, Finish, Cutoff, UserID) VALUES ('A', date(?1), date(?2), date(?3), ?4);
-- Include: hubreceivables.sqlpart
