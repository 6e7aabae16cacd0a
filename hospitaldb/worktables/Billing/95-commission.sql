-- The admissions of this workstation's commission run found fully paid; one row for each row of
-- the run's list, so an admission may stand more than once.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaReceivableFerrix (
    IDNum  TEXT COLLATE NOCASE
);
