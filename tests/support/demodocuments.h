#pragma once

// Documents of the demo hospital as the windows hand them to their saves, for the tests of the
// saves and for the stress harness alike: a charge-slip line, the numbers of a new registration
// or visit drawn as the windows draw them, the maternity package and the bill partition.

#include <QDate>
#include <QString>
#include <QStringList>

#include "billsplit/modpackage.h"
#include "billsplit/modpartition.h"
#include "ledger/modregistration.h"
#include "ledger/modtransactionentry.h"
#include "platform/db/connection.h"

namespace demodocuments {

// A charge-slip line as the line editor leaves it: code, item, doc, amount, DrCr, LGRP, quantity.
inline ledger::entry::Line slipLine(const char* dept, const char* item, const char* doc, const char* amount,
                                    const char* drCr = "D", const char* lgrp = "H", const char* quantity = "1")
{
    using namespace ledger::entry;
    Line l;
    l[kDeptCode] = QString::fromLatin1(dept);
    l[kItemCode] = QString::fromLatin1(item);
    l[kDocNum] = QString::fromLatin1(doc);
    l[kAmount] = QString::fromLatin1(amount);
    l[kQuantity] = QString::fromLatin1(quantity);
    l[kDrCr] = QString::fromLatin1(drCr);
    l[kLgrp] = QString::fromLatin1(lgrp);
    l[kARCode] = QStringLiteral("AR-") + l[kDeptCode];
    l[kARAdjustCode] = QStringLiteral("ADJ-") + l[kDeptCode];
    l[kAccount] = QStringLiteral("COL16");
    return l;
}

// The next hospital number, and the next out-patient visit ("P" and its number), drawn on the
// connection as the registration and posting windows draw them: before their save.
inline QString newHospNum(db::Connection& c)
{
    return c.CallOutput(QStringLiteral("Patient_Data..sp_adm_GetNewHospNum"), QStringLiteral("@HospNum"), 8).toString();
}
inline QString newVisitNumber(db::Connection& c)
{
    return QStringLiteral("P")
           + c.CallOutput(QStringLiteral("Patient_Data..sp_aopd_GetNewOPDID"), QStringLiteral("@IdNum"), 10).toString();
}

// An old receivable of a new patient as the registration window hands it over, its two numbers
// drawn first: a visit of January 2025 with a hospital bill of 100.
inline registration::Registration newRegistration(db::Connection& c, const QString& lastName, const QString& userId)
{
    registration::Registration entry;
    entry.hospNum = newHospNum(c);
    entry.admissionNumber = newVisitNumber(c);
    entry.lastName = lastName;
    entry.firstName = QStringLiteral("TEST");
    entry.civilStatus = QStringLiteral("1");
    entry.admissionDate = QDate(2025, 1, 10);
    entry.dischargeDate = QDate(2025, 1, 15);
    entry.userId = userId;
    entry.hospitalBill = QStringLiteral("100");
    return entry;
}

// A row of the package's item list and of its actual charges.
inline QStringList packageItem(const char* mark, const char* rev, const char* code, const char* description,
                               const char* amount, const char* qty, const char* group)
{
    return {QString::fromLatin1(mark),      QString::fromLatin1(rev),    QString::fromLatin1(code),
            QString::fromUtf8(description), QString::fromLatin1(amount), QString::fromLatin1(qty),
            QString::fromLatin1(group)};
}
inline QStringList packageCharge(const char* rev, const char* code, const char* description, const char* amount,
                                 const char* ref, const char* date, const char* group)
{
    return {QString(),
            QString::fromLatin1(rev),
            QString::fromLatin1(code),
            QString::fromLatin1(description),
            QString::fromLatin1(amount),
            *rev ? QStringLiteral("1") : QString(),
            QString::fromLatin1(ref),
            QString(),
            QString::fromLatin1(date),
            QString::fromLatin1(group)};
}

// A package of four items, two of them alternatives (group G1), against two charges and a blank
// row; the X-ray carries a mark an earlier search left, which no charge supports any more.
inline billsplit::PackageSave maternityPackage(const QString& idNum)
{
    billsplit::PackageSave save;
    save.idNum = idNum;
    save.hospNum = QStringLiteral("00008041");
    save.room = QStringLiteral("SP201");
    save.accountNum = QStringLiteral("1003");
    save.packageCode = QStringLiteral("PKG1");
    save.packageName = QStringLiteral(" MATERNITY PACKAGE ");
    save.packagePrice = 1000;
    save.items = {packageItem("", "LB", "LB001", "CBC", "250.00", "1", "0"),
                  packageItem("*", "XR", "XR001", "CHEST X-RAY", "350.00", "1", "0"),
                  packageItem("", "PH", "PH-1", "AMOXICILLIN", "100.00", "2", "G1"),
                  packageItem("", "PH", "PH-2", "CEFUROXIME", "150.00", "1", "G1")};
    save.actual = {packageCharge("LB", "LB001", "CBC", "250.00", "C1472AR", "08/01/2026 09:00:00", "0"),
                   packageCharge("PH", "PH-9", "CO-AMOXICLAV", " 120.00", "C1474AR", "08/03/2026 09:00:00", "G1"),
                   packageCharge("", "", "", "", "", "", "")};
    save.userId = QStringLiteral("1001");
    return save;
}

// The demo confinement of the bill partition: charged to the HMO SAGIP (1003), with the patient's
// employer PALAYAN FOODS (2001) as the secondary account, its bill and fees as the balances show.
inline const QString kPartitionAdmission = QStringLiteral("100093");
inline const db::Currency kPartitionHospitalBill = db::Currency::fromUnits(29400);
inline const db::Currency kPartitionFees = db::Currency::fromUnits(31000);

// The direct partition as the departmental window saves it: its rows loaded, the primary's
// share typed on the room and on Dr. Abellana's fee (hospitalShare, feeShare), "Multiple
// Company" ticked with the secondary account and the first split recorded at once.
inline billsplit::partition::PartitionSave directPartition(db::Connection& connection, const QString& hospitalShare,
                                                           const QString& feeShare)
{
    namespace partition = billsplit::partition;
    const partition::Layout& layout = partition::layout(partition::Kind::Departmental);
    partition::PartitionSave save;
    save.kind = partition::Kind::Departmental;
    save.admission = kPartitionAdmission;
    save.user = QStringLiteral("1001");
    save.primaryAccount = QStringLiteral("1003");
    save.secondaryAccount = QStringLiteral("2001");
    save.multipleCompany = true;
    save.directPartition = true;
    save.stored = partition::LoadStoredSplit(connection, kPartitionAdmission);
    save.hospital = partition::LoadHospitalCharges(connection, layout, kPartitionAdmission, false);
    save.fee = partition::LoadProfessionalFees(connection, layout, kPartitionAdmission);
    for (partition::Row& row : save.hospital)
        if (row[layout.hospital.revenue] == QLatin1String("RB"))
            row[layout.hospital.hmo] = hospitalShare;
    for (partition::Row& row : save.fee)
        if (row[layout.fee.itemId] == QLatin1String("101"))
            row[layout.fee.hmo] = feeShare;
    for (partition::Row& row : save.hospital)
        if (partition::isItemLine(row, layout.hospital))
            row[layout.hospital.excess] = partition::lineExcess(row, layout.hospital);
    for (partition::Row& row : save.fee)
        row[layout.fee.excess] = partition::lineExcess(row, layout.fee);
    save.totals = partition::computeTotals(layout, save.hospital, save.fee, kPartitionHospitalBill, kPartitionFees);
    return save;
}

}  // namespace demodocuments
