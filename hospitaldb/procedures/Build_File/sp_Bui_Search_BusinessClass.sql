-- Build_File..sp_Bui_Search_BusinessClass
-- The business classes. Search type "1": every class, by name (the text is not used); "2": the
-- class whose code is the text; "3": the class whose name is the text.
-- ?1 search text (upper-trimmed by the caller)
-- ?2 search type "1", "2" or "3"
-- Result: Dumm, Description, Code (the list reads the name second and the code third)
SELECT '' AS Dumm, Description, Code
  FROM Build_File.tbCoBusinessClass
 WHERE trim(?2) = '1'
    OR (trim(?2) = '2' AND Code = ?1)
    OR (trim(?2) = '3' AND Description = ?1)
 ORDER BY Description, Code;
