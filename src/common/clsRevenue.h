#pragma once

#include <QString>

#include "common/buildfilerecord.h"

// Finds a revenue code of Build_File..tbCoRevenueCode for an entry field: a numeric text is a
// code, any other text the beginning of a revenue name. As clsDoctor; code() is the RevenueID
// and Description() the ItemName.
class clsRevenue : public picklist::BuildFileRecord {
public:
    clsRevenue();

    QString Status() const { return m_status; }
    void setStatus(const QString& value) { m_status = value; }
    bool LoadRevenue(const QString& RevenueID) { return load(RevenueID); }
    bool SearchRevenue(const QString& RevenueID) { return search(RevenueID); }
};
