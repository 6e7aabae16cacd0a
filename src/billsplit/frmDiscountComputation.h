#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

#include <memory>

#include "billsplit/moddiscount.h"
#include "platform/components/admission.h"
#include "platform/reportengine/request.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmDiscountComputation;
}
namespace ui {
class CellEditor;
}

// The discount computation of one admission: a discount type chosen and computed line by line,
// corrected by the clerk in the grid, then posted to the receivable and its form printed.
class frmDiscountComputation : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString RoomNo MEMBER m_roomNo)
    Q_PROPERTY(QString LastName MEMBER m_lastName)
    Q_PROPERTY(QString FirstName MEMBER m_firstName)
    Q_PROPERTY(QString MiddleName MEMBER m_middleName)

public:
    explicit frmDiscountComputation(QWidget* parent = nullptr);
    ~frmDiscountComputation() override;

    void Form_Load() override;

    void cmdGo_Click();
    void cmdCompute_Click();
    void cmdRate_Click(bool up);
    void txtRate_Validate(bool& cancel);
    void chkSeniorCitizen_Click();
    void txtSeniorCitizenID_Validate();
    void grdSeniorDiscount_Click();
    void txtEntry_Enter();
    void cmdSave_Click(bool print);
    void cmdReprintDiscount_Click();
    void cmdCancelDiscount_Click();

    void ResetDiscountComputation();
    void ComputeTotalDiscount();
    // The discount form of the admission for a discount type: the hospital's name as it is
    // typed for its title.
    report::Request discountForm(const QString& code, const QString& name) const;

    // The grid's data rows as they stand (the empty last row left out).
    QList<billsplit::DiscountRow> gridRows() const;

private:
    void InitDiscountGrid();
    void showRows(const QList<billsplit::DiscountRow>& rows);
    void setVatDefault();
    void resetTypeCombo();
    void hideEditor();
    billsplit::DiscountSettings settings() const;

    // The account as the ledger's box shows it, spaces kept: the rates and the posting read it so.
    components::AdmissionRef m_admission;
    QString m_roomNo, m_lastName, m_firstName, m_middleName;
    QString m_discountCode, m_discountName;
    double m_discountRate = 0;
    QString m_earlierRefNum;     // the tag of txtTotalSenior
    double m_phicBreakdown = 0;  // the tag of txtPHIC
    QString m_entryOld;          // the tag of txtEntry
    billsplit::VatParts m_vat;
    ui::CellEditor* m_cells = nullptr;  // the editor over a PhilHealth or discount cell

    std::unique_ptr<Ui::frmDiscountComputation> m_ui;
};
