-- Build_file.dbo.Help_SearchSection
-- Whether a diagnostic section belongs to a revenue code. In this build file a section is the
-- revenue code that its examinations carry as SectionID, so mode "1" finds the section when it is
-- a revenue code with at least one examination and the revenue code given is that same code (or
-- empty). Case and blanks around the texts are ignored.
-- ?1 mode: "1" exact
-- ?2 section id
-- ?3 revenue id
-- Result: code, Description (one row when the section is found)
SELECT r.RevenueID AS code, r.ItemName AS Description
  FROM Build_File.tbCoRevenueCode AS r,
       (SELECT trim(ifnull(?1, '')) AS mode, trim(ifnull(?2, '')) AS section, trim(ifnull(?3, '')) AS revenue) AS s
 WHERE s.mode = '1'
   AND r.RevenueID = s.section COLLATE NOCASE
   AND (s.revenue = '' OR s.revenue = s.section COLLATE NOCASE)
   AND EXISTS (SELECT 1 FROM Build_File.tbCoExamination AS e WHERE e.SectionID = r.RevenueID);
