/*
 * Looks a vendor up through one stored procedure whose first argument picks the mode: an exact
 * search, a count of the matches, or the list behind the pick window. One exact hit is taken at
 * once; otherwise the count decides between a message and the list. The clerk's pick is then read
 * again by its code, and both successful paths end in take, which copies the row into the
 * properties.
 */
#include "doctors/clsVendor.h"

#include "common/picklistdialog.h"
#include "doctors/frmSearchVend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"

namespace {

const QString kSearch = QStringLiteral("ACCOUNTING..sp_Search_Vend");

db::Recordset search(const QString& mode, const QString& text, const QString& vendorClass)
{
    return picklist::loginConnection().Call(kSearch, {mode, text, vendorClass});
}

}  // namespace

bool clsVendor::Validate(const QString& searchText, const QString& vendorClass)
{
    const db::Recordset exact = search(QStringLiteral("1"), searchText, vendorClass);
    // Several exact hits are as undecided as none, so both cases go on to the count and the list.
    if (exact.RecordCount() == 1) {
        take(exact);
        return true;
    }
    const db::Recordset count = search(QStringLiteral("2"), searchText, vendorClass);
    // The end-of-rows test comes first, so that RecCount is read just from a row that exists.
    if (count.Eof() || count[QStringLiteral("RecCount")].toInt() <= 0) {
        ui::MsgBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation);
        return false;
    }
    // The list window is set up through class-level calls before it is shown, and its outcome is
    // read the same way afterwards.
    frmSearchVend::setSearchCaption(vendorClass == QLatin1String("C") ? QStringLiteral("Disbursing Officers")
                                                                      : QStringLiteral("Vendors"));
    frmSearchVend::setCriteria(searchText);
    frmSearchVend::setQuery(kSearch + QStringLiteral(" '0', '##', ?"), {vendorClass});
    ui::ShowModal(ui::Form<frmSearchVend>());
    if (!frmSearchVend::Valid())
        return false;
    const db::Recordset picked = search(QStringLiteral("1"), frmSearchVend::ResultCode(), vendorClass);
    // A vendor gone since the list was read is no pick.
    if (picked.Eof())
        return false;
    take(picked);
    return true;
}

void clsVendor::take(const db::Recordset& row)
{
    const auto text = [&](const char* column) { return row[QString::fromLatin1(column)].toString(); };
    VendorID = text("VendorID");
    Company = text("Company");
    Address1 = text("Addr1");
    Address2 = text("Addr2");
    Phone = text("Phone");
    VAT = text("VAT");
    City = text("City");
    Province = text("PROV");
    ZipCode = text("ZIP");
    TIN = text("TIN");
    Contact = text("Contact");
    AccountCode = text("Acct");
    Fax = text("Fax");
    ClassificationID = text("Class");
    WithholdingTax = text("WTax");
    LastName = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    Active = row[QStringLiteral("Active")].toBool();
    APType = qint16(row[QStringLiteral("APType")].toInt());
    APTerm = qint16(row[QStringLiteral("APTerm")].toInt());
    WTXRate = row[QStringLiteral("WTXRate")].toDouble();
    VATRate = row[QStringLiteral("VATRate")].toDouble();
    INRate = row[QStringLiteral("INRate")].toDouble();
}
