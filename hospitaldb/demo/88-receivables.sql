-- The receivable reports of the demo hospital: the business class of the employees' own accounts,
-- which the employees' aging reads.
INSERT OR IGNORE INTO Build_File.tbCoBusinessClass (Code, Description) VALUES ('E', 'EMPLOYEES');
