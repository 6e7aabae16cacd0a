-- Billing..sp_Orva_InsertSummaryofAccounts
-- Stores the remarks of a report date of the summary of accounts, replacing those the date had.
-- ?1 report date "mm/dd/yyyy"
-- ?2 remarks
INSERT INTO Billing.tbOrvaSummaryOfAccounts_Remarks (ReportDate, Remarks)
VALUES (date(?1), ?2)
ON CONFLICT (ReportDate) DO UPDATE SET Remarks = excluded.Remarks;
