-- The package deals the hospital offers: a package (code, name, the sex it is offered to) and its
-- items, each row also carrying the package's gross price.
CREATE TABLE IF NOT EXISTS Build_File.tbCoAdmPackage (
    PackageID    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "PackageID must not be empty" CHECK (trim(PackageID) <> ''),
    Description  TEXT COLLATE NOCASE,
    Gender       TEXT COLLATE NOCASE          -- "M", "F", or empty for both
);

CREATE TABLE IF NOT EXISTS Build_File.tbCoAdmPackage_Items (
    PackageID    TEXT COLLATE NOCASE NOT NULL,
    RevenueID    TEXT COLLATE NOCASE NOT NULL,
    ItemID       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Description  TEXT COLLATE NOCASE,
    Amount       MONEY,
    Qty          NUMERIC,
    GroupCode    TEXT COLLATE NOCASE DEFAULT '0',  -- items of one group are alternatives; "0": none
    TotalGross   MONEY,                             -- the package's gross price
    PRIMARY KEY (PackageID, RevenueID, ItemID)
);
