-- The work rows of the summarized statements: what a load procedure (sp_ORVA_LoadSOA,
-- sp_ORVA_LoadSOA_NoHMO, sp_ORVA_LoadSOA_PHIC, sp_ORVA_LoadSOA_Ver2) gathered of an admission's
-- lines, one row per revenue code, replaced at the workstation's next load of the same
-- statement. Statement names the procedure that filled them ("SOA", "NOHMO", "PHIC", "VER2");
-- Complete is "Y" for the lines up to the receivable, "N" for those of the confinement or
-- consultation itself.
CREATE TEMP TABLE IF NOT EXISTS temp.tbBillSOAWork (
    IDNum      TEXT COLLATE NOCASE NOT NULL,
    UserID     TEXT COLLATE NOCASE NOT NULL,
    Statement  TEXT COLLATE NOCASE NOT NULL,
    RevenueID  TEXT COLLATE NOCASE NOT NULL,
    Department TEXT COLLATE NOCASE,
    Complete   TEXT COLLATE NOCASE,
    Executive  TEXT COLLATE NOCASE,
    Charges    MONEY DEFAULT 0,
    Credits    MONEY DEFAULT 0,
    HMO        MONEY DEFAULT 0,
    LoadDate   DATETIME,
    PRIMARY KEY (IDNum, UserID, Statement, RevenueID)
);
