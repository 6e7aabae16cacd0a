-- Admissions three doctors referred in October and November 2026; October was posted as referral
-- document 1 (its detail rows come with its header).
INSERT INTO Billing.tbDoctorReferredAdmission (IDNum, PatientName, DoctorID, AdmissionDate, HospitalBill, Discount) VALUES
    ('R26-1001', 'SALCEDO, MARIBEL T.', '101', '2026-10-03', 18450.00, 922.50),
    ('R26-1002', 'PAGUIO, ARNEL C.', '102', '2026-10-07', 9320.00, 466.00),
    ('R26-1003', 'VILLAROSA, JOSEFINA M.', '103', '2026-10-12', 45210.75, 2260.54),
    ('R26-1004', 'DELA CRUZ, BENIGNO A.', '101', '2026-10-21', 12800.00, 640.00),
    ('R26-1005', 'MANALO, TERESITA R.', '102', '2026-10-29', 7650.50, 382.53),
    ('R26-1101', 'QUIAMBAO, RAFAEL D.', '103', '2026-11-02', 28990.00, 1449.50),
    ('R26-1102', 'ESGUERRA, LOURDES P.', '101', '2026-11-09', 15400.00, 770.00),
    ('R26-1103', 'FAJARDO, NOEL S.', '102', '2026-11-16', 6120.00, 306.00),
    ('R26-1104', 'GATCHALIAN, IMELDA V.', '103', '2026-11-23', 33075.25, 1653.76),
    ('R26-1105', 'LUMBAO, ERWIN B.', '101', '2026-11-28', 11240.00, 562.00);

INSERT INTO Billing.tbDoctorLastNum (DocNum) VALUES (1);
INSERT INTO Billing.tbDoctorsReferralHeader (DocNum, UserID, StartDate, EndDate, PostingDate, Status) VALUES
    ('1', 'ADMIN', '2026-10-01', '2026-10-31', '2026-11-03 09:14:00', 'P');

-- ER and OB-ultrasound charges of November and December 2026 on corporate and HMO accounts and
-- on personal ones; the ER lines of early November went out on statement 57, the OB lines on 122.
INSERT INTO Billing.tbOrvaShareLine (Kind, IDNum, PatientName, AccountNum, ClassCode, Personal, TransDate, Description, Amount, Share, ShareNum) VALUES
    ('ER', 'E26-2201', 'TOLENTINO, RAMIL G.', 'A001', 'C', 'N', '2026-11-04', 'EMERGENCY ROOM FEE', 1500.00, 450.00, 57),
    ('ER', 'E26-2202', 'BERNARDO, CECILIA F.', 'A003', 'H', 'N', '2026-11-06', 'EMERGENCY ROOM FEE', 1500.00, 450.00, 57),
    ('ER', 'E26-2203', 'CASTILLO, DANTE R.', 'A001', 'C', 'N', '2026-11-18', 'ER SUTURING', 2250.00, 675.00, NULL),
    ('ER', 'E26-2204', 'OCAMPO, GLORIA S.', 'A003', 'H', 'N', '2026-11-25', 'EMERGENCY ROOM FEE', 1500.00, 450.00, NULL),
    ('ER', 'E26-2205', 'ROXAS, HENRY L.', '', '', 'Y', '2026-12-02', 'EMERGENCY ROOM FEE', 1500.00, 450.00, NULL),
    ('ER', 'E26-2206', 'SORIANO, LIZA M.', '', '', 'Y', '2026-12-09', 'ER NEBULIZATION', 650.00, 195.00, NULL),
    ('OB', 'U26-3101', 'AQUINO, MARISSA D.', 'A001', 'C', 'N', '2026-11-05', 'PELVIC ULTRASOUND', 1800.00, 540.00, 122),
    ('OB', 'U26-3102', 'GARCIA, JOANNA P.', 'A003', 'H', 'N', '2026-11-19', 'BIOMETRY ULTRASOUND', 2200.00, 660.00, NULL),
    ('OB', 'U26-3103', 'HERRERA, KRISTINE A.', '', '', 'Y', '2026-11-27', 'TRANSVAGINAL ULTRASOUND', 1950.00, 585.00, NULL),
    ('OB', 'U26-3104', 'IGNACIO, ROWENA T.', 'A001', 'C', 'N', '2026-12-07', 'BIOPHYSICAL PROFILE', 2600.00, 780.00, NULL);

INSERT INTO Billing.tbOrvaShareStatement (Kind, ShareNum, ShareDate, AccountNum, ReportStart, ReportEnd, Sender) VALUES
    ('ER', 57, '2026-11-10 10:02:00', 'C', '2026-11-01', '2026-11-07', 'ADMINISTRATOR'),
    ('OB', 122, '2026-11-10 10:20:00', 'C', '2026-11-01', '2026-11-07', 'ADMINISTRATOR');
