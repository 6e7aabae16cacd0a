-- Billing..sp_Orva_Load_CreditAndCollectionComparative
-- Prepares ReportCreditAndCollectionComparative.rpt: the receivables discharged in the period,
-- their charges and what was collected of them up to its end.
-- ?1 start date
-- ?2 end of the period, its last moment
-- Result: none
DELETE FROM temp.tbOrvaRepHubRequest;
INSERT INTO temp.tbOrvaRepHubRequest (Mode, Start, Finish, Cutoff, UserID) VALUES ('D', date(?1), date(?2), date(?2), '');
-- Include: hubreceivables.sqlpart
