-- The credit-and-collection office's signatories and the departments' pending requests, as the
-- shared module procedures of the client read them.

-- The office's own information: one row with the credit-and-collection head printed on the
-- statements, certifications and transmittals, his title, and the head's name one site prints on
-- its statements of accounts. The head's window replaces the name and the title.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaInfo (
    ID              INTEGER PRIMARY KEY CHECK (ID = 1),
    CollectionHead  TEXT COLLATE NOCASE,
    Title           TEXT COLLATE NOCASE,
    HeadName        TEXT COLLATE NOCASE
);

-- Requests of the hospital's departments (laboratory, radiology, pharmacy ...) for an admission
-- or out-patient visit. A request is pending ("P") until its department charges ("C") or cancels
-- ("X") it; a visit with a pending request may not be consolidated.
CREATE TABLE IF NOT EXISTS Billing.tbBillRequest (
    RequestNum    INTEGER PRIMARY KEY,
    IDNum         TEXT COLLATE NOCASE NOT NULL
                  CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    DepartmentID  TEXT COLLATE NOCASE,
    RevenueID     TEXT COLLATE NOCASE,
    ItemID        TEXT COLLATE NOCASE,
    Description   TEXT COLLATE NOCASE,
    Quantity      NUMERIC,
    RequestDate   DATETIME,
    Status        TEXT COLLATE NOCASE NOT NULL DEFAULT 'P'
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRequest_IDNum ON tbBillRequest(IDNum, Status);
