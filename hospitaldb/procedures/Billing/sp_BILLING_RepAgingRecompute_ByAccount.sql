-- Billing..sp_BILLING_RepAgingRecompute_ByAccount
-- Recomputes the age of the receivables of one company discharged in the period: the days from
-- the discharge to the end of the period.
-- ?1 beginning date "mm/dd/yyyy"
-- ?2 ending date "mm/dd/yyyy"
-- ?3 account code
UPDATE Billing.tbOrvaMaster
   SET Age = CAST(julianday(date(?2)) - julianday(date(DischargeDate)) AS INTEGER)
 WHERE AccountNum = ?3
   AND DischargeDate >= date(?1) AND DischargeDate < datetime(date(?2), '+1 day');
