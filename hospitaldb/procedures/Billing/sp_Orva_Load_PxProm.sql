-- Billing..sp_Orva_Load_PxProm
-- The admissions and consultations a co-maker stands for, with the patient's name, address and
-- telephone. Newest admission first.
-- ?1 co-maker code
-- Result: IDNum, PatientName, Address, ContactNumber, AdmissionDate, DischargedDate ("mm/dd/yyyy")
SELECT l.IDNum,
       trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PatientName,
       trim(ifnull(m.Housestreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '')) AS Address,
       m.TelNum AS ContactNumber,
       strftime('%m/%d/%Y', coalesce(p.AdmDate, o.AdmDate)) AS AdmissionDate,
       strftime('%m/%d/%Y', coalesce(p.DcrDate, o.DcrDate)) AS DischargedDate
  FROM Billing.tbOrvaCoMakerPatient l
  LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = l.IDNum
  LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = l.IDNum
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum)
 WHERE l.CoMakerCode = ?1
 ORDER BY coalesce(p.AdmDate, o.AdmDate) DESC;
