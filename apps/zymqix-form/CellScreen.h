// The form as the terminal shows it, without the terminal: a grid of
// character cells that the renderer fills from the controls and the ncurses
// front end copies to the screen. Tests read the grid directly.
//
// Scale: one cell is CellWidth x CellHeight pixels of the form's client area
// (8 x 16), so a 320 x 160 form takes 40 columns and 10 rows. The screen puts
// a title line above the form and a status line below it, with one line per
// statistics panel between the form and the status line.
#pragma once

#include <string>
#include <vector>

#include "vcl/controls/Controls.h"

namespace zymqix::form {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

/// The eight colours every terminal has, in the curses order.
enum class TTermColor { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

/// The terminal colour nearest (in RGB distance) to a colour, system colours resolved first.
TTermColor NearestTermColor(vcl::TColor Color);

struct TCell {
  char Ch = ' ';
  TTermColor Fg = TTermColor::White;
  TTermColor Bg = TTermColor::Black;
  bool Reverse = false;    ///< selected text
  bool Underline = false;  ///< the extent of an entry field
  bool Dim = false;        ///< disabled
  bool Bold = false;       ///< the focused control
};

class TCellGrid {
public:
  TCellGrid(int Cols, int Rows);
  int Cols() const { return FCols; }
  int Rows() const { return FRows; }
  TCell& At(int Col, int Row) { return FCells[static_cast<size_t>(Row * FCols + Col)]; }
  const TCell& At(int Col, int Row) const { return FCells[static_cast<size_t>(Row * FCols + Col)]; }
  bool Inside(int Col, int Row) const { return Col >= 0 && Row >= 0 && Col < FCols && Row < FRows; }
  /// Writes Text from Col on Row with Style, clipped at Limit columns (and the grid's edge).
  void Put(int Col, int Row, const std::string& Text, const TCell& Style, int Limit = -1);
  void Fill(int Col, int Row, int Width, const TCell& Style);
  /// One row as plain text, trailing blanks kept.
  std::string RowText(int Row) const;
  /// The terminal cursor: the caret of the focused edit, or -1,-1 for none.
  int CursorCol = -1, CursorRow = -1;

private:
  int FCols, FRows;
  std::vector<TCell> FCells;
};

/// Form size in cells (client area, rounded up).
int FormCols(const vcl::TWinControl* Form);
int FormRows(const vcl::TWinControl* Form);

/// Draws Form's visible controls into Grid with the form's client origin at (Col, Row).
void RenderForm(const vcl::TWinControl* Form, TCellGrid& Grid, int Col, int Row);

}  // namespace zymqix::form
