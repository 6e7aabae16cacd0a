-- The demo hospital's doctors' build file: the specialisations, the accounting vendors the
-- doctors are paid through, the record and rental terms of the named doctors, and three hundred
-- more doctors of invented names (codes 2001 to 2300), so that the list pages and the search has
-- names to walk.
INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization) VALUES
    ('IM', 'INTERNAL MEDICINE'), ('PED', 'PEDIATRICS'), ('GS', 'GENERAL SURGERY'),
    ('OB', 'OBSTETRICS AND GYNECOLOGY'), ('CARD', 'CARDIOLOGY'), ('RAD', 'RADIOLOGY'), ('ORTH', 'ORTHOPEDICS'),
    ('ANES', 'ANESTHESIOLOGY'), ('OPH', 'OPHTHALMOLOGY'), ('ENT', 'OTORHINOLARYNGOLOGY'), ('DERM', 'DERMATOLOGY'),
    ('NEUR', 'NEUROLOGY'), ('PATH', 'PATHOLOGY'), ('URO', 'UROLOGY');

INSERT INTO Accounting.VEND (VendorID, Company, LastName, FirstName, Addr1, Phone, TIN, Class, Active) VALUES
    ('V0101', 'ABELLANA, RODRIGO S. MD', 'ABELLANA', 'RODRIGO', 'CLINIC 200, MEDICAL ARTS BUILDING', '(099) 555-3100', '201-300-101', '', 1),
    ('V0102', 'BAUTISTA-LIM MEDICAL CLINIC', 'BAUTISTA-LIM', 'CORAZON', 'CLINIC 201, MEDICAL ARTS BUILDING', '(099) 555-3101', '201-300-102', '', 1),
    ('V0103', 'CALIMLIM SURGICAL CLINIC', 'CALIMLIM', 'ERNESTO', 'CLINIC 202, MEDICAL ARTS BUILDING', NULL, '201-300-103', '', 1),
    ('V0104', 'CALIMLIM, ERNESTO V. MD', 'CALIMLIM', 'ERNESTO', 'CLINIC 202, MEDICAL ARTS BUILDING', NULL, '201-300-104', '', 1),
    ('V0900', 'LAKESIDE MEDICAL SUPPLY CO.', NULL, NULL, 'RIVERSIDE ROAD', '(099) 555-0900', '201-300-900', '', 1),
    ('C0001', 'TABORA, LEONILA R.', 'TABORA', 'LEONILA', NULL, NULL, NULL, 'C', 1);

UPDATE Build_File.tbCoDoctor
   SET SpecializationID = (SELECT SpecializationID FROM Build_File.tbCoSpecialization AS s
                            WHERE s.Specialization = tbCoDoctor.Specialization),
       CategoryID = CASE WHEN isResident = 1 THEN '4' WHEN isCourtesy = 1 THEN '5' ELSE '1' END,
       TaxNumber = '201-300-' || DoctorID, PMCC = 'PMCC-' || DoctorID, Visiting = 'N', isForOpdCheckup = 'Y',
       HouseCase = 'N', WithholdingTax = 10, schedday1 = '9:00-12:00', schedday3 = '9:00-12:00',
       schedday5 = '2:00-5:00', RoomId = 'MAB-' || (100 + CAST(DoctorID AS INTEGER)),
       GrossRental = 8500 + 250 * (CAST(DoctorID AS INTEGER) % 4), LightBill = 1200, TelBill = 450, WaterBill = 180,
       Cable = 0, RentalWTax = 5, ElectricRate = 11.25, RentalVAT = 12;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300),
     lastnames(k, name) AS (VALUES (0, 'AGUILAR'), (1, 'BALTAZAR'), (2, 'CABRERA'), (3, 'DELA PAZ'), (4, 'ESTRADA'),
        (5, 'FAJARDO'), (6, 'GALVEZ'), (7, 'HERNANDO'), (8, 'IBARRA'), (9, 'JAVIER'), (10, 'LACSON'),
        (11, 'MAGBANUA'), (12, 'NAVARRO'), (13, 'OCAMPO'), (14, 'PANGANIBAN'), (15, 'QUIMPO'), (16, 'SALAZAR'),
        (17, 'TOLENTINO'), (18, 'UMALI'), (19, 'VILLANUEVA'), (20, 'YAMBAO'), (21, 'ZAMORA')),
     firstnames(k, name, sex) AS (VALUES (0, 'ANTONIO', 'M'), (1, 'BEATRIZ', 'F'), (2, 'CARMELO', 'M'),
        (3, 'DOLORES', 'F'), (4, 'EDUARDO', 'M'), (5, 'FELICIDAD', 'F'), (6, 'GREGORIO', 'M'), (7, 'HERMINIA', 'F'),
        (8, 'IGNACIO', 'M'), (9, 'JOSEFINA', 'F'), (10, 'LEANDRO', 'M'), (11, 'MILAGROS', 'F'), (12, 'NESTOR', 'M')),
     middles(k, name) AS (VALUES (0, 'BUENAVENTURA'), (1, 'CRUZ'), (2, 'DIMACULANGAN'), (3, 'REYES'), (4, 'SANTOS'),
        (5, 'TAN'), (6, 'UY')),
     specs(k, code) AS (VALUES (0, 'IM'), (1, 'PED'), (2, 'GS'), (3, 'OB'), (4, 'CARD'), (5, 'ANES'), (6, 'OPH'),
        (7, 'ENT'), (8, 'DERM'), (9, 'NEUR'), (10, 'URO'))
INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title, Sex, DoctorAddress, TelNo,
    License, TaxNumber, TinNum, Status, SpecializationID, SpecializationID2, CategoryID, Visiting, isForOpdCheckup,
    HouseCase, isResident, isCourtesy, WithholdingTax, RoomId, GrossRental, LightBill, TelBill, WaterBill, Cable,
    RentalWTax, ElectricRate, RentalVAT)
SELECT CAST(2000 + n.i AS TEXT), l.name, f.name, m.name, 'DR.', f.sex,
       'CLINIC ' || (300 + n.i) || ', MEDICAL TOWER', '(099) 556-' || (1000 + n.i), printf('%07d', 90000 + n.i * 7),
       '301-400-' || (2000 + n.i), '301-400-' || (2000 + n.i), CASE WHEN n.i % 9 = 0 THEN 'I' ELSE 'A' END, s.code,
       CASE WHEN n.i % 5 = 0 THEN 'RAD' END, CAST(1 + n.i % 6 AS TEXT), CASE WHEN n.i % 7 = 0 THEN 'Y' ELSE 'N' END,
       CASE WHEN n.i % 3 = 0 THEN 'Y' ELSE 'N' END, 'N', CASE WHEN n.i % 11 = 0 THEN 1 ELSE 0 END, 0, 10,
       CASE WHEN n.i % 4 = 0 THEN 'MT-' || (300 + n.i) END, CASE WHEN n.i % 4 = 0 THEN 7500 + 50 * (n.i % 10) END,
       CASE WHEN n.i % 4 = 0 THEN 950 END, CASE WHEN n.i % 4 = 0 THEN 300 END, CASE WHEN n.i % 4 = 0 THEN 150 END,
       0, 5, 11.25, 12
  FROM n
  JOIN lastnames AS l ON l.k = n.i % 22
  JOIN firstnames AS f ON f.k = (n.i / 22) % 13
  JOIN middles AS m ON m.k = n.i % 7
  JOIN specs AS s ON s.k = n.i % 11;
