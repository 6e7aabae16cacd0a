/*
 * Checks the ledger's calculation and lookup rules by feeding fixed input to functions of the
 * ledger namespace and comparing the answers, mostly as text. The test functions come in pairs:
 * QTest calls the one ending in _data to fill a table, then runs its partner once per row. The
 * partner takes the columns back by name through QFETCH, so name and type must agree on both
 * sides. Small helpers build payer rows, amounts and rights. Structured results are flattened into
 * one string, so a failure shows the whole result at once. The test class has no fields, so no row
 * depends on an earlier one.
 */
#include <QTest>

#include "ledger/modledger.h"
#include "testregistry.h"

using db::Currency;
using ledger::PayerRow;
using ledger::PayerSlot;
using ledger::PayerSlots;

// QTest keeps the cells of a data table by meta type, so the list has to be known to Qt's type
// system before it can be a column.
Q_DECLARE_METATYPE(QList<PayerRow>)

namespace {

// The company is derived from the account, so "A1" gets "CO A1". An amount of std::nullopt plays
// the part of a database Null, which differs from an amount of zero.
PayerRow payer(const char* account, std::optional<Currency> amount, bool primary = false)
{
    PayerRow row;
    row.isPrimary = primary;
    row.accountNum = QString::fromLatin1(account);
    row.amount = amount;
    row.company = QStringLiteral("CO ") + row.accountNum;
    return row;
}

// The parse result is dereferenced without a check, so the text must be a valid amount. Thousands
// separators are accepted, as in "1,500.00".
Currency money(const char* text)
{
    return *Currency::parse(text);
}

// The payerSlots as "account=amount" in the order 0 to 5, "-" for an empty slot.
QString shown(const PayerSlots& payerSlots)
{
    QStringList parts;
    // A slot counts as empty only when both parts are missing. An account without an amount gives
    // "P=", which keeps a payer with a Null amount distinct from the "-" of an unused slot.
    for (const PayerSlot& slot : payerSlots)
        parts << (slot.account.isEmpty() && !slot.amount
                      ? QStringLiteral("-")
                      : slot.account + QLatin1Char('=') + (slot.amount ? slot.amount->toPlain() : QString()));
    return parts.join(QLatin1Char(' '));
}

// Rights are stored under lower-case column names, so "UpdateBill" becomes "updatebill". A right
// that is not granted has no entry at all instead of a false one, and found = false describes a
// user without a rights row.
ModORVA::RightsRow rightsOf(const QStringList& granted, bool found = true)
{
    ModORVA::RightsRow row;
    row.found = found;
    for (const QString& column : granted)
        row.columns.insert(column.toLower(), true);
    return row;
}

}  // namespace

// The rules of the card that need no window: the payer payerSlots, the aging, the enable matrix, the
// command table.
class TstLedgerRules : public QObject {
    Q_OBJECT

private slots:
    void payerSlots_data()
    {
        QTest::addColumn<QList<PayerRow>>("rows");
        QTest::addColumn<QString>("payerSlots");
        const Currency a = money("100");
        // Other payers fill slots 0, 1, 2, 4 and 5 in row order, and slot 3 is kept for the
        // primary wherever it stands in the list. With six others, A1 to A3 land before P, A4 and
        // A5 after it, and A6 finds no slot and drops out.
        QTest::newRow("seven rows, the primary last") << QList<PayerRow>{payer("A1", a),
                                                                         payer("A2", a),
                                                                         payer("A3", a),
                                                                         payer("A4", a),
                                                                         payer("A5", a),
                                                                         payer("A6", a),
                                                                         payer("P", money("900"), true)}
                                                      << "A1=100.00 A2=100.00 A3=100.00 P=900.00 A4=100.00 A5=100.00";
        // Slot 0 keeps the account A1 although it has no amount, hence "A1=" and not "-".
        QTest::newRow("a Null amount leaves the box empty")
            << QList<PayerRow>{payer("A1", std::nullopt), payer("P", money("50"), true)} << "A1= - - P=50.00 - -";
        QTest::newRow("a primary row with a Null amount shows no amount")
            << QList<PayerRow>{payer("P", std::nullopt, true)} << "- - - P= - -";
        // P2 overwrites P1 in slot 3. P1 does not move to a free slot, and A1 still takes slot 0
        // as the first row that is not primary.
        QTest::newRow("the last of two primaries wins")
            << QList<PayerRow>{payer("P1", a, true), payer("A1", a), payer("P2", money("7"), true)}
            << "A1=100.00 - - P2=7.00 - -";
        QTest::newRow("no row: the admission's account takes the whole total")
            << QList<PayerRow>{} << "- - - OWN=1500.00 - -";
    }
    void payerSlots()
    {
        QFETCH(QList<PayerRow>, rows);
        QFETCH(QString, payerSlots);
        // Only the account is filled in. In the case without rows the amount comes from the total
        // passed beside it, so "1,500.00" appears as OWN=1500.00. In the other cases neither value
        // shows up in the result.
        PayerSlot own;
        own.account = QStringLiteral("OWN");
        const PayerSlots mapped = ledger::mapPayerRows(rows, own, money("1,500.00"));
        QCOMPARE(shown(mapped), payerSlots);
    }

    // What the primary row takes when the split gives no row: the total less the other rows.
    void remainder_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("others");  // amounts of payerSlots 0, 1, 2, 4, 5; "" empty
        QTest::addColumn<QString>("remainder");
        QTest::newRow("empty rows count 0") << "3,500.00" << QStringList{"", "", "", "", ""} << "3500.00";
        // 3,500.00 less 1,000, 500, 250.50 and 0.50 leaves 1,749.00. The blank third entry leaves
        // its slot without an amount and takes nothing off.
        QTest::newRow("every other row subtracted")
            << "3,500.00" << QStringList{"1000", "500", "", "250.50", "0.50"} << "1749.00";
        // 100.00 less 150 gives -50.00: the remainder may go below zero and is not cut off there.
        QTest::newRow("more given away than billed") << "100.00" << QStringList{"150", "", "", "", ""} << "-50.00";
    }
    void remainder()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, others);
        QFETCH(QString, remainder);
        PayerSlots payerSlots;
        // kFurtherSlots translates a position in the list into a slot number, skipping the primary
        // slot, so the fourth entry goes to slot 4. The list needs an entry for each of those
        // slots, with "" where no amount is to be set.
        for (std::size_t i = 0; i < ledger::kFurtherSlots.size(); ++i)
            if (!others[int(i)].isEmpty())
                payerSlots[ledger::kFurtherSlots[i]].amount = money(others[int(i)].toLatin1().constData());
        payerSlots[ledger::kPrimarySlot].amount = money("99999");  // the primary's own amount is not subtracted
        QCOMPARE(ledger::primaryRemainder(money(total.toLatin1().constData()), payerSlots).toPlain(), remainder);
    }

    // The rows sit on the edges of the buckets: 29 days is still "Current" and 30 is not, 59 is
    // still "30 Days" and 60 is not, and 119 is the last day before "120 Days & Over".
    void aging_data()
    {
        QTest::addColumn<int>("daysAgo");  // of the discharge; 9999: not discharged
        QTest::addColumn<QString>("label");
        QTest::newRow("discharged today") << 0 << "Current";
        QTest::newRow("29 days") << 29 << "Current";
        QTest::newRow("30 days") << 30 << "30 Days";
        QTest::newRow("45 days") << 45 << "30 Days";
        QTest::newRow("59 days") << 59 << "30 Days";
        QTest::newRow("60 days") << 60 << "60 Days";
        QTest::newRow("119 days") << 119 << "90 Days";
        QTest::newRow("120 days") << 120 << "120 Days & Over";
        // A discharge in the future falls in no bucket and gives an empty label, unlike a missing
        // discharge, which counts as "Current".
        QTest::newRow("a discharge after today") << -1 << "";
        QTest::newRow("not discharged") << 9999 << "Current";
    }
    void aging()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, label);
        const QDate today(2026, 3, 1);
        // The late hour shows that calendar days are counted, not elapsed time. For 30 days the
        // discharge is 30 January at 23:50, only 29 days and ten minutes before 1 March begins,
        // yet the label must be "30 Days". The value 9999 yields a null QDateTime instead of a
        // date.
        const QDateTime discharge = daysAgo == 9999 ? QDateTime() : QDateTime(today.addDays(-daysAgo), QTime(23, 50));
        QCOMPARE(ledger::agingLabel(ledger::agingBucket(discharge, today)), label);
    }

    // Rights × discharge × site, one row per combination that matters. The expected states
    // are the 19 buttons ("1" enabled, "0" disabled, "-" hidden), then the late-charges box,
    // the remarks and the status.
    void enableMatrix_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<bool>("discharged");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("states");
        const QStringList every{"RecomputeBill",    "SOA",           "UpdateBill", "Reports", "AdjustBill",
                                "PartitionAccount", "OpenLateCharge"};
        //                                                                           buttons 0..18        late rem sta
        QTest::newRow("every right, discharged, RUQ") << every << true << true << "RUQ"
                                                      << "1111111111111111111 111";
        // At this site buttons 16 and 17, the two for salary deduction, are hidden even with every
        // right. Nothing else differs from the row above.
        QTest::newRow("every right, discharged, other site") << every << true << true << "ZIQ"
                                                             << "1111111111111111--1 111";
        // Without a discharge only buttons 0, 9 and 14 to 18 stay enabled. The late-charges box
        // does too, while the remarks and the status are locked although every right is granted.
        QTest::newRow("every right, not discharged") << every << true << false << "RUQ"
                                                     << "1000000001000011111 100";
        // Buttons 0, 3, 4, 8, 10, 11 and 14 and the late-charges box go off when the rights are
        // missing. The others, with the remarks and the status, need only the discharge or nothing
        // at all.
        QTest::newRow("no rights row, discharged") << QStringList{} << false << true << "RUQ"
                                                   << "0110011101001101111 011";
        QTest::newRow("a row granting nothing, not discharged") << QStringList{} << true << false << "ZIQ"
                                                                << "0000000001000001--1 000";
        // Compared with the row for no rights, buttons 3 and 14 and the late-charges box turn on,
        // while 0, 4, 8, 10 and 11 stay off. Button 14 needs no discharge, as the undischarged row
        // shows, but button 3 does.
        QTest::newRow("only UpdateBill and OpenLateCharge")
            << QStringList{"UpdateBill", "OpenLateCharge"} << true << true << "RUQ"
            << "0111011101001111111 111";
    }
    void enableMatrix()
    {
        QFETCH(QStringList, granted);
        QFETCH(bool, hasRow);
        QFETCH(bool, discharged);
        QFETCH(QString, site);
        QFETCH(QString, states);
        const ledger::ControlStates s = ledger::ledgerControlStates(rightsOf(granted, hasRow), discharged, site);
        QString got;
        // Visibility is tested before the enabled state, so a hidden button reads "-" whichever
        // enabled value it carries. The result has one character per button, in index order, to
        // line up with the expected text.
        for (int i = 0; i < ledger::kButtonCount; ++i)
            got += !s.visible[std::size_t(i)]  ? QLatin1Char('-')
                   : s.enabled[std::size_t(i)] ? QLatin1Char('1')
                                               : QLatin1Char('0');
        got += QLatin1Char(' ');
        for (bool b : {s.lateCharges, s.remarks, s.status})
            got += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, states);
    }

    void admissionKinds_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("recompute");
        // For an inpatient number the flags and the remarks live in two different tables,
        // tbPatient and tbPatient2. The other kinds keep both in tbOutPatient.
        QTest::newRow("confinement") << "12345"
                                     << "Billing..sp_ORVA_LoadConfinementBill"
                                     << "Patient_Data..tbPatient"
                                     << "Patient_Data..tbPatient2"
                                     << "Billing..sp_ORVA_RecomputeInPatient";
        QTest::newRow("emergency-room visit") << "4501B"
                                              << "Billing..sp_ORVA_LoadConfinementBill_OutPatient"
                                              << "Patient_Data..tbOutPatient"
                                              << "Patient_Data..tbOutPatient"
                                              << "Billing..sp_ORVA_RecomputeOutPatient";
        // The capital B decides only which bill procedure runs. "4501b" gets the ordinary
        // confinement bill but still counts as an outpatient number for the tables and for the
        // recompute procedure, so the two decisions must not be merged into one.
        QTest::newRow("small b is no emergency-room visit") << "4501b"
                                                            << "Billing..sp_ORVA_LoadConfinementBill"
                                                            << "Patient_Data..tbOutPatient"
                                                            << "Patient_Data..tbOutPatient"
                                                            << "Billing..sp_ORVA_RecomputeOutPatient";
        QTest::newRow("consultation") << "P004001"
                                      << "Billing..sp_ORVA_LoadConfinementBill"
                                      << "Patient_Data..tbOutPatient"
                                      << "Patient_Data..tbOutPatient"
                                      << "Billing..sp_ORVA_RecomputeOutPatient";
    }
    void admissionKinds()
    {
        QFETCH(QString, admission);
        QFETCH(QString, bill);
        QFETCH(QString, flags);
        QFETCH(QString, remarks);
        QFETCH(QString, recompute);
        QCOMPARE(ledger::billProcedure(admission), bill);
        QCOMPARE(ledger::flagTable(admission), flags);
        QCOMPARE(ledger::remarksTable(admission), remarks);
        QCOMPARE(ledger::recomputeProcedure(admission), recompute);
    }

    // Each button's window, whether it needs the receivable row, and the values it hands over in
    // their order.
    void buttonTargets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("needsReceivable");
        QTest::addColumn<QString>("values");
        // Puts the index into the row's name, such as "3 Transaction Entry", so that a failing row
        // can be matched to its button. An empty window means that the button opens none by
        // itself.
        auto row = [](int index, const char* tooltip, const char* window, bool receivable, const char* values) {
            QTest::addRow("%d %s", index, tooltip)
                << index << QString::fromLatin1(tooltip) << QString::fromLatin1(window) << receivable
                << QString::fromLatin1(values);
        };
        // Amounts lose their separators and trailing zeros, so "6,860.50" becomes 6860.5, and a
        // blank amount is handed over as 0. Blank accounts and companies stay blank. The third
        // part of the admission is 00008041 here, not the card's own account 1003.
        row(0, "Statement of Account", "frmStatementOfAccountOptions", false,
            "Admission=100037/00008041/00008041 PrimaryCompany=PERSONAL Company1=SAGIP "
            "Company2=BENEFIT "
            "Company3=KALINGA Company4= Company5= PrimaryAmount=2040 Amount1=10000 Amount2=6860.5 Amount3=0 Amount4=0 "
            "Amount5=0");
        row(1, "Certification", "frmCertification", false,
            "Admission=100037/00008041/ Address=19 KAMIA ST. MALIWANAG DEMO CITY, DEMO PROVINCE 9901 PatientName=Ms. "
            "LEONORA VILLANUEVA "
            "AdmDate=01/02/2026 09:15:00 dcrDate=01/09/2026 14:40:00 Sex=F");
        row(2, "Receivable Ledger", "", false, "");
        row(3, "Transaction Entry", "frmTransactionEntry", true,
            "Admission=100037/00008041/ FormType=Transaction Entry");
        row(4, "Letters / Reports", "", false, "");
        // The account arrives trimmed, 1003 from " 1003 ", and the negative bill keeps its sign:
        // "-19,900.00" becomes -19900.
        row(5, "Refund &Voucher", "frmRefundVoucher", false,
            "IDNum=100037 HospNum=00008041 AccountNum=1003 HospitalBill=-19900");
        row(6, "Listing of AR Entries", "", false, "");
        row(7, "Next Patient", "frmLookUp", false, "FormType=Patient's Ledger SearchCriteria=00008041");
        row(8, "Trans. Correction", "frmTransactionEntry", true,
            "Admission=100037/00008041/ FormType=Transaction Correction Entry");
        row(9, "Close/Cancel", "", false, "");
        row(10, "Recompute Bill", "", false, "");
        row(11, "Multiple Company", "frmTransferAccount", false, "Admission=100037/00008041/");
        // The admission number is left out on purpose of the expected value: this window receives
        // the hospital number alone.
        row(12, "Patient Information", "frmPatientMasterFileInfo", false, "Admission=/00008041/");
        row(13, "Save", "", false, "");
        // Here the account goes into the admission as it stands on the card, with its blanks,
        // unlike for button 5. That is why the expected text has a blank before 1003 and two after
        // it.
        row(14, "Discount Entry", "frmDiscountComputation", true,
            "Admission=100037/00008041/ 1003  RoomNo=SP201 LastName=VILLANUEVA FirstName=LEONORA "
            "MiddleName=DIZON");
        row(15, "Package Entry", "frmPackageEntry", false, "Admission=100037/00008041/00008041 Gender=F Room=SP201");
        row(16, "Salary Deduction Cancellation", "frmSalaryDeductionEntry", true,
            "Admission=100037/00008041/ FormType=Salary Deduction Cancellation");
        row(17, "Salary Deduction", "frmSalaryDeductionEntry", true,
            "Admission=100037/00008041/ FormType=Salary Deduction Entry");
        row(18, "Consolidation", "", false, "");
    }
    void buttonTargets()
    {
        QFETCH(int, index);
        QFETCH(QString, tooltip);
        QFETCH(QString, window);
        QFETCH(bool, needsReceivable);
        QFETCH(QString, values);
        const ledger::ButtonCommand& command = ledger::buttonCommands()[std::size_t(index)];
        QCOMPARE(command.index, index);
        QCOMPARE(command.tooltip, tooltip);
        QCOMPARE(command.window, window);
        QCOMPARE(command.needsReceivable, needsReceivable);
        // Buttons 2, 4 and 18 open a popup menu and therefore name no window. Buttons 6, 9, 10 and
        // 13 have no window either, but are no popups.
        QCOMPARE(command.popup, index == 2 || index == 4 || index == 18);

        ledger::CommandContext c;
        c.inputs = {QStringLiteral("00008041"), QStringLiteral("100037"), QString()};
        c.hospNumBox = c.inputs.hospNum;
        c.idNumBox = c.inputs.admissionNumber;
        c.room = QStringLiteral("SP201");
        c.account = QStringLiteral(" 1003 ");
        c.lastName = QStringLiteral("VILLANUEVA");
        c.firstName = QStringLiteral("LEONORA");
        c.middleName = QStringLiteral("DIZON");
        c.totalBill = QStringLiteral("-19,900.00");
        // The three payer lists share one slot order with the primary payer at index 3, so an
        // entry has to stand at the same index in each of them.
        c.payerAccounts = {
            QStringLiteral("1003"), QStringLiteral("0101"), QStringLiteral("1002"), QStringLiteral("00008041"), {}, {}};
        c.payerCompanies = {QStringLiteral("SAGIP"),
                            QStringLiteral("BENEFIT"),
                            QStringLiteral("KALINGA"),
                            QStringLiteral("PERSONAL"),
                            {},
                            {}};
        c.payerAmounts = {
            QStringLiteral("10,000.00"), QStringLiteral("6,860.50"), QString(), QStringLiteral("2,040.00"), {}, {}};
        c.addresseeName = QStringLiteral("Ms. LEONORA VILLANUEVA");
        c.address = QStringLiteral("19 KAMIA ST. MALIWANAG DEMO CITY, DEMO PROVINCE 9901");
        c.admissionDate = QStringLiteral("01/02/2026 09:15:00");
        c.dischargeDate = QStringLiteral("01/09/2026 14:40:00");
        c.sex = QStringLiteral("F");
        c.gender = QStringLiteral("F");
        QStringList got;
        for (const auto& [name, value] : ledger::dispatchValues(index, c)) {
            // For a value of another type this yields a default AdmissionRef, so the type check
            // below decides whether its parts or the plain text are printed.
            const auto admission = value.value<components::AdmissionRef>();  // number/hospital number/account
            got << name + QLatin1Char('=')
                       + (value.metaType() == QMetaType::fromType<components::AdmissionRef>()
                              ? QStringList{admission.number, admission.hospNum, admission.account}.join(
                                  QLatin1Char('/'))
                              : value.toString());
        }
        QCOMPARE(got.join(QLatin1Char(' ')), values);
    }

    void statusCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("O.K.") << "O.K."
                              << "0";
        // Blanks around the text are ignored, so " D.A. " still finds code 1.
        QTest::newRow("D.A. with blanks") << " D.A. "
                                          << "1";
        QTest::newRow("B.D.") << "B.D."
                              << "2";
        // Text that is no known status has no code. The rule returns an empty optional, which the
        // test shows as "none", so this case cannot be mistaken for code 0.
        QTest::newRow("typed over") << "BAD"
                                    << "none";
    }
    void statusCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(ledger::statusCode(text).value_or(QStringLiteral("none")), code);
    }

    void card_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("addressee");
        QTest::newRow("M") << "M"
                           << "Mr. JUAN DELA CRUZ";
        QTest::newRow("F") << "F"
                           << "Ms. JUAN DELA CRUZ";
        // Only a capital "M" gives "Mr."; a small one or a missing sex falls through to "Ms.".
        QTest::newRow("small m") << "m"
                                 << "Ms. JUAN DELA CRUZ";
        QTest::newRow("none") << ""
                              << "Ms. JUAN DELA CRUZ";
    }
    void card()
    {
        QFETCH(QString, sex);
        QFETCH(QString, addressee);
        QCOMPARE(ledger::addresseeName(sex, QStringLiteral(" JUAN "), QStringLiteral("DELA CRUZ ")), addressee);
        ledger::PatientInfo p;
        p.houseStreet = QStringLiteral(" 1 MAIN ST. ");
        p.barangay = QStringLiteral("POBLACION ");
        p.town = QStringLiteral(" DEMO CITY");
        p.province = QStringLiteral("DEMO PROVINCE ");
        p.zipCode = QStringLiteral("9901");
        // Each part is trimmed first. Then a comma follows the town and two blanks stand before
        // the zip code, so the spacing in the expected text is exact and must not be tidied.
        QCOMPARE(ledger::cardAddress(p), QStringLiteral("1 MAIN ST. POBLACION DEMO CITY, DEMO PROVINCE  9901"));
        QCOMPARE(ledger::cardTime(QDateTime(QDate(2026, 1, 2), QTime(13, 5))), QStringLiteral("01:05 PM"));
        // A missing date gives an empty text, which leaves the box on the card blank.
        QCOMPARE(ledger::cardDate(QDateTime()), QString());
    }
};

ORVA_TEST_CLASS(TstLedgerRules)

#include "tst_ledgerrules.moc"
