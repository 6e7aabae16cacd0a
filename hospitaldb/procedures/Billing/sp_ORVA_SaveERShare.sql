-- BILLING..sp_ORVA_SaveERShare
-- Records an issued ER share statement.
-- ?1 beginning date
-- ?2 ending date
-- ?3 share number (eight digits)
-- ?4 account: the business class code in the account box, or empty
-- ?5 sender: the user's name
INSERT INTO Billing.tbOrvaShareStatement (Kind, ShareNum, ShareDate, AccountNum, ReportStart, ReportEnd, Sender)
VALUES ('ER', CAST(?3 AS INTEGER), getdate(), trim(ifnull(?4, '')), ?1, ?2, ?5);
