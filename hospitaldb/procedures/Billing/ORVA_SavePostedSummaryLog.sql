-- Billing..ORVA_SavePostedSummaryLog
-- Posts a company's aging summary for a report date, replacing one posted before for the same
-- date and company.
-- ?1 report date
-- ?2 company code
-- ?3 send date
-- ?4 total
-- ?5 user id
-- ?6 current
-- ?7 31 to 60 days
-- ?8 61 to 90 days
-- ?9 91 to 120 days
-- ?10 over 120 days
-- Result: none
INSERT OR REPLACE INTO Billing.tbOrvaPostedSummaryLog (ReportDate, AccountNum, SendDate, Total, UserID, AgeCurrent,
                                                       Age30Day, Age60Day, Age90Day, Age120Day, TransDate)
VALUES (date(?1), ?2, date(?3), orva_amount(?4), ?5, orva_amount(?6), orva_amount(?7), orva_amount(?8),
        orva_amount(?9), orva_amount(?10), getdate());
