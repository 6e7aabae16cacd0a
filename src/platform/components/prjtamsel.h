#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/components/factory.h"
#include "platform/components/session.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The billing component: the bill amounts of an admission, and the billing department's
// look-ups (payer accounts, business classes, signatories, zones, collectors, co-makers,
// guarantors, approvers, consultations, revenue codes and posted charges), each with its own
// pick list.
namespace prjTamsel {

using Session = components::Session;

// The amounts of an admission or consultation, from the transaction lines posted on it
// (Billing..tbBillDailyBill and Billing..tbBillOPDailyOut). A professional-fee line is a line of
// revenue code "MD" or with the flag "P"; a credit line (flag "C") counts against its side.
class AccountsReceivable {
public:
    explicit AccountsReceivable(std::shared_ptr<Session> session);

    // The hospital bill: every line that is no professional fee, credits less. Raises db::Error.
    db::Currency HospitalBill(const QString& idNum);
    // The professional fees, credits on them less. Raises db::Error.
    db::Currency MedicalFee(const QString& idNum);

private:
    struct Totals {
        db::Currency hospitalBill, medicalFee;
    };
    Totals totals(const QString& idNum);
    std::shared_ptr<Session> m_session;
};

// The look-ups. Each takes the text the clerk typed: a code equal to it (trimmed) is found at
// once; an empty text, or one that only begins codes or occurs in names, shows the pick list;
// nothing found and nothing picked gives false and leaves every result as it was. True puts the
// record in the result properties named beside the search. Each raises db::Error when a
// statement fails or there is no open connection.
class Searches {
public:
    explicit Searches(std::shared_ptr<Session> session);

    bool SearchCompany(const QString& text);        // CompanyCode, CompanyName
    bool SearchBusinessClass(const QString& text);  // BusinessClassCode, BusinessClass
    bool SearchSectionHead(const QString& text);    // ResultCode, SectionHead, SectionHeadTitle (active ones)
    bool SearchBarangay(const QString& text);       // Zone (the code), Barangay, CollectorID
    bool SearchCollector(const QString& text);      // CollectorID, CollectorName (active ones)
    bool SearchCoMaker(const QString& text);        // CoMakerCode, CoMakerDesc
    bool SearchGuarantor(const QString& text);      // ResultCode
    bool SearchApprovedBy(const QString& text);     // ApprovedBy, ApproveByName (active ones)
    // The clerk picks one of the patient's out-patient consultations, always from the list
    // (none: false, no list). IDNum.
    bool SearchOPDForConsolidation(const QString& hospNum);

    const QString& CompanyCode() const { return m_companyCode; }
    const QString& CompanyName() const { return m_companyName; }
    const QString& BusinessClassCode() const { return m_businessClassCode; }
    const QString& BusinessClass() const { return m_businessClass; }
    const QString& ResultCode() const { return m_resultCode; }
    const QString& SectionHead() const { return m_sectionHead; }
    const QString& SectionHeadTitle() const { return m_sectionHeadTitle; }
    const QString& Zone() const { return m_zone; }
    const QString& Barangay() const { return m_barangay; }
    const QString& CollectorID() const { return m_collectorId; }
    const QString& CollectorName() const { return m_collectorName; }
    const QString& CoMakerCode() const { return m_coMakerCode; }
    const QString& CoMakerDesc() const { return m_coMakerDesc; }
    const QString& ApprovedBy() const { return m_approvedBy; }
    const QString& ApproveByName() const { return m_approveByName; }
    const QString& IDNum() const { return m_idNum; }

private:
    std::shared_ptr<Session> m_session;
    QString m_companyCode, m_companyName, m_businessClassCode, m_businessClass;
    QString m_resultCode, m_sectionHead, m_sectionHeadTitle;
    QString m_zone, m_barangay, m_collectorId, m_collectorName;
    QString m_coMakerCode, m_coMakerDesc, m_approvedBy, m_approveByName, m_idNum;
};

// Revenue codes and the charges posted under them. The object keeps the values of the code it
// validated last, and of the posted line found last.
class RevenueCodes {
public:
    explicit RevenueCodes(std::shared_ptr<Session> session);

    // A revenue code this client posts. Found or picked like the searches above; then every
    // property of the code is set. Raises db::Error.
    bool ValidateORVARevenue(const QString& code);
    // Any revenue code (a department). Raises db::Error.
    bool ValidateRevenue(const QString& code);
    // A revenue code the billing department posts. Raises db::Error.
    bool ValidateBillingRevenue(const QString& code);

    const QString& RevenueID() const { return m_revenueId; }
    const QString& Revenue() const { return m_revenue; }
    // "Y" when the code takes item lines, "N" when it does not; none when the build file does not
    // say.
    const std::optional<QString>& WithItems() const { return m_withItems; }
    const QString& LocationID() const { return m_locationId; }
    const QString& DrCr() const { return m_drCr; }
    const QString& LGRP() const { return m_lgrp; }
    const QString& ARCode() const { return m_arCode; }
    const QString& ARAdjustCode() const { return m_arAdjustCode; }

    // For a code validated last that takes its items out of stock: the clerk picks one of the
    // stock items of the code's location (Build_File..tbCoInventoryItem); True puts it in ItemID,
    // Quantity (one unit) and Amount (its unit price). False, asking nothing, for a code that
    // takes nothing out of stock; False, leaving the three as they were, when the location has
    // no items or nothing is picked. Raises db::Error.
    bool SearchInventory();

    // A line posted on the admission (numeric number: an in-patient's lines, any other: an
    // out-patient's) under the revenue code: the only such line is found at once, several are
    // listed to pick from, an empty code lists every line. The patient type is the caller's
    // word for it; the number decides. True puts the line in ItemID, Quantity, Amount, RefNum and
    // AccountNum. Raises db::Error.
    bool ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                    const QString& admissionNumber);

    const QString& ItemID() const { return m_itemId; }
    double Quantity() const { return m_quantity; }
    db::Currency Amount() const { return m_amount; }
    const QString& RefNum() const { return m_refNum; }
    const QString& AccountNum() const { return m_accountNum; }

private:
    bool validate(const QString& code, const QString& condition, const QString& caption);

    std::shared_ptr<Session> m_session;
    QString m_revenueId, m_revenue;
    std::optional<QString> m_withItems;
    QString m_locationId, m_drCr, m_lgrp, m_arCode, m_arAdjustCode;
    bool m_isInventory = false;
    QString m_itemId;
    double m_quantity = 0;
    db::Currency m_amount;
    QString m_refNum, m_accountNum;
};

// "prjTamsel.clsBilling". Opens no connection of its own: start-up hands it the login
// connection (setConnection) before InitConnection.
class clsBilling : public components::Component {
public:
    clsBilling();
    ~clsBilling() override;

    void setConnection(db::Connection connection);
    // True when the component has an open connection to work on.
    bool InitConnection(const QString& connectionString);
    const QString& ConnectionString() const { return m_connectionString; }

    db::Currency HospitalBill(const QString& idNum) { return m_ar.HospitalBill(idNum); }
    db::Currency MedicalFee(const QString& idNum) { return m_ar.MedicalFee(idNum); }

    AccountsReceivable& clsAR() { return m_ar; }
    Searches& clsSearch() { return m_search; }
    RevenueCodes& clsRevenueCode() { return m_revenueCode; }

private:
    std::shared_ptr<Session> m_session;
    QString m_connectionString;
    AccountsReceivable m_ar;
    Searches m_search;
    RevenueCodes m_revenueCode;
};

}  // namespace prjTamsel
