-- Billing..fn_IsHMO
-- Whether an out-patient consultation is on the account of an HMO: "Y" when its payer account is
-- an HMO in the company build file, "N" otherwise (also for an unknown consultation). The charge
-- entry takes HMO rates (class "C") for such a consultation.
-- Returns: scalar
-- ?1 out-patient consultation number
SELECT CASE WHEN EXISTS (SELECT 1
                           FROM Patient_Data.tbOutPatient o
                           JOIN Build_File.tbCoCompany c ON c.AccountNum = o.AccountNum
                          WHERE o.IDNum = ?1 AND c.isHMO = 1)
            THEN 'Y' ELSE 'N' END AS IsHMO;
