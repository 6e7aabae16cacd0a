#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "ledger/modtransactionentry.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace prjTamsel {
class RevenueCodes;
}

namespace ui {
class CellEditor;
}

namespace ledger::entry {

// The line grid of an entry window (the transaction entry, the salary deduction) on the grids'
// editing core, whose editor floats over its current cell: the cells it writes, the moves on
// with the 15-line limit, the key filter of its column and the Enter steps the windows share.
// The window gives the steps of the revenue code and the item code (Steps) and keeps its own
// buttons. What is typed goes into the line as it is typed, so an edit that ends by moving on
// ends committed.
class LineEditor : public QObject {
public:
    // The window's own steps, and whether its lines cancel posted ones (the quantity's cap).
    struct Steps {
        std::function<void()> revenueCode;
        std::function<void()> itemCode;
        std::function<bool()> cancelling;
    };
    struct Options {
        int columns = kGridCols;  // the grid's columns, 0 included
        // An amount cell of a line with items is passed over on arrival; a doctor's line ("P")
        // stops there all the same unless this is set.
        bool passAmountOfDoctorLine = false;
    };

    LineEditor(QWidget* window, QTableWidget* grid, QLineEdit* editor, QPushButton* save, QLineEdit* total, Steps steps,
               Options options);
    LineEditor(QWidget* window, QTableWidget* grid, QLineEdit* editor, QPushButton* save, QLineEdit* total, Steps steps)
        : LineEditor(window, grid, editor, save, total, std::move(steps), Options{})
    { }

    // Empties the lines and lays the grid out; the editor stands on column 1 of line 1.
    void setUp();

    const Lines& lines() const { return m_lines; }
    const Line& line() const { return m_lines[std::size_t(m_row)]; }
    int row() const { return m_row; }
    int col() const { return m_col; }
    QLineEdit* editor() const { return m_editor; }
    SkipFlags& skip() { return m_skip; }
    QString& lastDocNum() { return m_lastDocNum; }

    void setCell(int row, int col, const QString& text);
    void setCell(int col, const QString& text) { setCell(m_row, col, text); }
    // Makes (row, col) current without opening the editor.
    void setCurrent(int row, int col);
    void setColumn(int col) { m_col = col; }

    // The editor on a cell as a click on it puts it: an empty cell starts its line anew.
    void clickCell(int row, int col);
    // Opens the editor on the current cell. On arrival it passes over a price that may not be
    // typed and the amount of a line with items.
    void place(bool arrival);
    void hide();
    // The next open cell (Save enabled from then on); past line 15 the limit is said.
    void moveToNextCell();
    // Puts the editor on column 1 of the refused line after saying why.
    void refuse(const LineRefusal& refusal);

    // ---- the steps the entry windows share --------------------------------------------------

    // Enter in the editor: the step of the current column.
    void enter();

    // The price and the amount: rewritten "0.00" (the amount also totalled), then on.
    void enterPrice();
    void enterAmount();
    // The quantity: a number, not above what was posted when cancelling; then the amount and
    // the total, and on.
    void enterQuantity(bool cancelling);
    // The revenue code validated last written into the current line.
    void writeRevenue(const prjTamsel::RevenueCodes& revenue, const QString& inventoryFlag);
    // The entry's routing after a revenue code: the item code's and price's columns opened or
    // closed, the editor to the column the route names.
    void routeRevenue(const prjTamsel::RevenueCodes& revenue);
    // A cancellation: the line filled from the posted transaction the component found (its
    // quantity remembered as the line's posted quantity); the editor to the amount.
    void fillFromPosted(const prjTamsel::RevenueCodes& revenue);
    // The document number: the route from the code validated last, the number kept for the
    // next line. False for an "MD" line without items (the window moves on its own way).
    bool enterDocNum(const prjTamsel::RevenueCodes& revenue);
    // The doctor of a doctor's line ("Invalid Code" when not found).
    bool lookUpDoctor(const QString& code);
    // The exam or other-revenue item of the line's section at the rate class; a second line of
    // the same item is refused ("Exam already selected.") and its item cell emptied.
    bool lookUpExamOrRevenue(QString& code, const QString& rateClass);
    // The total of the lines into the total box.
    void computeTotal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* m_grid;
    QLineEdit* m_editor;
    QPushButton* m_save;
    QLineEdit* m_total;
    Steps m_steps;
    Options m_options;
    ui::CellEditor* m_core;

    Lines m_lines{};
    SkipFlags m_skip{};
    std::array<double, kGridRows> m_postedQuantity{};
    std::array<double, kGridRows> m_postedAmount{};
    QString m_lastDocNum;
    int m_row = 1;
    int m_col = 1;
    bool m_placing = false;
};

}  // namespace ledger::entry
