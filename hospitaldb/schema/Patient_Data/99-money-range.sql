-- A money column holds only what the program's Currency can hold (+/-922,337,203,685,477.5807):
-- a larger number, from whatever program or tool it comes, is refused with "Overflow", as the
-- program refuses it when it reads the row back. Made for every folder at every opening, so a
-- folder made before these checks gets them too. A table that gains a money column adds it here.

CREATE TRIGGER IF NOT EXISTS tbPatient_money_insert AFTER INSERT ON Patient_Data.tbPatient
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbPatient_money_update AFTER UPDATE OF CreditLine ON Patient_Data.tbPatient
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbPatient2_money_insert AFTER INSERT ON Patient_Data.tbPatient2
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbPatient2_money_update AFTER UPDATE OF CreditLine ON Patient_Data.tbPatient2
WHEN (typeof(NEW.CreditLine) IN ('integer', 'real') AND abs(NEW.CreditLine) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
