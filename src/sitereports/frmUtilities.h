#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class frmUtilities;
}

namespace sitereports {

// The keys that move the current row of the look-up list from its search box.
enum class ListMove { Down, Up, PageUp, PageDown };
// The row that move reaches from row (1 the first data row) of a grid of rowCount rows, the
// header row counted.
int movedRow(ListMove move, int row, int rowCount);

// A list kind of the look-up list, chosen by the mode its caller sets.
enum class Align { Left, Right, Centre, Default };
struct ListColumn {
    QString header;
    int width;  // twips
    Align align;
};
enum class ListPick {
    None,         // nothing (Escape and Exit still close)
    Closes,       // closes, writing nothing
    IntoBox,      // the upper-trimmed pickColumn into the caller's box, then closes
    IntoColumns,  // columns 1 and 2 upper-trimmed into gUtilityColumn1 and 2, then closes
};
struct ListKind {
    QList<int> modes;
    QString caption;            // empty: "Utility Form"
    QString singleCaption;      // the caption of a list of one data row, when it differs
    QList<ListColumn> columns;  // columns 1 onward; none: the list keeps its field names and widths
    int fit = 0;                // the grid as wide as its first fit columns, or
    int own = 0;                // as columns 0 to own together
    int panLimit = 0;           // the left-most column Right pans to; 0: no panning
    ListPick pick = ListPick::None;
    int pickColumn = 1;
    bool boldHeaders = false;        // headers of columns 1 and 2 bold and centred
    bool rateColumn = false;         // column 2 shown "###,###,##0.00" when numeric
    bool firstRowInCaption = false;  // column 1 of row 1 follows the caption
};
// The kind of mode: a kind of the table, or the list untouched that picks nothing.
const ListKind& listKind(int mode);
// Every kind of the table.
const QList<ListKind>& listKinds();
// The grid's and the window's widths in twips for a kind over a list of columnCount fields.
int gridWidth(const ListKind& kind);
int windowWidth(const ListKind& kind, int columnCount);

// The two texts a pick of the list kind IntoColumns leaves.
extern QString gUtilityColumn1;
extern QString gUtilityColumn2;

}  // namespace sitereports

// "Utility Form": a list its caller has fetched, found in by typing and moved in with the keys;
// its mode gives the layout and what a pick does (the caller's box receives a value, or the
// window only closes).
class frmUtilities : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    frmUtilities(int mode, db::Recordset rows, QLineEdit* target, QWidget* parent = nullptr);
    ~frmUtilities() override;

    QLineEdit* txtSearch = nullptr;
    QTableView* grid1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecNum = nullptr;

    int currentRow() const;  // 1 for the first data row
    // The pan counter, and the column the grid now shows left-most.
    int panCounter() const { return m_pan; }
    int leftColumn() const { return m_leftColumn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_FirstActivate() override;
    void Form_Reactivate() override;

private:
    void activation();
    void applyLayout();
    void select(int row, bool toTop = true);
    void writeCounter();
    bool searchKey(QKeyEvent* key);
    bool gridKey(QKeyEvent* key);
    void showLeftColumn(int column);
    int firstRowStartingWith(const QString& text) const;
    QString upperTrimmed(int row, int column) const;
    void pick();

    const sitereports::ListKind& m_kind;
    class Rows;
    Rows* m_rows = nullptr;
    QPointer<QLineEdit> m_target;
    std::unique_ptr<Ui::frmUtilities> m_ui;
    int m_pan = 0;
    int m_leftColumn = 0;
};
