-- Radiology..spRadio_SearchRadiologists
-- The radiologists: the active doctors of the X-ray section's specialisation, by name. With
-- "1" the list narrows to the doctors whose last name begins with the text.
-- ?1 "0" every radiologist, "1" those whose last name begins with ?2
-- ?2 the beginning of the last name
-- Result: code, Description
SELECT D.DoctorID AS code,
       trim(ifnull(D.LastName, '') || ', ' || ifnull(D.FirstName, '')) AS Description
  FROM Build_File.tbCoDoctor D
 WHERE ifnull(D.Status, '') = 'A'
   AND upper(ifnull(D.Specialization, '')) LIKE '%RADIOLOG%'
   AND (?1 <> '1' OR D.LastName LIKE ?2 || '%')
 ORDER BY D.LastName, D.FirstName;
