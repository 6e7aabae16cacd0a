#pragma once

#include <QString>

// Picks one of the payer accounts of an admission that is billed to several payers, in the pick
// list frmSearchCompany, and gives its account number and company name ("PERSONAL" for an
// account that is not a company: the patient's own, numbered with his hospital number).
class clsMultipleCompany {
public:
    QString Company() const { return m_company; }
    void setCompany(const QString& value) { m_company = value; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& value) { m_accountNum = value; }

    // IDNum is the admission number. True when the user picked an account; AccountNum and
    // Company then hold it. False, with both as they were, when the list was left without a
    // pick. Raises db::Error.
    bool Validate(const QString& IDNum);

private:
    QString m_company;
    QString m_accountNum;
};
