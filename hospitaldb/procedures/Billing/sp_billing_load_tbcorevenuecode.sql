-- Billing..sp_billing_load_tbcorevenuecode
-- Every revenue code of the build file, by code.
-- Result: RevenueID, ItemName, DrCr, LGRP, ARCode, ARAdjustCode
SELECT RevenueID, ItemName, DrCr, LGRP, ARCode, ARAdjustCode FROM Build_File.tbCoRevenueCode ORDER BY RevenueID;
