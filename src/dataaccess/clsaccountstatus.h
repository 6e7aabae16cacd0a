#pragma once

#include <QString>

#include <optional>

#include "platform/db/connection.h"

// The debits, credits and balances of one admission, summed from its transactions (its
// consultation's too when one is linked to it), as the commission run decides which admissions
// are fully paid.
class clsAccountStatus {
public:
    clsAccountStatus() = default;  // reads on the login connection
    explicit clsAccountStatus(db::Connection connection)
        : m_connection(std::move(connection))
    { }

    double ReceivableLateAdjustment = 0;
    double ReceivableLateCharges = 0;
    double ReceivableProfFee = 0;
    double ReceivableHospitalBill = 0;
    double BalanceWithoutMedicalFeesAndMedicare = 0;
    double DebitWithoutMedicalFeesAndMedicare = 0;
    double CreditWithoutMedicalFeesAndMedicare = 0;
    double Medicare = 0;
    double CreditWithoutPaymentAndDeposit = 0;
    double TotalCreditMemoAndDeposit = 0;
    double DebitWithoutPaymentAndDeposit = 0;
    double Deposit = 0;
    double Payment = 0;
    double BalanceWithoutMedicalFees = 0;
    double MedicalFeeTotal = 0;
    double MedicalFeeCredit = 0;
    double MedicalFeeDebit = 0;
    double BalanceWithMedicalFees = 0;
    double DebitWithoutMedicalFees = 0;
    double DebitWithMedicalFees = 0;
    double CreditWithoutMedicalFees = 0;
    double CreditWithMedicalFees = 0;
    QString IDNum;

    // True, with the figures set, when the admission has at least one transaction row; false,
    // every figure as it was, when it has none. Raises db::Error, the figures as they were.
    bool ComputeDebitCreditAndBalance(const QString& AdmissionNumber);
    // The figures of the rows of a transactions result (DrCr, RevenueID, Amount), as above.
    bool ComputeFromRows(db::Recordset& rows);

    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);

private:
    std::optional<db::Connection> m_connection;
};
