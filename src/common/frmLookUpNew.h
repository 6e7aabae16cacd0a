#pragma once

#include <QString>

#include <memory>

#include "common/picklistdialog.h"

namespace Ui {
class frmLookUpNew;
}

// The look-up window of clsDoctor, clsRevenue and clsDocCategory. A numeric text searches the
// codes, any other text the beginnings of the names. The classes set SearchString and LookupType
// and load the window, whose load step runs the first search; an exact match (one row) is taken
// without showing the window, else it is shown modally for a pick (ModORVA::gLookupResult).
class frmLookUpNew : public picklist::LookupWindow {
    Q_OBJECT

public:
    enum Type { Doctors = 1, RevenueCodes = 2, DoctorCategories = 3 };

    explicit frmLookUpNew(QWidget* parent = nullptr);
    ~frmLookUpNew() override;

    static void setLookupType(int type);
    static int LookupType();
    // The first search's text; after a search that found exactly one row, that row's code.
    static QString SearchString();
    static void setSearchString(const QString& text);
    // A search found exactly one row; False at each load.
    static bool blnExactMatch();

    // The query of one search: the name first, the code second (as "Code"), ordered by name.
    static picklist::BoundQuery searchQuery(int lookupType, const QString& text);
    // Whether a search text is taken as a code: it reads as a number (blanks around it allowed).
    static bool isNumericText(const QString& text);

protected:
    db::Recordset search(const QString& text) override;
    void found(const db::Recordset& rows) override;
    int codeColumn() const override { return 1; }

private:
    std::unique_ptr<Ui::frmLookUpNew> ui;
};
