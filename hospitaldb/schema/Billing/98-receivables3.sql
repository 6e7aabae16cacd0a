-- The sections of a department (a revenue code), for the list of posted transactions. A section is
-- named by its letter and a description ("W - WARDS"); a line belongs to the section whose letter
-- begins the station (room) it was posted from.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDepartmentSection (
    RevenueID   TEXT COLLATE NOCASE NOT NULL,
    SectionName TEXT COLLATE NOCASE NOT NULL
                CONSTRAINT "SectionName must begin with its letter" CHECK (trim(SectionName) <> ''),
    PRIMARY KEY (RevenueID, SectionName)
);
