-- Build_file.dbo.Help_SearchSpecialization
-- The doctors' specialisations. Mode "1": the one whose code is the text. Mode "2": those whose
-- name or code begins with the text, by name.
-- ?1 mode "1" or "2"
-- ?2 search text
-- Result: code, Description
SELECT s.SpecializationID AS code, s.Specialization AS Description
  FROM Build_File.tbCoSpecialization AS s,
       (SELECT trim(ifnull(?1, '')) AS mode, trim(ifnull(?2, '')) AS text) AS p
 WHERE (p.mode = '1' AND s.SpecializationID = p.text)
    OR (p.mode = '2' AND (s.Specialization LIKE replace(replace(p.text, '%', '\%'), '_', '\_') || '%' ESCAPE '\'
                          OR s.SpecializationID LIKE replace(replace(p.text, '%', '\%'), '_', '\_') || '%' ESCAPE '\'))
 ORDER BY 2;
