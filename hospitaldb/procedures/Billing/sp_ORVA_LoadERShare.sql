-- Billing..sp_ORVA_LoadERShare
-- The issued ER share statements of a number (a text of digits) or of a business class (any
-- other text), newest first.
-- ?1 search text as typed
-- Result: ShareDate, ShareNum, AccountNum, ReportStart, ReportEnd, Sender
WITH arg AS (SELECT 'ER' AS shareKind)
-- Include: sharestatements.sqlpart
