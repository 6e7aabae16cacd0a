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
