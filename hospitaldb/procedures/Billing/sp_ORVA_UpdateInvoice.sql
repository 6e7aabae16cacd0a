-- Billing..sp_ORVA_UpdateInvoice
-- Stores a transmittal's header, dated now; a header stored again under the same number is
-- replaced (its receipt data kept).
-- ?1 transmittal number
-- ?2 the sender (the user's name)
-- ?3 the account's officer
-- ?4 the account code
-- ?5 patient type
-- ?6 total
-- ?7 user id
-- ?8 beginning balance
-- ?9 its date (or empty)
INSERT INTO Billing.tbOrvaInvoiceMaster (InvoiceNumber, InvoiceDate, Sender, Officer, AccountNum, PatientType, Total,
                                         UserID, BegBalance, BalanceDate, Cancelled)
VALUES (?1, datetime('now', 'localtime'), ?2, ?3, ?4, ?5, CAST(?6 AS REAL), ?7, CAST(ifnull(nullif(trim(?8), ''), '0') AS REAL),
        nullif(trim(?9), ''), 0)
ON CONFLICT (InvoiceNumber) DO UPDATE SET InvoiceDate = excluded.InvoiceDate, Sender = excluded.Sender,
    Officer = excluded.Officer, AccountNum = excluded.AccountNum, PatientType = excluded.PatientType,
    Total = excluded.Total, UserID = excluded.UserID, BegBalance = excluded.BegBalance,
    BalanceDate = excluded.BalanceDate, Cancelled = 0;
