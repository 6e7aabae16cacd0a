/*
 * Calls the doctor shares module on test databases and mostly reads the tables afterwards, so a
 * wrong return value and a wrong row are caught separately. Posting a referral document and
 * issuing an ER or OB share statement both draw a number and write several rows that must succeed
 * or fail together. The rollback tests therefore put a recorder between the connection and the
 * database and let it fail on a chosen statement. Databases made with true start with one
 * statement of each kind, ER 57 and OB 122; the others start without the rows a test needs, and it
 * inserts them itself.
 */
#include <QLocale>
#include <QTest>

#include "doctorshares/doctorshares.h"
#include "hospitaldb/datafolder.h"
#include "platform/db/error.h"
#include "recordingbackend.h"
#include "testdatabase.h"
#include "testregistry.h"

using namespace doctorshares;

// The period window's choice of report, the referral document's posting and revocation, and the
// share statements' numbering, on embedded folders.
class TstShareModule : public QObject {
    Q_OBJECT

    static QVariant value(testsupport::TestDatabase& database, const QString& sql)
    {
        // Gives the first field of the first row, so the query has to return one. It reads through
        // database.tool(), not through the connection the module writes with, and takes the
        // embedded table names, Billing.tbX where the module sends Billing..tbX.
        return database.tool().Execute(sql).Fields(0).Value();
    }

    // Wraps the database's backend in a recorder. The deleter does nothing because the backend is
    // not this pointer's to free, so the database must outlive the recorder and each connection
    // made on it.
    static std::shared_ptr<testsupport::RecordingBackend> recorderOn(testsupport::TestDatabase& database)
    {
        return std::make_shared<testsupport::RecordingBackend>(
            std::shared_ptr<db::Backend>(&database.connection().backend(), [](db::Backend*) {}));
    }

    const QDate m_octStart{2026, 10, 1}, m_octEnd{2026, 10, 31}, m_novStart{2026, 11, 1}, m_novEnd{2026, 11, 30};

private slots:
    // The workstations' regional settings are month-first, four-digit years.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale is process-wide, so it is put back for test classes that run after this
    // one.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void reportChoice_data()
    {
        // In the column detailed, true stands for the window's Post button and false for Ok. The
        // values are the report's parameters in order, and the comparison depends on their
        // positions.
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        const QVariantList all{"11/01/2026", "11/30/2026", "[ALL]"};
        // The aging reports take seven values, with the address in third place where the
        // receivable ones have [ALL].
        const QVariantList aging{"11/01/2026", "11/30/2026", "THE ADDRESS", "", "", "", "0"};
        QTest::newRow("receivable, Ok") << "DOCTORS RECEIVABLE" << false << "DoctorOutstandingBalanceSummary.rpt" << all
                                        << "Doctors Outstanding Patient Bill" << true;
        QTest::newRow("receivable, Post") << "DOCTORS RECEIVABLE" << true << "DoctorOutstandingBalanceDetailed.rpt"
                                          << all << "Doctors Outstanding Patient Bill" << true;
        // reportKey must bring this to the same key as the capitals above.
        QTest::newRow("lower-case receivable") << "doctors receivable" << false << "DoctorOutstandingBalanceSummary.rpt"
                                               << all << "Doctors Outstanding Patient Bill" << true;
        QTest::newRow("aging with invoice number")
            << "AGING WITH INVOICE NUMBER" << false << "AgingWAdd_Ver2_ByDrcrDate.rpt" << aging
            << "Doctors Outstanding Patient Bill" << true;
        QTest::newRow("aging by confinement, Post prints it too")
            << "AGING BY DCR DATE" << true << "AgingWAdd_Ver2_New.rpt" << aging << "Doctors Outstanding Patient Bill"
            << true;
        QTest::newRow("referral summary")
            << "DOCTOR REFERRAL DISCOUNT" << false << "DoctorsReferralDiscountReportSummary.rpt"
            << QVariantList{"11/01/2026", "11/30/2026", "", "1"} << "Doctors Referral Discount Summary Report" << false;
        // An unknown type falls back to the referral report instead of failing. The detailed form
        // passes the document number, 7, in third place and leaves the fourth empty; the summary
        // passes no number and a 1 in the fourth.
        QTest::newRow("any other type is the referral")
            << "SOMETHING ELSE" << true << "DoctorsReferralDiscountReportDetailed.rpt"
            << QVariantList{"11/01/2026", "11/30/2026", "7", ""} << "Doctors Referral Discount Detailed Report"
            << false;
    }
    void reportChoice()
    {
        QFETCH(QString, reportType);
        QFETCH(bool, detailed);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        PeriodValues v;
        v.detailed = detailed;
        v.start = m_novStart;
        v.end = m_novEnd;
        v.address = QStringLiteral("THE ADDRESS");
        v.documentNumber = QStringLiteral("7");
        v.form = QString();
        const std::optional<report::Request> r = periodTable().request(reportKey(reportType), QStringLiteral("JYX"), v);
        // The request is optional, so it has to be checked before the fields below are read
        // through it.
        QVERIFY(r);
        QCOMPARE(r->file, file);
        QCOMPARE(r->params, values);
        QCOMPARE(r->caption, caption);
        QCOMPARE(r->groupTree, groupTree);
        QCOMPARE(r->show, report::ShowMode::Modal);
    }

    // The first posting creates the counter; each new range takes the next number; a range posted
    // before writes nothing and names the counter's newest number; the period goes out as the
    // workstation's short dates and is kept as dates, so a range an earlier program posted so is
    // found posted.
    void postingNumbersEachRangeOnce()
    {
        testsupport::TestDatabase database;
        // One admission in each month: posting October may pick up A1 only, which the check on the
        // detail rows below relies on.
        database.exec(QStringLiteral(
            "INSERT INTO Billing.tbDoctorReferredAdmission (IDNum, DoctorID, AdmissionDate, HospitalBill, Discount) "
            "VALUES ('A1', '101', '2026-10-05', 1000, 50), ('A2', '102', '2026-11-05', 2000, 100)"));
        // A fixed time makes the stored posting date predictable: 08:30 on 1 December 2026 is kept
        // as the text 12/1/2026 8:30:00 AM, while the period's two dates are kept in year-first
        // form.
        const QDateTime at(QDate(2026, 12, 1), QTime(8, 30));
        const ReferralPosting first = PostReferral(database.connection(), m_octStart, m_octEnd, QStringLiteral("U1"),
                                                   at);
        QVERIFY(first.posted);
        QCOMPARE(first.number, QStringLiteral("1"));
        QCOMPARE(value(database, QStringLiteral("select DocNum from Billing.tbDoctorLastNum")).toInt(), 1);
        // The first posting must leave exactly one counter row; a second one would make the reads
        // of DocNum ambiguous.
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.tbDoctorLastNum")).toInt(), 1);
        QCOMPARE(value(database, QStringLiteral("select StartDate || '|' || EndDate || '|' || PostingDate || '|' || "
                                                "UserID || '|' || Status from Billing.tbDoctorsReferralHeader"))
                     .toString(),
                 QStringLiteral("2026-10-01|2026-10-31|12/1/2026 8:30:00 AM|U1|P"));
        QCOMPARE(value(database, QStringLiteral("select group_concat(IDNum) from Billing.TbDoctorsReferral "
                                                "where DocNum = '1'"))
                     .toString(),
                 QStringLiteral("A1"));

        const ReferralPosting second = PostReferral(database.connection(), m_novStart, m_novEnd, QStringLiteral("U1"),
                                                    at);
        QVERIFY(second.posted);
        QCOMPARE(second.number, QStringLiteral("2"));

        // October again: nothing written, and the newest number (the counter's) is named.
        const auto recorder = recorderOn(database);
        // The same database through a recording connection, so that this third call can be checked
        // for its statements as well as its result.
        db::Connection recorded(recorder);
        const ReferralPosting again = PostReferral(recorded, m_octStart, m_octEnd, QStringLiteral("U1"), at);
        QVERIFY(!again.posted);
        QVERIFY(!again.counterWasMissing);
        QCOMPARE(again.number, QStringLiteral("2"));
        // Still 2, with two headers: a refused posting uses up no number.
        QCOMPARE(value(database, QStringLiteral("select DocNum from Billing.tbDoctorLastNum")).toInt(), 2);
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.tbDoctorsReferralHeader")).toInt(), 2);
        // What the server gets: the counter held to the commit, the check with the short dates.
        QStringList sent;
        for (const testsupport::Statement& s : std::as_const(recorder->statements))
            sent << s.call();
        // UPDLOCK with HOLDLOCK keeps the counter row locked until the transaction ends, so two
        // workstations posting together cannot draw the same number. value() gives empty text when
        // fewer statements were sent, so the comparison fails instead of stopping the program.
        QCOMPARE(sent.value(1), QStringLiteral("Select DocNum From Billing..tbDoctorLastNum With (UpdLock, HoldLock)"));
        QVERIFY2(sent.contains(QStringLiteral("Billing.dbo.[ORVA_CheckIfPosted](10/1/2026, 10/31/2026)")),
                 qPrintable(sent.join(u'\n')));

        // A range an earlier program posted, its header written without a column list and with the
        // workstation's short dates, is found posted.
        database.connection().Execute(
            QStringLiteral("Insert into Billing..tbDoctorsReferralHeader values('7', 'OLD', '9/1/2026', '9/30/2026', "
                           "'10/2/2026 4:15:00 PM', 'P')"));
        // September was never posted through PostReferral, so the header row written just above is
        // what must turn this call down.
        QVERIFY(!PostReferral(database.connection(), QDate(2026, 9, 1), QDate(2026, 9, 30), QStringLiteral("U1"), at)
                     .posted);
    }

    // Revoking marks the header and removes the rows once; a number of no posted document writes
    // nothing; the counter keeps its value, so a revoked number is never issued again.
    void revocation()
    {
        testsupport::TestDatabase database;
        database.exec(QStringLiteral(
            "INSERT INTO Billing.tbDoctorReferredAdmission (IDNum, DoctorID, AdmissionDate, HospitalBill, Discount) "
            "VALUES ('A1', '101', '2026-10-05', 1000, 50)"));
        db::Connection& c = database.connection();
        QVERIFY(PostReferral(c, m_octStart, m_octEnd, QStringLiteral("U1")).posted);
        // Taken as typed: blanks around the number name no document.
        QVERIFY(!RevokeReferral(c, QStringLiteral(" 1 ")));
        QCOMPARE(value(database, QStringLiteral("select Status from Billing.tbDoctorsReferralHeader")).toString(),
                 QStringLiteral("P"));
        QVERIFY(RevokeReferral(c, QStringLiteral("1")));
        QCOMPARE(value(database, QStringLiteral("select Status from Billing.tbDoctorsReferralHeader")).toString(),
                 QStringLiteral("C"));
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.TbDoctorsReferral")).toInt(), 0);
        // The header now has status C, so the second revocation finds no posted document and must
        // report false.
        QVERIFY(!RevokeReferral(c, QStringLiteral("1")));
        // 12 begins with the issued number 1 but was never issued itself; the number has to match
        // in full.
        QVERIFY(!RevokeReferral(c, QStringLiteral("12")));
        // The revoked period is free again and takes the next number.
        const ReferralPosting next = PostReferral(c, m_octStart, m_octEnd, QStringLiteral("U1"));
        QVERIFY(next.posted);
        // The counter stayed at 1 through the revocation, so the same October range comes back as
        // 2.
        QCOMPARE(next.number, QStringLiteral("2"));
    }

    // The posted check finds a period whatever form of short date it was written and is asked in,
    // also one written before the header kept its period as dates (the folder brought up since);
    // a revoked document's period, or another period, is not posted.
    void aPeriodIsPostedWhateverItsForm_data()
    {
        QTest::addColumn<QString>("writtenStart");
        QTest::addColumn<QString>("writtenEnd");
        QTest::addColumn<QString>("status");
        // True for rows whose header is rewritten with the raw date text and then converted by
        // bringing the folder up to date.
        QTest::addColumn<bool>("writtenBefore");
        QTest::addColumn<QString>("askedStart");
        QTest::addColumn<QString>("askedEnd");
        QTest::addColumn<bool>("posted");
        QTest::newRow("short dates, asked padded") << "9/1/2026" << "9/30/2026" << "P" << false << "09/01/2026"
                                                   << "09/30/2026" << true;
        QTest::newRow("padded, asked short") << "09/01/2026" << "09/30/2026" << "P" << false << "9/1/2026"
                                             << "9/30/2026" << true;
        QTest::newRow("year first, asked short") << "2026-09-01" << "2026-09-30" << "P" << false << "9/1/2026"
                                                 << "9/30/2026" << true;
        // Midnight in the written start must drop away, so that it compares equal to the plain
        // date 9/1/2026.
        QTest::newRow("with a time, asked short") << "9/1/2026 12:00:00 AM" << "9/30/2026" << "P" << false
                                                  << "9/1/2026" << "9/30/2026" << true;
        QTest::newRow("written before, asked padded") << "9/1/2026" << "9/30/2026" << "P" << true << "09/01/2026"
                                                      << "09/30/2026" << true;
        QTest::newRow("revoked") << "9/1/2026" << "9/30/2026" << "C" << false << "09/01/2026" << "09/30/2026"
                                 << false;
        QTest::newRow("revoked, written before") << "9/1/2026" << "9/30/2026" << "C" << true << "9/1/2026"
                                                 << "9/30/2026" << false;
        // The start matches and the end is one day short, so both ends have to agree.
        QTest::newRow("another end") << "9/1/2026" << "9/30/2026" << "P" << false << "9/1/2026" << "9/29/2026"
                                     << false;
    }
    void aPeriodIsPostedWhateverItsForm()
    {
        QFETCH(QString, writtenStart);
        QFETCH(QString, writtenEnd);
        QFETCH(QString, status);
        QFETCH(bool, writtenBefore);
        QFETCH(QString, askedStart);
        QFETCH(QString, askedEnd);
        QFETCH(bool, posted);
        testsupport::TestDatabase database;
        // Goes through the module's kind of connection, where each written form ends up as a
        // year-first date: 9/1/2026 and 09/01/2026 both become 2026-09-01.
        database.connection().Execute(
            QStringLiteral("Insert into Billing..tbDoctorsReferralHeader values('7', 'OLD', ?, ?, ?, ?)"),
            {writtenStart, writtenEnd, QStringLiteral("10/2/2026 4:15:00 PM"), status});
        QCOMPARE(value(database, QStringLiteral("select StartDate || '|' || EndDate from "
                                                "Billing.tbDoctorsReferralHeader"))
                     .toString(),
                 QStringLiteral("2026-09-01|2026-09-30"));
        if (writtenBefore) {
            // Put straight into the table by exec, so the date text stays as given. The folder's
            // scripts are then marked as older for prepareDataFolder to bring it up again, after
            // which the same year-first dates must be back.
            database.exec(QStringLiteral("UPDATE Billing.tbDoctorsReferralHeader SET StartDate = ?, EndDate = ?"),
                          {writtenStart, writtenEnd});
            database.exec(QStringLiteral("UPDATE main.tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
            hospitaldb::prepareDataFolder(database.folder());
            QCOMPARE(value(database, QStringLiteral("select StartDate || '|' || EndDate from "
                                                    "Billing.tbDoctorsReferralHeader"))
                         .toString(),
                     QStringLiteral("2026-09-01|2026-09-30"));
        }
        const db::Recordset found =
            database.connection().Call(QStringLiteral("Billing.dbo.[ORVA_CheckIfPosted]"), {askedStart, askedEnd});
        // IsOpen is asked before Eof, so a call that gives no open recordset counts as not posted.
        QCOMPARE(found.IsOpen() && !found.Eof(), posted);
        if (posted)
            QCOMPARE(found.Fields(QStringLiteral("DocNum")).toString(), QStringLiteral("7"));
    }

    void failedWritesRollBackWhole_data()
    {
        // The text of the statement at which the recorder is to fail; one row breaks off a
        // posting, the other a revocation.
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<bool>("revoke");
        QTest::newRow("posting: header") << "Insert into Billing..tbDoctorsReferralHeader" << false;
        QTest::newRow("revocation: detail rows") << "DELETE from Billing..TbDoctorsReferral" << true;
    }
    void failedWritesRollBackWhole()
    {
        QFETCH(QString, failOn);
        QFETCH(bool, revoke);
        testsupport::TestDatabase database;
        // Starts from document 4, posted for September with one detail row. A posting for October
        // would take 5, so a trace of a half-done write shows against these rows.
        database.exec(QStringLiteral("INSERT INTO Billing.tbDoctorLastNum VALUES (4)"));
        database.exec(QStringLiteral("INSERT INTO Billing.tbDoctorsReferralHeader VALUES ('4', 'U', '2026-09-01', "
                                     "'2026-09-30', '2026-10-01 00:00:00', 'P')"));
        database.exec(QStringLiteral("INSERT INTO Billing.TbDoctorsReferral (DocNum, IDNum) VALUES ('4', 'A1')"));
        auto recorder = recorderOn(database);
        recorder->failOn(failOn);
        db::Connection c(recorder);
        // The two functions return different types, so both branches are cast to void to make the
        // conditional expression valid.
        QVERIFY_THROWS_EXCEPTION(db::Error, revoke ? (void)RevokeReferral(c, QStringLiteral("4"))
                                                   : (void)PostReferral(c, m_octStart, m_octEnd, QStringLiteral("U")));
        QCOMPARE(value(database, QStringLiteral("select DocNum from Billing.tbDoctorLastNum")).toInt(), 4);
        // 4P is one header, number 4, still posted: neither a new header nor a changed status may
        // survive the error.
        QCOMPARE(value(database, QStringLiteral("select group_concat(DocNum || Status) from "
                                                "Billing.tbDoctorsReferralHeader"))
                     .toString(),
                 QStringLiteral("4P"));
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.TbDoctorsReferral")).toInt(), 1);
    }

    void twinDescriptors_data()
    {
        QTest::addColumn<bool>("er");
        QTest::addColumn<QStringList>("texts");
        // The order of these texts follows the field list in twinDescriptors, position by
        // position; a field added there needs its text at the same place in both rows.
        QTest::newRow("ER") << true
                            << QStringList{"ER",
                                           "ER Share",
                                           "Billing..sp_ORVA_UpdateERShareNumber",
                                           "BILLING..sp_ORVA_SaveERShare",
                                           "Billing..sp_ORVA_LoadERShare",
                                           "ERShare.rpt",
                                           "ER Share",
                                           "ER Share Reprinting",
                                           "Company/ER Share #",
                                           "List Of ER Share #",
                                           "ER SHARE DATE",
                                           "ER SHARE #",
                                           "ER Share Number does not exist...",
                                           "Please select ER Share number from the grid!"};
        QTest::newRow("OB") << false
                            << QStringList{"OB",
                                           "OB Share",
                                           "Billing..sp_ORVA_UpdateOBShareNumber",
                                           "BILLING..sp_ORVA_SaveOBShare",
                                           "Billing..sp_ORVA_LoadOBShare",
                                           "OBShare.rpt",
                                           "OB Share",
                                           "OB Share Reprinting",
                                           "Company/OB Share#",
                                           "List Of OB Share #",
                                           "OB SHARE DATE",
                                           "OB SHARE #",
                                           "OB Share Number does not exist...",
                                           "Please select OB Share number from the grid!"};
    }
    // Each twin names its own series, procedures, layout and texts, and draws from its own series.
    void twinDescriptors()
    {
        QFETCH(bool, er);
        QFETCH(QStringList, texts);
        const ShareKind& k = er ? erShare() : obShare();
        QCOMPARE((QStringList{k.kind, k.title, k.numbering, k.save, k.load, k.reportFile, k.caption, k.reprintTitle,
                              k.searchLabel, k.listFrame, k.dateCaption, k.numberCaption, k.noNumberMessage,
                              k.noSelectionMessage}),
                 texts);
        // The last numbers in this database are 57 for ER and 122 for OB, so the next draws give
        // 58 and 123, filled with zeros to eight digits.
        testsupport::TestDatabase database(true);
        QCOMPARE(k.drawNumber(database.connection()), QString::fromLatin1(er ? "00000058" : "00000123"));
    }

    void issueStampsTheSelection_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("stamped");
        QTest::newRow("one class") << int(ShareSelection::BusinessClass) << "C"
                                   << "E26-2203";
        // The class C left in the box does not narrow the lines: all four are stamped, against
        // E26-2203 alone when the class is selected.
        QTest::newRow("all, a class left in the box") << int(ShareSelection::All) << "C"
                                                      << "E26-2203,E26-2204,E26-2205,E26-2206";
        QTest::newRow("personal") << int(ShareSelection::Personal) << ""
                                  << "E26-2205,E26-2206";
    }
    // The statement's number is drawn, its lines stamped and the statement stored in one step;
    // the account box goes with it whatever the selection.
    void issueStampsTheSelection()
    {
        QFETCH(int, selection);
        QFETCH(QString, account);
        QFETCH(QString, stamped);
        testsupport::TestDatabase database(true);
        ShareStatement s;
        s.begin = QDate(2026, 11, 8);
        s.end = QDate(2026, 12, 31);
        s.selection = ShareSelection(selection);
        s.account = account;
        s.sender = QStringLiteral("ANA CRUZ");
        // The number comes back as eight-digit text, while the lines are stamped with the plain
        // value 58 that the next query uses.
        QCOMPARE(IssueShare(database.connection(), erShare(), s), QStringLiteral("00000058"));
        // The inner query sorts before group_concat joins, which gives the list a settled order to
        // compare.
        QCOMPARE(value(database, QStringLiteral("select group_concat(IDNum) from (select IDNum from "
                                                "Billing.tbOrvaShareLine where ShareNum = 58 order by IDNum)"))
                     .toString(),
                 stamped);
        // Reading the statement back by its short number also tests what was stored: field 1 is
        // the padded number, 2 the account box, 3 the begin date in month-first form and 5 the
        // sender. The fields are taken by position, so the column order of the load matters.
        db::Recordset listed = LoadShares(database.connection(), erShare(), QStringLiteral("58"));
        QVERIFY(!listed.Eof());
        QCOMPARE(listed.Fields(1).toString(), QStringLiteral("00000058"));
        QCOMPARE(listed.Fields(2).toString(), account);
        QCOMPARE(listed.Fields(3).toString(), QStringLiteral("11/08/2026"));
        QCOMPARE(listed.Fields(5).toString(), QStringLiteral("ANA CRUZ"));
        // The OB series and lines are untouched.
        QCOMPARE(value(database, QStringLiteral("select OBShareNum from Billing.tbOrvaLastNumber")).toInt(), 122);
    }

    // A failing save keeps the number: the series, the lines and the statements stay as they were.
    void failedIssueKeepsTheNumber()
    {
        testsupport::TestDatabase database(true);
        auto recorder = recorderOn(database);
        // The save comes after the drawing of 123 and the stamping of the lines, so both have to
        // be undone.
        recorder->failOn(QStringLiteral("sp_ORVA_SaveOBShare"));
        db::Connection c(recorder);
        ShareStatement s;
        s.begin = QDate(2026, 11, 1);
        s.end = QDate(2026, 12, 31);
        s.selection = ShareSelection::All;
        QVERIFY_THROWS_EXCEPTION(db::Error, IssueShare(c, obShare(), s));
        // 122 and not 123: the drawn number goes back, so the next statement takes it and the
        // series has no gap.
        QCOMPARE(value(database, QStringLiteral("select OBShareNum from Billing.tbOrvaLastNumber")).toInt(), 122);
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.tbOrvaShareLine where ShareNum = 123"))
                     .toInt(),
                 0);
        // No series row: refused, nothing written.
        database.exec(QStringLiteral("DELETE FROM Billing.tbOrvaLastNumber"));
        QVERIFY_THROWS_EXCEPTION(db::Error, IssueShare(database.connection(), obShare(), s));
        // The 2 are the statements the database started with, one ER and one OB, so neither failed
        // issue stored a third.
        QCOMPARE(value(database, QStringLiteral("select count(*) from Billing.tbOrvaShareStatement")).toInt(), 2);
    }

    void searchByNumberOrClass_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asNumber");
        QTest::addColumn<QStringList>("numbers");
        // For a number the value counts, not its zeros or the blanks round it, so this row and the
        // next find the same statement. RevokeReferral differs: it takes its number as typed.
        QTest::newRow("number without zeros") << "57" << true << QStringList{"00000057"};
        QTest::newRow("number with zeros and blanks") << " 00000057 " << true << QStringList{"00000057"};
        QTest::newRow("a number no statement has") << "99" << true << QStringList{};
        QTest::newRow("class") << "C" << false << QStringList{"00000057"};
        QTest::newRow("class without statements") << "H" << false << QStringList{};
        // Empty text is not a number, so it searches as a class and finds no statement rather than
        // listing them all.
        QTest::newRow("empty text is a class") << "" << false << QStringList{};
    }
    void searchByNumberOrClass()
    {
        QFETCH(QString, typed);
        QFETCH(bool, asNumber);
        QFETCH(QStringList, numbers);
        testsupport::TestDatabase database(true);
        QCOMPARE(isShareNumber(typed), asNumber);
        QStringList found;
        for (db::Recordset rows = LoadShares(database.connection(), erShare(), typed); !rows.Eof(); rows.MoveNext())
            found << rows.Fields(1).toString();
        QCOMPARE(found, numbers);
        // These two checks do not depend on the table row: blanks round a class code are dropped,
        // and an empty code gives an empty name.
        QCOMPARE(BusinessClassName(database.connection(), QStringLiteral(" C ")), QStringLiteral("CORPORATE ACCOUNTS"));
        QCOMPARE(BusinessClassName(database.connection(), QString()), QString());
    }

    // Each twin lists the statements of its own kind only, by number and by class.
    void eachKindListsItsOwnStatements_data()
    {
        QTest::addColumn<bool>("er");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("ER by its number") << true << "57" << QStringList{"00000057"};
        // A number that exists in the other series must not be found: 122 is an OB statement, 57
        // an ER one.
        QTest::newRow("ER by the OB number") << true << "122" << QStringList{};
        QTest::newRow("ER by class") << true << "C" << QStringList{"00000057"};
        QTest::newRow("OB by its number") << false << "122" << QStringList{"00000122"};
        QTest::newRow("OB by the ER number") << false << "57" << QStringList{};
        // Class C has one statement in each kind, so the search by class must be held to the kind
        // as well.
        QTest::newRow("OB by class") << false << "C" << QStringList{"00000122"};
    }
    void eachKindListsItsOwnStatements()
    {
        QFETCH(bool, er);
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        testsupport::TestDatabase database(true);
        QStringList found;
        for (db::Recordset rows = LoadShares(database.connection(), er ? erShare() : obShare(), typed); !rows.Eof();
             rows.MoveNext())
            found << rows.Fields(1).toString();
        QCOMPARE(found, numbers);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the source that moc generates has to be
// included after it.
ORVA_TEST_CLASS(TstShareModule)

#include "tst_sharemodule.moc"
