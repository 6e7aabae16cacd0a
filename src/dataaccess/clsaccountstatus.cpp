#include "dataaccess/clsaccountstatus.h"

#include <array>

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

// How a row's amount goes into a sum: rounded to two decimals first or as read, and the sum
// rounded after the addition or not.
enum class Way { RoundedRounded, AsReadRounded, RoundedPlain, AsReadPlain };

struct Into {
    double Sums::*sum = nullptr;
    Way way = Way::RoundedRounded;
};

struct Rule {
    const char* drCr;
    const char* revenueId;  // "" for any other code of the flag
    std::array<Into, 4> into;
    bool adjusts = false;  // a Medicare adjustment row
};

constexpr Way R = Way::RoundedRounded, A = Way::AsReadRounded, r = Way::RoundedPlain, a = Way::AsReadPlain;

// The classification of the transaction rows; the first rule of the row's flag that names its
// code, else the flag's rule for any other code.
const Rule kRules[] = {
    {"C",
     "PY",
     {{{&Sums::payment, R},
       {&Sums::creditWithoutFeesAndMedicare, R},
       {&Sums::creditWithFees, A},
       {&Sums::creditWithoutFees, A}}}},
    {"C",
     "PP",
     {{{&Sums::deposit, R},
       {&Sums::creditWithoutFeesAndMedicare, R},
       {&Sums::creditWithFees, A},
       {&Sums::creditWithoutFees, A}}}},
    {"C", "SS", {{{&Sums::ss, R}}}},
    {"C", "MN", {{{&Sums::mn, R}}}, true},
    {"C",
     "",
     {{{&Sums::creditWithoutPaymentAndDeposit, R},
       {&Sums::creditWithoutFeesAndMedicare, R},
       {&Sums::creditWithFees, A},
       {&Sums::creditWithoutFees, A}}}},
    {"D", "MP", {{{&Sums::mp, R}}}, true},
    {"D",
     "",
     {{{&Sums::debitWithFees, A},
       {&Sums::debitWithoutFees, A},
       {&Sums::debitWithoutPaymentAndDeposit, R},
       {&Sums::debitWithoutFeesAndMedicare, R}}}},
    {"P", "MD", {{{&Sums::debitWithFees, a}, {&Sums::feeDebit, a}, {&Sums::debitWithoutPaymentAndDeposit, r}}}},
    {"P", "MF", {{{&Sums::ss, R}}}},
    {"P", "", {{{&Sums::creditWithFees, a}, {&Sums::feeCredit, a}, {&Sums::creditWithoutPaymentAndDeposit, r}}}},
};

void addRow(Sums& s, const QString& drCr, const QString& revenueId, const QString& amountText)
{
    const Rule* rule = nullptr;
    for (const Rule& candidate : kRules) {
        if (drCr == QLatin1String(candidate.drCr)
            && (revenueId == QLatin1String(candidate.revenueId) || !*candidate.revenueId)) {
            rule = &candidate;
            break;
        }
    }
    if (!rule)
        return;  // another flag adds nothing
    const double rounded = ModORVA::ToNumber(ModORVA::FormatAmount(amountText, 1));
    const double asRead = ModORVA::ToNumber(amountText);
    for (const Into& into : rule->into) {
        if (!into.sum)
            break;
        double& sum = s.*into.sum;
        const bool roundedFirst = into.way == Way::RoundedRounded || into.way == Way::RoundedPlain;
        sum += roundedFirst ? rounded : asRead;
        if (into.way == Way::RoundedRounded || into.way == Way::AsReadRounded)
            sum = twoDecimals(sum);
    }
    s.adjusted = s.adjusted || rule->adjusts;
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
