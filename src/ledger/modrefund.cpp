/*
 * Turns a refund entered in boxes into a stored voucher with its charge lines, and reads stored
 * vouchers back. voucherOfBoxes nets the amount and settles the type letter, and linesOf relies on
 * both. IssueRefundVoucher runs the rest in one transaction: it draws a number, saves the record
 * and posts the lines. The table in refundTypes decides which types get an offsetting line and a
 * descriptive text.
 */
#include "ledger/modrefund.h"

#include "ledger/modtransactionentry.h"
#include "platform/components/admission.h"
#include "platform/db/recordset.h"

namespace refund {

namespace {

QVariant amount(const db::Currency& value)
{
    return QVariant::fromValue(value);
}

}  // namespace

// Rows follow the option number and not the alphabet: "H" is option 3, ahead of "E" to "G". "D"
// has no row because typeOf maps it to "C". The list is built on the first call and kept, so the
// returned reference stays valid.
const QList<RefundType>& refundTypes()
{
    static const QList<RefundType> types{
        {0, 'A', "", false, nullptr},
        {1, 'B', "", false, nullptr},
        {2, 'C', "", true, nullptr},
        {3, 'H', "PAYMENT FOR SPECIAL PROCEDURES", false, "SP"},
        {4, 'E', "PAYMENT TO KERV LITHOTRIPTER, INC.", false, "CA"},
        {5, 'F', "PAYMENT FOR DOCTOR`S MATERIALS & SUPPLIES", true, "MT"},
        {6, 'G', "PAYMENT FOR DOCTOR`S MEDICINES", true, "DX"},
    };
    return types;
}

// Blanks and case are ignored, so " d " gives the row of "C"; an empty letter gives none.
std::optional<RefundType> typeOf(const QString& letter)
{
    const QString wanted = letter.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("C")
                                                                            : letter.trimmed().toUpper();
    for (const RefundType& type : refundTypes())
        if (wanted == QChar::fromLatin1(type.letter))
            return type;
    return std::nullopt;
}

// Longer counters are not cut: 123 gives "R00000123", 123456789 gives "R123456789".
QString voucherNumber(qint64 counter)
{
    return QStringLiteral("R%1").arg(counter, 8, 10, QLatin1Char('0'));
}

// Apply this once per save, since each call takes the tax off again. With 1,000.00 and a tax of
// 100.00, type "C" becomes "D" with 900.00; other types are reduced too but keep their letter.
Voucher voucherOfBoxes(Voucher boxes)
{
    if (boxes.withholdingTax > db::Currency()) {
        boxes.refundAmount -= boxes.withholdingTax;
        if (boxes.refundType == QLatin1String("C"))
            boxes.refundType = QStringLiteral("D");
    }
    return boxes;
}

// A voucher being issued passes without a number, because IssueRefundVoucher draws it later; the
// admission is required either way.
QString refusal(const Voucher& voucher, bool issuing)
{
    const QString number = voucher.voucherNum.trimmed();
    if (!issuing && (number.isEmpty() || number.compare(QLatin1String(kNew), Qt::CaseInsensitive) == 0))
        return QString::fromLatin1(kNoVoucherNumber);
    if (voucher.idNum.trimmed().isEmpty())
        return QString::fromLatin1(kNoAdmission);
    return {};
}

// Only looks: the series does not move, so another draw can take this number first.
std::optional<qint64> nextCounter(db::Connection& connection)
{
    db::Recordset row = connection.Execute(QString::fromLatin1(kCounterQuery));
    if (row.Eof())
        return std::nullopt;
    return row.Fields(QStringLiteral("RVNum")).toLongLong();
}

// With no row in the table the update changes nothing and raises nothing, so a missing series
// shows only in the read after it.
std::optional<qint64> drawCounter(db::Connection& connection)
{
    connection.Execute(QString::fromLatin1(kDrawStatement));
    db::Recordset row = connection.Execute(QString::fromLatin1(kCounterAfterDraw));
    if (row.Eof())
        return std::nullopt;
    return row.Fields(QStringLiteral("RVNum")).toLongLong();
}

void SaveRefundVoucher(db::Connection& connection, const Voucher& v, const QString& userId)
{
    connection.Call(QString::fromLatin1(kSaveProcedure),
                    {v.voucherNum, v.idNum, v.hospNum, amount(v.refundAmount), v.refundType, v.doctorCode, v.accountNum,
                     amount(v.withholdingTax), v.recipient, v.relationship, userId});
}

// Type "D" with a payment of 1,000.00 and a tax of 100.00 gives "RV" 900.00, "FP" 1,000.00 and
// "WD" 100.00. For "E" to "H" the extra line cancels the first: type "H" with 500.00 gives "RV"
// 500.00 and "SP" -500.00.
QList<PostedLine> linesOf(const Voucher& v)
{
    const QString d = QStringLiteral("D");
    const QString p = QStringLiteral("P");
    QList<PostedLine> lines{
        {v.refundType == QLatin1String("B") ? QStringLiteral("99") : QStringLiteral("RV"), {}, v.refundAmount, d}};
    if (v.refundType == QLatin1String("C") || v.refundType == QLatin1String("D")) {
        lines << PostedLine{QStringLiteral("FP"), v.doctorCode, v.payment, p};
        if (v.refundType == QLatin1String("D"))
            lines << PostedLine{QStringLiteral("WD"), v.doctorCode, v.withholdingTax, p};
    }
    const std::optional<RefundType> type = typeOf(v.refundType);
    if (type && type->extraCode)
        lines << PostedLine{QString::fromLatin1(type->extraCode), {}, -v.refundAmount, d};
    return lines;
}

void PostRefundLines(db::Connection& connection, const Voucher& v, const QString& userId)
{
    const QString patientType = components::patientType(v.idNum);
    for (const PostedLine& line : linesOf(v))
        connection.Call(QString::fromLatin1(kChargesProcedure),
                        {patientType, v.idNum, v.hospNum, v.voucherNum, line.revenueCode, line.item,
                         QStringLiteral("1"), amount(line.amount), userId, QString(), line.flag, QString(), QString(),
                         v.accountNum});
    // The text is saved under the same code and negative amount as the extra line of linesOf, so
    // change the two together.
    const std::optional<RefundType> type = typeOf(v.refundType);
    if (type && type->extraCode)
        connection.Call(QString::fromLatin1(kSpecificationProcedure),
                        {v.idNum, v.voucherNum, v.description.toUpper(), QString::fromLatin1(type->extraCode),
                         amount(-v.refundAmount), QString()});
}

std::optional<QString> IssueRefundVoucher(db::Connection& connection, Voucher& voucher, const QString& userId)
{
    // The number, the record and the lines stand or fall together: a voucher number is used up
    // only by a voucher that was posted.
    db::Transaction transaction(connection);
    const std::optional<qint64> counter = drawCounter(connection);
    if (!counter)
        return std::nullopt;
    // Set before the two calls below, because both read the number from voucher.
    voucher.voucherNum = voucherNumber(*counter);
    SaveRefundVoucher(connection, voucher, userId);
    PostRefundLines(connection, voucher, userId);
    transaction.commit();
    return voucher.voucherNum;
}

std::optional<FoundVoucher> findVoucher(db::Connection& connection, const QString& voucherNum)
{
    db::Recordset row = connection.Call(QString::fromLatin1(kSearchProcedure), {voucherNum});
    if (row.Eof())
        return std::nullopt;
    auto text = [&row](const char* name) { return row.Fields(QString::fromLatin1(name)).toString(); };
    FoundVoucher found;
    found.voucherNum = text("VoucherNum");
    found.idNum = text("IDNum");
    found.hospNum = text("HospNum");
    found.accountNum = text("AccountNum");
    found.refundAmount = row.Fields(QStringLiteral("RefundAmount")).toCurrency();
    found.refundType = text("RefundType");
    found.doctorCode = text("DoctorCode");
    found.doctorName = text("DoctorName");
    found.withholdingTax = row.Fields(QStringLiteral("WithholdingTax")).toCurrency();
    found.recipient = text("Recipient");
    found.relationship = text("Relationship");
    return found;
}

std::optional<double> withholdingRate(db::Connection& connection, const QString& doctorCode)
{
    db::Recordset row = connection.Call(QString::fromLatin1(kWithholdingProcedure), {doctorCode.trimmed()});
    if (row.Eof())
        return std::nullopt;
    return row.Fields(QStringLiteral("WithHoldTax")).toDouble();
}

// Half a centavo goes away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
db::Currency withholdingOf(const db::Currency& value, double rate)
{
    return (value * rate).roundHalfAwayFromZero(2);
}

report::Request refundVoucherReport(const QString& voucherNum, const QString& refundType, const QString& idNum)
{
    return {QStringLiteral("RefundVoucher.rpt"), QStringLiteral("Refund Voucher"), {voucherNum, refundType, idNum}, {}};
}

}  // namespace refund
