-- Billing..sp_Orva_LoadSectionHeads
-- The section heads, by code.
-- (no arguments)
-- Result: Code, Name, Title, Status ("Y" active)
SELECT Code, Name, Title, Active AS Status
  FROM Build_File.tbCoSectionHead
 ORDER BY Code;
