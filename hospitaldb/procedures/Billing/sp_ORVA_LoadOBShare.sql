-- Billing..sp_ORVA_LoadOBShare
-- The issued OB-ultrasound share statements of a number (a text of digits) or of a business class (any
-- other text), newest first.
-- ?1 search text as typed
-- Result: ShareDate, ShareNum, AccountNum, ReportStart, ReportEnd, Sender
SELECT tsql_convert('varchar(10)', ShareDate, 101) AS ShareDate, printf('%08d', ShareNum) AS ShareNum, AccountNum,
       tsql_convert('varchar(10)', ReportStart, 101) AS ReportStart,
       tsql_convert('varchar(10)', ReportEnd, 101) AS ReportEnd, Sender
  FROM Billing.tbOrvaShareStatement
 WHERE Kind = 'OB' AND trim(?1) <> '' AND trim(?1) NOT GLOB '*[^0-9]*' AND ShareNum = CAST(trim(?1) AS INTEGER)
UNION ALL
SELECT tsql_convert('varchar(10)', ShareDate, 101), printf('%08d', ShareNum), AccountNum,
       tsql_convert('varchar(10)', ReportStart, 101), tsql_convert('varchar(10)', ReportEnd, 101), Sender
  FROM Billing.tbOrvaShareStatement
 WHERE Kind = 'OB' AND NOT (trim(?1) <> '' AND trim(?1) NOT GLOB '*[^0-9]*') AND AccountNum = trim(?1)
 ORDER BY 2 DESC;
