-- Build_file.dbo.Help_SearchExams
-- Examinations of a diagnostic section (Build_File..tbCoExamination). Mode "1" looks one
-- examination up by its code; mode "2" lists the section's examinations whose description or code
-- begins with the text (an empty text lists them all), by description. Case and the blanks
-- around the texts are ignored.
-- ?1 mode: "1" exact, "2" list
-- ?2 the section's revenue code (SectionID)
-- ?3 examination code (mode 1) or search text (mode 2)
-- Result: code, Description, RateA to RateH
SELECT e.ExamID AS code, e.Description, e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateF, e.RateG, e.RateH
  FROM Build_File.tbCoExamination AS e,
       (SELECT trim(ifnull(?1, '')) AS mode, trim(ifnull(?2, '')) AS section, trim(ifnull(?3, '')) AS t) AS s
 WHERE e.SectionID = s.section COLLATE NOCASE
   AND ((s.mode = '1' AND e.ExamID = s.t COLLATE NOCASE)
        OR (s.mode = '2' AND (substr(ifnull(e.Description, ''), 1, length(s.t)) = s.t COLLATE NOCASE
                              OR substr(e.ExamID, 1, length(s.t)) = s.t COLLATE NOCASE)))
 ORDER BY e.Description, e.ExamID;
