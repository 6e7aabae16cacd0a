#include "dataaccess/clsaccountstatus.h"

#include "dataaccess/clssearchprocedures.h"
#include "platform/db/numbers.h"
#include "startup/modorva.h"

namespace {

// An amount with two decimals, a half away from zero, read back as a number: the rounded form
// of an amount and of a sum.
double twoDecimals(double value)
{
    return ModORVA::ToNumber(ModORVA::FormatAmount(db::numberText(value), 1));
}

struct Sums {
    double payment = 0, deposit = 0, creditWithoutFeesAndMedicare = 0, creditWithFees = 0, creditWithoutFees = 0;
    double creditWithoutPaymentAndDeposit = 0, debitWithFees = 0, debitWithoutFees = 0;
    double debitWithoutPaymentAndDeposit = 0, debitWithoutFeesAndMedicare = 0, feeDebit = 0, feeCredit = 0;
    double ss = 0, mn = 0, mp = 0;
    bool adjusted = false;
};

// A row's amount goes in rounded first or as read; most sums are rounded after each addition,
// the doctors' fee sums are not.
void addRounded(double& sum, double amount)
{
    sum = twoDecimals(sum + amount);
}

void addRow(Sums& s, const QString& drCr, const QString& revenueId, const QString& amountText)
{
    const double rounded = ModORVA::ToNumber(ModORVA::FormatAmount(amountText, 1));
    const double asRead = ModORVA::ToNumber(amountText);
    if (drCr == QLatin1String("C")) {
        if (revenueId == QLatin1String("SS")) {
            addRounded(s.ss, rounded);
        } else if (revenueId == QLatin1String("MN")) {
            addRounded(s.mn, rounded);
            s.adjusted = true;
        } else {
            if (revenueId == QLatin1String("PY"))
                addRounded(s.payment, rounded);
            else if (revenueId == QLatin1String("PP"))
                addRounded(s.deposit, rounded);
            else
                addRounded(s.creditWithoutPaymentAndDeposit, rounded);
            addRounded(s.creditWithoutFeesAndMedicare, rounded);
            addRounded(s.creditWithFees, asRead);
            addRounded(s.creditWithoutFees, asRead);
        }
    } else if (drCr == QLatin1String("D")) {
        if (revenueId == QLatin1String("MP")) {
            addRounded(s.mp, rounded);
            s.adjusted = true;
        } else {
            addRounded(s.debitWithFees, asRead);
            addRounded(s.debitWithoutFees, asRead);
            addRounded(s.debitWithoutPaymentAndDeposit, rounded);
            addRounded(s.debitWithoutFeesAndMedicare, rounded);
        }
    } else if (drCr == QLatin1String("P")) {
        if (revenueId == QLatin1String("MD")) {
            s.debitWithFees += asRead;
            s.feeDebit += asRead;
            s.debitWithoutPaymentAndDeposit += rounded;
        } else if (revenueId == QLatin1String("MF")) {
            addRounded(s.ss, rounded);
        } else {
            s.creditWithFees += asRead;
            s.feeCredit += asRead;
            s.creditWithoutPaymentAndDeposit += rounded;
        }
    }
}

}  // namespace

bool clsAccountStatus::ComputeDebitCreditAndBalance(const QString& AdmissionNumber)
{
    clsSearchProcedures search = m_connection ? clsSearchProcedures(*m_connection) : clsSearchProcedures();
    // The same three-way choice, and statements, as the transactions with their doctors' entries.
    db::Recordset rows = search.Transactions_Minimum_Data(AdmissionNumber);
    return ComputeFromRows(rows);
}

bool clsAccountStatus::ComputeFromRows(db::Recordset& rows)
{
    Sums s;
    bool seen = false;
    for (rows.MoveFirst(); rows.IsOpen() && !rows.Eof(); rows.MoveNext()) {
        seen = true;
        addRow(s, ModORVA::UpperTrim(rows.Fields(QStringLiteral("DrCr")).toString()),
               ModORVA::UpperTrim(rows.Fields(QStringLiteral("RevenueID")).toString()),
               rows.Fields(QStringLiteral("Amount")).toString());
    }
    rows.Close();
    if (!seen)
        return false;

    Payment = s.payment;
    Deposit = s.deposit;
    CreditWithMedicalFees = s.creditWithFees;
    CreditWithoutMedicalFees = s.creditWithoutFees;
    CreditWithoutPaymentAndDeposit = s.creditWithoutPaymentAndDeposit;
    CreditWithoutMedicalFeesAndMedicare = s.creditWithoutFeesAndMedicare;
    DebitWithMedicalFees = s.debitWithFees;
    DebitWithoutMedicalFees = s.debitWithoutFees;
    DebitWithoutPaymentAndDeposit = s.debitWithoutPaymentAndDeposit;
    DebitWithoutMedicalFeesAndMedicare = s.debitWithoutFeesAndMedicare;
    MedicalFeeDebit = s.feeDebit;
    MedicalFeeCredit = s.feeCredit;
    MedicalFeeTotal = MedicalFeeDebit - MedicalFeeCredit;
    TotalCreditMemoAndDeposit = 0;

    // The Medicare share is taken off the balances once: by the adjustment rows when there are any.
    const double ssAndMn = s.ss + s.mn;
    const double deduction = ssAndMn > s.mp ? ssAndMn : ssAndMn == s.mp ? s.ss : s.mp;
    if (s.adjusted) {
        BalanceWithMedicalFees = twoDecimals(DebitWithMedicalFees - CreditWithMedicalFees - deduction);
        BalanceWithoutMedicalFees = twoDecimals(DebitWithoutMedicalFees - CreditWithoutMedicalFees - deduction);
        BalanceWithoutMedicalFeesAndMedicare = twoDecimals(DebitWithoutMedicalFeesAndMedicare
                                                           - CreditWithoutMedicalFeesAndMedicare - deduction);
    } else {
        BalanceWithMedicalFees = DebitWithMedicalFees - CreditWithMedicalFees - s.ss;
        BalanceWithoutMedicalFees = DebitWithoutMedicalFees - CreditWithoutMedicalFees - s.ss;
        BalanceWithoutMedicalFeesAndMedicare = DebitWithoutMedicalFeesAndMedicare - CreditWithoutMedicalFeesAndMedicare;
    }
    Medicare = s.adjusted && twoDecimals(s.ss - s.mp + s.mn) > 0 ? 0 : s.ss;
    return true;
}

bool clsAccountStatus::EstablishedConnection(const QString& /*ServerName*/, const QString& /*Databasename*/)
{
    return false;
}
