-- Billing..sp_ORVA_Load_ReceivableSchedule_Cutoff_CurrentDischarged
-- Prepares ReceivableSchedule_Patient.rpt for the discharged: the receivables discharged in the
-- period, each with its lines posted up to the cut-off day, in temp.tbOrvaRepHubReceivables.
-- ?1 start date
-- ?2 end date
-- ?3 cut-off date
-- ?4 user id
-- Result: none
DELETE FROM temp.tbOrvaRepHubRequest;
INSERT INTO temp.tbOrvaRepHubRequest (Mode, Start, Finish, Cutoff, UserID) VALUES ('D', date(?1), date(?2), date(?3), ?4);
-- Include: hubreceivables.sqlpart
