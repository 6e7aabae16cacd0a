-- Billing..fn_CheckIfSeniorCitizen
-- Whether the patient of an admission or consultation is a senior citizen: 1 when the patient
-- master says so or the patient's age on the admission is 60 or more, else 0 (also for an unknown
-- admission).
-- Returns: scalar
-- ?1 admission or consultation number
SELECT CASE WHEN EXISTS (SELECT 1
                           FROM (SELECT HospNum, Age FROM Patient_Data.tbPatient WHERE IDNum = ?1
                                 UNION ALL
                                 SELECT HospNum, Age FROM Patient_Data.tbOutPatient WHERE IDNum = ?1) a
                           JOIN Patient_Data.tbMaster m ON m.HospNum = a.HospNum
                          WHERE ifnull(m.SeniorCitizen, 0) = 1 OR ifnull(a.Age, 0) >= 60)
            THEN 1 ELSE 0 END AS SeniorCitizen;
