#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

// The co-maker build file: its list, the patients a co-maker stands for, its save and delete;
// and the length every text of the patient build files is held to.
namespace patients {

// The longest text a box of the build files saves; a longer one is refused with a message.
inline constexpr int kMaxTextLength = 255;

// The first of the (label, text) pairs whose text is longer than kMaxTextLength, as the message
// that refuses it; none when every text fits.
std::optional<QString> textTooLong(const QList<std::pair<QString, QString>>& texts);

inline constexpr const char* kNewCoMaker = "NEW";

struct CoMaker {
    QString code;  // kNewCoMaker for one not saved yet
    QString lastName, firstName, middleName, street, zipCode, telephone;
    QString relationship, employerName, employerAddress, employerTelephone;
};

// Billing..sp_Orva_Load_CoMakers for the search text as typed. Raises db::Error.
db::Recordset LoadCoMakers(const QString& searchText);
// Billing..sp_Orva_Load_PxProm for the co-maker's code. Raises db::Error.
db::Recordset LoadCoMakerPatients(const QString& code);
// Billing..sp_Orva_Save_CoMaker with its twelve values, the user's employee code eighth.
// Raises db::Error.
void SaveCoMaker(db::Connection& connection, const CoMaker& coMaker, const QString& userId);
// Billing..sp_Orva_Delete_CoMaker. Raises db::Error.
void DeleteCoMaker(db::Connection& connection, const QString& code);

}  // namespace patients
