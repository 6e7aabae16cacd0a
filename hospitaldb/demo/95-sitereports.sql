-- The commission series of the demo hospital: forty-one runs issued before.
INSERT INTO Billing.tbOrvaLastCommissionNum (LastCommissionNum) VALUES ('0000000041');
