-- Billing..sp_ORVA_LoadERFindings
-- The patient's name and the emergency-room findings of one out-patient consultation; no row
-- when the consultation has no findings.
-- ?1 consultation number
-- Result: PxName ("LAST, FIRST MIDDLE"), Findings
SELECT trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PxName,
       f.Findings
  FROM Patient_Data.tbERFindings f
  JOIN Patient_Data.tbOutPatient o ON o.IDNum = f.IDNum
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = o.HospNum
 WHERE f.IDNum = ?1;
