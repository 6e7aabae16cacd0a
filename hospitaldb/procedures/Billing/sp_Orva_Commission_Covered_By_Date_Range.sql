-- Billing..sp_Orva_Commission_Covered_By_Date_Range
-- The period's examination lines of one revenue centre still to be given commission.
-- ?1 start date
-- ?2 end date
-- ?3 search type: 1 X-ray (XR), 2 ultrasound (US), 3 CT scan (CT)
-- Result: IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, by date
WITH arg AS (SELECT date(?1) AS startDate, date(?2) AS endDate,
                    CASE CAST(?3 AS INTEGER) WHEN 1 THEN 'XR' WHEN 2 THEN 'US' WHEN 3 THEN 'CT' END AS code)
-- Include: commissionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Amount, TransDate FROM untagged ORDER BY TransDate, Source, TransNum;
