#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "billsplit/frmPassword.h"
#include "billsplit/modpackage.h"
#include "common/clsHELP.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QTableWidget;

namespace Ui {
class frmPackageEntry;
}
namespace ui {
class CellEditor;
}

// The package deal of one admission: the package chosen, its items marked against the actual
// charges, charges moved between the package and the other charges, amounts corrected after
// the package edit password, and the deal saved.
class frmPackageEntry : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString Gender MEMBER m_gender)
    Q_PROPERTY(QString Room MEMBER m_room)

public:
    explicit frmPackageEntry(QWidget* parent = nullptr);
    ~frmPackageEntry() override;

    void Form_Load() override { }

    void cmdSearch_Click();
    void LoadAllOtherCharges();
    void cmdClearPackage_Click();
    void cmdModify_Click();
    void cmdBreakdown_Click();
    // A double click moves the row to the other charge grid.
    void moveToOther(int row);
    void moveToPackage(int row);
    // The right mouse button on the Actual Package grid: the row loses its colour and its
    // reference number becomes "0".
    void grdPackage_RightClick(int row);
    // The cell editor on an Amount or Qty cell of the Actual Package grid, and its Enter.
    bool ShowCellEditor(int row, int column);
    void txtEntry_Enter();
    void cmdSave_Click();

    // The rows of a grid as they stand (one blank row in an empty grid).
    QList<QStringList> rows(const QTableWidget* grid) const;
    // One row of a grid (none past its end).
    QStringList rowAt(const QTableWidget* grid, int row) const;
    const PackageEditGrant& editGrant() const { return m_grant; }

protected:
    // The arrow keys in the cell editor move it a row up or down.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QTableWidget* grid, const QList<QStringList>& rows, int columns);
    void setRow(QTableWidget* grid, int row, const QStringList& values);
    void colourCharge(int row);
    // The Actual Package grid read again; each caller then recomputes the marks and totals once.
    void LoadGridActual();
    void recompute();
    void moveRow(QTableWidget* from, QTableWidget* to, int row);

    std::unique_ptr<Ui::frmPackageEntry> m_ui;
    components::AdmissionRef m_admission;
    QString m_gender, m_room;
    QString m_currentPackage;
    // The window's own look-up of packages, and whether its pick list ended with a pick when the
    // package was last searched.
    clsHELP m_help;
    bool m_pickedFromList = false;
    PackageEditGrant m_grant;
    ui::CellEditor* m_cells = nullptr;  // the editor over an Amount or Qty cell
};
