-- Who may log in to the program on an embedded data folder, and with what password. A SQL Server
-- checks its own logins; there this table only tells who may edit the user settings.
--
-- PasswordHash is never the password: it is "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and
-- hash in base64), a salted PBKDF2-HMAC-SHA256 of what the user chose. Null means the user has
-- not chosen a password yet: the login dialog asks for one the first time he logs in.
CREATE TABLE IF NOT EXISTS Password.tbLoginUsers (
    EmployeeID           TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                         REFERENCES tbPasswordMain(EmployeeID),
    PasswordHash         TEXT,
    CanEditUserSettings  BIT NOT NULL DEFAULT 0,
    PasswordSetAt        DATETIME                 -- when the password was last chosen
);
