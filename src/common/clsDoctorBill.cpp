#include "common/clsDoctorBill.h"

#include <QRegularExpression>

#include "common/frmLookupDocBill.h"
#include "common/picklistdialog.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"

namespace {

// A whole number from 0 up that fits 32 bits: doctor codes and bill item ids.
std::optional<qint32> wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 value = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

void clsDoctorBill::empty()
{
    m_docCode = 0;
    m_docBillID = 0;
    m_description.clear();
    m_amount = db::Currency();
}

bool clsDoctorBill::LoadDoctorBill(qint32 DoctorBillID)
{
    if (DoctorBillID == m_docCode)
        return true;
    if (DoctorBillID == 0) {
        empty();
        return true;
    }
    const db::Recordset item = picklist::loginConnection().Execute(
        QStringLiteral("Select * From Build_File..tbCoDoctorBill Where DoctorBillID = ?"), {DoctorBillID});
    if (item.Eof()) {
        empty();
        return false;
    }
    m_docCode = qint32(item[QStringLiteral("DoctorBillID")].toLongLong());
    m_description = item[QStringLiteral("Description")].toString();
    m_amount = item[QStringLiteral("Amount")].toCurrency();
    return true;
}

bool clsDoctorBill::SearchDocBill(const QString& DoctorID, const QString& SearchKey)
{
    const std::optional<qint32> doctor = wholeNumber(DoctorID);
    if (!doctor)
        return false;
    frmLookupDocBill::setSearchString(SearchKey);
    frmLookupDocBill::setLookupType(*doctor);
    ui::ShowModal(ui::Form<frmLookupDocBill>());
    if (ModORVA::gLookupResult.isEmpty())
        return false;
    // A pick that is not an item's id picks nothing; nor does id 0, which would otherwise
    // empty the item held and answer as if one had been picked.
    const std::optional<qint32> picked = wholeNumber(ModORVA::gLookupResult);
    if (!picked || *picked == 0)
        return false;
    return LoadDoctorBill(*picked);
}
