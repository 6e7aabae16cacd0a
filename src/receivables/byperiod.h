#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "common/reportdialog.h"

// The period reports of the receivables: their detail, the company payments, the health-care
// programme, the collections, the HMO receivables, the untransmitted accounts, an account's ledger
// and the doctors' allocated fees.
namespace receivables {

enum class PayerKind { Personal = 1, Company = 2, Other = 3 };

struct ByPeriodValues {
    QString reportType;  // as the opener sent it: the viewer's caption
    QString site;
    QDate beginning, ending;
    QString account;  // "PERSONAL", the code as typed, or empty for every account
    PayerKind kind = PayerKind::Other;
    bool withPF = false, byBusinessClass = false, byAdmission = true;
    QString code, accountName;  // the code box trimmed, the name box as it shows
    QString signatory, userName, userCode;
    QString hospitalName, hospitalAddress;
    double healthCareLimit = 0;
};
// By the report type in capitals.
const reportkit::ReportTable<ByPeriodValues>& byPeriodTable();
std::optional<report::Request> byPeriodReport(const ByPeriodValues& values);

}  // namespace receivables
