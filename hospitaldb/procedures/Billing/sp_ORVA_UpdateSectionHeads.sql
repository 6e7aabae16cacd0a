-- Billing..sp_ORVA_UpdateSectionHeads
-- Adds a section head, or changes the one stored under the code.
-- ?1 code
-- ?2 name
-- ?3 title
-- ?4 "Y" active, "N" not
INSERT INTO Build_File.tbCoSectionHead (Code, Name, Title, Active) VALUES (?1, ?2, ?3, ?4)
ON CONFLICT (Code) DO UPDATE SET Name = excluded.Name, Title = excluded.Title, Active = excluded.Active;
