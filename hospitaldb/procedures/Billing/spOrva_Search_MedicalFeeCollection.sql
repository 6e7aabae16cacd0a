-- Billing..spOrva_Search_MedicalFeeCollection
-- The register entries already made for a period, user code and doctor category, the earliest
-- first; no row when the range is free.
-- ?1 start date
-- ?2 end date
-- ?3 user code, or ALL
-- ?4 doctor category code (may be empty)
-- Result: UserId, ControlNo
SELECT UserId, ControlNo
  FROM Billing.tbOrvaMedicalFeeCollection
 WHERE StartDate = date(?1) AND EndDate = date(?2) AND UserId = trim(?3) AND DocCategory = trim(ifnull(?4, ''))
 ORDER BY ControlNo;
