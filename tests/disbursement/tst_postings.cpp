#include "disbursementfixture.h"
#include "testregistry.h"

// What each posting of the disbursement takes: the card and check lists exactly the rows they
// show, the final posting its copy option's doctors and nothing of an empty period, the
// unposting whatever start it is given; each posted, loaded again as on reopening, posted again,
// and from two workstations at once.
class TstDisbursementPostings : public DisbursementTest {
    Q_OBJECT

    QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

    void addFee(const char* payType, const char* doctor, const char* idNum, const QDate& day, double amount)
    {
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, "
                                       "ItemID, TransDate, Amount, WithholdingTax) VALUES ('I', ?1, ?2, ?3, ?4, ?5, "
                                       "10)"),
                        {QString::fromLatin1(payType), QString::fromLatin1(idNum), QString::fromLatin1(doctor),
                         iso(day), amount});
    }

    // The fees of doctor 102 on 100001 of the pay type: "day:posting date" by day, "-" for open.
    QString feesOf102(const char* payType)
    {
        return m_session
            ->value(QStringLiteral("SELECT group_concat(d, ' ') FROM (SELECT TransDate || ':' || ifnull(PostingDate, "
                                   "'-') AS d FROM Billing.tbOrvaDoctorsFeePaid WHERE ItemID = '102' AND IDNum = "
                                   "'100001' AND PayType = ?1 ORDER BY TransDate)"),
                    {QString::fromLatin1(payType)})
            .toString();
    }

    int postedPeriods(const char* code)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsReportPosted WHERE TransType = ?1"),
                    {QString::fromLatin1(code)})
            .toInt();
    }

    void excludeRowOf(QWidget* w, ctlGrid* grid, const char* button, const QDate& day)
    {
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->GetText(row, 3) == QLatin1String("102") && grid->GetText(row, 1) == mdy(day)) {
                grid->setRow(row);
                ScriptedDialogs dialogs;
                dialogs.expectMessage(QStringLiteral("Do you really wish to delete row?"), ui::Yes);
                control<QPushButton>(w, button)->click();
                QVERIFY(dialogs.verifyDone());
                return;
            }
        }
        QFAIL("no row of doctor 102 on that day");
    }

    // Clicks a button that shows one message and returns it.
    QString clickFor(QWidget* w, const char* button, const QString& expected)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(expected, ui::OK);
        control<QPushButton>(w, button)->click();
        return dialogs.messages().value(0);
    }

    // Closes the window and opens it again from the menu, as a clerk coming back to it.
    QWidget* reopen(QWidget* w, const char* command)
    {
        w->close();
        QCoreApplication::processEvents();
        return open(command);
    }

private slots:
    // Doctor 102 on 100001 paid three times by check or card: twice in the period, once in the
    // month after. The list shows the two of the period; each row posts its own fee.
    void listPostsExactlyTheRowsItShows_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<int>("excludedDay");  // day of the period's month, 0 for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("posted");  // the three fees' posting, "P" posted, "-" open
        QTest::newRow("check, the later fee excluded")
            << "CH" << 20 << "Charges successfully updated!"
            << "P - -";
        QTest::newRow("card, none excluded: the next month's fee stays open")
            << "CD" << 0 << "Charges successfully updated!"
            << "P P -";
        QTest::newRow("check, the earlier fee excluded: refused whole")
            << "CH" << 10 << "is not in the list but would be posted with the listed fee"
            << "- - -";
    }
    void listPostsExactlyTheRowsItShows()
    {
        QFETCH(QString, payType);
        QFETCH(int, excludedDay);
        QFETCH(QString, message);
        QFETCH(QString, posted);
        const QByteArray pay = payType.toLatin1();
        const QList<QDate> days{monthStart().addDays(9), monthStart().addDays(19), monthEnd().addDays(10)};
        for (const QDate& day : days)
            addFee(pay.constData(), "102", "100001", day, 1000 + day.day());
        const bool card = payType == QLatin1String("CD");
        QWidget* w = open("mnuDetails");
        setPeriod(w, card ? 2 : 4);
        auto* grid = control<ctlGrid>(w, card ? "ctlCard" : "ctlCheck");
        control<QPushButton>(w, card ? "cmdGenerate" : "cmdGenerateCheck")->click();
        const int shown = grid->Rows() - 1;
        if (excludedDay)
            excludeRowOf(w, grid, card ? "cmdOption3" : "cmdExcude", monthStart().addDays(excludedDay - 1));
        const QString said = clickFor(w, card ? "cmdCardPost" : "cmdPostCheck", message);
        QVERIFY2(said.contains(message), qPrintable(said));

        QStringList states;
        for (const QString& fee : feesOf102(pay.constData()).split(QLatin1Char(' ')))
            states << (fee.endsWith(QLatin1Char('-')) ? QStringLiteral("-") : QStringLiteral("P"));
        QCOMPARE(states.join(QLatin1Char(' ')), posted);
        // Posted under the period's end; refused, nothing at all, the period still free.
        if (posted.startsWith(QLatin1Char('P'))) {
            QVERIFY(feesOf102(pay.constData()).startsWith(iso(days[0]) + QStringLiteral(":") + iso(monthEnd())));
            QCOMPARE(postedPeriods(pay.constData()), 1);
            // Generated again: the excluded fee alone, or one blank row.
            QCOMPARE(grid->Rows(), 2);
        } else {
            QCOMPARE(postedPeriods(pay.constData()), 0);
            QCOMPARE(unposted(pay.constData()), 4 + 3);
            QCOMPARE(grid->Rows() - 1, shown - 1);
        }
    }

    // A blank row among the list's rows is no fee: it sends nothing, the rows around it post.
    void blankRowAmongTheRowsSendsNothing()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 2);
        auto* grid = control<ctlGrid>(w, "ctlCard");
        control<QPushButton>(w, "cmdGenerate")->click();
        QCOMPARE(grid->Rows(), 5);
        const QString blanked = grid->GetText(2, 5);
        for (int col = 1; col < 15; ++col)
            grid->SetText(2, col, QString());
        m_session->forget();
        clickFor(w, "cmdCardPost", QStringLiteral("Charges successfully updated!"));
        const QList<testsupport::Statement> calls = m_session->sent(QStringLiteral("Update_DocPostingDate_Card"));
        QCOMPARE(calls.size(), 3);
        for (const testsupport::Statement& call : calls)
            QVERIFY(!call.values.value(0).toString().isEmpty() && !call.values.value(1).toString().isEmpty());
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT group_concat(IDNum) FROM Billing.tbOrvaDoctorsFeePaid WHERE "
                                            "PayType = 'CD' AND PostingDate IS NULL"))
                     .toString(),
                 blanked);
    }

    // The card posting checks and records the period as the in-patients' ("I"), whatever the
    // main tab shows; the check posting takes the main tab's choice.
    void listPostingsPatientType_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("letter");
        QTest::newRow("card, main tab out-patients") << true << "I";
        QTest::newRow("check, main tab out-patients") << false << "O";
    }
    void listPostingsPatientType()
    {
        QFETCH(bool, card);
        QFETCH(QString, letter);
        QWidget* w = open("mnuSummary");
        setPeriod(w, card ? 2 : 4);
        choose(w, "optOutPatient");
        control<QPushButton>(w, card ? "cmdGenerate" : "cmdGenerateCheck")->click();
        m_session->forget();
        clickFor(w, card ? "cmdCardPost" : "cmdPostCheck", QStringLiteral("Charges successfully updated!"));
        const QString code = card ? QStringLiteral("CD") : QStringLiteral("CH");
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_CheckDocPosted")).value(0).values.mid(3),
                 (QVariantList{code, letter}));
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport")).value(0).values.mid(3),
                 (QVariantList{code, letter}));
        // The list's own reading stays the in-patients' list.
        QCOMPARE(m_session->sent(QStringLiteral("sp_Bill_DoctorsReport")).value(0).values.value(2).toString(),
                 QStringLiteral("I"));
    }

    // The copy option chooses the doctors: the local copy those without a bank account, the bank
    // copy those with one, "ALL" both. Doctor 107 has no account here.
    void finalPostingTakesTheCopyOptionsDoctors_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("posted");
        QTest::newRow("local copy") << "optLocal"
                                    << "107";
        QTest::newRow("bank copy") << "optBank"
                                   << "102";
        QTest::newRow("all") << "optAll"
                             << "102,107";
    }
    void finalPostingTakesTheCopyOptionsDoctors()
    {
        QFETCH(QString, option);
        QFETCH(QString, posted);
        m_session->exec(QStringLiteral("UPDATE Build_File.tbCoDoctor SET BankAccount = NULL WHERE DoctorID = '107'"));
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        choose(w, qPrintable(option));
        clickFor(w, "cmdPost", QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(m_session->sent(QStringLiteral("PostDisbursement")).value(0).values.value(3).toString(),
                 QString::number(option == QLatin1String("optLocal") ? 1 : option == QLatin1String("optBank") ? 2 : 3));
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT group_concat(ItemID) FROM (SELECT ItemID FROM "
                                            "Billing.tbOrvaDoctorsFeePaid WHERE PayType = 'CC' AND PatientType = 'I' "
                                            "AND PostingDate IS NOT NULL ORDER BY ItemID)"))
                     .toString(),
                 posted);
    }

    // A period without a fee to post writes nothing and says so: the period stays free, and a
    // fee of that day posts later.
    void emptyPeriodPostsNothing()
    {
        const QDate day = monthEnd().addDays(-3);
        m_session->exec(QStringLiteral("DELETE FROM Billing.tbOrvaDoctorsFeePaid WHERE TransDate = ?1"), {iso(day)});
        QWidget* w = open("mnuDetails");
        control<QDateEdit>(w, "dtpReportDate_0")->setDate(day);
        control<QDateEdit>(w, "dtpReportDate_1")->setDate(day);
        m_session->forget();
        const QString said = clickFor(w, "cmdPost", QStringLiteral("There are no doctors' fees to post from "));
        QCOMPARE(said, QStringLiteral("There are no doctors' fees to post from ") + mdy(day) + QStringLiteral(" to ")
                           + mdy(day) + QStringLiteral("; nothing was posted."));
        QCOMPARE(m_session->writes().last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!static_cast<frmPerDoctorPerOR*>(w)->PostSuccess());
        QCOMPARE(postedPeriods("CC"), 0);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbbillPostedDisbHeader")).toInt(), 0);

        addFee("CC", "102", "100001", day, 700);
        clickFor(w, "cmdPost", QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(postedPeriods("CC"), 1);
    }

    // Each posting made, the window loaded again as on reopening, the posting made again: what
    // was posted stays posted once, and what the posting undid posts again.
    void postReloadPostAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("final posting") << "final";
        QTest::newRow("unposting with another start date") << "unpost";
        QTest::newRow("card list") << "card";
    }
    void postReloadPostAgain()
    {
        QFETCH(QString, kind);
        const QString docNumber = QStringLiteral("I") + monthEnd().toString(QStringLiteral("yyMMdd"));
        const auto postedUnder = [this](const QString& number) {
            return m_session
                ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsFeePaid WHERE DocNumber = ?1"),
                        {number})
                .toInt();
        };
        QWidget* w = open("mnuDetails");
        if (kind == QLatin1String("card")) {
            setPeriod(w, 2);
            control<QPushButton>(w, "cmdGenerate")->click();
            clickFor(w, "cmdCardPost", QStringLiteral("Charges successfully updated!"));
            w = reopen(w, "mnuDetails");
            setPeriod(w, 2);
            control<QPushButton>(w, "cmdGenerate")->click();
            QCOMPARE(control<ctlGrid>(w, "ctlCard")->Rows(), 2);
            m_session->forget();
            clickFor(w, "cmdCardPost", QStringLiteral("An error occurred while updating the charges!"));
            QVERIFY(m_session->writes().isEmpty());
            QCOMPARE(postedUnder(docNumber + QStringLiteral("CD")), 4);
            QCOMPARE(postedPeriods("CD"), 1);
            return;
        }
        setPeriod(w, 0);
        clickFor(w, "cmdPost", QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(postedUnder(docNumber + QStringLiteral("CC")), 2);
        if (kind == QLatin1String("final")) {
            w = reopen(w, "mnuDetails");
            setPeriod(w, 0);
            m_session->forget();
            clickFor(w, "cmdPost", QStringLiteral("has already been posted by 1001"));
            QVERIFY(m_session->writes().isEmpty() || m_session->writes().last() == QLatin1String("COMMIT"));
            QVERIFY(m_session->sent(QStringLiteral("PostDisbursement")).isEmpty());
            QCOMPARE(postedUnder(docNumber + QStringLiteral("CC")), 2);
            QCOMPARE(postedPeriods("CC"), 1);
            return;
        }
        // Unposted from a dialog whose start is not the posting's: the fees, the header and the
        // period's record all go, so the period posts again.
        w = reopen(w, "mnuUnpost");
        setPeriod(w, 0);
        control<QDateEdit>(w, "dtpReportDate_0")->setDate(monthStart().addDays(5));
        clickFor(w, "cmdView", QStringLiteral("Transaction successfully unposted!"));
        QCOMPARE(postedUnder(docNumber + QStringLiteral("CC")), 0);
        QCOMPARE(postedPeriods("CC"), 0);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbbillPostedDisbHeader")).toInt(), 0);
        w = reopen(w, "mnuDetails");
        setPeriod(w, 0);
        clickFor(w, "cmdPost", QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(postedUnder(docNumber + QStringLiteral("CC")), 2);
        QCOMPARE(postedPeriods("CC"), 1);
    }

    // Two workstations post the same card list: the first posts it, the second finds the period
    // taken and posts nothing; a list whose fee another posting took meanwhile is refused whole.
    void twoWorkstationsPostOneList()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 2);
        control<QPushButton>(w, "cmdGenerate")->click();
        db::Connection& other = m_session->connection();
        const QList<disbursement::ListRow> rows =
            disbursement::loadList(other, disbursement::ListKind::Card, monthStart(), monthEnd(), QStringLiteral("I"));
        QCOMPARE(rows.size(), 4);
        {
            db::Transaction transaction(other);
            QVERIFY(!disbursement::postedBy(other, monthStart(), monthEnd(), QStringLiteral("1002"),
                                            QStringLiteral("CD"), QStringLiteral("I")));
            disbursement::postList(other, disbursement::ListKind::Card, rows, monthStart(), monthEnd(),
                                   QStringLiteral("1002"), QStringLiteral("I"), QStringLiteral("I"));
            transaction.commit();
        }
        m_session->forget();
        clickFor(w, "cmdCardPost", QStringLiteral("has already been posted by 1002"));
        QVERIFY(m_session->sent(QStringLiteral("Update_DocPostingDate")).isEmpty());
        QCOMPARE(unposted("CD"), 0);
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(DISTINCT DocNumber) || '/' || count(*) FROM "
                                            "Billing.tbOrvaDoctorsFeePaid WHERE PayType = 'CD'"))
                     .toString(),
                 QStringLiteral("1/4"));

        // A list read before another posting took one of its fees (here its first, posted under
        // a day of its own): nothing of it is posted.
        const QList<disbursement::ListRow> checks =
            disbursement::loadList(other, disbursement::ListKind::Check, monthStart(), monthEnd(), QStringLiteral("I"));
        QCOMPARE(checks.size(), 4);
        m_session->exec(QStringLiteral("UPDATE Billing.tbOrvaDoctorsFeePaid SET PostingDate = ?1 WHERE PayType = "
                                       "'CH' AND IDNum = ?2 AND ItemID = ?3"),
                        {iso(monthEnd()), checks.first().value(4), checks.first().value(2)});
        bool refused = false;
        try {
            db::Transaction transaction(other);
            disbursement::postList(other, disbursement::ListKind::Check, checks, monthStart(), monthEnd(),
                                   QStringLiteral("1002"), QStringLiteral("I"), QStringLiteral("I"));
            transaction.commit();
        } catch (const disbursement::Refusal& refusal) {
            refused = refusal.message.contains(QStringLiteral("is no longer open"));
        }
        QVERIFY(refused);
        QCOMPARE(unposted("CH"), 3);
        QCOMPARE(postedPeriods("CH"), 0);
    }
};

ORVA_TEST_CLASS(TstDisbursementPostings)
#include "tst_postings.moc"
