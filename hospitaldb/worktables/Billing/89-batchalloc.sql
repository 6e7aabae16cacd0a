-- The hospital bills of a batch allocation as the clerk settled them in the grid, one row a bill
-- that pays, discounts or withholds anything: written by the posting inside its own transaction,
-- in the grid's order (Seq, numbered as the rows come, so that the table needs no index of its
-- own), read back there by the statements that book the bills' lines, then cleared. The amounts
-- are as the lines store them.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaBatchBillWork (
    Seq          INTEGER PRIMARY KEY,
    UserID       TEXT COLLATE NOCASE NOT NULL,
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    PatientType  TEXT COLLATE NOCASE,          -- "I" admission, "O" consultation
    Payment      MONEY DEFAULT 0,
    Discount     MONEY DEFAULT 0,
    Tax          MONEY DEFAULT 0,
    BillTotal    MONEY DEFAULT 0               -- the hospital bill and the doctors' fees together
);

-- The ledger lines of a billing statement's admissions as its work list is made: read once from
-- both ledgers and kept here for the patients' sums and the doctors' fee rows alike, then
-- cleared. Keyed by the admission and the line's place in the posting order (ledger, then line
-- number), so that an admission's lines are one range of it.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaBatchLineWork (
    IDNum   TEXT COLLATE NOCASE NOT NULL,
    Posted  INTEGER NOT NULL,            -- ledger * 1,000,000,000 + the line's TransNum
    Fee     INTEGER,                     -- 1 a doctor's fee line, 0 another, Null a line of no kind
    ItemID  TEXT COLLATE NOCASE,         -- the doctor, on a fee line only
    Signed  MONEY,
    PRIMARY KEY (IDNum, Posted)
) WITHOUT ROWID;
