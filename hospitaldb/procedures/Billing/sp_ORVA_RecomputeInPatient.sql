-- Billing..sp_ORVA_RecomputeInPatient
-- Recomputes the bill of an in-patient admission from its posted lines: the primary account of a stored
-- payer split takes again what the total bill (hospital bill plus professional fees less
-- every credit, by the ledger's one rule) leaves after the further accounts' shares. An admission without a stored split
-- has nothing stored to bring up to date.
-- ?1 admission or consultation number
-- Result: none
UPDATE Billing.tbOrvaMultipleCompanyMaster
   SET PrimaryAccountAmount = ifnull((SELECT tsql_sum(Signed)
                                        FROM Billing.vwBillLedgerLines WHERE IDNum = ?1 AND Part = 0), 0)
                              - ifnull(Account1Amount, 0) - ifnull(Account2Amount, 0) - ifnull(Account3Amount, 0)
                              - ifnull(Account4Amount, 0) - ifnull(Account5Amount, 0),
       LastUpdate = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
 WHERE IDNum = ?1;
