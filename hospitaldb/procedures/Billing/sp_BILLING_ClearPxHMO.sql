-- Billing..sp_BILLING_ClearPxHMO
-- Removes every HMO charge line of an admission, so that the partition saved next replaces them.
-- ?1 admission number
-- Result: none
DELETE FROM Billing.tbBillHMOCharges WHERE IDNum = ?1;
