-- Build_file..sp_Update_ProfFee
-- Records the five professional fees of an examination (Build_File..tbCoExamProfFee), replacing
-- those recorded before. A fee is a number or an amount text (grouping commas allowed; empty
-- counts as 0); a text that is not a number is refused and nothing changes.
-- ?1 the section's revenue code (SectionID)
-- ?2 examination code (ExamID)
-- ?3 fee A
-- ?4 fee B
-- ?5 fee C
-- ?6 fee D
-- ?7 fee E
-- Result: none
INSERT INTO Build_File.tbCoExamProfFee (SectionID, ExamID, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE)
VALUES (trim(ifnull(?1, '')), trim(ifnull(?2, '')),
        orva_amount(?3),
        orva_amount(?4),
        orva_amount(?5),
        orva_amount(?6),
        orva_amount(?7))
ON CONFLICT (SectionID, ExamID) DO UPDATE SET
    ProfFeeA = excluded.ProfFeeA, ProfFeeB = excluded.ProfFeeB, ProfFeeC = excluded.ProfFeeC,
    ProfFeeD = excluded.ProfFeeD, ProfFeeE = excluded.ProfFeeE;
