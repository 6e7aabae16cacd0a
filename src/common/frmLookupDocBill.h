#pragma once

#include <QString>

#include <memory>

#include "common/picklistdialog.h"

namespace Ui {
class frmLookupDocBill;
}

// The look-up window of clsDoctorBill: a doctor's professional-fee bill items. It always opens,
// even for a single item; Select puts the item's id (the third column) into
// ModORVA::gLookupResult.
class frmLookupDocBill : public picklist::LookupWindow {
    Q_OBJECT

public:
    explicit frmLookupDocBill(QWidget* parent = nullptr);
    ~frmLookupDocBill() override;

    // The doctor's code as a number: the first argument of the search.
    static void setLookupType(qint32 doctorCode);
    static qint32 LookupType();
    static QString SearchString();
    static void setSearchString(const QString& text);
    // Stored only.
    static QString DoctorID();
    static void setDoctorID(const QString& text);

protected:
    db::Recordset search(const QString& text) override;
    int codeColumn() const override { return 2; }

private:
    std::unique_ptr<Ui::frmLookupDocBill> ui;
};
