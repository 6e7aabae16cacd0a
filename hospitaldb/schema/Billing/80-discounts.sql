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

-- The lines a discount is computed on, for every admission (the search procedures of the
-- discount window read one admission's, by IDNum): per revenue code a heading line (ReportItem
-- "N") and its item line ("Y") with the charges, the VAT part (12/112 of the charges of medicines
-- and supplies) and the base of the senior citizen's discount (20% of the charges less the VAT
-- part). Doctors' fees are one item line per doctor under "MD". Only the lines the bill counts as
-- charges are discounted: a credit is left out, and so is a "P" line whose revenue code's ledger
-- group is not "F" (a doctor's payment, a fee discount, the tax withheld from a refund), as
-- Billing.vwBillLedgerLines has it; and so are a refund's own lines (those under the number of a
-- refund voucher of the admission), which pay money back and charge nothing.
DROP VIEW IF EXISTS Billing.vwDiscountItemLines;
-- Each arm groups the admission's lines once. The admission number is grouped by its characters
-- as they stand (COLLATE BINARY; one admission's lines all carry the same), since SQLite takes a
-- search by IDNum into an arm before its grouping, and so to the index of the bill lines, only for
-- a binary grouping column. The arms read the bill lines themselves rather than
-- Billing.vwBillLedgerLines, whose union SQLite does not take a search into once it is grouped
-- here: the charge rule stands here as it stands there.
CREATE VIEW Billing.vwDiscountItemLines AS
SELECT b.IDNum, b.RevenueID, 'N' AS ReportItem, ifnull(r.ItemName, b.RevenueID) AS Description,
       0 AS Charges, 0 AS PHIC, b.RevenueID || '0' AS ReportOrder, 0 AS ComputedVat, '' AS ItemID, '' AS LocationID,
       0 AS SeniorBase, 0 AS GSISDiscount
  FROM Billing.tbBillDailyBill b LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 WHERE (b.DrCr = 'D' OR (b.DrCr = 'P' AND ifnull(r.LGRP, '') = 'F'))
   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucher v WHERE v.VoucherNum = b.RefNum AND v.IDNum = b.IDNum)
 GROUP BY b.IDNum COLLATE BINARY, b.RevenueID
UNION ALL
SELECT c.IDNum, c.RevenueID, 'Y', CASE WHEN c.RevenueID = 'MD' THEN 'DR. ' || c.ItemID ELSE ifnull(r.ItemName, c.RevenueID) END,
       c.Charges, 0, c.RevenueID || '1' || c.ItemID, c.Vat, c.ItemID, ifnull(r.LocationID, ''),
       round((c.Charges - c.Vat) * 0.2, 2), CASE WHEN c.RevenueID = 'LB' THEN round(c.Charges * 0.1, 2) ELSE 0 END
  FROM (SELECT b.IDNum, b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END AS ItemID,
               tsql_sum(b.Amount) AS Charges,
               CASE WHEN b.RevenueID IN ('PH', 'CS') THEN round(tsql_sum(b.Amount) * 12.0 / 112, 2) ELSE 0 END AS Vat
          FROM Billing.tbBillDailyBill b LEFT JOIN Build_File.tbCoRevenueCode g ON g.RevenueID = b.RevenueID
         WHERE (b.DrCr = 'D' OR (b.DrCr = 'P' AND ifnull(g.LGRP, '') = 'F'))
           AND NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucher v WHERE v.VoucherNum = b.RefNum AND v.IDNum = b.IDNum)
         GROUP BY b.IDNum COLLATE BINARY, b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END) c
  LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID;
