-- The discounts of an admission: the discount types offered, their rates by revenue code, and the
-- details of each discount computed and posted (one row per discounted line, under the control
-- number of its posting).

-- A discount type: a two-letter code and its description, offered in the discount window's list.
CREATE TABLE IF NOT EXISTS Billing.tbBillDiscountType (
    DiscountCode  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "DiscountCode must be two characters" CHECK (length(trim(DiscountCode)) = 2),
    Description   TEXT COLLATE NOCASE,
    SortOrder     INTEGER DEFAULT 0
);

-- The rate of a discount type on one revenue code, optionally for one account only (an empty
-- account: every account). NetOfPHIC "Y": the rate applies to the charges less PhilHealth.
CREATE TABLE IF NOT EXISTS Billing.tbBillDiscountRates (
    DiscountCode  TEXT COLLATE NOCASE NOT NULL,
    AccountNum    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    RevenueID     TEXT COLLATE NOCASE NOT NULL,
    Rate          REAL CONSTRAINT "Rate must be between 0 and 100" CHECK (Rate BETWEEN 0 AND 100),
    NetOfPHIC     TEXT COLLATE NOCASE DEFAULT 'N',
    PRIMARY KEY (DiscountCode, AccountNum, RevenueID)
);

-- One discounted line of a posted discount.
CREATE TABLE IF NOT EXISTS Billing.tbBillDiscountDetails (
    DetailID       INTEGER PRIMARY KEY,
    IDNum          TEXT COLLATE NOCASE NOT NULL
                   CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    DiscountCode   TEXT COLLATE NOCASE NOT NULL,
    Description    TEXT COLLATE NOCASE,
    Discount       MONEY CONSTRAINT "Discount must be a number" CHECK (typeof(Discount) IN ('integer', 'real', 'null')),
    Gross          MONEY,
    ControlNum     TEXT COLLATE NOCASE,
    PHIC           MONEY,
    RevenueID      TEXT COLLATE NOCASE,
    ItemID         TEXT COLLATE NOCASE,
    LocationID     TEXT COLLATE NOCASE,
    AccountNum     TEXT COLLATE NOCASE,
    Remarks        TEXT COLLATE NOCASE,
    TransDate      DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDiscountDetails_IDNum ON tbBillDiscountDetails(IDNum, DiscountCode);
