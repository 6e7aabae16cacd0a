-- Billing..sp_ORVA_SaveBillingStatement_Form3
-- Prepares the rows the Form 3 statement of a transmittal prints: each admission stamped with the
-- number, its hospital bill and, with "Y", its doctors' fees (else 0).
-- ?1 transmittal number
-- ?2 "Y" to include the doctors' fees, else "N"
DELETE FROM Billing.tbOrvaBillingStatementForm3 WHERE InvoiceNumber = ?1;
INSERT INTO Billing.tbOrvaBillingStatementForm3 (InvoiceNumber, IDNum, HospitalBill, ProfFee)
SELECT d.InvoiceNumber, d.IDNum,
       ifnull((SELECT tsql_sum(CASE WHEN l.DrCr = 'C' THEN -l.Amount WHEN l.DrCr = 'P' THEN 0 ELSE l.Amount END)
                 FROM Billing.tbBillOPDailyOut AS l WHERE l.IDNum = d.IDNum), 0),
       CASE WHEN ?2 = 'Y' THEN ifnull((SELECT tsql_sum(l.Amount) FROM Billing.tbBillOPDailyOut AS l
                                        WHERE l.IDNum = d.IDNum AND l.DrCr = 'P'), 0) ELSE 0 END
  FROM Billing.tbOrvaInvoiceDetail AS d WHERE d.InvoiceNumber = ?1;
