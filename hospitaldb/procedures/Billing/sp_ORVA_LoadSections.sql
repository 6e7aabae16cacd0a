-- Billing..sp_ORVA_LoadSections
-- The sections of a department, by name, for the section list of the posted transactions. The
-- department is compared without regard to case or the blanks around it; an unknown or empty one
-- has no sections.
-- ?1 department (a revenue code), as typed
-- Result: SectionName
SELECT SectionName FROM Billing.tbOrvaDepartmentSection WHERE RevenueID = trim(ifnull(?1, '')) ORDER BY SectionName;
