-- Billing..sp_orva_show_list_of_confinements
-- The confinements of one patient that are receivables (they have a receivable date), the
-- latest first.
-- ?1 hospital number
-- Result: IDNum, HospNum, AdmDate, DcrDate, ARDate, AccountNum
SELECT IDNum, HospNum, AdmDate, DcrDate, ARDate, AccountNum
  FROM Patient_Data.tbPatient WHERE HospNum = ?1 AND ARDate IS NOT NULL ORDER BY AdmDate DESC, IDNum DESC;
