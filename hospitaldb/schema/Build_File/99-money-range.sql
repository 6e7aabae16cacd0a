-- A money column holds only what the program's Currency can hold (+/-922,337,203,685,477.5807):
-- a larger number, from whatever program or tool it comes, is refused with "Overflow", as the
-- program refuses it when it reads the row back. Made for every folder at every opening, so a
-- folder made before these checks gets them too. A table that gains a money column adds it here.

CREATE TRIGGER IF NOT EXISTS tbCoCompany_money_insert AFTER INSERT ON Build_File.tbCoCompany
WHEN (typeof(NEW.CreditLimit) IN ('integer', 'real') AND abs(NEW.CreditLimit) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoCompany_money_update AFTER UPDATE OF CreditLimit ON Build_File.tbCoCompany
WHEN (typeof(NEW.CreditLimit) IN ('integer', 'real') AND abs(NEW.CreditLimit) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoRoomClass_money_insert AFTER INSERT ON Build_File.tbCoRoomClass
WHEN (typeof(NEW.RoomRate) IN ('integer', 'real') AND abs(NEW.RoomRate) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoRoomClass_money_update AFTER UPDATE OF RoomRate ON Build_File.tbCoRoomClass
WHEN (typeof(NEW.RoomRate) IN ('integer', 'real') AND abs(NEW.RoomRate) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoExamination_money_insert AFTER INSERT ON Build_File.tbCoExamination
WHEN (typeof(NEW.RateA) IN ('integer', 'real') AND abs(NEW.RateA) > 922337203685477.5807)
     OR (typeof(NEW.RateB) IN ('integer', 'real') AND abs(NEW.RateB) > 922337203685477.5807)
     OR (typeof(NEW.RateC) IN ('integer', 'real') AND abs(NEW.RateC) > 922337203685477.5807)
     OR (typeof(NEW.RateD) IN ('integer', 'real') AND abs(NEW.RateD) > 922337203685477.5807)
     OR (typeof(NEW.RateE) IN ('integer', 'real') AND abs(NEW.RateE) > 922337203685477.5807)
     OR (typeof(NEW.RateF) IN ('integer', 'real') AND abs(NEW.RateF) > 922337203685477.5807)
     OR (typeof(NEW.RateG) IN ('integer', 'real') AND abs(NEW.RateG) > 922337203685477.5807)
     OR (typeof(NEW.RateH) IN ('integer', 'real') AND abs(NEW.RateH) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoExamination_money_update AFTER UPDATE OF RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH ON Build_File.tbCoExamination
WHEN (typeof(NEW.RateA) IN ('integer', 'real') AND abs(NEW.RateA) > 922337203685477.5807)
     OR (typeof(NEW.RateB) IN ('integer', 'real') AND abs(NEW.RateB) > 922337203685477.5807)
     OR (typeof(NEW.RateC) IN ('integer', 'real') AND abs(NEW.RateC) > 922337203685477.5807)
     OR (typeof(NEW.RateD) IN ('integer', 'real') AND abs(NEW.RateD) > 922337203685477.5807)
     OR (typeof(NEW.RateE) IN ('integer', 'real') AND abs(NEW.RateE) > 922337203685477.5807)
     OR (typeof(NEW.RateF) IN ('integer', 'real') AND abs(NEW.RateF) > 922337203685477.5807)
     OR (typeof(NEW.RateG) IN ('integer', 'real') AND abs(NEW.RateG) > 922337203685477.5807)
     OR (typeof(NEW.RateH) IN ('integer', 'real') AND abs(NEW.RateH) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoOtherRevenue_money_insert AFTER INSERT ON Build_File.tbCoOtherRevenue
WHEN (typeof(NEW.RateA) IN ('integer', 'real') AND abs(NEW.RateA) > 922337203685477.5807)
     OR (typeof(NEW.RateB) IN ('integer', 'real') AND abs(NEW.RateB) > 922337203685477.5807)
     OR (typeof(NEW.RateC) IN ('integer', 'real') AND abs(NEW.RateC) > 922337203685477.5807)
     OR (typeof(NEW.RateD) IN ('integer', 'real') AND abs(NEW.RateD) > 922337203685477.5807)
     OR (typeof(NEW.RateE) IN ('integer', 'real') AND abs(NEW.RateE) > 922337203685477.5807)
     OR (typeof(NEW.RateF) IN ('integer', 'real') AND abs(NEW.RateF) > 922337203685477.5807)
     OR (typeof(NEW.RateG) IN ('integer', 'real') AND abs(NEW.RateG) > 922337203685477.5807)
     OR (typeof(NEW.RateH) IN ('integer', 'real') AND abs(NEW.RateH) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoOtherRevenue_money_update AFTER UPDATE OF RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH ON Build_File.tbCoOtherRevenue
WHEN (typeof(NEW.RateA) IN ('integer', 'real') AND abs(NEW.RateA) > 922337203685477.5807)
     OR (typeof(NEW.RateB) IN ('integer', 'real') AND abs(NEW.RateB) > 922337203685477.5807)
     OR (typeof(NEW.RateC) IN ('integer', 'real') AND abs(NEW.RateC) > 922337203685477.5807)
     OR (typeof(NEW.RateD) IN ('integer', 'real') AND abs(NEW.RateD) > 922337203685477.5807)
     OR (typeof(NEW.RateE) IN ('integer', 'real') AND abs(NEW.RateE) > 922337203685477.5807)
     OR (typeof(NEW.RateF) IN ('integer', 'real') AND abs(NEW.RateF) > 922337203685477.5807)
     OR (typeof(NEW.RateG) IN ('integer', 'real') AND abs(NEW.RateG) > 922337203685477.5807)
     OR (typeof(NEW.RateH) IN ('integer', 'real') AND abs(NEW.RateH) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoInventoryItem_money_insert AFTER INSERT ON Build_File.tbCoInventoryItem
WHEN (typeof(NEW.UnitPrice) IN ('integer', 'real') AND abs(NEW.UnitPrice) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoInventoryItem_money_update AFTER UPDATE OF UnitPrice ON Build_File.tbCoInventoryItem
WHEN (typeof(NEW.UnitPrice) IN ('integer', 'real') AND abs(NEW.UnitPrice) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoDoctorBill_money_insert AFTER INSERT ON Build_File.tbCoDoctorBill
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoDoctorBill_money_update AFTER UPDATE OF Amount ON Build_File.tbCoDoctorBill
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoExamProfFee_money_insert AFTER INSERT ON Build_File.tbCoExamProfFee
WHEN (typeof(NEW.ProfFeeA) IN ('integer', 'real') AND abs(NEW.ProfFeeA) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeB) IN ('integer', 'real') AND abs(NEW.ProfFeeB) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeC) IN ('integer', 'real') AND abs(NEW.ProfFeeC) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeD) IN ('integer', 'real') AND abs(NEW.ProfFeeD) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeE) IN ('integer', 'real') AND abs(NEW.ProfFeeE) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoExamProfFee_money_update AFTER UPDATE OF ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE ON Build_File.tbCoExamProfFee
WHEN (typeof(NEW.ProfFeeA) IN ('integer', 'real') AND abs(NEW.ProfFeeA) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeB) IN ('integer', 'real') AND abs(NEW.ProfFeeB) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeC) IN ('integer', 'real') AND abs(NEW.ProfFeeC) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeD) IN ('integer', 'real') AND abs(NEW.ProfFeeD) > 922337203685477.5807)
     OR (typeof(NEW.ProfFeeE) IN ('integer', 'real') AND abs(NEW.ProfFeeE) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;

CREATE TRIGGER IF NOT EXISTS tbCoAdmPackage_Items_money_insert AFTER INSERT ON Build_File.tbCoAdmPackage_Items
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
     OR (typeof(NEW.TotalGross) IN ('integer', 'real') AND abs(NEW.TotalGross) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
CREATE TRIGGER IF NOT EXISTS tbCoAdmPackage_Items_money_update AFTER UPDATE OF Amount, TotalGross ON Build_File.tbCoAdmPackage_Items
WHEN (typeof(NEW.Amount) IN ('integer', 'real') AND abs(NEW.Amount) > 922337203685477.5807)
     OR (typeof(NEW.TotalGross) IN ('integer', 'real') AND abs(NEW.TotalGross) > 922337203685477.5807)
BEGIN SELECT RAISE(ABORT, 'Overflow'); END;
