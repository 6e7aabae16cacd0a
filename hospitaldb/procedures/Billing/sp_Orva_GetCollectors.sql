-- Billing..sp_Orva_GetCollectors
-- The names of the office's current collectors for the signature lines of the collection
-- reports: the first five active collectors of Billing..tbCashCollector by collector ID, one per
-- column; a column is Null when there are fewer. No row when no collector is active.
-- (no arguments)
-- Result: Firstcollector, SecondCollector, ThirdCollector, FourthCollector, FifthCollector
WITH active AS (
    SELECT CollectorName, row_number() OVER (ORDER BY CollectorID) AS n
      FROM Billing.tbCashCollector
     WHERE upper(trim(ifnull(Active, ''))) = 'Y'
)
SELECT (SELECT CollectorName FROM active WHERE n = 1) AS Firstcollector,
       (SELECT CollectorName FROM active WHERE n = 2) AS SecondCollector,
       (SELECT CollectorName FROM active WHERE n = 3) AS ThirdCollector,
       (SELECT CollectorName FROM active WHERE n = 4) AS FourthCollector,
       (SELECT CollectorName FROM active WHERE n = 5) AS FifthCollector
 WHERE EXISTS (SELECT 1 FROM active);
