-- BILLING..spBilling_SaveUserSettings
-- Stores the rights row of one user and form type: inserts it when the user has no row of that
-- form type yet, otherwise replaces every flag of the existing row. Each flag is 1 when its
-- argument is a non-zero number and 0 otherwise (0, empty or missing).
-- ?1 user ID (the employee code)
-- ?2 right Verify (0 or 1)
-- ?3 right Reports (0 or 1)
-- ?4 right BuildFile (0 or 1)
-- ?5 right Discharge (0 or 1)
-- ?6 right Consolidate (0 or 1)
-- ?7 right PartitionAccount (0 or 1)
-- ?8 right UpdateAccount (0 or 1)
-- ?9 right SOA (0 or 1)
-- ?10 right UpdateBill (0 or 1)
-- ?11 right AdjustBill (0 or 1)
-- ?12 right ClearanceSlip (0 or 1)
-- ?13 right ClearanceOverride (0 or 1)
-- ?14 right HPBS (0 or 1)
-- ?15 right RevokeHBPS (0 or 1)
-- ?16 right PaymentRequest (0 or 1)
-- ?17 right ComputeDiscount (0 or 1)
-- ?18 right ORCancellation (0 or 1)
-- ?19 right Refund (0 or 1)
-- ?20 right ComputerizedOR (0 or 1)
-- ?21 right ManualOR (0 or 1)
-- ?22 right TemporaryOR (0 or 1)
-- ?23 right MasterFile (0 or 1)
-- ?24 right PatientLedger (0 or 1)
-- ?25 right Allocation (0 or 1)
-- ?26 right Blocklist (0 or 1)
-- ?27 right ManualAR (0 or 1)
-- ?28 right CIFile (0 or 1)
-- ?29 right RecomputeBill (0 or 1)
-- ?30 form type: "1" cashier, "2" billing department, "3" credit and collection
-- ?31 a further flag (Flag31); the credit-and-collection client sends 0
-- ?32 a further flag (Flag32); the credit-and-collection client sends 0
-- ?33 a further flag (Flag33); the credit-and-collection client sends 0
-- ?34 right OpenLateCharge (0 or 1)
-- Result: none
INSERT INTO Billing.tbFinancialUserSettings (
    UserID,
    FormType,
    Verify,
    Reports,
    BuildFile,
    Discharge,
    Consolidate,
    PartitionAccount,
    UpdateAccount,
    SOA,
    UpdateBill,
    AdjustBill,
    ClearanceSlip,
    ClearanceOverride,
    HPBS,
    RevokeHBPS,
    PaymentRequest,
    ComputeDiscount,
    ORCancellation,
    Refund,
    ComputerizedOR,
    ManualOR,
    TemporaryOR,
    MasterFile,
    PatientLedger,
    Allocation,
    Blocklist,
    ManualAR,
    CIFile,
    RecomputeBill,
    Flag31,
    Flag32,
    Flag33,
    OpenLateCharge,
    LastUpdate
) VALUES (
    ?1,
    ?30,
    CASE WHEN ifnull(CAST(?2 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?3 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?4 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?5 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?6 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?7 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?8 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?9 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?10 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?11 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?12 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?13 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?14 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?15 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?16 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?17 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?18 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?19 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?20 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?21 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?22 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?23 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?24 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?25 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?26 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?27 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?28 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?29 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?31 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?32 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?33 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN ifnull(CAST(?34 AS INTEGER), 0) <> 0 THEN 1 ELSE 0 END,
    getdate()
)
ON CONFLICT (UserID, FormType) DO UPDATE SET
    Verify = excluded.Verify,
    Reports = excluded.Reports,
    BuildFile = excluded.BuildFile,
    Discharge = excluded.Discharge,
    Consolidate = excluded.Consolidate,
    PartitionAccount = excluded.PartitionAccount,
    UpdateAccount = excluded.UpdateAccount,
    SOA = excluded.SOA,
    UpdateBill = excluded.UpdateBill,
    AdjustBill = excluded.AdjustBill,
    ClearanceSlip = excluded.ClearanceSlip,
    ClearanceOverride = excluded.ClearanceOverride,
    HPBS = excluded.HPBS,
    RevokeHBPS = excluded.RevokeHBPS,
    PaymentRequest = excluded.PaymentRequest,
    ComputeDiscount = excluded.ComputeDiscount,
    ORCancellation = excluded.ORCancellation,
    Refund = excluded.Refund,
    ComputerizedOR = excluded.ComputerizedOR,
    ManualOR = excluded.ManualOR,
    TemporaryOR = excluded.TemporaryOR,
    MasterFile = excluded.MasterFile,
    PatientLedger = excluded.PatientLedger,
    Allocation = excluded.Allocation,
    Blocklist = excluded.Blocklist,
    ManualAR = excluded.ManualAR,
    CIFile = excluded.CIFile,
    RecomputeBill = excluded.RecomputeBill,
    Flag31 = excluded.Flag31,
    Flag32 = excluded.Flag32,
    Flag33 = excluded.Flag33,
    OpenLateCharge = excluded.OpenLateCharge,
    LastUpdate = excluded.LastUpdate;
