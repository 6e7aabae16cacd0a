#pragma once

#include <QString>
#include <Qt>

class QLineEdit;
class QTableWidget;

// Grid header and width helpers, key filters and character sets of the entry and build-file
// windows. A flex grid is a QTableWidget: its header row (row 0) is the horizontal header, its
// columns are the table's, and widths are counted in twips (15 twips = 1 pixel).
namespace ModCompany {

// ---- grids ----------------------------------------------------------------------------------

// Sets the column count, then writes the titles of Headers, each ended by "?", into the header
// of columns 1 to ColumnCount - 1 in turn, making each the current column (when the grid has
// rows). A title without its closing "?" is not written; columns left over keep their header;
// column 0 gets none.
void SetGridHeader(QTableWidget* Grid, qint16 ColumnCount, const QString& Headers);
// Each "<" (left), ">" (right) or "^" (centre) of Alignments aligns the next column from column
// 0, vertically centred, for the rows it has and the rows to come; other characters are
// skipped, and signs past the last column ignored.
void SetGridAlignment(QTableWidget* Grid, const QString& Alignments);
// The alignment SetGridAlignment gave the column; left and vertically centred when none.
Qt::Alignment GridColumnAlignment(QTableWidget* Grid, int Column);
// The grid's width in twips: the widths of columns 0 to ColumnCount - 1, plus 310 (room for
// the vertical scroll bar) when RowLimit is below the grid's row count with its header row,
// else plus 50. The grid's frame and a visible row header are added on top, so the columns fit.
int GridWidthTwips(QTableWidget* Grid, qint16 ColumnCount, qint16 RowLimit);
void FitGridWidth(QTableWidget* Grid, qint16 ColumnCount, qint16 RowLimit);

// ---- keys -----------------------------------------------------------------------------------

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

// For a KeyPress handler: a to z become capitals (in KeyAscii too); the key is kept when it is
// one of Allowed or Backspace, Tab, Enter or Escape, else 0 (swallowed).
int FilterKeyAscii(const QString& Allowed, int& KeyAscii);
// For a name typed as last name, comma, first name (Text is the box's text before the key):
// while Text is blank "," and the blank are refused; afterwards a second "," is refused.
int FilterNameKey(const QString& Text, int KeyAscii);

QString NumericChars();  // "1234567890"
QString AlphaChars();    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

// ---- controls -------------------------------------------------------------------------------

// Selects the whole text of the box (when it gets the focus).
void SelectAllText(QLineEdit* Box);

}  // namespace ModCompany
