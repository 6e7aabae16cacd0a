-- Billing..spOrva_SearchDoctorWithHolding
-- The withholding-tax rate of a doctor's professional fees, as a fraction; no row for a doctor
-- with nothing withheld.
-- ?1 doctor code
-- Result: WithHoldTax
SELECT WithHoldTax
  FROM Billing.tbOrvaDoctorWithholding
 WHERE DoctorID = trim(?1);
