/*
 * Works the disbursement windows through their own buttons and date boxes, then checks the grids,
 * the dialogs, the database rows and the statements that m_session recorded. The usual order is to
 * open a window, set its period, script the expected dialogs and only then click, because a click
 * runs straight into its message boxes. m_session->forget() comes before the click whose
 * statements are counted. The bank file tests share one helper that sets up doctors and fees and
 * returns the exported bytes, while the diskette and numbering tests call the procedures directly.
 * The site name, the loaded report and the settings file are shared with the program, so what one
 * test leaves there can reach the next.
 */
#include "disbursementfixture.h"
#include "scopedenv.h"
#include "testregistry.h"

#include <array>

// The card and check lists and their posting, the remittance date, the reports printed from the
// demo's rows, the bank file and the supporting copies, and the consolidated report.
class TstDisbursementLists : public DisbursementTest {
    Q_OBJECT

private slots:
    // Follows one card list from generation to posting: four fees are listed, one is excluded,
    // three are posted, and the excluded one is then shut out because its period is closed.
    void cardListGeneratedTrimmedAndPosted()
    {
        QWidget* w = open("mnuDetails");
        // The number selects a pair of date boxes: 2 is the card list's period, 4 the check
        // list's. Both are set because both lists are generated here.
        setPeriod(w, 2);
        setPeriod(w, 4);
        auto* card = control<ctlGrid>(w, "ctlCard");
        auto* check = control<ctlGrid>(w, "ctlCheck");
        control<QPushButton>(w, "cmdGenerateCheck")->click();
        // Rows() counts the heading as well, so 5 means four fees.
        QCOMPARE(check->Rows(), 5);
        control<QPushButton>(w, "cmdGenerate")->click();
        QCOMPARE(card->Rows(), 5);
        // Generating one list empties the other.
        QCOMPARE(check->Rows(), 2);
        // A blank list keeps one empty row under its heading, so it has two rows just like a list
        // with a single fee. Only the empty cell tells them apart.
        QVERIFY(check->GetText(1, 3).isEmpty());
        QCOMPARE(card->GetText(0, 10), QStringLiteral("Card %"));
        QCOMPARE(card->GetText(1, 3), QStringLiteral("101"));
        QCOMPARE(card->GetText(1, 4), QStringLiteral("DR. ABELLANA, RODRIGO"));
        // The four amounts belong together: 5,000.00 less 500.00 withheld and less the 3% card
        // charge of 150.00 leaves 4,350.00.
        QCOMPARE(card->GetText(1, 7), QStringLiteral("5,000.00"));
        QCOMPARE(card->GetText(1, 9), QStringLiteral("500.00"));
        QCOMPARE(card->GetText(1, 10), QStringLiteral("3.00"));
        QCOMPARE(card->GetText(1, 11), QStringLiteral("4,350.00"));
        QCOMPARE(card->GetText(1, 1), mdy(monthStart().addDays(2)));

        // Excluding the second fee: it is not posted.
        const QString excluded = card->GetText(2, 5);
        // The button excludes the current row, so the row is chosen first. Its column 5, the fee's
        // IDNum, was read beforehand because the row is gone afterwards.
        card->setRow(2);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you really wish to delete row?"), ui::Yes)
                .title(QStringLiteral("Warning!"))
                .icon(ui::Question);
            control<QPushButton>(w, "cmdOption3")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(card->Rows(), 4);
        // Drops the statements of generating and excluding, so that the counts below concern the
        // posting alone.
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Charges successfully updated!"), ui::OK).icon(ui::Information);
            control<QPushButton>(w, "cmdCardPost")->click();
            QVERIFY(dialogs.verifyDone());
        }
        // One statement goes out for each fee still in the list: four less the excluded one.
        QCOMPARE(m_session->sent(QStringLiteral("sp_ORVA_Update_DocPostingDate_Card")).size(), 3);
        const QList<testsupport::Statement> period = m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport"));
        QCOMPARE(period.size(), 1);
        // The period itself is recorded once, however many fees it holds: first day, last day,
        // user, pay type and patient type. This record is what blocks a second posting further
        // down.
        QCOMPARE(period.first().values, (QVariantList{mdy(monthStart()), mdy(monthEnd()), "1001", "CD", "I"}));
        // The fees and the period are written in one transaction: it opens before any other write,
        // and there is a single COMMIT. With a commit for each fee, a failure halfway could leave
        // part of a list posted.
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().count(QStringLiteral("COMMIT")), 1);
        QCOMPARE(unposted("CD"), 1);
        // The count above shows that one fee is left; this shows that it is the right one.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT IDNum FROM Billing.tbOrvaDoctorsFeePaid WHERE PayType = 'CD' AND "
                                            "PostingDate IS NULL"))
                     .toString(),
                 excluded);
        // The list is generated again: only the excluded fee is left.
        QCOMPARE(card->Rows(), 2);
        // Two rows could also be a blank list, so the fee's number is checked too.
        QCOMPARE(card->GetText(1, 5), excluded);
        // The document number is the patient type, the period's last day as yyMMdd and the pay
        // type: a period ending on 31 January 2001 gives I010131CD.
        QCOMPARE(m_session->value(QStringLiteral("SELECT DocNumber FROM Billing.tbbillPostedDisbHeader")).toString(),
                 QStringLiteral("I") + monthEnd().toString(QStringLiteral("yyMMdd")) + QStringLiteral("CD"));

        // The period is posted now: the excluded fee cannot follow.
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("has already been posted by 1001"), ui::OK);
            control<QPushButton>(w, "cmdCardPost")->click();
        }
        // The refusal has to come before the fees are touched, so not one fee update may have been
        // sent.
        QVERIFY(m_session->sent(QStringLiteral("Update_DocPostingDate")).isEmpty());
    }

    // The check list posts with "CH" and the main tab's in- or out-patient choice.
    void checkListPostsWithTheMainTabsPatientType()
    {
        QWidget* w = open("mnuSummary");
        setPeriod(w, 4);
        control<QPushButton>(w, "cmdGenerateCheck")->click();
        // Chosen after the list was generated, on purpose: the patient type is read when the list
        // is posted, not when it is filled.
        choose(w, "optOutPatient");
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Charges successfully updated!"), ui::OK);
        control<QPushButton>(w, "cmdPostCheck")->click();
        QVERIFY(dialogs.verifyDone());
        const QList<testsupport::Statement> rows = m_session->sent(QStringLiteral("sp_ORVA_Update_DocPostingDate"));
        // One statement for each of the four check fees, since nothing was excluded here.
        QCOMPARE(rows.size(), 4);
        // The third value sent with a fee is the last day of the period.
        QCOMPARE(rows.first().values.value(2).toString(), mdy(monthEnd()));
        // The question whether the period is already posted and the posting itself must carry the
        // same pay type and patient type; otherwise the check would look at another document.
        // mid(3) skips the values ahead of that pair, which for the posting are the two dates and
        // the user.
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_CheckDocPosted")).first().values.mid(3),
                 (QVariantList{"CH", "O"}));
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport")).first().values.mid(3),
                 (QVariantList{"CH", "O"}));
        QCOMPARE(unposted("CH"), 0);
    }

    // Reaches a blank list in two ways, since a list that was never filled and one whose last fee
    // was taken out must both be refused. The second column names the button that takes the fee
    // out.
    void blankListPostsNothing_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("exclude");
        QTest::newRow("card, never generated") << "cmdCardPost"
                                               << "";
        QTest::newRow("check, its last row excluded") << "cmdPostCheck"
                                                      << "cmdExcude";
    }
    void blankListPostsNothing()
    {
        QFETCH(QString, post);
        QFETCH(QString, exclude);
        QWidget* w = open("mnuDetails");
        if (!exclude.isEmpty()) {
            // A period of this single day holds just one check fee, which gives the two rows
            // expected below.
            control<QDateEdit>(w, "dtpReportDate_4")->setDate(QDate(2020, 3, 2));
            control<QDateEdit>(w, "dtpReportDate_5")->setDate(QDate(2020, 3, 2));
            control<QPushButton>(w, "cmdGenerateCheck")->click();
            auto* grid = control<ctlGrid>(w, "ctlCheck");
            QCOMPARE(grid->Rows(), 2);
            // The only fee is already the current row, so the exclude button needs no setRow()
            // first.
            QCOMPARE(grid->Row(), 1);
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("delete row"), ui::Yes);
            control<QPushButton>(w, qPrintable(exclude))->click();
            // The count stays at 2 after the last fee is excluded, because an empty row takes its
            // place. Posting therefore cannot go by the number of rows to find out whether there
            // is anything to post.
            QCOMPARE(grid->Rows(), 2);
        }
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("An error occurred while updating the charges!"), ui::OK)
            .icon(ui::Critical);
        control<QPushButton>(w, qPrintable(post))->click();
        QVERIFY(dialogs.verifyDone());
        // Not even a BEGIN may be sent: the blank list is noticed before a transaction is opened.
        QVERIFY(m_session->writes().isEmpty());
        // The cast is unchecked and relies on mnuDetails opening a frmPerDoctorPerOR. Use another
        // menu command here and the cast has to change with it.
        QVERIFY(!static_cast<frmPerDoctorPerOR*>(w)->PostSuccess());
    }

    // Posts the period's cash fees first, because the remittance date is stored on the header that
    // a posting creates. It then updates that header twice, and finally tries a pay type that has
    // no header.
    void remittanceDate()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        post(w, QStringLiteral("Disbursement successfully posted!"));
        // Both menu commands lead to the same window object, so w stays valid for the rest of the
        // test.
        QCOMPARE(open("mnuAcct"), w);
        const QString docNumber = QStringLiteral("I") + monthEnd().toString(QStringLiteral("yyMMdd"))
                                  + QStringLiteral("CC");
        // Three days past the period's end, so the stored date cannot be confused with the
        // period's own last day.
        control<QDateEdit>(w, "dtpReportDate_6")->setDate(monthEnd().addDays(3));
        // The same date is sent twice to show that an update can be repeated: the header still
        // holds that one date, while the log gains a line each time, hence the count of 2.
        for (int time = 0; time < 2; ++time) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Remittance Date successfully updated!"), ui::OK)
                .icon(ui::Information);
            control<QPushButton>(w, "cmdUpdate")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT RemittanceDate FROM Billing.tbbillPostedDisbHeader WHERE DocNumber "
                                            "= ?1"),
                             {docNumber})
                     .toDate(),
                 monthEnd().addDays(3));
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaRemittanceLog WHERE DocNum = ?1 "
                                            "AND UserID = '1001'"),
                             {docNumber})
                     .toInt(),
                 2);

        // Card disbursements of the period were never posted: nothing is written, nor logged.
        choose(w, "optCard");
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("nothing was updated"), ui::OK).icon(ui::Critical);
        control<QPushButton>(w, "cmdUpdate")->click();
        QVERIFY(dialogs.verifyDone());
        // The transaction is opened and closed with nothing between. A missing header is found
        // only inside it, unlike the blank list, which is refused before any write.
        QCOMPARE(m_session->writes(), (QStringList{QStringLiteral("BEGIN"), QStringLiteral("COMMIT")}));
        // Counted without a filter, so a line logged under whatever document number would show:
        // the two from the cash updates are still the only ones.
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaRemittanceLog")).toInt(), 2);
    }

    // The reports print from the demo's rows: the details of the main tab, and the accounting
    // report of what was posted.
    void reportsPrintTheDemoRows()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        // Starts at -1 so that three outcomes can be told apart: the viewer never opened (-1), it
        // opened on a report without rows (0), or it had rows (1).
        int rows = -1;
        QString file;
        {
            ScriptedDialogs dialogs;
            // The report is looked at while the viewer is open, since the click returns only after
            // the viewer has closed. The results go out through variables declared before the
            // dialogs object, so they outlive the callback that refers to them.
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) {
                rows = reportkit::loadedReportHasRows() ? 1 : 0;
                file = ModORVA::gReport ? ModORVA::gReport->FileName() : QString();
            });
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(rows, 1);
        QVERIFY2(file.endsWith(QStringLiteral("rptDoctorsReportDetails.rpt")), qPrintable(file));

        post(w, QStringLiteral("Disbursement successfully posted!"));
        open("mnuAcct");
        // The summary prints the doctors' totals only; the details print the posted fees.
        choose(w, "optDetailed");
        // Set back so that the first report's result cannot pass for the second's.
        rows = -1;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget*) { rows = reportkit::loadedReportHasRows() ? 1 : 0; });
        control<QPushButton>(w, "cmdView")->click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(rows, 1);
    }

    // Exports twice: first to the default diskette path, whose folder is missing, then to a path
    // from the settings file where an older file already lies.
    void bankFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("PAYROLL.dat"));
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        post(w, QStringLiteral("Disbursement successfully posted!"));
        // This is the path used while the settings name none, so the check has to stand before the
        // setting is written below.
        QCOMPARE(disbursement::bankFilePath(), QStringLiteral("A:\\PAYROLL.dat"));

        // The diskette's folder is missing: nothing is written and the report is not shown.
        open("mnuATM");
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::Yes).icon(ui::Information);
            dialogs.expectMessage(QStringLiteral("Please insert Diskette."), ui::OK).title(QStringLiteral("MESSAGE"));
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }

        QSettings settings = db::settingsFile();
        settings.setValue(QString::fromLatin1(disbursement::kBankFileKey), path);
        settings.sync();
        // An older file is put in place to show that the export replaces it instead of adding to
        // it. Closing it writes its text to disk before the export starts.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD CONTENT\r\n");
        old.close();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("Report was successfully exported to ") + path, ui::OK)
                .title(QStringLiteral("Information"));
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [](QWidget*) {});
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Two doctors with a bank account were paid in cash as in-patients (102 and 107).
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY2(!bytes.contains("OLD CONTENT"), bytes.constData());
        // The account fills 20 places, padded with blanks, followed by 15 digits in cents:
        // 000000000510000 is 5,100.00.
        QVERIFY2(bytes.contains("0071102882          000000000510000"), bytes.constData());
        // Cleaning the file again changes nothing, so what was written is already in its cleaned
        // form.
        QCOMPARE(disbursement::cleanExport(bytes), bytes);
        QVERIFY2(lines.size() >= 2, bytes.constData());
    }

    // Doctors 101 to 106 paid in January 2001, with what a doctor's name may hold: too long, a line
    // break with a forged record after it, a tab, accents, a letter the bank's code page has not,
    // a leading "=". Returns the bank file's bytes, or nothing when it was refused.
    QByteArray exportBankFile(const QList<std::array<QString, 4>>& doctors, const QString& refusal = {})
    {
        // The folder and the file in it are deleted when this helper returns, so the bytes are
        // read before that. Although it stands among the slots, Qt Test does not run it as a test,
        // because it takes parameters.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("PAYROLL.dat"));
        QSettings settings = db::settingsFile();
        settings.setValue(QString::fromLatin1(disbursement::kBankFileKey), path);
        settings.sync();
        // Each doctor is paid 1,000 more than the one before, so an amount in the file shows whose
        // fee it is.
        int amount = 1000;
        for (const auto& [code, account, last, first] : doctors) {
            // Changes a doctor who is already on file; a code that the table does not hold would
            // change no row and raise no error.
            m_session->exec(QStringLiteral("UPDATE Build_File.tbCoDoctor SET BankAccount = ?1, LastName = ?2, "
                                           "FirstName = ?3 WHERE DoctorID = ?4"),
                            {account, last, first, code});
            // The fee goes in as already posted, with its document number and posting date filled
            // in, so no posting has to run first.
            m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, "
                                           "ItemID, TransDate, Amount, WithholdingTax, DocNumber, PostingDate) VALUES "
                                           "('I', 'CC', '100001', ?1, '2001-01-15', ?2, 10, 'I010131CC', "
                                           "'2001-01-31')"),
                            {code, amount});
            amount += 1000;
        }
        QWidget* w = open("mnuATM");
        control<QDateEdit>(w, "dtpReportDate_0")->setDate(QDate(2001, 1, 1));
        control<QDateEdit>(w, "dtpReportDate_1")->setDate(QDate(2001, 1, 31));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::Yes);
        // A list of six doctors is taken to be the one with the name starting with Ł, which brings
        // up a warning that the letter was replaced. Another list of six without such a name would
        // wait here for a warning that never comes.
        if (!refusal.isEmpty())
            dialogs.expectMessage(refusal, ui::OK).icon(ui::Critical);
        else if (doctors.size() == 6)
            dialogs.expectMessage(QStringLiteral("DR. ?UKASZ PIOTR."), ui::OK).icon(ui::Exclamation);
        if (refusal.isEmpty())
            dialogs.expectMessage(QStringLiteral("Report was successfully exported to ") + path, ui::OK);
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [](QWidget*) {});
        control<QPushButton>(w, "cmdView")->click();
        // The QVERIFY macro returns without a value and cannot be used in a function that returns
        // bytes. This text stands in for it and fails both callers: it is not empty, and it is not
        // 65 bytes long.
        if (!dialogs.verifyDone())
            return "NOT DONE";
        QFile written(path);
        // A refused export leaves no file to open, and the empty result is how the caller
        // recognises that.
        if (!written.open(QIODevice::ReadOnly))
            return {};
        return written.readAll();
    }

    // Takes the file apart by position and compares accounts and amounts as a whole, so a record
    // smuggled in through a name would show up as an extra account or a line of the wrong length.
    void bankFileHoldsOneFixedRecordPerDoctor()
    {
        const QByteArray bytes = exportBankFile({
            {"101", "0071-101-881", "DELA CRUZ-SANTISTEBAN Y MONTEMAYOR", "MARIA CONCEPCION"},
            {"102", "0071-102-882", "REYES\r\n00719999999999999999999999999999FORGED PAYEE", "ANA"},
            {"103", "0071-103-883", "SAN\tJOSE", "LUIS"},
            {"104", "0071-104-884", QStringLiteral("PEÑA"), QStringLiteral("JOSÉ")},
            {"105", "0071-105-885", "=HYPERLINK(\"X\")", "EVA"},
            {"106", "0071-106-886", QStringLiteral("ŁUKASZ"), "PIOTR"},
        });
        // Read back as the bank does: fixed records of 65 bytes, CR LF between them.
        const QList<QByteArray> lines = bytes.split('\n');
        QMap<QByteArray, qint64> paid;
        QMap<QByteArray, QByteArray> names;
        for (QByteArray line : lines) {
            // Splitting at the line feed leaves the carriage return on each line but the last. It
            // must go before the length is measured, or a good record would count 66 bytes.
            if (line.endsWith('\r'))
                line.chop(1);
            QCOMPARE(line.size(), 65);
            const QByteArray account = line.left(20).trimmed();
            // insert() would silently replace an earlier entry, so a second record for the same
            // account has to be caught before it.
            QVERIFY2(!paid.contains(account), line.constData());
            bool digits = false;
            // The first fee of 1,000.00 less 10% is 900.00, written as 000000000090000 and read
            // back as 90000.
            paid.insert(account, line.mid(20, 15).toLongLong(&digits));
            QVERIFY2(digits, line.constData());
            // The last 30 bytes are the name (20 + 15 + 30 = 65), kept here with their padding.
            names.insert(account, line.mid(35));
        }
        // Each doctor's net (less 10% withholding) in cents, and nothing else.
        const QMap<QByteArray, qint64> expected{{"0071101881", 90000},  {"0071102882", 180000},
                                                {"0071103883", 270000}, {"0071104884", 360000},
                                                {"0071105885", 450000}, {"0071106886", 540000}};
        // The accounts were entered with hyphens and are expected without them: 0071-101-881
        // becomes 0071101881.
        QCOMPARE(paid, expected);
        // Cut at exactly 30 characters, which leaves no room for the first name at all.
        QCOMPARE(names.value("0071101881"), QByteArray("DELA CRUZ-SANTISTEBAN Y MONTEM"));
        // The carriage return and the line feed each become one blank, hence the two blanks. What
        // followed them is now just part of the name.
        QVERIFY(names.value("0071102882").startsWith("REYES  00719999"));
        QCOMPARE(names.value("0071103883").trimmed(), QByteArray("SAN JOSE LUIS"));
        // Each accented letter must be a single byte; in UTF-8 it would take two and break the
        // fixed width. The literal is split after \xD1 because the following A would otherwise be
        // read as another hexadecimal digit.
        QCOMPARE(names.value("0071104884").trimmed(), QByteArray("PE\xD1" "A JOS\xC9"));
        // A leading equals sign is kept in a name, whereas in an account it refuses the file.
        QCOMPARE(names.value("0071105885").trimmed(), QByteArray("=HYPERLINK(\"X\") EVA"));
        QCOMPARE(names.value("0071106886").trimmed(), QByteArray("?UKASZ PIOTR"));
    }

    // An account the bank cannot take refuses the whole file: none is written.
    void bankFileRefusesAnAccountItCannotTake_data()
    {
        // An account of 22 characters overflows its 20 places and makes the record too long. A
        // line break cuts the record short, so the message quotes only the 0071 before it. The
        // other two are refused for the character itself, whatever their length.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("22 characters") << "1234567890123456789012"
                                       << "Line 2 (DR. REYES ANA) of the bank file is not one record of 65 characters";
        QTest::newRow("a line break") << "0071\r\n99999"
                                      << "Line 1 of the bank file is not one record of 65 characters: \"0071\"";
        QTest::newRow("a tab") << "0071\t555"
                               << "has a bank account with a character that is no letter or digit";
        QTest::newRow("a leading =") << "=0071555"
                                     << "has a bank account with a character that is no letter or digit";
    }
    void bankFileRefusesAnAccountItCannotTake()
    {
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        // The first doctor's account is good, so an empty result also shows that one bad account
        // holds back the good record.
        const QByteArray bytes =
            exportBankFile({{"101", "0071-101-881", "ABELLANA", "RODRIGO"}, {"102", account, "REYES", "ANA"}}, refusal);
        QVERIFY2(bytes.isEmpty(), bytes.constData());
    }

    // Each kind of fee reaches the diskette lines of its own procedure and source only: one fee of
    // each kind for one doctor, in a period of their own, with a fee whose document number belongs to
    // no kind; the procedure replaces the older lines of its source and leaves another source's.
    void bankDisketteLinesOfOneKind_data()
    {
        // The net amount identifies the fee: each kind has its own round thousand, and no tax is
        // withheld, so 1000 appears as 000000000100000 cents.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("net");
        QTest::newRow("in-patients in cash") << "Disk"
                                             << "I"
                                             << "000000000100000";
        QTest::newRow("cash patients") << "Disk_Cash"
                                       << "C"
                                       << "000000000200000";
        QTest::newRow("card") << "Disk_Card"
                              << "CD"
                              << "000000000300000";
        QTest::newRow("check, as the in-patients'") << "Disk_Check"
                                                    << "I"
                                                    << "000000000400000";
        QTest::newRow("out-patients") << "Disk_OP"
                                      << "O"
                                      << "000000000500000";
        QTest::newRow("AR patients") << "Disk_AR"
                                     << "A"
                                     << "000000000600000";
    }
    void bankDisketteLinesOfOneKind()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, source);
        QFETCH(QString, net);
        const QDate day(2001, 1, 15);
        // Each entry is patient type, pay type, document number and amount. The last one pairs an
        // in-patient with an out-patient's document number; a procedure that looked at only one of
        // the two would pick up its 7000 as well.
        const char* const fees[][4] = {
            {"I", "CC", "I010131CC", "1000"}, {"C", "CC", "C010131CA", "2000"}, {"I", "CD", "I010131CD", "3000"},
            {"I", "CH", "I010131CH", "4000"}, {"O", "CC", "O010131CC", "5000"}, {"A", "CC", "A010131AR", "6000"},
            {"I", "CC", "O010131CC", "7000"},
        };
        // The amount is passed before the document number, the reverse of their order in the
        // entry. ?3 is used twice, so a fee is posted on the day of its transaction.
        for (const auto& fee : fees)
            m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, "
                                           "ItemID, TransDate, Amount, DocNumber, PostingDate) "
                                           "VALUES (?1, ?2, '100001', '102', ?3, ?4, ?5, ?3)"),
                            {QString::fromLatin1(fee[0]), QString::fromLatin1(fee[1]), day.toString(Qt::ISODate),
                             QString::fromLatin1(fee[3]).toDouble(), QString::fromLatin1(fee[2])});
        // Emptied first, so that the two older lines added next are the only ones the procedure
        // finds.
        m_session->exec(QStringLiteral("DELETE FROM Billing.tbOrvaBankDiskette"));
        m_session->exec(
            QStringLiteral("INSERT INTO Billing.tbOrvaBankDiskette VALUES (?1, 9, 'OLD'), ('Z', 1, 'OTHER')"),
            {source});

        // Fourteen days before and sixteen days after 15 January give the whole month, 1 to 31
        // January 2001.
        m_session->connection().Call(QStringLiteral("Billing..sp_Report_BankRemittance_") + procedure,
                                     {mdy(day.addDays(-14)), mdy(day.addDays(16))});

        // Joins the source's lines into one text and takes the 15 digits after the 20 places of
        // the account. An old line left in front would shift them; one left behind is caught by
        // the count of 1 that follows.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT group_concat(BankRecord, '|') FROM Billing.tbOrvaBankDiskette "
                                            "WHERE Source = ?1"),
                             {source})
                     .toString()
                     .mid(20, 15),
                 net);
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaBankDiskette WHERE Source = ?1"), {source})
                .toInt(),
            1);
        QCOMPARE(
            m_session->value(QStringLiteral("SELECT BankRecord FROM Billing.tbOrvaBankDiskette WHERE Source = 'Z'"))
                .toString(),
            QStringLiteral("OTHER"));
    }

    // The posting of each patient type's cash fees numbers that type's fees only, under its letter,
    // the period's end and its transaction code.
    void postingNumbersItsOwnFees_data()
    {
        // In-patients and out-patients share the ending CC and differ only in the leading letter,
        // while AR and cash patients have endings of their own, AR and CA.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("posted");
        QTest::newRow("in-patients") << ""
                                     << "I:I010131CC";
        QTest::newRow("AR patients") << "_AR"
                                     << "A:A010131AR";
        QTest::newRow("cash patients") << "_Cash"
                                       << "C:C010131CA";
        QTest::newRow("out-patients") << "_OP"
                                      << "O:O010131CC";
    }
    void postingNumbersItsOwnFees()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, posted);
        const QDate day(2001, 1, 15);
        // The four fees differ in nothing but the patient type, so only that can decide which one
        // is numbered.
        for (const char* type : {"I", "A", "C", "O"})
            m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, "
                                           "ItemID, TransDate, Amount) VALUES (?1, 'CC', '100001', '102', ?2, 100)"),
                            {QString::fromLatin1(type), day.toString(Qt::ISODate)});
        // A card fee of the same day is not a cash fee.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, "
                                       "ItemID, TransDate, Amount) VALUES ('I', 'CD', '100001', '102', ?1, 100)"),
                        {day.toString(Qt::ISODate)});

        m_session->connection().Call(QStringLiteral("Billing..sp_ORVA_PostDisbursement") + procedure,
                                     {mdy(day.addDays(-14)), mdy(day.addDays(16)), QString(), QStringLiteral("3")});

        // Any further posted fee of that day would be joined to the text and fail the comparison,
        // so this also shows that the other types and the card fee stayed unposted. The posting
        // date is the period's last day, not the fee's own 15 January.
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT group_concat(PatientType || ':' || DocNumber || ':' || PostingDate) "
                                       "FROM Billing.tbOrvaDoctorsFeePaid WHERE TransDate = ?1 "
                                       "AND PostingDate IS NOT NULL"),
                        {day.toString(Qt::ISODate)})
                .toString(),
            posted + QStringLiteral(":2001-01-31"));
    }

    // At site ZIQ the card tab's supporting copy is offered as a text file, then as a workbook
    // named after the supporting copy itself.
    void cardSupportingCopyExportIsNamedAfterItsReport()
    {
        // Home and configuration are moved to a temporary folder before the export folder is asked
        // for and created, so that the test does not work in the user's own.
        QTemporaryDir home;
        const testsupport::ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
        const testsupport::ScopedEnv configEnv("XDG_CONFIG_HOME",
                                               (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        QVERIFY(QDir().mkpath(ModORVA::ExportFolder()));
        // Set before the window is opened, because its buttons are expected in this site's form
        // straight away.
        ModORVA::gClientName = QStringLiteral("ZIQ");
        QWidget* w = open("mnuSupport");
        QCOMPARE(control<QPushButton>(w, "cmdViewCard")->text(), QStringLiteral("Generate Supporting Copy"));
        // isVisibleTo() asks whether the button itself was hidden within the window, so the answer
        // does not depend on the window being on screen.
        QVERIFY(!control(w, "cmdGenerate")->isEnabled() && !control(w, "cmdPost")->isVisibleTo(w));
        setPeriod(w, 2);
        QString shown;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::No).icon(ui::Information);
        testsupport::expectExportQuestion(
            dialogs, ui::Yes, QDir(ModORVA::ExportFolder()).filePath(QStringLiteral("rptDoctorsReportMBTC_Card.")));
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget*) { shown = ModORVA::gReport ? ModORVA::gReport->FileName() : QString(); });
        control<QPushButton>(w, "cmdViewCard")->click();
        ModORVA::gClientName = QStringLiteral("DEFAULT");
        QVERIFY(dialogs.verifyDone());
        QVERIFY2(shown.endsWith(QStringLiteral("rptDoctorsReportMBTC_Card.rpt")), qPrintable(shown));
    }

    void consolidatedReport()
    {
        // A command of site ZIQ's Disbursement menu.
        ModORVA::gClientName = QStringLiteral("ZIQ");
        const bool ran = orva::runCommand(QStringLiteral("mnuConso"));
        // Put back before the result is checked: a failing QVERIFY leaves the test at once, and
        // the following tests would then run as this site.
        ModORVA::gClientName = QStringLiteral("DEFAULT");
        QVERIFY(ran);
        QWidget* w = orva::loadedWindow(QStringLiteral("frmAcctConso"));
        QVERIFY(w);
        QVERIFY(control<QRadioButton>(w, "optSummary")->isChecked());
        QVariantList params;
        QString shown;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::No);
        // File name and parameter values are copied while the viewer is open, in the order in
        // which the report lists its parameters.
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) {
            shown = ModORVA::gReport->FileName();
            for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
                params << field.CurrentValue();
        });
        control<QPushButton>(w, "cmdSave")->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY2(shown.endsWith(QStringLiteral("rptDoctorsReport_Acctng_Consolidated.rpt")), qPrintable(shown));
        // The third parameter is the copy's title. value() gives an empty result if there are
        // fewer than three, so a missing parameter fails the comparison instead of stopping the
        // program.
        QCOMPARE(params.value(2).toString(), QStringLiteral(" - BANK COPY"));
        // Showing the report must leave its window open.
        QVERIFY(orva::loadedWindow(QStringLiteral("frmAcctConso")));
    }
};

// The class is declared in a source file, so the code that moc generates for Q_OBJECT has to be
// included below, after the class is complete.
ORVA_TEST_CLASS(TstDisbursementLists)
#include "tst_lists.moc"
