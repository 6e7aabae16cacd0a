-- Billing..sp_ORVA_PostDisbursement
-- Posts the period's in-patients' cash fees paid in cash, of one doctor or of all, for disbursement: each
-- fee not yet posted gets the posting date and the document number IyymmddCC.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- ?3 doctor code; empty for all doctors
-- ?4 copy option 1 local, 2 bank, 3 both (the bank copy takes the doctors with a bank account)
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid
   SET PostingDate = date(?2), DocNumber = 'I' || substr(strftime('%Y%m%d', date(?2)), 3) || 'CC'
 WHERE PayType = 'CC' AND PatientType = 'I' AND TransDate BETWEEN date(?1) AND date(?2) AND PostingDate IS NULL
   AND (ifnull(?3, '') = '' OR ItemID = ?3)
   AND (trim(ifnull(?4, '3')) <> '2'
        OR ItemID IN (SELECT DoctorID FROM Build_File.tbCoDoctor WHERE ifnull(BankAccount, '') <> ''))
   AND (trim(ifnull(?4, '3')) <> '1'
        OR ItemID IN (SELECT DoctorID FROM Build_File.tbCoDoctor WHERE ifnull(BankAccount, '') = ''));
