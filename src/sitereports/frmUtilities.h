#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordsetModel;

namespace Ui {
class frmUtilities;
}

namespace sitereports {

// The keys that move the current row of the look-up list from its search box.
enum class ListMove { Down, Up, PageUp, PageDown };
// The row that move reaches from row (1 the first data row) of a grid of rowCount rows, the
// header row counted.
int movedRow(ListMove move, int row, int rowCount);

// A list kind of the look-up list by its mode: the caption, the column headers after the hidden
// first field, and which column a pick writes, upper-trimmed, into the caller's box.
struct ListKind {
    int mode;
    QString caption;
    QStringList headers;
    int pickColumn;
};
const QList<ListKind>& listKinds();

}  // namespace sitereports

// "Utility Form": a list its caller has fetched, found in by typing and moved in with the keys;
// a pick writes the row's value into the caller's box and closes the list.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_FirstActivate() override;

private:
    void select(int row);
    void search(const QString& text);
    void pick();

    sitereports::ListKind m_kind;
    RecordsetModel* m_rows = nullptr;
    QPointer<QLineEdit> m_target;
    std::unique_ptr<Ui::frmUtilities> m_ui;
};
