-- What the main window's own reports read besides the receivable, ledger and patient tables.

-- The withholding-tax rate of each doctor's professional fees, as a fraction (0.10 is 10%). A
-- doctor without a row has nothing withheld.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDoctorWithholding (
    DoctorID     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "DoctorID must not be empty" CHECK (trim(DoctorID) <> ''),
    WithHoldTax  NUMERIC NOT NULL DEFAULT 0
                 CONSTRAINT "WithHoldTax must be a fraction" CHECK (WithHoldTax >= 0 AND WithHoldTax < 1)
);
