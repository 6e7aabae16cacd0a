-- Build_file.dbo.Help_SearchAdmPackage
-- The packages offered to a patient of a sex: in mode "1" the package of the code exactly, in
-- mode "2" those whose code or name begins with the text, by name.
-- ?1 mode: "1" exact, "2" list
-- ?2 package code or beginning of a code or name
-- ?3 the patient's sex code
-- Result: code, Description
SELECT PackageID AS code, Description
  FROM Build_File.tbCoAdmPackage
 WHERE (ifnull(Gender, '') = '' OR Gender = ifnull(?3, ''))
   AND CASE WHEN ?1 = '1' THEN PackageID = trim(?2)
            ELSE (PackageID LIKE trim(?2) || '%' OR Description LIKE trim(?2) || '%') END
 ORDER BY Description;
