-- Billing..sp_ORVA_UpdatePromisory
-- Stores the promissory note of an admission: a new row, or the admission's row rewritten (its
-- note number and security flags kept). The co-makers named on it stand for the admission.
-- ?1 admission number
-- ?2 due date
-- ?3 note number
-- ?4 maker's name
-- ?5 first co-maker's name
-- ?6 amount
-- ?7 remarks
-- ?8 maker's address
-- ?9 maker's telephone
-- ?10 first co-maker's address
-- ?11 first co-maker's telephone
-- ?12 interest rate
-- ?13 deduction total
-- ?14 total hospital bill
-- ?15 doctors' fees
-- ?16 receivable balance
-- ?17 LOA
-- ?18 credit card
-- ?19 MBF
-- ?20 hospital number
-- ?21 discharge date, as text
-- ?22 note date
-- ?23 approved by
-- ?24 admitting staff
-- ?25 billing staff
-- ?26 receivable staff
-- ?27 collateral
-- ?28 terms
-- ?29 maker's code
-- ?30 first co-maker's code
-- ?31 second co-maker's code
-- ?32 third co-maker's code
-- ?33 fourth co-maker's code
-- ?34 additional line 1
-- ?35 additional line 2
-- ?36 additional line 3
-- ?37 additional line 4
-- ?38 additional line 5
-- ?39 additional line 6
-- ?40 additional value 1 (some sites only)
-- ?41 additional value 2
-- ?42 additional value 3
-- ?43 additional value 4
-- ?44 additional value 5
-- ?45 additional value 6
-- Also called with 39 values: the ones after them are then not sent
INSERT INTO Billing.tbOrvaPromisory (IDNum, PnNumber, HospNum, DcrDate, DueDate, PromisoryDate, Amount, Remarks,
    InterestRate, Deduction, HospBill, ProfFee, ARBalance, LOA, CreditCard, MBF, MakerName, MakerAddress, MakerTelNo,
    CoMakerName, CoMakerAddress, CoMakerTelNo, ApprovedBy, AdmittingStaff, BillingStaff, ReceivableStaff, Collateral,
    Terms, MakerCode, CoMakerCode, CoMaker3, CoMaker4, CoMaker5, Additional1, Additional2, Additional3, Additional4,
    Additional5, Additional6, AdditionalValue1, AdditionalValue2, AdditionalValue3, AdditionalValue4,
    AdditionalValue5, AdditionalValue6, LastUpdate)
VALUES (?1, ?3, ?20, ?21, ?2, ?22, orva_amount(?6), ?7, CAST(ifnull(?12, 0) AS REAL), orva_amount(?13),
        orva_amount(?14), orva_amount(?15), orva_amount(?16), orva_amount(?17), orva_amount(?18), orva_amount(?19),
        ?4, ?8, ?9, ?5, ?10, ?11, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39,
        ?40, ?41, ?42, ?43, ?44, ?45, getdate())
ON CONFLICT (IDNum) DO UPDATE SET
    HospNum = excluded.HospNum, DcrDate = excluded.DcrDate, DueDate = excluded.DueDate,
    PromisoryDate = excluded.PromisoryDate, Amount = excluded.Amount, Remarks = excluded.Remarks,
    InterestRate = excluded.InterestRate, Deduction = excluded.Deduction, HospBill = excluded.HospBill,
    ProfFee = excluded.ProfFee, ARBalance = excluded.ARBalance, LOA = excluded.LOA, CreditCard = excluded.CreditCard,
    MBF = excluded.MBF, MakerName = excluded.MakerName, MakerAddress = excluded.MakerAddress,
    MakerTelNo = excluded.MakerTelNo, CoMakerName = excluded.CoMakerName, CoMakerAddress = excluded.CoMakerAddress,
    CoMakerTelNo = excluded.CoMakerTelNo, ApprovedBy = excluded.ApprovedBy, AdmittingStaff = excluded.AdmittingStaff,
    BillingStaff = excluded.BillingStaff, ReceivableStaff = excluded.ReceivableStaff,
    Collateral = excluded.Collateral, Terms = excluded.Terms, MakerCode = excluded.MakerCode,
    CoMakerCode = excluded.CoMakerCode, CoMaker3 = excluded.CoMaker3, CoMaker4 = excluded.CoMaker4,
    CoMaker5 = excluded.CoMaker5, Additional1 = excluded.Additional1, Additional2 = excluded.Additional2,
    Additional3 = excluded.Additional3, Additional4 = excluded.Additional4, Additional5 = excluded.Additional5,
    Additional6 = excluded.Additional6, AdditionalValue1 = excluded.AdditionalValue1,
    AdditionalValue2 = excluded.AdditionalValue2, AdditionalValue3 = excluded.AdditionalValue3,
    AdditionalValue4 = excluded.AdditionalValue4, AdditionalValue5 = excluded.AdditionalValue5,
    AdditionalValue6 = excluded.AdditionalValue6, LastUpdate = excluded.LastUpdate;
INSERT OR IGNORE INTO Billing.tbOrvaCoMakerPatient (CoMakerCode, IDNum)
SELECT trim(k.code), ?1 FROM (SELECT ?29 AS code UNION ALL SELECT ?30 UNION ALL SELECT ?31 UNION ALL SELECT ?32
                              UNION ALL SELECT ?33) AS k
 WHERE trim(ifnull(k.code, '')) <> ''
   AND EXISTS (SELECT 1 FROM Billing.tbOrvaCoMaker AS m WHERE m.Code = trim(k.code));
