-- The admissions whose promissory note a co-maker signed, as the co-maker build file lists them.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCoMakerPatient (
    CoMakerCode  TEXT COLLATE NOCASE NOT NULL,
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (CoMakerCode, IDNum)
);
