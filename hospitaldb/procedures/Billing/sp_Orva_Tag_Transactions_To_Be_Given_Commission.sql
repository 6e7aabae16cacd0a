-- Billing..sp_Orva_Tag_Transactions_To_Be_Given_Commission
-- Gives the commission number to the period's untagged examination lines of the revenue centre
-- whose admission is in this workstation's work table of fully paid admissions.
-- ?1 start date
-- ?2 end date
-- ?3 commission number (ten digits)
-- ?4 search type: 1 X-ray (XR), 2 ultrasound (US), 3 CT scan (CT)
-- Result: none
WITH arg AS (SELECT date(?1) AS startDate, date(?2) AS endDate,
                    CASE CAST(?4 AS INTEGER) WHEN 1 THEN 'XR' WHEN 2 THEN 'US' WHEN 3 THEN 'CT' END AS code)
-- Include: commissionlines.sqlpart
INSERT INTO Billing.tbOrvaCommissionTag (Source, TransNum, CommissionNum)
SELECT Source, TransNum, ?3 FROM untagged WHERE IDNum IN (SELECT IDNum FROM tbOrvaReceivableFerrix);
