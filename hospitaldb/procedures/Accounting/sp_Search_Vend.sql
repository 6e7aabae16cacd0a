-- ACCOUNTING..sp_Search_Vend
-- The vendor search. Mode "1": the vendor whose code is the text, or, when no code is the text,
-- the vendors whose company or last name is the text. Mode "2": one row, RecCount, the number of
-- vendors the text matches (the code, or the start of the company or last name). Mode "0": those
-- vendors for a pick list, by company: the company first, the code second. The class "C" is the
-- disbursing officers; any other class, the other vendors.
-- ?1 mode "0", "1" or "2"
-- ?2 search text
-- ?3 vendor class
-- Result: Company, VendorID, LastName, FirstName, Addr1, Addr2, Phone, VAT, City, PROV, ZIP, TIN,
--         Contact, Acct, Fax, Class, WTax, MiddleName, Active, APType, APTerm, WTXRate, VATRate,
--         INRate, RecCount (mode "2" only)
WITH s AS (SELECT trim(ifnull(?1, '')) AS mode, trim(ifnull(?2, '')) AS text, trim(ifnull(?3, '')) AS class),
     ofClass AS (SELECT v.* FROM Accounting.VEND AS v, s
                  WHERE (s.class = 'C' AND v.Class = 'C') OR (s.class <> 'C' AND ifnull(v.Class, '') <> 'C')),
     matching AS (SELECT v.* FROM ofClass AS v, s
                   WHERE v.VendorID = s.text OR v.Company LIKE replace(replace(s.text, '%', '\%'), '_', '\_') || '%' ESCAPE '\'
                      OR v.LastName LIKE replace(replace(s.text, '%', '\%'), '_', '\_') || '%' ESCAPE '\')
SELECT v.Company, v.VendorID, v.LastName, v.FirstName, v.Addr1, v.Addr2, v.Phone, v.VAT, v.City, v.PROV, v.ZIP,
       v.TIN, v.Contact, v.Acct, v.Fax, v.Class, v.WTax, v.MiddleName, v.Active, v.APType, v.APTerm, v.WTXRate,
       v.VATRate, v.INRate, NULL AS RecCount
  FROM ofClass AS v, s
 WHERE s.mode = '1' AND s.text <> ''
   AND (v.VendorID = s.text
        OR (NOT EXISTS (SELECT 1 FROM ofClass AS c WHERE c.VendorID = s.text)
            AND (v.Company = s.text OR v.LastName = s.text)))
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL, NULL, NULL, (SELECT COUNT(*) FROM matching)
  FROM s
 WHERE s.mode = '2'
UNION ALL
SELECT * FROM (
SELECT v.Company, v.VendorID, v.LastName, v.FirstName, v.Addr1, v.Addr2, v.Phone, v.VAT, v.City, v.PROV, v.ZIP,
       v.TIN, v.Contact, v.Acct, v.Fax, v.Class, v.WTax, v.MiddleName, v.Active, v.APType, v.APTerm, v.WTXRate,
       v.VATRate, v.INRate, NULL
  FROM matching AS v, s
 WHERE s.mode = '0'
 ORDER BY v.Company, v.VendorID);
