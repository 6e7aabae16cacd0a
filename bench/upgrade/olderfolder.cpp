#include "olderfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

#include "platform/db/unicodecase.h"

namespace olderfolder {

namespace {

// The tables and indexes of the oldest one-file schema, by name.
const char* const kOldestTables[] = {
    "tbAdmLastNumber",      "tbBillChargeSlip",       "tbBillDailyBill",         "tbBillOPDailyOut",
    "tbBillRequest",        "tbBilling_UserLogin",    "tbCashCollector",         "tbCoAddress",
    "tbCoBusinessClass",    "tbCoCompany",            "tbCoDocCategory",         "tbCoDoctor",
    "tbCoDoctorBill",       "tbCoExamProfFee",        "tbCoExamination",         "tbCoNationality",
    "tbCoOtherRevenue",     "tbCoReligion",           "tbCoRevenueCode",         "tbCoRoom",
    "tbCoRoomClass",        "tbCoSectionHead",        "tbFinancialUserSettings", "tbHospitalInfo",
    "tbLoginUsers",         "tbMaster",               "tbOrvaAccountNumHistory", "tbOrvaApprover",
    "tbOrvaBSNum",          "tbOrvaBarangayZone",     "tbOrvaCoMaker",           "tbOrvaDepartment",
    "tbOrvaDoctorWithholding", "tbOrvaInfo",          "tbOrvaLastNumber",        "tbOrvaMaster",
    "tbOrvaMultipleCompanyMaster", "tbOrvaZoning",    "tbOutPatient",            "tbPasswordMain",
    "tbPatient",            "tbPatientGuarantor",
    // The folder's own record of its scripts and layout.
    "tbDataFolderScripts",  "tbDataFolderInfo",       "tbDataFolderLayout"};
const char* const kOldestIndexes[] = {
    "ix_tbBillDailyBill_IDNum",      "ix_tbBillOPDailyOut_IDNum",     "ix_tbBillRequest_IDNum",
    "ix_tbBilling_UserLogin_Open",   "ix_tbCoAddress_Town",           "ix_tbCoCompany_Company",
    "ix_tbCoDocCategory_Category",   "ix_tbCoDoctorBill_Doctor",      "ix_tbCoDoctor_Name",
    "ix_tbCoRevenueCode_Name",       "ix_tbOrvaAccountNumHistory_IDNum", "ix_tbOrvaBarangayZone_Barangay",
    "ix_tbOrvaCoMaker_Name",         "ix_tbOrvaDepartment_Description", "ix_tbOrvaMaster_HospNum",
    "ix_tbOrvaZoning_Zone",          "ix_tbOutPatient_DcrDate",       "ix_tbPasswordMain_Department",
    "ix_tbPatientGuarantor_Name",    "ix_tbPatient_DcrDate"};

// What that schema had and the present one no longer has: three indexes the schema has since
// replaced, and a work table shared by the workstations.
const char* const kOldestOnly = R"sql(
CREATE INDEX ix_tbMaster_Name ON tbMaster(LastName, FirstName, MiddleName);
CREATE INDEX ix_tbPatient_HospNum ON tbPatient(HospNum);
CREATE INDEX ix_tbOutPatient_HospNum ON tbOutPatient(HospNum);
CREATE TABLE tbOrvaRepConsolidatedAR (LineNum INTEGER PRIMARY KEY, HospNum TEXT COLLATE NOCASE,
    PatientName TEXT COLLATE NOCASE, Address TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE,
    PatientType TEXT COLLATE NOCASE, AdmissionDate DATETIME, DischargeDate DATETIME, AccountNum TEXT COLLATE NOCASE,
    AccountName TEXT COLLATE NOCASE, TransDate DATETIME, RefNum TEXT COLLATE NOCASE);
)sql";

// The program's folding under the name the old program gave it.
int oldNoCase(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    return db::compareNoCase(static_cast<const char*>(a), aBytes, static_cast<const char*>(b), bBytes);
}

bool exec(sqlite3* db, const QString& sql, bool quiet = false)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (!quiet)
        std::fprintf(stderr, "older folder: %s: %s\n", message, qPrintable(sql.left(160)));
    sqlite3_free(message);
    return false;
}

QList<QStringList> rows(sqlite3* db, const char* sql)
{
    QList<QStringList> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

// The columns the upgrades after the oldest schema add: (table, column).
QList<QStringList> addedColumns()
{
    static const QRegularExpression addColumn(
        QStringLiteral(R"re(ALTER\s+TABLE\s+"?\w+"?\."?(\w+)"?\s+ADD\s+(?:COLUMN\s+)?["\[]?(\w+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QStringList> out;
    QDirIterator it(QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/upgrades"), {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).completeBaseName().section(QLatin1Char('-'), 0, 0).toInt() <= kOldestSchema)
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto m = addColumn.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const auto match = m.next();
            out << QStringList{match.captured(1), match.captured(2)};
        }
    }
    return out;
}

bool copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    return !QFile::exists(from) || QFile::copy(from, to);
}

}  // namespace

bool make(const QString& source, const QString& older)
{
    QDir(older).removeRecursively();
    QDir().mkpath(older);
    for (const char* suffix : {"", "-wal"})
        if (!copyFile(source + QStringLiteral("/Default.db") + QLatin1String(suffix),
                      older + QStringLiteral("/Default.db") + QLatin1String(suffix))) {
            std::fprintf(stderr, "Cannot copy the bench folder to %s.\n", qPrintable(older));
            return false;
        }
    sqlite3* db = nullptr;
    if (sqlite3_open((older + QStringLiteral("/Default.db")).toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    db::registerUnicodeCase(db);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &oldNoCase, nullptr);
    bool ok = exec(db, QStringLiteral("BEGIN IMMEDIATE"));

    // What the oldest schema lacked goes: triggers and indexes first, then the tables.
    QSet<QString> keep;
    for (const char* name : kOldestTables)
        keep << QString::fromLatin1(name).toLower();
    for (const char* name : kOldestIndexes)
        keep << QString::fromLatin1(name).toLower();
    for (const char* type : {"trigger", "index", "view", "table"}) {
        const QByteArray sql = QByteArrayLiteral("SELECT name FROM sqlite_schema WHERE sql IS NOT NULL AND type = '")
                               + type + "' AND name NOT LIKE 'sqlite_%'";
        for (const QStringList& row : rows(db, sql.constData()))
            if (ok && !keep.contains(row[0].toLower()))
                ok = exec(db, QStringLiteral("DROP %1 IF EXISTS \"%2\"").arg(QLatin1String(type), row[0]));
    }
    // The columns the later upgrades add, where SQLite can take one out of its table's text (not
    // after a comment): the upgrade leaves a column that is there, and these tables are small.
    for (const QStringList& column : addedColumns()) {
        const QByteArray probe = QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = '%2' COLLATE NOCASE")
                                     .arg(column[0], column[1])
                                     .toUtf8();
        if (ok && !rows(db, probe.constData()).isEmpty())
            exec(db, QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(column[0], column[1]), true);
    }
    ok = ok && exec(db, QString::fromLatin1(kOldestOnly));
    // Its texts said NOCASE for the folding, whose order the indexes keep.
    const int schema = rows(db, "PRAGMA schema_version").value(0).value(0).toInt();
    ok = ok && exec(db, QStringLiteral("PRAGMA writable_schema = ON"))
         && exec(db, QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, 'COLLATE ORVA_NOCASE', "
                                    "'COLLATE NOCASE') WHERE sql LIKE '%ORVA_NOCASE%'"))
         && exec(db, QStringLiteral("PRAGMA schema_version = %1").arg(schema + 1))
         && exec(db, QStringLiteral("PRAGMA writable_schema = RESET"));
    ok = ok && exec(db, QStringLiteral("PRAGMA user_version = %1").arg(kOldestSchema))
         && exec(db, QStringLiteral("DELETE FROM tbDataFolderScripts WHERE Name LIKE 'upgrades/%' AND Name >= "
                                    "'upgrades/%1'")
                         .arg(kOldestSchema + 1, 4, 10, QLatin1Char('0')))
         && exec(db, QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
    ok = ok && exec(db, QStringLiteral("COMMIT"));
    if (!ok)
        exec(db, QStringLiteral("ROLLBACK"));
    // The older program never wrote what was taken out above, so its file ends where its own
    // pages end: written afresh without the pages freed here, which an upgrade would otherwise
    // take back inside the old file's end (each one kept in the upgrade's journal first) where a
    // hospital's older folder has it grow past that end.
    const QString path = older + QStringLiteral("/Default.db");
    const QString compact = path + QStringLiteral(".compact");
    QFile::remove(compact);
    QString quoted = compact;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    ok = ok && exec(db, QStringLiteral("VACUUM INTO '%1'").arg(quoted));
    sqlite3_close(db);
    if (ok) {
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        ok = QFile::remove(path) && QFile::rename(compact, path)
             && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QFile::remove(compact);
    return ok;
}

}  // namespace olderfolder
