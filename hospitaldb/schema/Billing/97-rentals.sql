-- The monthly charges of the doctors' clinic rentals that the electric-bill windows assess: one
-- row for each clinic and month (the first day of the month), with the meter's watts and rate,
-- the light bill, the miscellaneous charges, the balance carried into the assessment and, at the
-- sites that charge them, the monthly dues, the CCTV and the goodwill. The rental itself and its
-- telephone, water and cable bills are the doctor's terms in Build_File..tbCoDoctor.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaRentalReading (
    DoctorID      TEXT COLLATE NOCASE NOT NULL
                  CONSTRAINT "DoctorID must not be empty" CHECK (trim(DoctorID) <> ''),
    RentalMonth   DATETIME NOT NULL,
    PerWatt       MONEY,
    Watts         REAL,
    LightBill     MONEY,
    Miscellaneous MONEY,
    Balance       MONEY,
    MonthlyDues   MONEY,
    CCTV          MONEY,
    GoodWill      MONEY,
    PRIMARY KEY (DoctorID, RentalMonth)
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaRentalReading_Month ON tbOrvaRentalReading(RentalMonth);

-- The re-assessment lists the assessments that a partial payment touched before a date.
CREATE INDEX IF NOT EXISTS Billing.ix_tbCashassessment_Partial ON tbCashassessment(TransDate, RefNum)
    WHERE isPartial = 1;
