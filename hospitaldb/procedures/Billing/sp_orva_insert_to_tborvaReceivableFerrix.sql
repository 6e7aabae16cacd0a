-- Billing..sp_orva_insert_to_tborvaReceivableFerrix
-- Adds one fully paid admission to this workstation's work table.
-- ?1 admission number
-- Result: none
INSERT INTO tbOrvaReceivableFerrix (IDNum) VALUES (?1);
