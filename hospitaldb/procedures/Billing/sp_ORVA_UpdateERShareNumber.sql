-- Billing..sp_ORVA_UpdateERShareNumber
-- Stamps the period's ER share lines not yet on a statement with the statement's number: those
-- of one business class, or of the personal accounts, or every one.
-- ?1 beginning date
-- ?2 ending date
-- ?3 share number (eight digits)
-- ?4 business class code, empty for every class
-- ?5 "Y" the personal accounts only
UPDATE Billing.tbOrvaShareLine
   SET ShareNum = CAST(?3 AS INTEGER)
 WHERE Kind = 'ER' AND TransDate BETWEEN ?1 AND ?2 AND ShareNum IS NULL
   AND (trim(ifnull(?4, '')) = '' OR ClassCode = trim(?4))
   AND (ifnull(?5, 'N') <> 'Y' OR Personal = 'Y');
