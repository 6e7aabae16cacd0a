-- Billing..DichargeProoflist_DumpData
-- Gathers one day's discharges for ReceivableDischarges_ZIQProoflist.rpt: the receivables
-- discharged from the first to the second day, with every line posted up to the second.
-- ?1 first day
-- ?2 last day
-- ?3 user id
-- Result: none
DELETE FROM temp.tbOrvaRepHubRequest;
INSERT INTO temp.tbOrvaRepHubRequest (Mode, Start, Finish, Cutoff, UserID) VALUES ('D', date(?1), date(?2), date(?2), ?3);
-- Include: hubreceivables.sqlpart
