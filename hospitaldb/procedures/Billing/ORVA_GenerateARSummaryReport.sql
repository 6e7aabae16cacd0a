-- Billing..ORVA_GenerateARSummaryReport
-- Prepares ARSummaryReport.rpt: every receivable discharged up to the date, with its lines up to
-- that date (with the cut-off) or all of them (without).
-- ?1 as-of date
-- ?2 user id
-- ?3 cut-off flag: 1 the lines up to the date, 0 every line
-- Result: none
DELETE FROM temp.tbOrvaRepHubRequest;
INSERT INTO temp.tbOrvaRepHubRequest (Mode, Start, Finish, Cutoff, UserID) VALUES ('S', date(?1), date(?1), date(?1), ?2);
UPDATE temp.tbOrvaRepHubRequest SET Mode = 'T' WHERE ?3 = 0;
-- Include: hubreceivables.sqlpart
