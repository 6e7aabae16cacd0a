#pragma once

#include <QString>

#include "platform/db/recordset.h"

// A vendor of the accounting department, looked up by code or name for the doctors' build file.
// One instance serves one look-up; it only reads.
class clsVendor {
public:
    // Takes the vendor that searchText names: the one the exact search finds, or, when the text
    // matches several, the one the clerk picks in the list "Vendors" ("Disbursing Officers" for
    // the class "C"). False when nothing matches ("Item does not exists.") or the list is left
    // without a pick; the properties then keep what they held. Raises db::Error.
    bool Validate(const QString& searchText, const QString& vendorClass);

    QString VendorID, Company, Address1, Address2, Phone, VAT, City, Province, ZipCode, TIN, Contact, AccountCode, Fax,
        ClassificationID, WithholdingTax, LastName, FirstName, MiddleName;
    bool Active = false;
    qint16 APType = 0;
    qint16 APTerm = 0;
    double WTXRate = 0;
    double VATRate = 0;
    double INRate = 0;

private:
    void take(const db::Recordset& row);
};
