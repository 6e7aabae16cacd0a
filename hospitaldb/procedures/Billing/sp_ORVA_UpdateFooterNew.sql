-- Billing..sp_ORVA_UpdateFooterNew
-- Stores one footer line of an admission's statement under the clerk who wrote it.
-- ?1 admission or consultation number
-- ?2 the line's text
-- ?3 user id of the clerk
-- ?4 line number, "1" to "10"
-- Result: none
INSERT INTO Billing.tbBillSOAFooter (IDNum, LineNo, Footer, UserID, TransDate)
VALUES (?1, CAST(?4 AS INTEGER), ?2, ?3, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
ON CONFLICT (IDNum, LineNo) DO UPDATE SET Footer = excluded.Footer, UserID = excluded.UserID, TransDate = excluded.TransDate;
