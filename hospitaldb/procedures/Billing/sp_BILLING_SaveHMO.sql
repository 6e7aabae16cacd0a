-- BILLING..sp_BILLING_SaveHMO
-- Writes one HMO charge line of a bill partition. The two-HMO partition sends five values more.
-- ?1 admission number
-- ?2 revenue code
-- ?3 item code (the doctor's code on a fee line)
-- ?4 description
-- ?5 amount
-- ?6 health insurer's share
-- ?7 primary account's share
-- ?8 excess
-- ?9 discount
-- ?10 DrCr
-- ?11 ledger group
-- ?12 payment
-- ?13 health-insurer group (hospital lines; empty or not sent on a fee line)
-- ?14 second HMO's share (two-HMO partition)
-- ?15 primary account (two-HMO partition)
-- ?16 secondary account (two-HMO partition)
-- ?17 primary incremental cost (two-HMO partition)
-- ?18 secondary incremental cost (two-HMO partition)
-- Also called with 12 or 13 values: the ones after them are then not sent
-- Result: none
INSERT INTO Billing.tbBillHMOCharges (IDNum, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount, DrCr,
    LGRP, Payment, MedicareType, HMO2, AccountNum, PrimaryAccount, SecondaryAccount, PrimaryInCost, SecondaryInCost,
    Detailed)
VALUES (?1, ?2, ?3, ?4, orva_amount(?5), orva_amount(?6), orva_amount(?7), orva_amount(?8), orva_amount(?9), ?10, ?11,
        orva_amount(?12), nullif(?13, ''), orva_amount(?14), nullif(?15, ''), nullif(?15, ''), nullif(?16, ''),
        orva_amount(?17), orva_amount(?18), 0);
