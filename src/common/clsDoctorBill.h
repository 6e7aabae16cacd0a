#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// Picks one of a doctor's professional-fee bill items (Build_File..tbCoDoctorBill) in the look-up
// window frmLookupDocBill and gives its id, description and amount.
class clsDoctorBill {
public:
    db::Currency Amount() const { return m_amount; }
    void setAmount(db::Currency value) { m_amount = value; }
    // Held until the instance ends; the statements run on the login connection.
    void setActiveConnection(const db::Connection& connection) { m_activeConnection = connection; }
    // Loads one item: True when loaded (or already loaded; id 0 empties the item); False when
    // there is no such item, which empties it. Raises db::Error when it cannot be read.
    bool LoadDoctorBill(qint32 DoctorBillID);
    QString Description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    // The DoctorBillID of the item held; 0 when none.
    qint32 DocCode() const { return m_docCode; }
    void setDocCode(qint32 value) { m_docCode = value; }
    // Stored only.
    qint32 DocBillID() const { return m_docBillID; }
    void setDocBillID(qint32 value) { m_docBillID = value; }
    // Shows the doctor's items, first searched with SearchKey, for a pick. True when an item was
    // picked and loaded. False, with the item held left as it was, when the window was left
    // without a pick, when the pick is no item id or is 0, or when DoctorID is not a whole number
    // (then no window opens). Raises
    // db::Error when the picked item cannot be read.
    bool SearchDocBill(const QString& DoctorID, const QString& SearchKey);

private:
    void empty();

    db::Currency m_amount;
    QString m_description;
    qint32 m_docCode = 0;
    qint32 m_docBillID = 0;
    db::Connection m_activeConnection;
};
