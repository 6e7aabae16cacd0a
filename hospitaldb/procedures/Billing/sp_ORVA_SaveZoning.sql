-- Billing..sp_ORVA_SaveZoning
-- Assigns an admission or out-patient consultation to a collection zone, with its discharge date
-- and its two bill amounts as they stood when the zoning was made: creates the admission's row of
-- Billing..tbOrvaZoning, or replaces it when the admission was zoned before. The amounts are
-- numbers or amount texts (grouping commas allowed; empty counts as 0); a text that is not an
-- amount is refused, and so is an empty zone code.
-- ?1 admission or consultation number
-- ?2 zone code (Billing..tbOrvaBarangayZone)
-- ?3 discharge date ("mm/dd/yyyy"), or empty when the patient is not discharged
-- ?4 hospital bill
-- ?5 medical (doctors') fee
-- Result: none
INSERT INTO Billing.tbOrvaZoning (IDNum, Zone, DischargeDate, HospitalBill, MedicalFee, TransDate)
VALUES (trim(?1), trim(?2), nullif(trim(ifnull(?3, '')), ''),
        orva_amount(?4),
        orva_amount(?5),
        getdate())
ON CONFLICT (IDNum) DO UPDATE
   SET Zone          = excluded.Zone,
       DischargeDate = excluded.DischargeDate,
       HospitalBill  = excluded.HospitalBill,
       MedicalFee    = excluded.MedicalFee,
       TransDate     = excluded.TransDate;
