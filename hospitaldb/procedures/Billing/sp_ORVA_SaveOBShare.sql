-- BILLING..sp_ORVA_SaveOBShare
-- Records an issued OB-ultrasound share statement.
-- ?1 beginning date
-- ?2 ending date
-- ?3 share number (eight digits)
-- ?4 account: the business class code in the account box, or empty
-- ?5 sender: the user's name
INSERT INTO Billing.tbOrvaShareStatement (Kind, ShareNum, ShareDate, AccountNum, ReportStart, ReportEnd, Sender)
VALUES ('OB', CAST(?3 AS INTEGER), getdate(), trim(ifnull(?4, '')), ?1, ?2, ?5);
